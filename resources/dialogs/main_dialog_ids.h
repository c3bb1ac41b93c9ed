#pragma once
// The main window: its template, the page buttons under the list and the child windows it makes.

namespace MainDialogIds {
enum : int {
    Template = 102,
    First = 1015,
    Previous = 1016,
    Next = 1017,
    Last = 1018,
    Delete = 1019,
    Advanced = 1020,
    Export = 1021,
    Collapse = 1024,
    Tool = 0x10001,
    Tree = 0x10002,
    List = 0x10002,
    Status = 0x10003,
    PhoneBook = 0x10005,
    Settings = 0x10006,
    RadioToday = 0x10013,
    RadioRecent = 0x10014,
    RadioLocal = 0x10015,
    RadioMonitor = 0x10016,
    TrayIconId = 0x8232,
    ContextMenus = 131,
    TrayMenuPosition = 4
};
// Menu commands.
enum : unsigned { CommandExit = 32771, CommandRestore = 32784 };
}  // namespace MainDialogIds
