#pragma once
// The device-event model's records: a box of the live channel view, a box heard by multicast,
// and the channel object handed to the call-note windows.
#include <mutex>
#include <string>

#include "platform/base/cstring.h"
#include "store/ado_record_r.h"
#include "store/ole_date_time.h"

// One box of the live channel view: its rows start at base_row, one per line.
class PhonicDevice {
  public:
    PhonicDevice(const CString& host, int lines, int base_row)
        : line_count(lines), base_row(base_row), host(host) {}
    void SetStatus(const CString& text) { status = text; }

    CString unused1, unused2;
    int line_count = 0;
    int base_row = 0;
    CString host;  // "address:port" as in the box list
    int online = 0;
    CString status;
};

// One box heard by multicast; its name is the first 8 characters of "from".
struct PhonicAliveEntry {
    std::string address;
    std::string name;
    int channel_count = 0;
    int alive_count = 1;
};

class CPhonicChannel {
  public:
    explicit CPhonicChannel(int index) : m_index(index) {}
    virtual ~CPhonicChannel() = default;
    int m_index;
    COleDateTime m_time;
    int m_state = -1;
};

class CPhonicObject : public CPhonicChannel, public CRecordObject {
  public:
    explicit CPhonicObject(int index) : CPhonicChannel(index) {}
    std::recursive_mutex m_lock;
    int m_flag = 0;
    int m_values[5] = {0, 0, 0, 0, 0};
    CString m_text;
};
