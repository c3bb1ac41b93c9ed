#include "controls/list_tree_menu.h"

#include "controls/list_tree_box.h"
#include "platform/ui/resource.h"

void RegisterContactTreeMenu() {
    // Menu 131 is shared: the main window registers its own pop-ups further on (the tray's) with
    // placeholders where the tree's two stand. Those are filled in; real ones are kept.
    std::vector<MenuTemplateItem> popups;
    if (const std::vector<MenuTemplateItem>* existing = FindMenuTemplate(CListTreeBox::kMenuId))
        popups = *existing;
    if (popups.size() >= 2 && !popups[0].popup.empty() && !popups[1].popup.empty()) return;
    if (popups.size() < 2) popups.resize(2);
    using Item = MenuTemplateItem;
    const Item separator{};
    const Item empty{CString(u"空"), 20000, 0, {}};
    const Item group{CString(u"group"),
                     0,
                     0,
                     {{CString(u"增加新用户"), CListTreeBox::ID_ADD_CONTACT, 0, {}},
                      {CString(u"增加分组"), CListTreeBox::ID_ADD_GROUP, 0, {}},
                      separator,
                      {CString(u"删除该组"), CListTreeBox::ID_DELETE_GROUP, 0, {}}}};
    const Item person{CString(u"person"),
                      0,
                      0,
                      {{CString(u"通道1 拨号"), 0, 0, {empty}},
                       {CString(u"通道2 拨号"), 0, 0, {empty}},
                       separator,
                       {CString(u"修改用户资料"), CListTreeBox::ID_EDIT_CONTACT, 0, {}},
                       separator,
                       {CString(u"删除该用户"), CListTreeBox::ID_DELETE_CONTACT, 0, {}}}};
    popups[0] = group;
    popups[1] = person;
    RegisterMenuTemplate(CListTreeBox::kMenuId, popups);
}
