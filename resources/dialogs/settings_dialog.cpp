#include "resources/dialog_registry.h"
#include "resources/dialogs/settings_dialog_ids.h"

namespace {
constexpr UINT kUnnamed = 0xffff;  // labels nothing refers to

DialogTemplate MakeSettings() {
    using namespace SettingsDialogIds;
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"系统设置");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 320;
    t.cy = 210;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
    t.items = {
        {ControlKind::Tab, Tabs, CString(), WS_TABSTOP | WS_VISIBLE, 6, 6, 308, 176},
        {ControlKind::Button, IDOK, CString(u"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 200, 188,
         54, 16},
        {ControlKind::Button, IDCANCEL, CString(u"取消"), button, 260, 188, 54, 16},
    };
    return t;
}

DialogTemplate MakeNumberRules() {
    using namespace NumberRulesPageIds;
    DialogTemplate t;
    t.id = Template;
    t.style = WS_CHILD;
    t.cx = 300;
    t.cy = 150;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
    const DWORD label = SS_RIGHT | WS_VISIBLE;
    t.items = {
        {ControlKind::Static, LocalAreaCodeLabel, CString(u"本地区号"), label, 6, 14, 140, 10},
        {ControlKind::Edit, LocalAreaCode, CString(), edit, 150, 12, 80, 12},
        {ControlKind::Button, PrefixEnabled, CString(u"交换机出局码设置"),
         BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 6, 34, 224, 12},
        {ControlKind::Static, IncomingPrefixLabel, CString(u"来电去除前缀号码"), label, 6, 54, 140, 10},
        {ControlKind::Edit, IncomingPrefix, CString(), edit | WS_DISABLED, 150, 52, 80, 12},
    };
    return t;
}

DialogTemplate MakePopupTargets() {
    using namespace PopupTargetsPageIds;
    DialogTemplate t;
    t.id = Template;
    t.style = WS_CHILD;
    t.cx = 300;
    t.cy = 150;
    const DWORD label = SS_LEFT | WS_VISIBLE;
    t.items = {
        {ControlKind::ListBox, BoxList, CString(), WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 4, 4, 70,
         140},
        {ControlKind::Static, AddressLabel, CString(u"弹屏IP地址"), label, 80, 6, 50, 10},
        {ControlKind::Edit, Address, CString(), ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED | WS_VISIBLE, 132, 4,
         90, 12},
        {ControlKind::Button, Save, CString(u"保存"), BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 236, 4, 54,
         14},
    };
    // Four columns of eight lines, each under its "line" and "pop-up" headers.
    for (int column = 0; column < 4; ++column) {
        const int x = 80 + column * 54;
        t.items.push_back({ControlKind::Static, kUnnamed, CString(u"线路"), label, x, 24, 24, 10});
        t.items.push_back({ControlKind::Static, kUnnamed, CString(u"弹屏"), label, x + 24, 24, 24, 10});
        for (int row = 0; row < 8; ++row) {
            const int line = column * 8 + row;
            CString number;
            number.Format(u"%d", line + 1);
            t.items.push_back({ControlKind::Button, static_cast<UINT>(kLineCheckBoxes[line]), number,
                               BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, x, 36 + row * 13, 40, 11});
        }
    }
    return t;
}

const DialogTemplateRegistration settings(&MakeSettings);
const DialogTemplateRegistration numberRules(&MakeNumberRules);
const DialogTemplateRegistration popupTargets(&MakePopupTargets);
}  // namespace
