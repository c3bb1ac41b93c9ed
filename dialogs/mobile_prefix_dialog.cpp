#include "dialogs/mobile_prefix_dialog.h"

#include "dialogs/dialog_font.h"
#include "resources/dialogs/small_dialog_ids.h"
#include "store/language.h"

using namespace MobilePrefixDialogIds;

CDlgMobileSet::CDlgMobileSet(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgMobileSet::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyDialogFont(this);
    SetDlgItemText(IDOK, GetLangText(33));
    SetDlgItemText(IDCANCEL, GetLangText(34));
    SetDlgItemText(MobileNumberLabel, GetLangText(242));
    SetDlgItemText(AreaCodeLabel, GetLangText(243));
    SetWindowText(GetLangText(244).GetString());
    return TRUE;
}

void CDlgMobileSet::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, MobileNumber, m_strMobile);
    DDX_Text(dx, AreaCode, m_strAreaCode);
}
