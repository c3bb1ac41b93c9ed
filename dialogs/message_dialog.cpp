#include "dialogs/message_dialog.h"

#include "dialogs/dialog_font.h"
#include "resources/dialogs/small_dialog_ids.h"
#include "store/language.h"

using namespace MessageDialogIds;

void CentreWindow(CWnd* wnd, CWnd* over) {
    CRect area;
    if (over && over->m_hWnd)
        over->GetWindowRect(&area);
    else
        GetWorkArea(&area);
    CRect r;
    wnd->GetWindowRect(&r);
    // Moving keeps the size; for a top-level window the position is that of its frame, as the
    // rectangle read above is.
    wnd->SetWindowPos(nullptr, area.left + (area.Width() - r.Width()) / 2,
                      area.top + (area.Height() - r.Height()) / 2, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CDlgMsg::CDlgMsg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgMsg::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyDialogFont(this);
    ApplyLanguage();
    return TRUE;
}

void CDlgMsg::ApplyLanguage() {
    if (!m_hWnd) return;
    SetWindowText(GetLangText(198).GetString());
    SetDlgItemText(IDOK, GetLangText(33));
}

void CDlgMsg::ShowMessage(const CString& text, UINT milliseconds) {
    SetDlgItemText(Text, text);
    ShowWindow(SW_SHOW);
    CentreWindow(this, nullptr);
    SetTimer(1, milliseconds);
}

void CDlgMsg::OnTimer(UINT_PTR id) {
    if (id == 1) {
        ShowWindow(SW_HIDE);
        KillTimer(1);
    }
    CDialog::OnTimer(id);
}
