#include "resources/dialog_registry.h"
#include "resources/dialogs/small_dialog_ids.h"

namespace {
using namespace MessageDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"系统消息");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 200;
    t.cy = 80;
    t.items = {
        {ControlKind::Static, static_cast<UINT>(Icon), CString(u"#128"), SS_ICON | WS_VISIBLE, 8, 12, 21, 20},
        {ControlKind::Static, Text, CString(), SS_LEFT | WS_VISIBLE, 36, 12, 156, 36},
        {ControlKind::Button, IDOK, CString(u"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 76, 56, 48,
         16},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
