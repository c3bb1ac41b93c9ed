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

const DialogTemplateRegistration registration(&Make);
}  // namespace
