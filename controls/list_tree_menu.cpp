#include "controls/list_tree_menu.h"

#include "controls/list_tree_box.h"
#include "platform/ui/resource.h"

void RegisterContactTreeMenu() {
    if (FindMenuTemplate(CListTreeBox::kMenuId)) return;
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
    RegisterMenuTemplate(CListTreeBox::kMenuId, {group, person});
}
