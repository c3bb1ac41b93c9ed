#pragma once
// The program's side of the device link. The library calls OnDeviceMessage on its own threads;
// the callback reads what the event's handler needs, queues it and wakes the UI thread, where
// every effect (list cells, device list, ini entries, record rows, the caller pop-up) happens
// in arrival order, a slice of a few milliseconds per turn of the event loop so that input and
// paints come between slices. No library thread ever waits for the UI thread.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/DeviceEventQueue.h"
#include "app/DeviceMessage.h"
#include "app/PhonicOwner.h"
#include "app/PhonicTypes.h"
#include "app/RecordWriter.h"
#include "store/ado_record_r.h"
#include "store/ini_file.h"

class CPhonicEventWnd;

class CPhonic {
  public:
    // The status of a box the device link cannot reach.
    static constexpr int kTextCannotConnect = 332;

    explicit CPhonic(CPhonicOwner* owner);
    virtual ~CPhonic();
    CPhonic(const CPhonic&) = delete;
    CPhonic& operator=(const CPhonic&) = delete;

    // 1 opened (or already open), 0 when the library refused its callback. UI thread.
    int OpenDevice();
    // "rova_phone.ini": the boxes heard from and which of their lines raise pop-ups.
    IniFile& GetPhoneIni() { return m_ini; }
    // Stops the library and waits for callbacks in flight; events already queued still take
    // effect, later ones are dropped. UI thread.
    void CloseDevice();
    bool IsOpen() const { return m_opened != 0; }

    // The library's host callback.
    static int OnDeviceMessage(const char* host, const char* remote, const char* kind, const char* message);
    // Runs the event's handler and relayouts the list after every kind but "alive"; a call
    // record is stored before it returns. UI thread.
    void DispatchDeviceMessage(const DeviceMessage& message);
    // Handles queued events, oldest first, for one slice of time, stores the slice's call records
    // in one transaction, and asks for another turn when events are left. UI thread.
    void HandlePendingMessages();
    size_t GetPendingCount() const;
    // Stores call records that the database refused before (the retry timer). UI thread.
    void RetryWaitingRecords();
    const CRecordWriter& GetRecordWriter() const { return m_writer; }

    CPhonicObject* GetChannel(int index) const;
    int FindDeviceByHost(const CString& host) const;
    int FindAliveEntry(const std::string& name) const;
    // Counts the boxes heard since the last sweep, shows the count and starts a new period.
    void SweepAlive();

    // The device list, rebuilt by the main window when it connects the boxes.
    void ClearDevices();
    PhonicDevice* AddDevice(const CString& host, int line_count, int base_row);
    int GetDeviceCount() const { return static_cast<int>(m_devices.size()); }
    PhonicDevice* GetDevice(int index) const;
    int GetAliveEntryCount() const { return static_cast<int>(m_alive.size()); }
    const PhonicAliveEntry* GetAliveEntry(int index) const;

    // 0 and the area when the number-location tables know the number, else -1.
    static int LookupNumberArea(const CString& number, CString& area);
    // Strips the incoming prefix and the leading zero from `number` in place, then finds its
    // area (a text for unknown numbers) and its contact's name.
    static void LookupContactByPhone(CString& number, CString& area, CString& name);

  private:
    // The area shown for a number: empty for no number, a UI text for one the tables lack.
    static CString AreaText(const CString& number);

    // The box name "from" starts with, and the box address after it.
    static std::string BoxName(const std::string& from);
    static std::string BoxAddress(const std::string& from);
    // Whether a box name may name a section of the pop-up settings file.
    static bool IsValidSectionName(const std::string& name);

    void Post(DeviceMessage&& message);
    void Wake();
    // One slice, or (at the close) until the queue is empty.
    void HandleQueued(bool whole_queue);
    void Dispatch(const DeviceMessage& message);
    void OnRecordsRefused(plat::ado::WriteFault fault, size_t waiting, bool first);
    void OnRecordsStored();
    void OnCallReport(const DeviceMessage& m);
    void OnAlive(const DeviceMessage& m);
    void OnLoginSuccess(const DeviceMessage& m);
    void OnLoginFail(const DeviceMessage& m);
    void OnIncoming(const DeviceMessage& m, bool outgoing);
    void OnLineState(const DeviceMessage& m);
    void OnNetworkTimeout(const DeviceMessage& m);
    void OnConnectFail(const DeviceMessage& m);
    void WriteNewSection(const PhonicAliveEntry& entry);
    void UpdateSection(const PhonicAliveEntry& entry);
    // Whether a new box's section may be written: at the limit of kept boxes, the section of a
    // box not heard since the start goes first (logged); false when every kept box was heard.
    bool MakeRoomForSection(const std::string& name);
    // The device of an event's host and, when its cells are shown, the list; null otherwise.
    PhonicDevice* DeviceOf(const DeviceMessage& m, CDrawListCtrl** shownList) const;
    void SetCell(CDrawListCtrl* list, int row, int column, const CString& text) const;
    void SetStatusCell(CDrawListCtrl* list, const PhonicDevice& device, const CString& text) const;
    void SetChannelCell(CDrawListCtrl* list, const PhonicDevice& device, int channel, int column,
                        const CString& text) const;
    bool HasSection(const std::string& name) const;

    CPhonicOwner* m_owner;
    int m_opened = 0;
    std::vector<std::unique_ptr<CPhonicObject>> m_channels;
    std::vector<std::unique_ptr<PhonicDevice>> m_devices;
    IniFile m_ini;
    std::vector<CString> m_sectionNames;
    std::vector<std::unique_ptr<PhonicAliveEntry>> m_alive;
    CRecordObject m_record;
    bool m_handling = false;  // HandlePendingMessages is running
    CRecordWriter m_writer;
    bool m_retryArmed = false;  // the retry timer runs

    // Between the library's threads and the UI thread.
    mutable std::mutex m_lock;
    DeviceEventQueue m_pending;
    bool m_accepting = false;
    std::unique_ptr<CPhonicEventWnd> m_eventWnd;
};
