#include "platform/ui/resource.h"
#include "resources/dialogs/main_dialog_ids.h"

namespace {
using namespace MainDialogIds;

// The context menus by position: the channel view's is the fourth, the tray icon's the fifth and
// the call-record view's the eighth; the contact tree registers its own first two.
const bool registered = [] {
    std::vector<MenuTemplateItem> popups(8);
    popups[3].popup = {{CString(u"重新登录"), 32824, 0, {}}};
    popups[7].popup = {{CString(u"删除记录"), 32780, 0, {}},
                       {CString(u"添加为新联系人"), 32802, 0, {}},
                       {CString(u"添加到已有联系人"), 32803, 0, {}}};
    popups[4].popup = {{CString(u"恢复"), CommandRestore, 0, {}}, {CString(u"退出"), CommandExit, 0, {}}};
    RegisterMenuTemplate(ContextMenus, popups);
    return true;
}();
}  // namespace
