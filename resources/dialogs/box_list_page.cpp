#include "resources/dialog_registry.h"
#include "resources/dialogs/box_list_page_ids.h"

namespace {
using namespace BoxListPageIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.style = WS_CHILD;
    t.cx = 300;
    t.cy = 150;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
    const DWORD label = SS_RIGHT | WS_VISIBLE;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
    t.items = {
        {ControlKind::Static, AddressLabel, CString(u"监听地址"), label, 6, 10, 64, 10},
        {ControlKind::Edit, Address, CString(), edit, 74, 8, 90, 12},
        {ControlKind::Static, PortLabel, CString(u"端口"), label, 6, 28, 64, 10},
        {ControlKind::Edit, Port, CString(), edit, 74, 26, 90, 12},
        {ControlKind::Static, LineCountLabel, CString(u"通道数"), label, 6, 46, 64, 10},
        {ControlKind::Edit, LineCount, CString(), edit, 74, 44, 90, 12},
        {ControlKind::Static, UserNameLabel, CString(u"用户名"), label, 6, 64, 64, 10},
        {ControlKind::Edit, UserName, CString(), edit, 74, 62, 90, 12},
        {ControlKind::Static, PasswordLabel, CString(u"密码"), label, 6, 82, 64, 10},
        {ControlKind::Edit, Password, CString(), edit | ES_PASSWORD, 74, 80, 90, 12},
        {ControlKind::Static, ConfirmationLabel, CString(u"密码确认"), label, 6, 100, 64, 10},
        {ControlKind::Edit, Confirmation, CString(), edit | ES_PASSWORD, 74, 98, 90, 12},
        {ControlKind::Button, Add, CString(u"添加"), button, 74, 122, 42, 16},
        {ControlKind::Button, Delete, CString(u"删除"), button, 122, 122, 42, 16},
        {ControlKind::ListBox, BoxList, CString(), WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 172, 8,
         122, 130},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
