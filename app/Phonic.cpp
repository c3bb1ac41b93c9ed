#include "app/Phonic.h"

#include <atomic>
#include <cstdlib>

#include "controls/draw_list.h"
#include "devicelink/tarvel_api.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/memory.h"
#include "platform/ui/wnd.h"
#include "store/program_log.h"

namespace {

// Wakes the UI thread when the queue of device events stops being empty.
constexpr UINT WM_DEVICE_EVENT = WM_APP + 3001;

// The UI thread's time for device events per turn of the event loop.
constexpr uint32_t kSliceMs = 4;
// Waiting call records are tried again this often, and at once while the database takes them.
constexpr UINT_PTR kRetryTimer = 1;
constexpr UINT kRetryMs = 2000;
constexpr UINT kRetryGoingMs = 1;
// A queue that grew past this gives its memory back once it is empty.
constexpr size_t kReleaseAfterBytes = 4u << 20;

// The one CPhonic, through which the library's callback finds it.
std::atomic<CPhonic*> g_phonic{nullptr};

}  // namespace

// A hidden window of our own, so that posting from a library thread needs nothing of the main
// window.
class CPhonicEventWnd : public CWnd {
  public:
    explicit CPhonicEventWnd(CPhonic* phonic) : m_phonic(phonic) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DEVICE_EVENT) {
            m_phonic->HandlePendingMessages();
            return 0;
        }
        if (message == WM_TIMER && wParam == kRetryTimer) {
            m_phonic->RetryWaitingRecords();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

  private:
    CPhonic* m_phonic;
};

CPhonic::CPhonic(CPhonicOwner* owner) : m_owner(owner), m_writer(&g_dbRecord) {
    m_ini.SetPath(CString::FromUtf8(plat::data_root() + "rova_phone.ini"));
    m_writer.SetHandlers([this](plat::ado::WriteFault fault, size_t waiting,
                                bool first) { OnRecordsRefused(fault, waiting, first); },
                         [this] { OnRecordsStored(); });
    g_phonic.store(this);
}

CPhonic::~CPhonic() {
    // A model left open would leave the library calling into freed memory. The owner may be
    // half destroyed by now, so what is still queued is dropped rather than handled.
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_accepting = false;
        m_pending.Clear();
    }
    m_writer.SetHandlers({}, {});
    CloseDevice();
    CPhonic* self = this;
    g_phonic.compare_exchange_strong(self, nullptr);
}

int CPhonic::OpenDevice() {
    if (m_opened == 1) return 1;
    if (!m_eventWnd) {
        m_eventWnd = std::make_unique<CPhonicEventWnd>(this);
        m_eventWnd->Create(nullptr, u"device events", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_accepting = true;
    }
    const int r = rova_open(&CPhonic::OnDeviceMessage);
    if (r != 0) {
        WriteLog("rova open failed:%d\n", r);
        std::lock_guard<std::mutex> guard(m_lock);
        m_accepting = false;
        return 0;
    }
    const std::string group = m_owner->GetMulticastAddress().ToUtf8();
    const int port = std::atoi(m_owner->GetMulticastPort().ToUtf8().c_str());
    if (tarvel_open(group.c_str(), port) != 0) WriteLog("open popup,addr:%s, %d\n", group.c_str(), port);
    m_channels.push_back(std::make_unique<CPhonicObject>(0));
    m_ini.GetSectionNames(m_sectionNames);
    m_opened = 1;
    return 1;
}

void CPhonic::CloseDevice() {
    if (m_opened == 0) return;
    rova_rtm_monitor_stop();
    WriteLog("vask_close start\n");
    rova_close();  // returns once no callback is in flight; none starts after it
    WriteLog("vask_close stop\n\n");
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_accepting = false;
    }
    // What the boxes reported before the close still counts (a call report is a record row).
    HandleQueued(true);
    while (m_writer.IsWaiting()) {
        const size_t before = m_writer.WaitingCount();
        if (m_writer.Retry() || m_writer.WaitingCount() == before) break;
    }
    if (m_writer.IsWaiting())
        WriteLog("call records not stored at the close: %zu\n", m_writer.WaitingCount());
    if (m_eventWnd) m_eventWnd->KillTimer(kRetryTimer);
    m_retryArmed = false;
    m_opened = 0;
    m_channels.clear();
    m_devices.clear();
    m_alive.clear();
}

int CPhonic::OnDeviceMessage(const char* host, const char* remote, const char* kind, const char* message) {
    CPhonic* phonic = g_phonic.load();
    if (!phonic) return 0;
    try {
        {
            std::lock_guard<std::mutex> guard(phonic->m_lock);
            if (!phonic->m_accepting) return 0;
        }
        phonic->Post(ReadDeviceMessage(host, remote, kind, message));
    } catch (...) {
        WriteLog("call back exception host:%s, remote: %s, %s, %s \n", host ? host : "(null)",
                 remote ? remote : "(null)", kind ? kind : "(null)", message ? message : "(null)");
    }
    return 0;
}

void CPhonic::Post(DeviceMessage&& message) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_accepting) return;
        wake = m_pending.Push(std::move(message));
    }
    if (wake) Wake();
}

void CPhonic::Wake() {
    HWND target = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_eventWnd) target = m_eventWnd->m_hWnd;
    }
    if (target) ::PostMessage(target, WM_DEVICE_EVENT, 0, 0);
}

void CPhonic::HandlePendingMessages() {
    HandleQueued(false);
}

void CPhonic::HandleQueued(bool whole_queue) {
    // A handler that runs a message loop (a modal window) would otherwise handle later events
    // before its own has finished; the outer loop takes them in turn.
    if (m_handling) return;
    m_handling = true;
    const uint32_t start = plat::tick_count();
    bool more = false;
    m_owner->BeginDeviceEvents();
    for (;;) {
        std::optional<DeviceMessage> message = m_pending.Pop();
        if (!message) break;
        try {
            Dispatch(*message);
        } catch (...) {
            WriteLog("call back exception host:%s, remote: %s, %s, %s \n", LogText(message->host),
                     message->remote.c_str(), message->kind.c_str(), message->word.c_str());
        }
        // Input and paints come first: the rest waits for the next turn of the event loop.
        if (!whole_queue && plat::tick_count() - start >= kSliceMs) {
            more = true;
            break;
        }
    }
    m_writer.Flush();
    m_owner->EndDeviceEvents();
    m_handling = false;
    if (more) {
        Wake();  // the queue still counts as woken: no Push posts meanwhile
    } else if (m_pending.TakePeakBytes() >= kReleaseAfterBytes) {
        plat::release_free_memory();
    }
}

size_t CPhonic::GetPendingCount() const {
    return m_pending.Size();
}

void CPhonic::RetryWaitingRecords() {
    const size_t before = m_writer.WaitingCount();
    const bool done = m_writer.Retry();
    if (!m_eventWnd) return;
    if (done) {
        m_eventWnd->KillTimer(kRetryTimer);
        m_retryArmed = false;
    } else if (m_writer.WaitingCount() < before) {
        // The database takes rows again: the rest follows a chunk per turn of the event loop.
        m_eventWnd->SetTimer(kRetryTimer, kRetryGoingMs);
    } else {
        m_eventWnd->SetTimer(kRetryTimer, kRetryMs);
    }
}

void CPhonic::OnRecordsRefused(plat::ado::WriteFault fault, size_t waiting, bool first) {
    m_owner->ShowRecordStoreFault(fault, waiting, first);
    // Armed once: rows that keep joining the wait must not keep putting the retry off.
    if (m_eventWnd && !m_retryArmed) {
        m_eventWnd->SetTimer(kRetryTimer, kRetryMs);
        m_retryArmed = true;
    }
}

void CPhonic::OnRecordsStored() {
    m_owner->ClearRecordStoreFault();
}

void CPhonic::DispatchDeviceMessage(const DeviceMessage& m) {
    Dispatch(m);
    if (!m_handling) m_writer.Flush();
}

void CPhonic::Dispatch(const DeviceMessage& m) {
    using Type = DeviceMessage::Type;
    switch (m.type) {
        case Type::kCallReport:
            OnCallReport(m);
            break;
        case Type::kAlive:
            OnAlive(m);
            return;  // presence changes no cell: no relayout
        case Type::kLoginSuccess:
            OnLoginSuccess(m);
            break;
        case Type::kLoginFail:
            OnLoginFail(m);
            break;
        case Type::kIncoming:
            OnIncoming(m, false);
            break;
        case Type::kOutgoing:
            OnIncoming(m, true);
            break;
        case Type::kAnswer:
        case Type::kHangup:
        case Type::kHanging:
        case Type::kIdle:
            OnLineState(m);
            break;
        case Type::kNetworkTimeout:
            OnNetworkTimeout(m);
            break;
        case Type::kConnectFail:
            OnConnectFail(m);
            break;
        case Type::kOther:
            break;
    }
    if (CDrawListCtrl* list = m_owner->GetChannelList()) {
        list->RecalcLayout(FALSE);
        list->Invalidate(TRUE);
    }
}

CPhonicObject* CPhonic::GetChannel(int index) const {
    if (index < 0 || index >= static_cast<int>(m_channels.size())) return nullptr;
    return m_channels[index].get();
}

int CPhonic::FindDeviceByHost(const CString& host) const {
    for (size_t i = 0; i < m_devices.size(); ++i)
        if (m_devices[i]->host == host) return static_cast<int>(i);
    return -1;
}

int CPhonic::FindAliveEntry(const std::string& name) const {
    for (size_t i = 0; i < m_alive.size(); ++i)
        if (m_alive[i]->name == name) return static_cast<int>(i);
    return -1;
}

void CPhonic::SweepAlive() {
    int count = 0;
    for (auto& entry : m_alive) {
        if (entry->alive_count != 0) ++count;
        entry->alive_count = 0;
    }
    m_owner->SetAliveCount(count);
}

void CPhonic::ClearDevices() {
    m_devices.clear();
}

PhonicDevice* CPhonic::AddDevice(const CString& host, int line_count, int base_row) {
    m_devices.push_back(std::make_unique<PhonicDevice>(host, line_count, base_row));
    return m_devices.back().get();
}

PhonicDevice* CPhonic::GetDevice(int index) const {
    if (index < 0 || index >= static_cast<int>(m_devices.size())) return nullptr;
    return m_devices[index].get();
}

const PhonicAliveEntry* CPhonic::GetAliveEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(m_alive.size())) return nullptr;
    return m_alive[index].get();
}

// "name@address": real boxes have 8-character names, but the name ends at the '@' whatever its
// length; a text without one is cut where a real box's would be.
std::string CPhonic::BoxName(const std::string& from) {
    const size_t at = from.find('@');
    return at == std::string::npos ? from.substr(0, 8) : from.substr(0, at);
}

std::string CPhonic::BoxAddress(const std::string& from) {
    const size_t at = from.find('@');
    if (at != std::string::npos) return from.substr(at + 1);
    return from.size() > 9 ? from.substr(9) : std::string();
}

bool CPhonic::IsValidSectionName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= 0x20 || c >= 0x7f || c == '[' || c == ']') return false;
    return true;
}
