#include "platform/ui/common_controls.h"
#include "resources/dialog_registry.h"
#include "resources/dialogs/backup_dialog_ids.h"

namespace {
using namespace BackupDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"备份录音记录");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 344;
    t.cy = 206;
    const DWORD visible = WS_VISIBLE;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP | visible;
    const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    t.items = {
        {ControlKind::Static, FromLabel, CString(u"备份时间 从"), SS_RIGHT | visible, 8, 10, 78, 10},
        {ControlKind::DatePicker, From, CString(), WS_TABSTOP | visible, 89, 8, 72, 12},
        {ControlKind::Static, ToLabel, CString(u"到："), SS_CENTER | visible, 164, 10, 23, 10},
        {ControlKind::DatePicker, To, CString(), WS_TABSTOP | visible, 190, 8, 72, 12},
        {ControlKind::Edit, BackupFolder, CString(), ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | visible, 8,
         28, 254, 12},
        {ControlKind::Button, ChooseFolder, CString(u"选择目录"), button, 266, 27, 70, 14},
        {ControlKind::Button, AddToEarlier, CString(u"添加到已有备份"), check | visible, 8, 46, 110, 10},
        {ControlKind::ComboBox, ExistingBackups, CString(),
         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | visible, 122, 44, 140, 12},
        {ControlKind::Button, ExistingBackupsButton, CString(u"已有备份"), button, 266, 43, 70, 14},
        {ControlKind::Button, KeepContactNames, CString(u"保留联系人姓名"), check, 8, 60, 110, 10},
        {ControlKind::ListView, SetList, CString(), LVS_REPORT | WS_BORDER | WS_TABSTOP | visible, 8, 62, 328,
         100},
        {ControlKind::Progress, Progress, CString(), WS_BORDER | visible, 8, 168, 328, 10},
        {ControlKind::Edit, Note, CString(), ES_AUTOHSCROLL | WS_BORDER | visible, 8, 184, 146, 12},
        {ControlKind::Button, StartBackup, CString(u"开始备份"), button, 158, 182, 82, 16},
        {ControlKind::Button, IDOK, CString(u"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP | visible, 246, 182, 42,
         16},
        {ControlKind::Button, IDCANCEL, CString(u"取消"), button, 294, 182, 42, 16},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
