#pragma once
// Control ids of the login dialog.

namespace LoginDialogIds {
enum : int {
    Template = 161,
    AutoLogin = 1154,
    RememberPassword = 1188,
    UserName = 1131,
    Password = 1132,
    UserNameLabel = 1181,
    PasswordLabel = 1180,
    LogIn = 1174,
};
}
