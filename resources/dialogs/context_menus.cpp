#include "platform/ui/resource.h"
#include "resources/dialogs/main_dialog_ids.h"

namespace {
using namespace MainDialogIds;

// The context menus by position; the tray icon's is the fifth. The first four belong to the
// record list and the contact tree; until those are built they stand as separators.
const bool registered = [] {
    std::vector<MenuTemplateItem> popups(5);
    popups[4].popup = {{CString(u"恢复"), CommandRestore, 0, {}}, {CString(u"退出"), CommandExit, 0, {}}};
    RegisterMenuTemplate(ContextMenus, popups);
    return true;
}();
}  // namespace
