// The login dialog answered as its user does, for the tests and benches that start the program.
#pragma once

#include "platform/ui/dialog.h"
#include "resources/dialogs/login_dialog_ids.h"

namespace testsupport {

// The user name, the password, then Log in.
inline void LogIn(CDialog& login, const CString& password) {
    login.SetDlgItemText(LoginDialogIds::UserName, CString(u"pelan"));
    login.SetDlgItemText(LoginDialogIds::Password, password);
    login.SendMessage(WM_COMMAND, MAKEWPARAM(LoginDialogIds::LogIn, BN_CLICKED), 0);
}

}  // namespace testsupport
