#include "resources/dialog_registry.h"
#include "resources/dialogs/contact_editor_ids.h"

namespace {
using namespace ContactEditorIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"添加用户");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 354;
    t.cy = 236;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
    const DWORD label = SS_RIGHT | WS_VISIBLE;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
    // The group takes any text: the one the form was opened with, a new group typed in.
    const DWORD editable = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
    // Two columns of label and field.
    struct Row {
        UINT label, field;
        const char16_t* text;
        ControlKind kind;
        DWORD style;
    };
    const Row left[] = {
        {NameLabel, Name, u"姓名", ControlKind::Edit, edit},
        {GroupLabel, Group, u"所属分组", ControlKind::ComboBox, editable},
        {MobileLabel, Mobile, u"手机", ControlKind::Edit, edit},
        {FixedLabel, Fixed, u"固定电话", ControlKind::Edit, edit},
        {ExtensionLabel, Extension, u"分机号码", ControlKind::Edit, edit},
        {GenderLabel, Gender, u"性别", ControlKind::ComboBox, list},
        {AgeLabel, Age, u"年龄", ControlKind::Edit, edit},
    };
    const Row right[] = {
        {OccupationLabel, Occupation, u"职业", ControlKind::Edit, edit},
        {AreaLabel, Area, u"居住地区", ControlKind::Edit, edit},
        {AddressLabel, Address, u"住址", ControlKind::Edit, edit},
        {IdNumberLabel, IdNumber, u"证件号码", ControlKind::Edit, edit},
        {CompanyLabel, Company, u"工作单位", ControlKind::Edit, edit},
        {HomepageLabel, Homepage, u"HomePage", ControlKind::Edit, edit},
        {EmailLabel, Email, u"电子邮箱", ControlKind::Edit, edit},
        {QqLabel, Qq, u"QQ号码", ControlKind::Edit, edit},
    };
    int y = 8;
    for (const Row& r : left) {
        t.items.push_back({ControlKind::Static, r.label, CString(r.text), label, 4, y + 2, 56, 10});
        t.items.push_back(
            {r.kind, r.field, CString(), r.style, 64, y, 104, r.kind == ControlKind::ComboBox ? 80 : 12});
        y += r.field == Extension ? 28 : 18;
        if (r.field == Extension)
            t.items.push_back({ControlKind::Static, ExtensionHint, CString(u"eg:10000,800,114"),
                               SS_LEFT | WS_VISIBLE, 64, y - 14, 104, 10});
    }
    y = 8;
    for (const Row& r : right) {
        t.items.push_back({ControlKind::Static, r.label, CString(r.text), label, 174, y + 2, 56, 10});
        t.items.push_back({r.kind, r.field, CString(), r.style, 234, y, r.field == Homepage ? 92 : 112, 12});
        if (r.field == Homepage)
            t.items.push_back({ControlKind::Button, OpenHomepage, CString(u"..."),
                               BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 328, y, 18, 12});
        y += 18;
    }
    t.items.push_back({ControlKind::Static, NoteLabel, CString(u"备注"), label, 4, 156, 56, 10});
    t.items.push_back({ControlKind::Edit, Note, CString(),
                       ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 64,
                       154, 282, 50});
    t.items.push_back({ControlKind::Button, Ok, CString(u"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
                       222, 214, 56, 16});
    t.items.push_back({ControlKind::Button, IDCANCEL, CString(u"取消"),
                       BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 290, 214, 56, 16});
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
