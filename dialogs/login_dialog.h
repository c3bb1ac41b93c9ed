#pragma once
// The login dialog: the automatic login from a remembered user.dat, or the dialog itself. A
// dialog closed without a successful login ends the program.

#include <string>

#include "platform/ui/dialog.h"

// The window that ends the program (the main window implements it).
class CApplicationExit {
  public:
    virtual ~CApplicationExit() = default;
    virtual void ExitApplication() = 0;
};

class Dlg_Login : public CDialog {
  public:
    // Takes both flags from m_Config, keys g_rc6LoginFile and, when remembering is on, fills
    // user name and password from user.dat. The program is ended through the parent, else the
    // main window, when it implements CApplicationExit.
    explicit Dlg_Login(CWnd* parent = nullptr);

    // The automatic login with the stored user name and password: 0 accepted, -1 refused
    // (after the message "login failed!").
    int CheckLogin();

    int m_bAutoLogin = 0;
    int m_bRememberPassword = 0;
    CString m_strUserName;
    CString m_strPassword;
    // The account file; the main window sets it before use (user.pem under the data root until then).
    std::string m_strAuthFile;
    unsigned char m_bLoggedIn = 0;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter presses the log-in button: it never closes the dialog without a login.
    void OnOK() override;
    void OnDestroy() override;

  private:
    void OnLogIn();
    void StoreFlags();
    int Verify(const std::string& user, const std::string& password) const;
};

// "user.pem" under the data root.
std::string DefaultAccountFilePath();
