#include "controls/tray_icon.h"

CTrayIcon::CTrayIcon() {
    m_nid = NOTIFYICONDATA{};
    m_nid.cbSize = 956;
}

CTrayIcon::~CTrayIcon() {
    RemoveIcon();
}

void CTrayIcon::CopyTip(LPCTSTR tip) {
    // The tip field holds 127 characters and its terminator; longer tips are cut.
    constexpr size_t kMax = sizeof(m_nid.szTip) / sizeof(m_nid.szTip[0]) - 1;
    size_t n = 0;
    for (; tip && tip[n] && n < kMax; ++n) m_nid.szTip[n] = tip[n];
    m_nid.szTip[n] = 0;
}

BOOL CTrayIcon::Create(CWnd* wnd, UINT callbackMessage, LPCTSTR tip, HICON icon, UINT id) {
    if (!wnd || !IsWindow(wnd->GetSafeHwnd())) {
        m_enabled = FALSE;
        return FALSE;
    }
    m_nid.cbSize = 956;
    m_nid.hWnd = wnd->GetSafeHwnd();
    m_nid.uID = id;
    m_nid.hIcon = icon;
    m_nid.uCallbackMessage = callbackMessage;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    CopyTip(tip);
    m_enabled = Shell_NotifyIcon(NIM_ADD, &m_nid);
    // An icon added again after a hide shows, so the next hide must take it away again.
    if (m_enabled) m_hidden = FALSE;
    return m_enabled;
}

BOOL CTrayIcon::SetTooltipText(LPCTSTR tip) {
    if (!m_enabled) return FALSE;
    m_nid.uFlags = NIF_TIP;
    CopyTip(tip);
    return Shell_NotifyIcon(NIM_MODIFY, &m_nid);
}

void CTrayIcon::HideIcon() {
    if (!m_enabled || m_hidden) return;
    m_nid.uFlags = NIF_ICON;
    Shell_NotifyIcon(NIM_DELETE, &m_nid);
    m_hidden = TRUE;
}

void CTrayIcon::RemoveIcon() {
    if (!m_enabled) return;
    m_nid.uFlags = 0;
    Shell_NotifyIcon(NIM_DELETE, &m_nid);
    m_enabled = FALSE;
}

LRESULT CTrayIcon::OnTrayNotification(WPARAM, LPARAM) {
    return 0;
}
