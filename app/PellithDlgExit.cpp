// The main window's messages: hiding and restoring, the tray icon, the timers and the exit.
#include "app/PellithDlg.h"

#include "controls/menu_text_adapter.h"
#include "platform/ui/menu.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

using namespace MainDialogIds;

LRESULT CPellithDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TRAY_NOTIFY:
            OnTrayNotify(lParam);
            return 0;
        case WM_TOOL_ITEM_PRESSED:
            OnToolItem(static_cast<int>(lParam));
            return 0;
        case WM_RADIO_PRESSED:
            m_recordList.OnFilterRadio(static_cast<UINT>(wParam));
            return 0;
        case WM_NCPAINT:
            if (!m_bNcPainted) {
                m_bNcPainted = 1;
                if (m_Config.m_bVisible == 0) {
                    OnCancel();
                    return 0;
                }
            }
            return CDialog::WindowProc(message, wParam, lParam);
        case WM_QUERYENDSESSION:
            if (CDialog::WindowProc(message, wParam, lParam) == FALSE) return FALSE;
            WriteLog("system shutdown \n");
            ExitApplication();
            return TRUE;
        default:
            return CDialog::WindowProc(message, wParam, lParam);
    }
}

void CPellithDlg::OnToolItem(int index) {
    if (index == 1) m_contactList.AddNewContact();
}

BOOL CPellithDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case CommandExit:
            ExitApplication();
            return TRUE;
        case CommandRestore:
            RestoreWindow();
            return TRUE;
        case First:
        case Previous:
        case Next:
        case Last:
            m_recordList.OnPageButton(LOWORD(wParam));
            return TRUE;
        case Delete:
            OnDeleteRecords();
            return TRUE;
        default:
            return CDialog::OnCommand(wParam, lParam);
    }
}

// Esc and the close box only hide the window; the tray brings it back.
void CPellithDlg::OnCancel() {
    ShowWindow(SW_HIDE);
    StoreWindowState();
    m_Config.SaveConfig();
}

void CPellithDlg::RestoreWindow() {
    if (m_Config.dlg_hide != 1) ShowWindow(IsZoomed() ? SW_SHOW : SW_RESTORE);
    SetForegroundWindow();
    StoreWindowState();
    StoreWindowRect();
    CRect r;
    GetWindowRect(&r);
    m_Config.StoreQueryRect({r.left, r.top, r.right, r.bottom});
    m_Config.SaveConfig();
}

void CPellithDlg::OnTrayNotify(LPARAM mouseMessage) {
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        RestoreWindow();
        return;
    }
    if (mouseMessage != WM_RBUTTONDOWN) return;
    CMenu menu;
    if (!menu.LoadMenu(ContextMenus)) return;
    CMenu* popup = menu.GetSubMenu(TrayMenuPosition);
    if (!popup) return;
    CMenuTextAdapter texts(*popup);
    g_LanguageFile.TranslateMenu(texts, "PopMenus3");
    RecalcWindowLayout();
    Invalidate();
    if (IsWindowVisible()) popup->EnableMenuItem(CommandRestore, MF_BYCOMMAND | MF_GRAYED);
    POINT cursor{};
    GetCursorPos(&cursor);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY, cursor.x, cursor.y, this);
}

void CPellithDlg::OnTimer(UINT_PTR id) {
    if (m_bInTray == 0 && m_Config.dlg_hide == 1) {
        m_bInTray = 1;
        m_tray.HideIcon();
        ShowWindow(SW_HIDE);
    }
    if (id == kAliveTimer) {
        m_phonic.SweepAlive();
    } else if (id == kExitRetryTimer) {
        if (m_bExporting) return;
        KillTimer(kExitRetryTimer);
        ExitApplication();
        return;
    }
    CDialog::OnTimer(id);
}

void CPellithDlg::ExitApplication() {
    KillTimer(kAliveTimer);
    m_phonic.CloseDevice();
    m_bExiting = 1;
    if (m_bExporting) {
        SetTimer(kExitRetryTimer, kExitRetryMs);
        return;
    }
    // A refused login ends the window before it was ever set up: that says nothing about how
    // the next run should show it.
    if (m_tool.GetSafeHwnd()) StoreWindowState();
    EndDialog(IDOK);
    m_tray.RemoveIcon();
}

void CPellithDlg::OnKeyUp(UINT key) {
    if (key == VK_DELETE) {
        if (HasCheckedRow() == 1) OnDeleteRecords();
        return;
    }
    // Enter runs the phone-book header's contact search when the focus is on it or its edit box.
    if (key != VK_RETURN) return;
    CWnd* focus = GetFocus();
    if (focus && (focus == &m_btnPhoneBook || focus == &m_btnPhoneBook.m_edit)) m_btnPhoneBook.OnKeyDown(key);
}

void CPellithDlg::OnDestroy() {
    WriteLog("destroy window\n");
    m_contactList.FreeContacts();
    CDialog::OnDestroy();
}

void CPellithDlg::SetAliveCount(int count) {
    m_status.m_nAliveCount = count;
    m_status.Invalidate();
}

void CPellithDlg::ShowCallerPopup(const CString& box, const CString& number, const CString& area, int line,
                                  CString& name, int flag) {
    m_popupRequest.ShowCallerPopup(box, number, area, line, name, flag);
}

void CPellithDlg::StartChannelMonitor(int row, int start) {
    m_monitor.StartChannelMonitor(row, start);
}
