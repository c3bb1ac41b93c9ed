#include "resources/dialog_registry.h"
#include "resources/dialogs/main_dialog_ids.h"

namespace {
using namespace MainDialogIds;

// The window places every control itself at each size change; the template only carries the
// page buttons, which the window takes over as owner-drawn buttons.
DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"Pellith");
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    t.cx = 160;
    t.cy = 400;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    t.items = {
        {ControlKind::Button, Export, CString(u"导出"), button, 0, 0, 30, 14},
        {ControlKind::Button, Advanced, CString(u"高级"), button, 0, 0, 30, 14},
        {ControlKind::Button, Delete, CString(u"删除"), button, 0, 0, 30, 14},
        {ControlKind::Button, Previous, CString(u"上一页"), button, 0, 0, 30, 14},
        {ControlKind::Button, Next, CString(u"下一页"), button, 0, 0, 30, 14},
        {ControlKind::Button, Last, CString(u"尾页"), button, 0, 0, 30, 14},
        {ControlKind::Button, First, CString(u"首页"), button, 0, 0, 30, 14},
        {ControlKind::Button, Collapse, CString(u"‹"), BS_PUSHBUTTON, 0, 0, 4, 30},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);

}  // namespace
