#include "dialogs/password_dialog.h"

#include "dialogs/dialog_font.h"
#include "dialogs/login_dialog.h"
#include "platform/ui/msgbox.h"
#include "resources/dialogs/password_dialog_ids.h"
#include "store/account_file.h"
#include "store/language.h"
#include "store/program_log.h"

using namespace PasswordDialogIds;

Dlg_Modifypasswd::Dlg_Modifypasswd(CWnd* parent)
    : CDialog(Template, parent), m_strAuthFile(DefaultAccountFilePath()) {}

BOOL Dlg_Modifypasswd::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(UserNameLabel, GetLangText(265));
    SetDlgItemText(PasswordLabel, GetLangText(266));
    SetDlgItemText(ConfirmationLabel, GetLangText(267));
    SetDlgItemText(Submit, GetLangText(270));
    SetWindowText(GetLangText(271).GetString());
    ApplyDialogFont(this);
    return TRUE;
}

void Dlg_Modifypasswd::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, UserName, m_strUserName);
    DDX_Text(dx, Password, m_strPassword);
    DDX_Text(dx, Confirmation, m_strConfirm);
}

BOOL Dlg_Modifypasswd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == Submit) {
        OnSubmit();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void Dlg_Modifypasswd::OnOK() {
    OnSubmit();
}

void Dlg_Modifypasswd::OnSubmit() {
    UpdateData(TRUE);
    int refusal = 0;
    if (m_strPassword != m_strConfirm)
        refusal = 276;
    else if (m_strUserName.IsEmpty())
        refusal = 277;
    else if (m_strPassword.IsEmpty())
        refusal = 278;
    if (refusal) {
        AfxMessageBox(GetLangText(refusal), MB_OK);
        EndDialog(IDCANCEL);
        return;
    }
    if (SetPasswordEntry(kAccountRealm, m_strAuthFile, m_strUserName.ToUtf8(), m_strPassword.ToUtf8())) {
        WriteLog("set user ok\n");
        EndDialog(IDOK);
        return;
    }
    WriteLog("modify password  failed\n");
    AfxMessageBox(GetLangText(265), MB_OK);
}
