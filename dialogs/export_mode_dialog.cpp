#include "dialogs/export_mode_dialog.h"

#include "dialogs/dialog_font.h"
#include "resources/dialogs/small_dialog_ids.h"
#include "store/language.h"

using namespace ExportModeDialogIds;

CDlgExports::CDlgExports(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgExports::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyDialogFont(this);
    SetDlgItemText(CurrentPage, GetLangText(140));
    SetDlgItemText(AllPages, GetLangText(141));
    SetWindowText(GetLangText(142).GetString());
    SetDlgItemText(IDOK, GetLangText(33));
    return TRUE;
}

void CDlgExports::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, CurrentPage, m_nExportMode);
}
