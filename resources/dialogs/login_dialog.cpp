#include "resources/dialog_registry.h"
#include "resources/dialogs/login_dialog_ids.h"

namespace {
using namespace LoginDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"登陆");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 200;
    t.cy = 96;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
    t.items = {
        {ControlKind::Static, UserNameLabel, CString(u"用户名"), SS_RIGHT | WS_VISIBLE, 8, 14, 44, 10},
        {ControlKind::Edit, UserName, CString(), edit, 56, 12, 132, 12},
        {ControlKind::Static, PasswordLabel, CString(u"密码"), SS_RIGHT | WS_VISIBLE, 8, 32, 44, 10},
        {ControlKind::Edit, Password, CString(), edit | ES_PASSWORD, 56, 30, 132, 12},
        {ControlKind::Button, RememberPassword, CString(u"记住密码"),
         BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 8, 50, 90, 10},
        {ControlKind::Button, AutoLogin, CString(u"自动登录"), BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 104,
         50, 90, 10},
        {ControlKind::Button, LogIn, CString(u"登陆"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 72, 70, 56,
         16},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
