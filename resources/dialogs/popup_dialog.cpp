#include "resources/dialog_registry.h"
#include "resources/dialogs/popup_dialog_ids.h"

namespace {

DialogTemplate Make() {
    DialogTemplate t;
    t.id = PopupDialogIds::Template;
    t.style = WS_POPUP;
    t.cx = 150;
    t.cy = 60;
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
