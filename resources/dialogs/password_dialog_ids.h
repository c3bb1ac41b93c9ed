#pragma once
// Control ids of the password-change dialog.

namespace PasswordDialogIds {
enum : int {
    Template = 164,
    UserName = 1182,
    Password = 1131,
    Confirmation = 1132,
    UserNameLabel = 1192,
    PasswordLabel = 1189,
    ConfirmationLabel = 1190,
    Submit = 1174,
};
}
