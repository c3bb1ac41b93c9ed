#include "dialogs/import_progress_dialog.h"

#include "resources/dialogs/small_dialog_ids.h"
#include "store/language.h"

namespace {
constexpr int kCaptionText = 340;
constexpr int kCancelText = 34;
}  // namespace

CDlgImportProgress::CDlgImportProgress(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgImportProgress::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(GetLangText(kCaptionText).GetString());
    SetDlgItemText(IDCANCEL, GetLangText(kCancelText));
    return TRUE;
}

void CDlgImportProgress::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, ImportProgressDialogIds::Progress, m_progress);
}
