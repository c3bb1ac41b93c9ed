// The main window driven as a person would: every command of its menu bar, tool bar, pane
// headers, buttons, keys and tray icon, each with what it does. Dialogs it opens are seen by the
// modal-dialog hook, which records their template and answers them.
#include "pellith_app_fixture.h"

#include <csignal>
#include <cstdio>
#include <thread>

#include "dialogs/about_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_choose_dialog.h"
#include "main_window_input.h"
#include "platform/ui/app.h"
#include "platform/ui/shell.h"
#include "platform/ui/testing.h"
#include "resources/dialogs/about_dialog_ids.h"
#include "resources/dialogs/backup_dialog_ids.h"
#include "resources/dialogs/box_list_page_ids.h"
#include "resources/dialogs/contact_editor_ids.h"
#include "resources/dialogs/find_dialogs_ids.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "resources/dialogs/password_dialog_ids.h"
#include "resources/dialogs/settings_dialog_ids.h"
#include "resources/dialogs/small_dialog_ids.h"

namespace {
using namespace pellith_test;
using namespace MainDialogIds;

void Choose(CPellithDlg& dlg, UINT id) {
    ASSERT_TRUE(ui_test::choose_menu_bar_command(&dlg, id)) << "no enabled menu item " << id;
    PumpPendingMessages();
}

// The client y of the record list's row, found as the list finds it; -1 when not shown.
int RowY(CPellithDlg& dlg, int wanted) {
    for (int y = 0; y < 400; ++y) {
        int row = -1, column = -1;
        dlg.m_list.HitTest(CPoint(60, y), &row, &column);
        if (row == wanted) return y;
    }
    return -1;
}

void PressKey(CPellithDlg& dlg, unsigned vk) {
    ui_test::key(&dlg, vk, true);
    ui_test::key(&dlg, vk, false);
    PumpPendingMessages();
}

CString MenuText(CPellithDlg& dlg, int popup, int position) {
    CString text;
    dlg.m_mainMenu.GetSubMenu(popup)->GetMenuString(position, text, MF_BYPOSITION);
    return text;
}

UINT AutoLoginState(CPellithDlg& dlg) {
    return dlg.m_mainMenu.GetMenuState(CommandAutoLogin, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED);
}

struct TrayMenu {
    bool shown = false;
    UINT restoreState = 0;
    std::vector<CString> texts;
};

class MainWindowTest : public PellithAppTest {
  protected:
    void SetUp() override {
        PellithAppTest::SetUp();
        otherDialog_ = [this](CDialog& dialog) {
            opened_.push_back(dialog.m_nIDTemplate);
            if (ui_test::delivering_input())
                openedInsideInput_.push_back(std::to_string(dialog.m_nIDTemplate));
            if (answer_) answer_(dialog);
        };
        // A modal loop inside an input event Qt still delivers may destroy the event's widget.
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString&, UINT) {
            boxes_.push_back(text.ToUtf8());
            if (ui_test::delivering_input()) openedInsideInput_.push_back(text.ToUtf8());
            return boxAnswer_ ? boxAnswer_() : IDOK;
        });
        ui_hooks::set_file_chooser([this](BOOL, const CString&, const CString&) -> std::optional<CString> {
            ++choosers_;
            return chosenFile_.empty() ? std::nullopt
                                       : std::optional<CString>(CString::FromUtf8(chosenFile_));
        });
        ui_hooks::set_menu_chooser([this](const CMenu& menu, int, int) -> UINT {
            if (ui_test::delivering_input()) openedInsideInput_.push_back("a pop-up menu");
            tray_menu_.shown = true;
            tray_menu_.texts.clear();
            for (const CMenu::Item& item : menu.Items()) tray_menu_.texts.push_back(item.text);
            tray_menu_.restoreState = menu.GetMenuState(CommandRestore, MF_BYCOMMAND) & MF_GRAYED;
            return trayChoice_;
        });
        ui_hooks::set_url_opener([this](const CString& url) {
            opened_urls_.push_back(url.ToUtf8());
            return true;
        });
        // No spreadsheet program: the Excel commands end with their notice.
        fs::create_directories(tmp_ / "empty-path");
        path_ = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (tmp_ / "empty-path").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", path_.c_str(), 1);
        ui_hooks::set_file_chooser({});
        ui_hooks::set_menu_chooser({});
        ui_hooks::set_url_opener({});
        PellithAppTest::TearDown();
    }

    std::vector<UINT> opened_;
    // Dialogs (template ids) and message boxes (texts) that came up inside an input event.
    std::vector<std::string> openedInsideInput_;
    std::function<int()> boxAnswer_;
    std::function<void(CDialog&)> answer_;
    int choosers_ = 0;
    std::string chosenFile_;
    TrayMenu tray_menu_;
    UINT trayChoice_ = 0;
    std::vector<std::string> opened_urls_;
    std::string path_;
};

// One table: what is sent, and what it must have done. The cases run in order on one window.
TEST_F(MainWindowTest, EveryCommandOfTheWindowDoesItsWork) {
    REQUIRE_PRIVATE_NETNS();
    const std::string programDir = plat::program_dir();
    struct Command {
        const char* name;
        std::function<void(CPellithDlg&)> send;
        std::function<void(CPellithDlg&)> check;
    };
    // The default rectangles of the two forms.
    const int narrowWidth = 240, wideWidth = 1024;
    const std::vector<Command> commands = {
        {"the menu bar is there, translated", [](CPellithDlg&) {},
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(ui_test::menu_bar_entries(&dlg),
                       (std::vector<CString>{CString(u"System"), CString(u"Phone Book"), CString(u"Tools"),
                                             CString(u"Language"), CString(u"Help")}));
             EXPECT_EQ(MenuText(dlg, 0, 0), CString(u"Add Contact"));
             EXPECT_EQ(AutoLoginState(dlg), MF_GRAYED) << "auto login is off: unchecked and disabled";
             CRect header = WindowRect(dlg.m_btnPhoneBook);
             dlg.ScreenToClient(&header);
             EXPECT_EQ(header.top, 0) << "the panes start right under the menu bar";
         }},
        {"tool item 0 opens the query pane", [](CPellithDlg& dlg) { ClickToolItem(dlg, 0); },
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(m_Config.m_bShowQuery, 1);
             EXPECT_EQ(WindowRect(dlg).Width(), wideWidth);
             EXPECT_TRUE(dlg.m_list.IsWindowVisible());
             EXPECT_EQ(dlg.m_tool.m_items[0]->text, GetLangText(4) + CString(u" <<"));
             EXPECT_EQ(MenuText(dlg, 0, QueryPanelMenuPosition), GetLangText(4) + CString(u" "));
         }},
        {"button 1024 closes it", [](CPellithDlg& dlg) { ClickMiddle(dlg.m_btnCollapse); },
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(m_Config.m_bShowQuery, 0);
             EXPECT_EQ(WindowRect(dlg).Width(), narrowWidth);
             EXPECT_FALSE(dlg.m_list.IsWindowVisible());
             EXPECT_EQ(dlg.m_tool.m_items[0]->text, GetLangText(3) + CString(u" >>"));
             EXPECT_EQ(MenuText(dlg, 0, QueryPanelMenuPosition), GetLangText(3) + CString(u" "));
         }},
        {"menu 32787 opens the query pane", [](CPellithDlg& dlg) { Choose(dlg, CommandQueryPanel); },
         [&](CPellithDlg& dlg) { EXPECT_EQ(WindowRect(dlg).Width(), wideWidth); }},
        {"menu 32787 again closes it", [](CPellithDlg& dlg) { Choose(dlg, CommandQueryPanel); },
         [&](CPellithDlg& dlg) { EXPECT_EQ(WindowRect(dlg).Width(), narrowWidth); }},
        {"the phone-book header folds the tree",
         [](CPellithDlg& dlg) { ui_test::click(&dlg.m_btnPhoneBook, 4, 4), PumpPendingMessages(); },
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(m_Config.m_bShowPhoneBook, 0);
             EXPECT_LE(WindowRect(dlg.m_tree).Height(), 1) << "Qt keeps an emptied widget one pixel high";
         }},
        {"and unfolds it",
         [](CPellithDlg& dlg) { ui_test::click(&dlg.m_btnPhoneBook, 4, 4), PumpPendingMessages(); },
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(m_Config.m_bShowPhoneBook, 1);
             EXPECT_GT(WindowRect(dlg.m_tree).Height(), 0);
         }},
        {"the settings header folds the tool bar", [](CPellithDlg& dlg) { ClickMiddle(dlg.m_btnSettings); },
         [&](CPellithDlg&) { EXPECT_EQ(m_Config.m_bShowSet, 0); }},
        {"tool item 1 opens the contact editor", [](CPellithDlg& dlg) { ClickToolItem(dlg, 1); },
         [&](CPellithDlg&) { EXPECT_EQ(opened_.back(), UINT(ContactEditorIds::Template)); }},
        {"menu 32786 opens the contact editor", [](CPellithDlg& dlg) { Choose(dlg, CommandAddContact); },
         [&](CPellithDlg&) { EXPECT_EQ(opened_.back(), UINT(ContactEditorIds::Template)); }},
        {"tool item 2 opens the settings, and a box added there is monitored at once",
         [&](CPellithDlg& dlg) {
             answer_ = [](CDialog& d) {
                 auto* settings = dynamic_cast<CDialogSet*>(&d);
                 if (!settings) return;
                 namespace ids = BoxListPageIds;
                 Dlg_AddRova& boxes = settings->m_pageBoxes;
                 boxes.SetDlgItemText(ids::Address, CString(u"127.0.0.1"));
                 boxes.SetDlgItemText(ids::Password, CString(u"pw"));
                 boxes.SetDlgItemText(ids::Confirmation, CString(u"pw"));
                 boxes.SendMessage(WM_COMMAND, MAKEWPARAM(ids::Add, BN_CLICKED), 0);
             };
             ClickToolItem(dlg, 2);
             answer_ = nullptr;
         },
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(opened_.back(), UINT(SettingsDialogIds::Template));
             ASSERT_EQ(dlg.m_deviceList.size(), 1u);
             EXPECT_EQ(dlg.m_deviceList[0].host, "127.0.0.1:6637");
             ASSERT_GT(dlg.m_list.GetItemCount(), 0) << "the box's lines are in the live view";
             EXPECT_EQ(dlg.m_list.GetItemText(0, 0), CString(u"127.0.0.1:6637"));
             EXPECT_NE(Log().find("rtm connect:127.0.0.1:6637\n"), std::string::npos);
         }},
        {"menu 32789 opens the settings", [](CPellithDlg& dlg) { Choose(dlg, CommandSettings); },
         [&](CPellithDlg&) { EXPECT_EQ(opened_.back(), UINT(SettingsDialogIds::Template)); }},
        {"menu 32821 opens the password change", [](CPellithDlg& dlg) { Choose(dlg, CommandUsers); },
         [&](CPellithDlg&) { EXPECT_EQ(opened_.back(), UINT(PasswordDialogIds::Template)); }},
        {"menu 32800 opens the backup dialog", [](CPellithDlg& dlg) { Choose(dlg, CommandBackupDialog); },
         [&](CPellithDlg&) { EXPECT_EQ(opened_.back(), UINT(BackupDialogIds::Template)); }},
        {"menu 32815 opens the location repair",
         [](CPellithDlg& dlg) { Choose(dlg, CommandRepairLocations); },
         [&](CPellithDlg&) { EXPECT_EQ(opened_.back(), UINT(MobilePrefixDialogIds::Template)); }},
        {"menu 100 opens the About box",
         [&](CPellithDlg& dlg) {
             answer_ = [](CDialog& d) {
                 auto* about = dynamic_cast<CAboutDlg*>(&d);
                 ASSERT_NE(about, nullptr);
                 CString caption;
                 d.GetWindowText(caption);
                 const CString title(m_Config.m_title);
                 EXPECT_EQ(caption, title.IsEmpty() ? GetLangText(201) : CString(u"About ") + title);
                 EXPECT_EQ(d.GetDlgItemText(IDOK), GetLangText(33));
                 EXPECT_EQ(d.GetDlgItemText(AboutDialogIds::BuildDate).Left(18),
                           CString(u"software build on "));
                 EXPECT_EQ(about->m_linkMail.GetURL().Left(7), CString(u"mailto:"));
             };
             Choose(dlg, CommandAbout);
             answer_ = nullptr;
         },
         [&](CPellithDlg&) { EXPECT_EQ(opened_.back(), UINT(AboutDialogIds::Template)); }},
        {"menu 57670 reports a missing help page", [](CPellithDlg& dlg) { Choose(dlg, CommandHelp); },
         [&](CPellithDlg&) { EXPECT_EQ(boxes_.back(), programDir + "Help_en.htm Is not Found"); }},
        {"F1 asks for help too", [](CPellithDlg& dlg) { PressKey(dlg, VK_F1); },
         [&](CPellithDlg&) { EXPECT_EQ(boxes_.back(), programDir + "Help_en.htm Is not Found"); }},
        {"a language without a help page",
         [](CPellithDlg& dlg) {
             m_Config.m_language = 4;
             PressKey(dlg, VK_F1);
             m_Config.m_language = 1;
         },
         [&](CPellithDlg&) { EXPECT_EQ(boxes_.back(), " Is not Found"); }},
        {"menu 32796 reports a missing sibling tool",
         [](CPellithDlg& dlg) { Choose(dlg, CommandSiblingTool); },
         [&](CPellithDlg&) {
             EXPECT_EQ(boxes_.back(), (GetLangText(176) + CString(u" ")).ToUtf8() + programDir + "Vosk");
         }},
        {"menu 32798 backs the phone book up into the chosen file",
         [&](CPellithDlg& dlg) {
             chosenFile_ = root_ + "saved-phone-book.mdb";
             Choose(dlg, CommandBackUpPhoneBook);
             chosenFile_.clear();
         },
         [&](CPellithDlg&) { EXPECT_TRUE(plat::file_exists(root_ + "saved-phone-book.mdb")); }},
        {"menu 32799 asks for the phone book to restore",
         [&](CPellithDlg& dlg) {
             choosers_ = 0;
             Choose(dlg, CommandRestorePhoneBook);
         },
         [&](CPellithDlg&) { EXPECT_EQ(choosers_, 1); }},
        {"menu 32812 asks for the phone book to merge",
         [&](CPellithDlg& dlg) {
             choosers_ = 0;
             Choose(dlg, CommandMergePhoneBook);
         },
         [&](CPellithDlg&) { EXPECT_EQ(choosers_, 1); }},
        {"menu 32804 exports the phone book, here without a spreadsheet program",
         [](CPellithDlg& dlg) { Choose(dlg, CommandPhoneBookToExcel); },
         [&](CPellithDlg&) { EXPECT_EQ(boxes_.back(), "Please Install Excel First"); }},
        {"menu 32805 asks for the workbook to import",
         [&](CPellithDlg& dlg) {
             choosers_ = 0;
             Choose(dlg, CommandPhoneBookFromExcel);
         },
         [&](CPellithDlg&) { EXPECT_EQ(choosers_, 1); }},
        {"menu 32823 switches auto login off",
         [](CPellithDlg& dlg) {
             m_Config.auto_login = 1;
             dlg.LoadMainMenu();
             EXPECT_EQ(AutoLoginState(dlg), MF_CHECKED);
             Choose(dlg, CommandAutoLogin);
         },
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(m_Config.auto_login, 0);
             EXPECT_EQ(AutoLoginState(dlg), MF_GRAYED);
             EXPECT_FALSE(ui_test::choose_menu_bar_command(&dlg, CommandAutoLogin));
             EXPECT_EQ(plat::profile_get_string("config", "auto_login", "", root_ + "config.ini"), "0");
             EXPECT_EQ(MenuText(dlg, 0, 0), CString(u"Add Contact")) << "the menu stays translated";
         }},
        {"button 1020 opens the query dialog over the window",
         [](CPellithDlg& dlg) {
             ClickToolItem(dlg, 0);
             ClickMiddle(dlg.m_radioLocal);
             ClickMiddle(dlg.m_btnAdvanced);
         },
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(dlg.m_viewMode, 0);
             ASSERT_TRUE(dlg.m_dlgQuery.GetSafeHwnd());
             EXPECT_EQ(dlg.m_dlgQuery.m_nIDTemplate, UINT(QueryDialogIds::Template));
             EXPECT_TRUE(dlg.m_dlgQuery.IsWindowVisible());
             const CRect main = WindowRect(dlg), query = WindowRect(dlg.m_dlgQuery);
             EXPECT_LE(std::abs(main.CenterPoint().x - query.CenterPoint().x), 1);
             EXPECT_LE(std::abs(main.CenterPoint().y - query.CenterPoint().y), 1);
         }},
        {"the record list's menu offers a record's number as a new contact",
         [&](CPellithDlg& dlg) {
             const plat::LocalTime now = plat::local_time();
             char when[32];
             std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                           now.hour, now.minute, now.second);
             ASSERT_TRUE(
                 g_dbRecord.SqlExecute(u"insert into Record (line_id, record_time_start, fsk, "
                                       u"call_direction) values (1, ?, '13800138000', 1)",
                                       {SqlParam(CString::FromUtf8(when))}));
             ClickMiddle(dlg.m_radioRecent);  // today's filter is checked already: the recent one runs anew
             ASSERT_EQ(dlg.m_list.GetItemCount(), 1);
             // The first row's place, found as the list finds it.
             CPoint at(60, -1);
             for (int y = 0; y < 200 && at.y < 0; ++y) {
                 int row = -1, column = -1;
                 dlg.m_list.HitTest(CPoint(60, y), &row, &column);
                 if (row == 0) at.y = y;
             }
             ASSERT_GE(at.y, 0);
             trayChoice_ = CommandRecordAsContact;
             ui_test::click(&dlg.m_list, at.x, at.y, ui_test::Button::Right);
             PumpPendingMessages();
             trayChoice_ = 0;
         },
         [&](CPellithDlg& dlg) {
             EXPECT_EQ(tray_menu_.texts.size(), 3u);
             EXPECT_EQ(tray_menu_.texts[1], CString(u"Add as New Contact")) << "the pop-up is translated";
             EXPECT_EQ(dlg.GetRecordMenuRow(), 0);
             EXPECT_EQ(opened_.back(), UINT(ContactEditorIds::Template));
         }},
        {"the record list's menu appends a record's number to a contact chosen from a tree with pictures",
         [&](CPellithDlg& dlg) {
             answer_ = [](CDialog& d) {
                 auto* chooser = dynamic_cast<CDlgUserChoose*>(&d);
                 ASSERT_NE(chooser, nullptr);
                 const CImageList* images = chooser->m_tree.GetImageList(TVSIL_NORMAL);
                 ASSERT_NE(images, nullptr) << "a tree without pictures";
                 EXPECT_EQ(images->GetImageCount(), 3);
             };
             trayChoice_ = CommandRecordToContact;
             ui_test::click(&dlg.m_list, 60, RowY(dlg, 0), ui_test::Button::Right);
             PumpPendingMessages();
             trayChoice_ = 0;
             answer_ = nullptr;
         },
         [&](CPellithDlg&) { EXPECT_EQ(opened_.back(), UINT(UserChooseIds::Template)); }},
        {"Esc hides the window and remembers it", [](CPellithDlg& dlg) { PressKey(dlg, VK_ESCAPE); },
         [&](CPellithDlg& dlg) {
             EXPECT_FALSE(dlg.IsWindowVisible());
             EXPECT_FALSE(dlg.m_dlgQuery.IsWindowVisible());
             EXPECT_EQ(plat::profile_get_string("config", "m_bVisible", "", root_ + "config.ini"), "0");
         }},
        {"the tray's right click offers restore while hidden",
         [&](CPellithDlg&) {
             trayChoice_ = CommandRestore;
             tray_.Click(TrayIconId, WM_RBUTTONUP);
             PumpPendingMessages();
             PumpPendingMessages();
         },
         [&](CPellithDlg& dlg) {
             EXPECT_TRUE(tray_menu_.shown);
             EXPECT_EQ(tray_menu_.restoreState, 0u);
             EXPECT_EQ(tray_menu_.texts, (std::vector<CString>{CString(u"Restore"), CString(u"Exit")}));
             EXPECT_TRUE(dlg.IsWindowVisible());
         }},
        {"a right button going down does not open it",
         [&](CPellithDlg&) {
             tray_menu_ = {};
             tray_.Click(TrayIconId, WM_RBUTTONDOWN);
             PumpPendingMessages();
         },
         [&](CPellithDlg&) { EXPECT_FALSE(tray_menu_.shown); }},
        {"while the window is visible, restore is disabled and exit quits",
         [&](CPellithDlg&) {
             trayChoice_ = CommandExit;
             tray_.Click(TrayIconId, WM_RBUTTONUP);
             PumpPendingMessages();
             PumpPendingMessages();
         },
         [&](CPellithDlg& dlg) {
             EXPECT_TRUE(tray_menu_.shown);
             EXPECT_EQ(tray_menu_.restoreState, MF_GRAYED);
             EXPECT_EQ(dlg.m_bExiting, 1);
             EXPECT_FALSE(dlg.m_phonic.IsOpen());
         }},
    };
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);
        PumpPendingMessages();
        for (const Command& c : commands) {
            SCOPED_TRACE(c.name);
            c.send(dlg);
            c.check(dlg);
            EXPECT_EQ(openedInsideInput_, std::vector<std::string>{}) << "asked inside the key or click";
            openedInsideInput_.clear();
        }
    };
    ASSERT_FALSE(Start());
    EXPECT_EQ(tray_.calls.back(), NIM_DELETE);
}

// Delete in a text field edits the text; only the record list (or the window itself) hands it to
// the record deletion, whose question comes once the key is done. The question behaves as a real
// box would: it takes the focus and runs the queue (which frees a closed search box).
TEST_F(MainWindowTest, DeleteEditsTextFieldsAndDeletesRecordsOnlyFromTheList) {
    REQUIRE_PRIVATE_NETNS();
    int asked = 0;
    CPellithDlg* window = nullptr;
    boxAnswer_ = [&] {
        ++asked;
        window->m_list.SetFocus();
        PumpPendingMessages();
        return IDNO;
    };
    auto pressDelete = [](CWnd* w) {
        ui_test::key(w, VK_DELETE, true);
        ui_test::key(w, VK_DELETE, false);
        PumpPendingMessages();
    };
    // Types "Bo" into a field, goes Home and presses Delete there; what the field holds then.
    auto deleteInField = [&](CWnd* field) {
        field->SetWindowText(u"");
        field->SetFocus();
        ui_test::type_text(field, CString(u"Bo"));
        ui_test::key(field, VK_HOME, true);
        ui_test::key(field, VK_HOME, false);
        pressDelete(field);
        CString text;
        if (field->GetSafeHwnd()) field->GetWindowText(text);
        return text;
    };
    struct Field {
        const char* name;
        std::function<CString(CPellithDlg&)> run;
    };
    const std::vector<Field> fields = {
        {"the phone book's search box",
         [&](CPellithDlg& dlg) {
             CCustomButton& header = dlg.m_btnPhoneBook;
             const CPoint middle = header.m_rcEdit.CenterPoint();
             ui_test::click(&header, middle.x, middle.y);
             EXPECT_TRUE(header.m_edit.GetSafeHwnd());
             return deleteInField(&header.m_edit);
         }},
        {"the contact editor's name",
         [&](CPellithDlg& dlg) {
             CString left;
             answer_ = [&](CDialog& d) { left = deleteInField(d.GetDlgItem(ContactEditorIds::Name)); };
             ClickToolItem(dlg, 1);
             answer_ = nullptr;
             return left;
         }},
        {"the query window's contact, an editable combo box",
         [&](CPellithDlg& dlg) {
             ClickMiddle(dlg.m_btnAdvanced);
             const CString left = deleteInField(dlg.m_dlgQuery.GetDlgItem(QueryDialogIds::Contact));
             dlg.m_dlgQuery.ShowWindow(SW_HIDE);
             return left;
         }},
        {"the query window's number",
         [&](CPellithDlg& dlg) {
             ClickMiddle(dlg.m_btnAdvanced);
             EXPECT_TRUE(dlg.m_dlgQuery.IsWindowVisible());
             const CString left = deleteInField(dlg.m_dlgQuery.GetDlgItem(QueryDialogIds::Number));
             dlg.m_dlgQuery.ShowWindow(SW_HIDE);
             return left;
         }},
    };
    whileOpen_ = [&](CPellithDlg& dlg) {
        window = &dlg;
        dlg.ShowWindow(SW_SHOW);
        PumpPendingMessages();
        ClickToolItem(dlg, 0);
        ClickMiddle(dlg.m_radioLocal);
        const plat::LocalTime now = plat::local_time();
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                      now.hour, now.minute, now.second);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(
                g_dbRecord.SqlExecute(u"insert into Record (line_id, record_time_start, fsk, "
                                      u"call_direction) values (1, ?, '13800138000', 1)",
                                      {SqlParam(CString::FromUtf8(when))}));
        ClickMiddle(dlg.m_radioRecent);
        ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
        dlg.m_list.SetItemText(0, 0, CString(u"是"));
        for (const Field& f : fields) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(f.run(dlg).ToUtf8(), "o") << "Delete edits the text";
            EXPECT_EQ(asked, 0) << "no question about the ticked record";
        }
        EXPECT_EQ(dlg.m_list.GetItemCount(), 2);
        dlg.m_list.SetFocus();
        pressDelete(&dlg.m_list);
        EXPECT_EQ(asked, 1) << "from the record list Delete asks";
        boxAnswer_ = [&] { return ++asked, IDYES; };
        pressDelete(&dlg.m_list);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(dlg.m_list.GetItemCount(), 1) << "Yes deleted the ticked record";
        EXPECT_EQ(openedInsideInput_, std::vector<std::string>{});
    };
    ASSERT_FALSE(Start());
    boxAnswer_ = nullptr;
}

TEST_F(MainWindowTest, QuittingFromTheMenuBarEndsTheProgram) {
    REQUIRE_PRIVATE_NETNS();
    whileOpen_ = [&](CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);
        Choose(dlg, CommandExit);
        EXPECT_EQ(dlg.m_bExiting, 1);
    };
    ASSERT_FALSE(Start());
    const std::string log = Log();
    EXPECT_NE(log.find("vask_close stop\n"), std::string::npos);
}

// SIGTERM (as from a process manager) takes the end-of-session path: logged, the device link
// closed, the configuration written.
TEST_F(MainWindowTest, SigtermEndsTheSessionInOrder) {
    REQUIRE_PRIVATE_NETNS();
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(root_ + "log");
        SetConfig("m_PageCount", "100");
        whileOpen_ = [&](CPellithDlg& dlg) {
            AfxInstallSessionEnd();
            m_Config.m_PageCount = 37;  // held only in memory until the configuration is saved
            std::raise(signal);
            while (!dlg.m_bExiting) {
                PumpPendingMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        ASSERT_FALSE(Start());
        const std::string log = Log();
        const size_t shutdown = log.find("system shutdown \n");
        ASSERT_NE(shutdown, std::string::npos) << log;
        EXPECT_NE(log.find("vask_close stop\n", shutdown), std::string::npos) << "the library was closed";
        EXPECT_EQ(plat::profile_get_string("config", "m_PageCount", "", root_ + "config.ini"), "37");
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

// A database that opens only for reading because it is write-protected says so and where, instead
// of blaming another program.
TEST_F(MainWindowTest, AReadOnlyDatabaseIsReported) {
    REQUIRE_PRIVATE_NETNS();
    ASSERT_FALSE(Start());  // makes the databases
    boxes_.clear();
    fs::permissions(root_ + "database/dbR.mdb", fs::perms::owner_read);
    ASSERT_FALSE(Start());
    fs::permissions(root_ + "database/dbR.mdb", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_NE(boxes_.front(), GetLangText(195).ToUtf8());
    EXPECT_NE(boxes_.front().find(root_ + "database/dbR.mdb"), std::string::npos) << boxes_.front();
    EXPECT_NE(boxes_.front().find("write-protected"), std::string::npos) << boxes_.front();
}

// Call records the database refuses: the status strip says how many wait, why and where, one box
// that waits for nothing tells the user, and the strip clears once they are stored.
TEST_F(MainWindowTest, RefusedCallRecordsAreToldInTheStatusStripAndOnce) {
    REQUIRE_PRIVATE_NETNS();
    whileOpen_ = [&](CPellithDlg& dlg) {
        boxes_.clear();
        ASSERT_TRUE(g_dbRecord.SqlExecute(u"DROP TABLE Record"));
        ASSERT_TRUE(
            g_dbRecord.SqlExecute(u"CREATE TABLE Record (id INTEGER PRIMARY KEY AUTOINCREMENT, fsk text)"));
        DeviceMessage report;
        report.type = DeviceMessage::Type::kCallReport;
        report.kind = report.word = "call_report";
        report.calling = "13812345678";
        dlg.m_phonic.DispatchDeviceMessage(report);
        dlg.m_phonic.DispatchDeviceMessage(report);
        const std::string path = root_ + "database/dbR.mdb";
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_NE(boxes_[0].find("does not have the columns of a call-record table"), std::string::npos)
            << boxes_[0];
        EXPECT_NE(boxes_[0].find(path), std::string::npos) << boxes_[0];
        const std::string notice = dlg.m_status.m_strNotice.ToUtf8();
        EXPECT_NE(notice.find("waiting to be saved: 2"), std::string::npos) << notice;
        EXPECT_NE(notice.find("wrong table"), std::string::npos) << notice;
        EXPECT_NE(notice.find(path), std::string::npos) << notice;

        ASSERT_TRUE(g_dbRecord.SqlExecute(u"DROP TABLE Record"));
        CAdoRecordR(&g_dbRecord).CreateTable();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!dlg.m_status.m_strNotice.IsEmpty() && std::chrono::steady_clock::now() < until) {
            PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(dlg.m_status.m_strNotice.IsEmpty());
        EXPECT_EQ(boxes_.size(), 1u) << "told once";
    };
    ASSERT_FALSE(Start());
    CAdoDb db;
    ASSERT_TRUE(db.OpenAccessDatabase(CString::FromUtf8(root_ + "database/dbR.mdb"), {}, {}));
    auto rs = db.Execute(u"select count(*) as n from Record where fsk = '13812345678'");
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_EQ(rs->field("n").to_int32().value_or(0), 2);
}

}  // namespace
