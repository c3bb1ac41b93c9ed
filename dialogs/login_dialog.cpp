#include "dialogs/login_dialog.h"

#include "dialogs/dialog_font.h"
#include "dialogs/remembered_login.h"
#include "platform/base/files.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "resources/dialogs/login_dialog_ids.h"
#include "store/account_file.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"
#include "store/rc6.h"
#include "store/text_convert.h"

using namespace LoginDialogIds;

std::string DefaultAccountFilePath() {
    return plat::data_root() + "user.pem";
}

Dlg_Login::Dlg_Login(CWnd* parent)
    : CDialog(Template, parent),
      m_bAutoLogin(m_Config.auto_login),
      m_bRememberPassword(m_Config.remeber_passwd),
      m_strAuthFile(DefaultAccountFilePath()) {
    g_rc6LoginFile.set_key_text(m_Config.LoginFileKey());
    if (!m_Config.remeber_passwd) return;
    std::string user, password;
    if (ReadRememberedLogin(RememberedLoginPath(), g_rc6LoginFile, user, password)) {
        const TextConvertBuffer convert;
        m_strUserName = convert.ToWide(user, plat::CP_ACP);
        m_strPassword = convert.ToWide(password, plat::CP_ACP);
    }
}

BOOL Dlg_Login::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetDlgItemText(UserNameLabel, GetLangText(265));
    SetDlgItemText(PasswordLabel, GetLangText(266));
    SetDlgItemText(RememberPassword, GetLangText(273));
    SetDlgItemText(AutoLogin, GetLangText(274));
    SetDlgItemText(LogIn, GetLangText(272));
    SetWindowText(GetLangText(272).GetString());
    if (HICON icon = LoadIcon(AfxGetInstanceHandle(), 128)) SetIcon(icon, TRUE);
    ApplyDialogFont(this);
    return TRUE;
}

void Dlg_Login::DoDataExchange(CDataExchange* dx) {
    DDX_Check(dx, AutoLogin, m_bAutoLogin);
    DDX_Check(dx, RememberPassword, m_bRememberPassword);
    DDX_Text(dx, UserName, m_strUserName);
    DDX_Text(dx, Password, m_strPassword);
}

BOOL Dlg_Login::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == LogIn) {
        OnLogIn();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void Dlg_Login::OnOK() {
    OnLogIn();
}

void Dlg_Login::StoreFlags() {
    m_Config.auto_login = m_bAutoLogin;
    m_Config.remeber_passwd = m_bRememberPassword;
}

int Dlg_Login::Verify(const std::string& user, const std::string& password) const {
    return VerifyPasswordEntry(m_strAuthFile, kAccountRealm, user, password);
}

int Dlg_Login::CheckLogin() {
    StoreFlags();
    const std::string user = m_strUserName.ToUtf8();
    const std::string password = m_strPassword.ToUtf8();
    // The password itself never reaches the log.
    WriteLog("username:%s&password:%s\n", user.c_str(), "******");
    if (Verify(user, password) == 0) {
        WriteLog("login ok\n");
        return 0;
    }
    WriteLog("login failed\n");
    AfxMessageBox(CString(u"login failed!"), MB_OK);
    return -1;
}

void Dlg_Login::OnLogIn() {
    UpdateData(TRUE);
    StoreFlags();
    const std::string user = m_strUserName.ToUtf8();
    const std::string password = m_strPassword.ToUtf8();
    // Remembered before the check, so a refused login is remembered too.
    if (m_bRememberPassword) WriteRememberedLogin(RememberedLoginPath(), g_rc6LoginFile, user, password);
    if (Verify(user, password) == 0) {
        m_bLoggedIn = 1;
        WriteLog("login ok\n");
        EndDialog(IDOK);
        return;
    }
    WriteLog("login failed\n");
    AfxMessageBox(GetLangText(275), MB_OK);
}

void Dlg_Login::OnDestroy() {
    WriteLog("Destroy login windows\n");
    if (!m_bLoggedIn) {
        auto* exit = dynamic_cast<CApplicationExit*>(m_pParentWnd);
        if (!exit) exit = dynamic_cast<CApplicationExit*>(AfxGetMainWnd());
        if (exit) exit->ExitApplication();
    }
    CDialog::OnDestroy();
}
