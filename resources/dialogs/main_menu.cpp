#include "platform/ui/constants.h"
#include "platform/ui/resource.h"
#include "resources/dialogs/main_dialog_ids.h"

namespace {
using namespace MainDialogIds;

MenuTemplateItem Item(const char16_t* text, unsigned id, unsigned flags = 0) {
    return {CString(text), id, flags, {}};
}
MenuTemplateItem Separator() {
    return {};
}

// The main window's menu bar. The language files rename the five entries by position and the
// items by command; the third item of the first entry is renamed with the query pane's state.
const bool registered = [] {
    std::vector<MenuTemplateItem> bar(5);
    bar[0] = {CString(u"系统"),
              0,
              0,
              {Item(u"添加联系人", CommandAddContact), Item(u"系统设置", CommandSettings),
               Item(u"查询记录", CommandQueryPanel), Separator(), Item(u"用户管理", CommandUsers),
               Item(u"自动登录", CommandAutoLogin, MF_CHECKED), Separator(), Item(u"退出", CommandExit)}};
    bar[1] = {CString(u"电话本"),
              0,
              0,
              {Item(u"备份电话本", CommandBackUpPhoneBook), Item(u"恢复电话本", CommandRestorePhoneBook),
               Item(u"导入电话本", CommandMergePhoneBook), Separator(),
               Item(u"电话本导出到Excel", CommandPhoneBookToExcel),
               Item(u"从Excel导入电话本", CommandPhoneBookFromExcel)}};
    bar[2] = {CString(u"工具"),
              0,
              0,
              {Item(u"备份录音记录", CommandBackupDialog), Item(u"修复号码归属地", CommandRepairLocations),
               Item(u"打开配套工具", CommandSiblingTool)}};
    bar[3] = {CString(u"语言"),
              0,
              0,
              {Item(u"简体中文", CommandChinese), Item(u"English", CommandEnglish),
               Item(u"繁體中文", CommandTraditional), Item(u"Türkçe", CommandTurkish)}};
    bar[4] = {
        CString(u"帮助"), 0, 0, {Item(u"帮助主题", CommandHelp), Separator(), Item(u"关于", CommandAbout)}};
    RegisterMenuTemplate(MainMenu, bar);
    return true;
}();
}  // namespace
