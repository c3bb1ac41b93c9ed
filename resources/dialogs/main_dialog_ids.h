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
    MainMenu = 129,
    ContextMenus = 131,
    TrayMenuPosition = 4
};
// Menu commands.
enum : unsigned {
    CommandAbout = 100,
    CommandExit = 32771,
    CommandRestore = 32784,
    CommandAddContact = 32786,
    CommandQueryPanel = 32787,
    CommandSettings = 32789,
    CommandSiblingTool = 32796,
    CommandBackUpPhoneBook = 32798,
    CommandRestorePhoneBook = 32799,
    CommandBackupDialog = 32800,
    CommandRecordAsContact = 32802,
    CommandRecordToContact = 32803,
    CommandPhoneBookToExcel = 32804,
    CommandPhoneBookFromExcel = 32805,
    CommandChinese = 32807,
    CommandEnglish = 32808,
    CommandMergePhoneBook = 32812,
    CommandRepairLocations = 32815,
    CommandTraditional = 32817,
    CommandTurkish = 32819,
    CommandUsers = 32821,
    CommandAutoLogin = 32823,
    CommandHelp = 57670
};
// Position of the query-panel item in the menu bar's first pop-up.
constexpr int QueryPanelMenuPosition = 2;
}  // namespace MainDialogIds
