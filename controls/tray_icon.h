#pragma once
// The main window's notification-area icon.

#include "platform/ui/tray.h"

class CTrayIcon {
  public:
    CTrayIcon();
    virtual ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Adds the icon; clicks come back to the window as callbackMessage.
    BOOL Create(CWnd* wnd, UINT callbackMessage, LPCTSTR tip, HICON icon, UINT id);
    // 0 when the icon is not in the tray, else the result of the change.
    BOOL SetTooltipText(LPCTSTR tip);
    void HideIcon();
    void RemoveIcon();
    // The main window handles the callback message itself; nothing calls this.
    virtual LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);

    BOOL m_enabled = FALSE;
    BOOL m_hidden = FALSE;
    NOTIFYICONDATA m_nid;

  private:
    void CopyTip(LPCTSTR tip);
};
