#pragma once
// The notification-area icon behind a small backend: the desktop's tray, or a fake for tests.
// Clicks reach the icon's window as its callback message (wParam the icon id, lParam the mouse
// message), posted like any other.

#include <map>
#include <vector>

#include "platform/ui/wnd.h"

struct NOTIFYICONDATA {
    DWORD cbSize = 956;
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;
    char16_t szTip[128] = {};
};

BOOL Shell_NotifyIcon(DWORD message, NOTIFYICONDATA* data);

class TrayBackend {
  public:
    virtual ~TrayBackend() = default;
    virtual bool Add(HWND owner, UINT id, HICON icon, const CString& tip) = 0;
    virtual bool Modify(HWND owner, UINT id, HICON icon, const CString& tip) = 0;
    virtual bool Remove(HWND owner, UINT id) = 0;
};

// Records what the program asked for and lets a test click the icon.
class FakeTray : public TrayBackend {
  public:
    struct Icon {
        HICON icon = nullptr;
        CString tip;
    };
    bool available = true;
    std::vector<DWORD> calls;  // NIM_ADD, NIM_MODIFY, NIM_DELETE in order
    std::map<UINT, Icon> icons;

    bool Add(HWND owner, UINT id, HICON icon, const CString& tip) override;
    bool Modify(HWND owner, UINT id, HICON icon, const CString& tip) override;
    bool Remove(HWND owner, UINT id) override;
    // Posts the icon's callback message as a click with this mouse message would.
    bool Click(UINT id, UINT mouseMessage);
};

// Installs a backend (the desktop's tray when null).
void SetTrayBackend(TrayBackend* backend);
