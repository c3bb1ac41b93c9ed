#include "resources/dialog_registry.h"
#include "resources/dialogs/small_dialog_ids.h"

namespace {
using namespace MobilePrefixDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"查找用户");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 180;
    t.cy = 80;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
    const DWORD label = SS_RIGHT | WS_VISIBLE;
    const DWORD button = WS_TABSTOP | WS_VISIBLE;
    t.items = {
        {ControlKind::Static, MobileNumberLabel, CString(u"手机号码"), label, 8, 12, 54, 10},
        {ControlKind::Edit, MobileNumber, CString(), edit, 66, 10, 106, 12},
        {ControlKind::Static, AreaCodeLabel, CString(u"手机区号"), label, 8, 30, 54, 10},
        {ControlKind::Edit, AreaCode, CString(), edit, 66, 28, 106, 12},
        {ControlKind::Button, IDOK, CString(u"确定"), BS_DEFPUSHBUTTON | button, 40, 54, 48, 16},
        {ControlKind::Button, IDCANCEL, CString(u"取消"), BS_PUSHBUTTON | button, 94, 54, 48, 16},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
