#include "dialogs/progress_dialog.h"

#include "resources/dialogs/small_dialog_ids.h"
#include "store/language.h"

CDlgProgress::CDlgProgress(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgProgress::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyLanguage();
    return TRUE;
}

void CDlgProgress::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, ProgressDialogIds::Progress, m_progress);
}

void CDlgProgress::ApplyLanguage() {
    if (m_hWnd) SetWindowText(GetLangText(129).GetString());
}
