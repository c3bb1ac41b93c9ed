// The main window's side of the call-record view: the controls the record list drives, its page
// text, and the record list's menu.
#include "app/PellithDlg.h"

#include "controls/menu_text_adapter.h"
#include "controls/res_group.h"
#include "platform/ui/gdi.h"
#include "platform/ui/menu.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "store/config.h"
#include "store/language.h"

CWnd* CPellithDlg::ControlById(UINT id) {
    switch (id) {
        case RecordListIds::kFirst:
            return &m_btnFirst;
        case RecordListIds::kPrevious:
            return &m_btnPrev;
        case RecordListIds::kNext:
            return &m_btnNext;
        case RecordListIds::kLast:
            return &m_btnLast;
        case RecordListIds::kDelete:
            return &m_btnDelete;
        case RecordListIds::kAdvanced:
            return &m_btnAdvanced;
        case RecordListIds::kExport:
            return &m_btnExport;
        case RecordListIds::kRadioToday:
            return &m_radioToday;
        case RecordListIds::kRadioRecent:
            return &m_radioRecent;
        case RecordListIds::kRadioLocal:
            return &m_radioLocal;
        case RecordListIds::kRadioMonitor:
            return &m_radioMonitor;
        default:
            return nullptr;
    }
}

void CPellithDlg::EnableButton(UINT id, BOOL enable) {
    CWnd* control = ControlById(id);
    if (control && control->GetSafeHwnd()) control->EnableWindow(enable);
}

void CPellithDlg::SetRadioCheck(UINT id, int check) {
    if (auto* radio = dynamic_cast<CRadioButton*>(ControlById(id)); radio && radio->GetSafeHwnd())
        radio->SetCheck(check);
}

void CPellithDlg::ShowRadio(UINT id, BOOL show) {
    CWnd* control = ControlById(id);
    if (control && control->GetSafeHwnd()) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPellithDlg::DrawPageText() {
    if (!GetSafeHwnd()) return;
    // No text: the background erase paints the panel over what the last one showed.
    if (m_recordList.GetPageText().IsEmpty()) {
        InvalidateRect(&m_rcBottomPanel, TRUE);
        return;
    }
    CClientDC dc(this);
    PaintPageText(&dc);
    for (int i = 0; i < 7; ++i) PageButtons(i)->Invalidate();
    for (CWnd* radio : {&m_radioToday, &m_radioRecent, &m_radioLocal, &m_radioMonitor}) radio->Invalidate();
}

// The panel under the list with the page text; the background erase paints it too, or the
// next repaint of the window would wipe the text until the next layout pass.
void CPellithDlg::PaintPageText(CDC* dc) {
    const CString& text = m_recordList.GetPageText();
    if (text.IsEmpty()) return;
    const CResGroup& skin = GetResGroup();
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(0xff0000);
    CFont* oldFont = dc->SelectObject(const_cast<CFont*>(&skin.m_fontNormal));
    dc->FillSolidRect(&m_rcBottomPanel, GetSysColor(COLOR_BTNFACE));
    CRect textRect = m_rcPageText;
    if (skin.m_rowHeight > 0 && textRect.Height() > skin.m_rowHeight) {
        textRect.top += (textRect.Height() - skin.m_rowHeight) / 2;
        textRect.bottom = textRect.top + skin.m_rowHeight;
    }
    dc->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (m_Config.m_bShowQuery == 1) dc->Draw3dRect(&m_rcSeparator, skin.m_clrText, 0xc0c0c0);
    dc->SelectObject(oldFont);
}

void CPellithDlg::RebuildChannelRows() {
    m_monitor.RebuildChannelRows();
}

// The list's right press: the menu, and what its choice asks or opens, come once the press is done.
void CPellithDlg::OnRecordListMenu(int x, int y, int row) {
    PostMessage(WM_RECORD_MENU, static_cast<WPARAM>(row), MAKELPARAM(x, y));
}

void CPellithDlg::ShowRecordListMenu(int x, int y, int row) {
    CMenu menu;
    if (!menu.LoadMenu(MainDialogIds::ContextMenus)) return;
    const bool records = m_viewMode == 0;
    CMenu* popup = menu.GetSubMenu(records ? 7 : 3);
    if (!popup) return;
    CMenuTextAdapter texts(*popup);
    g_LanguageFile.TranslateMenuCommands(texts, records ? "PopMenus7" : "PopMenus2");
    RecalcWindowLayout();
    Invalidate();
    POINT at{x, y};
    m_list.ClientToScreen(&at);
    const UINT command = static_cast<UINT>(popup->TrackPopupMenu(
        TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, this));
    if (command == 0) return;
    m_recordMenuRow = row;
    if (!records) {
        if (command == CLiveMonitor::kReloginCommand) m_monitor.ReloginChannelBox(row);
        return;
    }
    if (command == MainDialogIds::CommandRecordAsContact)
        m_phoneBookBackup.OnAddAsNewContact();
    else if (command == MainDialogIds::CommandRecordToContact)
        m_phoneBookBackup.OnAppendToContact();
    else
        m_recordList.OnRecordListCommand(command, row);
}
