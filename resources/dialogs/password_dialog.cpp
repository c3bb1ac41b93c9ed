#include "resources/dialog_registry.h"
#include "resources/dialogs/password_dialog_ids.h"

namespace {
using namespace PasswordDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"修改密码");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 188;
    t.cy = 100;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
    const DWORD label = SS_RIGHT | WS_VISIBLE;
    t.items = {
        {ControlKind::Static, UserNameLabel, CString(u"用户名"), label, 8, 14, 64, 10},
        {ControlKind::Edit, UserName, CString(), edit, 76, 12, 104, 12},
        {ControlKind::Static, PasswordLabel, CString(u"密码"), label, 8, 32, 64, 10},
        {ControlKind::Edit, Password, CString(), edit | ES_PASSWORD, 76, 30, 104, 12},
        {ControlKind::Static, ConfirmationLabel, CString(u"密码确认"), label, 8, 50, 64, 10},
        {ControlKind::Edit, Confirmation, CString(), edit | ES_PASSWORD, 76, 48, 104, 12},
        {ControlKind::Button, Submit, CString(u"修改"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 66, 74,
         56, 16},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
