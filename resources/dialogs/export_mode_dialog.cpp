#include "resources/dialog_registry.h"
#include "resources/dialogs/small_dialog_ids.h"

namespace {
using namespace ExportModeDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"Excel导出方式选择");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 180;
    t.cy = 80;
    // The two choices are one group: one stop of Tab, the arrow keys move between them.
    const DWORD radio = BS_AUTORADIOBUTTON | WS_VISIBLE;
    t.items = {
        {ControlKind::Button, CurrentPage, CString(u"只导出当前页面内容"), radio | WS_GROUP | WS_TABSTOP, 20,
         12, 140, 10},
        {ControlKind::Button, AllPages, CString(u"导出所有页面内容"), radio, 20, 28, 140, 10},
        {ControlKind::Button, IDOK, CString(u"确定"), BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE,
         66, 54, 48, 16},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
