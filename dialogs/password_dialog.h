#pragma once
// The password-change dialog: sets a user's password in the account file.

#include <string>

#include "platform/ui/dialog.h"

class Dlg_Modifypasswd : public CDialog {
  public:
    explicit Dlg_Modifypasswd(CWnd* parent = nullptr);

    CString m_strUserName;
    CString m_strPassword;
    CString m_strConfirm;
    // The main window's account file (user.pem under the data root unless it sets another).
    std::string m_strAuthFile;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter submits: the dialog never reports a change it did not make.
    void OnOK() override;

  private:
    void OnSubmit();
};
