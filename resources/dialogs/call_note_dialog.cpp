#include "resources/dialog_registry.h"
#include "resources/dialogs/call_note_dialog_ids.h"

namespace {
using namespace CallNoteDialogIds;

DialogTemplate Make() {
    DialogTemplate t;
    t.id = Template;
    t.caption = CString(u"通话备注");
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 258;
    t.cy = 170;
    const DWORD visible = WS_VISIBLE;
    const DWORD label = SS_RIGHT | visible;
    const DWORD field = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | visible;
    t.items = {
        {ControlKind::Static, StartTimeLabel, CString(u"开始时间"), label, 8, 10, 62, 10},
        {ControlKind::Edit, StartTime, CString(), field, 74, 8, 176, 12},
        {ControlKind::Static, NameLabel, CString(u"姓名"), label, 8, 26, 62, 10},
        {ControlKind::Edit, Name, CString(), field, 74, 24, 176, 12},
        {ControlKind::Static, NumberLabel, CString(u"号码"), label, 8, 42, 62, 10},
        {ControlKind::Edit, Number, CString(), field, 74, 40, 176, 12},
        {ControlKind::Static, StateLabel, CString(u"状态"), label, 8, 58, 62, 10},
        {ControlKind::Edit, State, CString(), field, 74, 56, 176, 12},
        {ControlKind::Static, NoteLabel, CString(u"备注"), label, 8, 74, 62, 10},
        {ControlKind::Edit, Note, CString(),
         ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP | visible, 74, 72, 176, 70},
        {ControlKind::Button, IDOK, CString(u"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP | visible, 154, 148, 46,
         16},
        {ControlKind::Button, IDCANCEL, CString(u"取消"), BS_PUSHBUTTON | WS_TABSTOP | visible, 204, 148, 46,
         16},
    };
    return t;
}

const DialogTemplateRegistration registration(&Make);
}  // namespace
