#include "platform/ui/tray.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <memory>

#include "platform/ui/qt_bridge.h"

namespace {

struct Registration {
    HWND owner = nullptr;
    UINT callback = 0;
};
std::map<UINT, Registration>& registrations() {
    static std::map<UINT, Registration> m;
    return m;
}

void post_click(UINT id, UINT mouseMessage) {
    auto it = registrations().find(id);
    if (it == registrations().end() || !it->second.callback) return;
    PostMessage(it->second.owner, it->second.callback, id, static_cast<LPARAM>(mouseMessage));
}

class QtTray : public TrayBackend {
  public:
    bool Add(HWND, UINT id, HICON icon, const CString& tip) override {
        uiq::ensure_application();
        if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
        auto& t = icons_[id];
        if (!t) {
            t = std::make_unique<QSystemTrayIcon>();
            QObject::connect(t.get(), &QSystemTrayIcon::activated, [id](QSystemTrayIcon::ActivationReason r) {
                switch (r) {
                    case QSystemTrayIcon::DoubleClick:
                        post_click(id, WM_LBUTTONDBLCLK);
                        break;
                    case QSystemTrayIcon::Context:
                        post_click(id, WM_RBUTTONUP);
                        break;
                    case QSystemTrayIcon::Trigger:
                        post_click(id, WM_LBUTTONDOWN);
                        post_click(id, WM_LBUTTONUP);
                        break;
                    default:
                        break;
                }
            });
        }
        apply(*t, icon, tip);
        t->show();
        return true;
    }
    bool Modify(HWND, UINT id, HICON icon, const CString& tip) override {
        auto it = icons_.find(id);
        if (it == icons_.end()) return false;
        apply(*it->second, icon, tip);
        return true;
    }
    bool Remove(HWND, UINT id) override { return icons_.erase(id) != 0; }

  private:
    static void apply(QSystemTrayIcon& t, HICON icon, const CString& tip) {
        if (uiq::GdiObj* obj = uiq::lookup(icon, uiq::GdiKind::Icon)) t.setIcon(uiq::to_qicon(*obj));
        t.setToolTip(uiq::qstr(tip));
    }
    std::map<UINT, std::unique_ptr<QSystemTrayIcon>> icons_;
};

TrayBackend* g_backend = nullptr;

TrayBackend& backend() {
    static QtTray qt;
    return g_backend ? *g_backend : qt;
}

}  // namespace

void SetTrayBackend(TrayBackend* b) {
    g_backend = b;
}

BOOL Shell_NotifyIcon(DWORD message, NOTIFYICONDATA* data) {
    if (!data || !IsWindow(data->hWnd)) return FALSE;
    size_t n = 0;
    while (n < 127 && data->szTip[n]) ++n;
    const CString tip(data->szTip, static_cast<int>(n));
    auto& regs = registrations();
    switch (message) {
        case NIM_ADD: {
            if (!backend().Add(data->hWnd, data->uID, (data->uFlags & NIF_ICON) ? data->hIcon : nullptr,
                               (data->uFlags & NIF_TIP) ? tip : CString()))
                return FALSE;
            regs[data->uID] = {data->hWnd, (data->uFlags & NIF_MESSAGE) ? data->uCallbackMessage : 0};
            return TRUE;
        }
        case NIM_MODIFY: {
            auto it = regs.find(data->uID);
            if (it == regs.end()) return FALSE;
            if (data->uFlags & NIF_MESSAGE) it->second.callback = data->uCallbackMessage;
            return backend().Modify(data->hWnd, data->uID, (data->uFlags & NIF_ICON) ? data->hIcon : nullptr,
                                    (data->uFlags & NIF_TIP) ? tip : CString());
        }
        case NIM_DELETE: {
            if (!regs.erase(data->uID)) return FALSE;
            return backend().Remove(data->hWnd, data->uID);
        }
        default:
            return FALSE;
    }
}

bool FakeTray::Add(HWND, UINT id, HICON icon, const CString& tip) {
    calls.push_back(NIM_ADD);
    if (!available) return false;
    icons[id] = {icon, tip};
    return true;
}

bool FakeTray::Modify(HWND, UINT id, HICON icon, const CString& tip) {
    calls.push_back(NIM_MODIFY);
    auto it = icons.find(id);
    if (it == icons.end()) return false;
    if (icon) it->second.icon = icon;
    it->second.tip = tip;
    return true;
}

bool FakeTray::Remove(HWND, UINT id) {
    calls.push_back(NIM_DELETE);
    return icons.erase(id) != 0;
}

bool FakeTray::Click(UINT id, UINT mouseMessage) {
    if (!icons.count(id)) return false;
    post_click(id, mouseMessage);
    return true;
}
