#include "resources/dialog_registry.h"
#include "resources/dialogs/find_dialogs_ids.h"

namespace {
const DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
const DWORD kLabel = SS_RIGHT | WS_VISIBLE;
const DWORD kPopup = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogTemplate MakeQuery() {
    using namespace QueryDialogIds;
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"高级查询条件");
    t.style = kPopup;
    t.cx = 212;
    t.cy = 150;
    t.items = {
        {ControlKind::Static, NumberLabel, CString(u"号码"), kLabel, 4, 8, 56, 10},
        {ControlKind::Edit, Number, CString(), kEdit, 64, 6, 140, 12},
        {ControlKind::Static, ContactLabel, CString(u"用户姓名"), kLabel, 4, 26, 56, 10},
        {ControlKind::ComboBox, Contact, CString(), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 64,
         24, 140, 80},
        {ControlKind::Static, NoteLabel, CString(u"备注"), kLabel, 4, 44, 56, 10},
        {ControlKind::Edit, Note, CString(), kEdit, 64, 42, 140, 12},
        {ControlKind::Static, KindLabel, CString(u"查找类型"), kLabel, 4, 62, 56, 10},
        {ControlKind::ComboBox, Kind, CString(), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 64,
         60, 140, 80},
        {ControlKind::Button, DateRange, CString(u"从："), BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 4, 80,
         56, 12},
        {ControlKind::DatePicker, FromDate, CString(), WS_DISABLED | WS_TABSTOP | WS_VISIBLE, 64, 80, 140,
         12},
        {ControlKind::Static, ToDateLabel, CString(u"到："), kLabel, 4, 98, 56, 10},
        {ControlKind::DatePicker, ToDate, CString(), WS_DISABLED | WS_TABSTOP | WS_VISIBLE, 64, 96, 140, 12},
        {ControlKind::Button, Find, CString(u"查找"), BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 78, 122, 56,
         20},
    };
    return t;
}

DialogTemplate MakeSearch() {
    using namespace SearchDialogIds;
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"查找用户");
    t.style = kPopup;
    t.cx = 192;
    t.cy = 50;
    t.items = {
        {ControlKind::Static, NameLabel, CString(), kLabel, 4, 10, 52, 10},
        {ControlKind::Edit, Name, CString(), kEdit, 60, 8, 80, 12},
        {ControlKind::Button, Find, CString(u"查找"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 146, 7, 40,
         14},
    };
    return t;
}

DialogTemplate MakeUserChoose() {
    using namespace UserChooseIds;
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"选择用户");
    t.style = kPopup;
    t.cx = 160;
    t.cy = 200;
    t.items = {
        {ControlKind::TreeView, Tree, CString(), WS_BORDER | WS_TABSTOP | WS_VISIBLE, 4, 4, 152, 168},
        {ControlKind::ListBox, HiddenList, CString(), WS_BORDER, 4, 4, 20, 20},
        {ControlKind::Button, IDOK, CString(u"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 52, 178, 56,
         16},
    };
    return t;
}

const DialogTemplateRegistration query(&MakeQuery);
const DialogTemplateRegistration search(&MakeSearch);
const DialogTemplateRegistration userChoose(&MakeUserChoose);
}  // namespace
