#pragma once
// Resources by id: dialog templates (laid out in dialog units), menus, strings and icons.
// resources/ registers the program's own; lookups of an unknown id give null or empty.

#include <vector>

#include "platform/ui/types.h"

// Control styles used in templates.
constexpr unsigned BS_PUSHBUTTON = 0x0;
constexpr unsigned BS_DEFPUSHBUTTON = 0x1;
constexpr unsigned BS_CHECKBOX = 0x2;
constexpr unsigned BS_AUTOCHECKBOX = 0x3;
constexpr unsigned BS_RADIOBUTTON = 0x4;
constexpr unsigned BS_GROUPBOX = 0x7;
constexpr unsigned BS_AUTORADIOBUTTON = 0x9;
constexpr unsigned BS_OWNERDRAW = 0xB;
constexpr unsigned BS_TYPEMASK = 0xF;
constexpr unsigned ES_LEFT = 0x0;
constexpr unsigned ES_CENTER = 0x1;
constexpr unsigned ES_RIGHT = 0x2;
constexpr unsigned ES_MULTILINE = 0x4;
constexpr unsigned ES_PASSWORD = 0x20;
constexpr unsigned ES_AUTOHSCROLL = 0x80;
constexpr unsigned ES_READONLY = 0x800;
constexpr unsigned ES_WANTRETURN = 0x1000;
constexpr unsigned ES_NUMBER = 0x2000;
constexpr unsigned SS_LEFT = 0x0;
constexpr unsigned SS_CENTER = 0x1;
constexpr unsigned SS_RIGHT = 0x2;
constexpr unsigned SS_ICON = 0x3;
constexpr unsigned SS_SIMPLE = 0xB;
constexpr unsigned SS_LEFTNOWORDWRAP = 0xC;
constexpr unsigned SS_TYPEMASK = 0x1F;
constexpr unsigned SS_NOTIFY = 0x100;
constexpr unsigned SS_CENTERIMAGE = 0x200;
constexpr unsigned CBS_DROPDOWN = 0x2;
constexpr unsigned CBS_DROPDOWNLIST = 0x3;
constexpr unsigned DS_MODALFRAME = 0x80;

// Window classes of template items.
enum class ControlKind {
    Button,
    Edit,
    Static,
    ComboBox,
    ListBox,
    Progress,
    Tab,
    DatePicker,
    ListView,
    TreeView,
    Custom
};

struct DialogItemTemplate {
    ControlKind kind = ControlKind::Static;
    UINT id = 0;
    CString text;
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
    UINT id = 0;
    CString caption;
    DWORD style = 0;     // WS_CHILD for pages placed inside another window
    int cx = 0, cy = 0;  // dialog units
    // The dialog font: its metrics make the dialog units; every control starts with it.
    CString fontFace = CString(u"宋体");
    int fontPoints = 9;
    std::vector<DialogItemTemplate> items;
};

struct MenuTemplateItem {
    CString text;  // empty with id 0: a separator
    UINT id = 0;
    UINT flags = 0;                       // MF_GRAYED, MF_CHECKED ...
    std::vector<MenuTemplateItem> popup;  // non-empty: a sub-menu
};

void RegisterDialogTemplate(const DialogTemplate& dialog);
const DialogTemplate* FindDialogTemplate(UINT id);
// The ids of every registered dialog template, ascending.
std::vector<UINT> DialogTemplateIds();
void RegisterMenuTemplate(UINT id, const std::vector<MenuTemplateItem>& items);
const std::vector<MenuTemplateItem>* FindMenuTemplate(UINT id);
void RegisterString(UINT id, const CString& text);
// The string, or empty when there is none.
CString LoadString(UINT id);
void RegisterIconFile(UINT id, const CString& path);
// Images compiled into the program, as a resource compiler leaves them: an icon is the bytes of
// an ICO file (every size it holds), a bitmap those of any image file. The bytes are not copied.
void RegisterIconData(UINT id, const unsigned char* data, size_t size);
void RegisterBitmapData(UINT id, const unsigned char* data, size_t size);
// The shared icon of an id (never freed), in the held size nearest to the system icon size (32).
HICON LoadIcon(HINSTANCE instance, UINT id);

// The dialog font's base units as the dialog manager defines them: the average width of
// "A".."Z" "a".."z" (rounded) and the text height, in pixels.
CSize DialogBaseUnits(const CString& face, int points);
// The template's font as a handle (shared, never deleted).
HFONT DialogTemplateFont(const DialogTemplate& dialog);
// Dialog units to pixels with the template's font (each edge rounded on its own).
CRect MapDialogUnits(const DialogTemplate& dialog, int x, int y, int cx, int cy);
// The same with the default template font.
CRect MapDialogUnits(int x, int y, int cx, int cy);
