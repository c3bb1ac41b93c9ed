// The main window's messages: hiding and restoring, the tray icon, the timers and the exit.
#include "app/PellithDlg.h"

#include "controls/menu_text_adapter.h"
#include "platform/ui/menu.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

using namespace MainDialogIds;

// Esc and the close box only hide the window; the tray brings it back.
void CPellithDlg::OnCancel() {
    ShowWindow(SW_HIDE);
    HideQueryDialog();
    StoreWindowState();
    m_Config.SaveConfig();
}

void CPellithDlg::RestoreWindow() {
    if (m_Config.dlg_hide != 1) ShowWindow(IsZoomed() ? SW_SHOW : SW_RESTORE);
    SetForegroundWindow();
    StoreWindowState();
    // The main window's own rectangle only: the query window keeps the one it was last moved to.
    StoreWindowRect();
    m_Config.SaveConfig();
}

void CPellithDlg::OnTrayNotify(LPARAM mouseMessage) {
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        RestoreWindow();
        return;
    }
    // The tray reports a right click when the button comes up.
    if (mouseMessage != WM_RBUTTONUP) return;
    CMenu menu;
    if (!menu.LoadMenu(ContextMenus)) return;
    CMenu* popup = menu.GetSubMenu(TrayMenuPosition);
    if (!popup) return;
    CMenuTextAdapter texts(*popup);
    g_LanguageFile.TranslateMenuCommands(texts, "PopMenus3");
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
        if (m_recordExport.IsExporting()) return;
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
    m_recordExport.SetExiting(true);
    m_phoneBookExcel.StopImport();
    if (m_recordExport.IsExporting()) {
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
        // Every key-up of the program comes here: Delete in a text field edits its text. The
        // question is posted, so it is not asked inside the key Qt is still delivering.
        CWnd* focus = GetFocus();
        const bool forRecords = focus == this || focus == &m_list || (focus && focus->GetParent() == &m_list);
        if (forRecords && HasCheckedRow() == 1) PostMessage(WM_COMMAND, MAKEWPARAM(Delete, BN_CLICKED), 0);
        return;
    }
    // Enter runs the phone-book header's contact search when the focus is on it or its edit box.
    if (key != VK_RETURN) return;
    CWnd* focus = GetFocus();
    if (focus && (focus == &m_btnPhoneBook || focus == &m_btnPhoneBook.m_edit)) m_btnPhoneBook.OnKeyDown(key);
}

void CPellithDlg::OnDestroy() {
    WriteLog("destroy window\n");
    SetMenu(nullptr);
    m_mainMenu.DestroyMenu();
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

void CPellithDlg::BeginDeviceEvents() {
    m_popupRequest.HoldPopups();
}

void CPellithDlg::EndDeviceEvents() {
    m_popupRequest.ReleasePopups();
}

void CPellithDlg::StartChannelMonitor(int row, int start) {
    m_monitor.StartChannelMonitor(row, start);
}
