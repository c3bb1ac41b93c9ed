#include "resources/dialog_registry.h"
#include "resources/dialogs/about_dialog_ids.h"

namespace {
using namespace AboutDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"关于");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 200;
    t.cy = 114;
    t.items = {
        {ControlKind::Static, Company, CString(), SS_LEFT | WS_VISIBLE, 12, 10, 176, 10},
        {ControlKind::Static, Version, CString(), SS_LEFT | WS_VISIBLE, 12, 24, 176, 10},
        {ControlKind::Static, BuildDate, CString(), SS_LEFT | WS_VISIBLE, 12, 38, 176, 10},
        {ControlKind::Static, HomePage, CString(), SS_LEFT | SS_NOTIFY | WS_VISIBLE, 12, 52, 176, 10},
        {ControlKind::Static, Telephone, CString(), SS_LEFT | WS_VISIBLE, 12, 66, 176, 10},
        {ControlKind::Static, Mail, CString(), SS_LEFT | SS_NOTIFY | WS_VISIBLE, 12, 80, 176, 10},
        {ControlKind::Button, IDOK, CString(u"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 140, 94, 50,
         14},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
