#pragma once
// Call records on their way into the Record table. The rows of one slice of device events are
// stored in one transaction. Rows the database refuses wait in memory, the oldest kept first up
// to a bound, and are stored again by Retry (on a timer) before any newer row; the first refusal
// after a time of success is reported once, and so is the end of the wait.
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ado/error.h"
#include "store/ado_db.h"
#include "store/ado_record_r.h"

class CRecordWriter {
  public:
    static constexpr size_t kDefaultMaxWaiting = 100000;
    // Rows per transaction when waiting rows are stored again.
    static constexpr size_t kRetryRows = 2000;

    // A refusal, or rows joining the wait: the fault, how many rows wait, and whether it starts a
    // time of refusals.
    using FaultHandler = std::function<void(plat::ado::WriteFault fault, size_t waiting, bool first)>;
    // Every waiting row is stored now.
    using StoredHandler = std::function<void()>;

    explicit CRecordWriter(CAdoDb* database, size_t max_waiting = kDefaultMaxWaiting)
        : m_database(database), m_maxWaiting(max_waiting) {}

    void SetHandlers(FaultHandler on_fault, StoredHandler on_stored);

    void Add(const CRecordObject& record);
    // Stores the rows added since the last flush in one transaction. While rows wait, the new ones
    // join them instead, so that the order of the calls stays.
    void Flush();
    // Stores up to kRetryRows waiting rows; true when none waits any more.
    bool Retry();

    bool IsWaiting() const { return !m_waiting.empty(); }
    size_t WaitingCount() const { return m_waiting.size(); }
    // Rows given up since the last time every row was stored: the wait was full.
    size_t LostCount() const { return m_lost; }

  private:
    void Keep(std::vector<CRecordObject>& rows);
    void Refused(plat::ado::WriteFault fault);

    CAdoDb* m_database;
    size_t m_maxWaiting;
    std::vector<CRecordObject> m_slice;
    std::deque<CRecordObject> m_waiting;
    std::vector<CRecordObject> m_chunk;  // reused for the rows of one retry
    size_t m_lost = 0;
    size_t m_storedAgain = 0;  // rows that waited and are stored now, since the last time none waited
    bool m_faulted = false;
    plat::ado::WriteFault m_fault = plat::ado::WriteFault::Other;  // the last refusal's
    FaultHandler m_onFault;
    StoredHandler m_onStored;
};
