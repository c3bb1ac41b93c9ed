#include "resources/dialog_registry.h"
#include "resources/dialogs/small_dialog_ids.h"

namespace {
using namespace ProgressDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"Excel转换进度");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    t.cx = 220;
    t.cy = 40;
    t.items = {
        {ControlKind::Progress, Progress, CString(), WS_BORDER | WS_VISIBLE, 10, 14, 200, 12},
    };
    return t;
}

// The import's: the same bar, and Cancel below it.
DialogTemplate MakeImport() {
    DialogTemplate t;
    t.id = ImportProgressDialogIds::Template;
    t.caption = CString(u"导入电话簿");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    t.cx = 220;
    t.cy = 58;
    t.items = {
        {ControlKind::Progress, ImportProgressDialogIds::Progress, CString(), WS_BORDER | WS_VISIBLE, 10, 10,
         200, 12},
        {ControlKind::Button, IDCANCEL, CString(u"取消"), BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 86, 32, 48,
         14},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
const DialogTemplateRegistration importRegistration(&MakeImport);
}  // namespace
