// The language switch of the running main window: chosen from its Language menu, it rewrites
// the menu bar, the controls, the column titles and every text of the window in the new language.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

#include "app/RecordListOwner.h"
#include "pellith_app_fixture.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/shell.h"
#include "platform/ui/testing.h"
#include "resources/dialogs/contact_editor_ids.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "support/visible_texts.h"

using namespace MainDialogIds;
using pellith_test::ReadFile;

namespace {

// The menu texts of a language file: the bar's entries by position and the items by command.
struct MenuTexts {
    std::map<int, std::string> entries;
    std::map<unsigned, std::string> commands;
};

MenuTexts ReadMenuTexts(const std::string& path) {
    MenuTexts texts;
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str())) return texts;
    const TiXmlElement* main = document.RootElement()->FirstChildElement("Native-Langue");
    for (const char* step : {"Menu", "Main"}) main = main ? main->FirstChildElement(step) : nullptr;
    if (!main) return texts;
    for (const char* list : {"Entries", "Commands"}) {
        const TiXmlElement* items = main->FirstChildElement(list);
        for (const TiXmlElement* i = items ? items->FirstChildElement("Item") : nullptr; i;
             i = i->NextSiblingElement("Item")) {
            int id = 0;
            i->QueryIntAttribute("id", &id);
            if (std::string(list) == "Entries")
                texts.entries[id] = i->Attribute("name");
            else
                texts.commands[static_cast<unsigned>(id)] = i->Attribute("name");
        }
    }
    return texts;
}

// Every item of the menu (and its pop-ups) by command.
void MenuItemTexts(const CMenu& menu, std::map<unsigned, std::string>& out) {
    for (const CMenu::Item& item : menu.Items()) {
        if (item.popup)
            MenuItemTexts(*item.popup, out);
        else if (item.id != 0)
            out[item.id] = item.text.ToUtf8();
    }
}

const char* const kFiles[] = {"Menu_Chinese.xml", "Menu_English.xml", "Menu_ChineseTraditional.xml",
                              "Menu_Turkish.xml"};
const unsigned kCommands[] = {CommandChinese, CommandEnglish, CommandTraditional, CommandTurkish};
const std::vector<int> kChannelWidths = {120, 50, 80, 100, 100, 100, 100, 80};
const std::vector<int> kRecordWidths = {20, 50, 50, 80, 100, 70, 100, 100, 120, 100, 180, 0};

class LanguageSwitchTest : public pellith_test::PellithAppTest {
  protected:
    void SetUp() override {
        PellithAppTest::SetUp();
        for (const char* file : kFiles)
            fs::copy_file(std::string(PELLITH_LANGUAGE_SOURCE_DIR "/") + file, root_ + "language/" + file,
                          fs::copy_options::overwrite_existing);
        SetConfig("m_bShowQuery", "1");
    }
    // The wide window as the modal loop shows it.
    static void Show(CPellithDlg& dlg) {
        dlg.ShowWindow(SW_SHOW);
        dlg.MoveWindow(0, 0, 1000, 640);
        PumpPendingMessages();
    }
    // Chooses the command from the window's menu bar, as a person does.
    static void Choose(CPellithDlg& dlg, unsigned command) {
        ASSERT_TRUE(ui_test::choose_menu_bar_command(&dlg, command)) << command;
        PumpPendingMessages();
    }
    static std::vector<std::string> Titles(CPellithDlg& dlg, int count) {
        std::vector<std::string> titles;
        for (int i = 0; i < count; ++i) titles.push_back(dlg.m_list.GetColumnTitle(i).ToUtf8());
        return titles;
    }
    static std::vector<int> Widths(CPellithDlg& dlg, int count) {
        std::vector<int> widths;
        for (int i = 0; i < count; ++i) widths.push_back(dlg.m_list.GetColumnWidth(i));
        return widths;
    }
    static std::string Text(const CWnd& wnd) {
        CString text;
        wnd.GetWindowText(text);
        return text.ToUtf8();
    }
};

// Every language from every other one, in both views: the menu bar, the 32823 item, the column
// titles and widths, the stored choice, and no text of the window that the language lacks.
TEST_F(LanguageSwitchTest, EachLanguageRewritesTheWholeWindowInEitherView) {
    REQUIRE_PRIVATE_NETNS();
    const std::string artifacts = PELLITH_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    // A contact without a group sits under the default group of the language.
    ASSERT_FALSE(Start());
    CUserInfo loose;
    loose.name = CString(u"Amy");
    ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(loose), 1);
    g_dbUser.Close();
    for (int language = 0; language < 4; ++language) {
        for (int view : {1, 0}) {
            SCOPED_TRACE("language " + std::to_string(language) + " view " + std::to_string(view));
            const int from = (language + 1 + view) % 4;
            const int autoLogin = (language + view) % 2;
            SetConfig("m_language", std::to_string(from).c_str());
            SetConfig("auto_login", std::to_string(autoLogin).c_str());
            SetConfig("m_bVisible", "1");
            const std::string file = root_ + "language/" + kFiles[language];
            const MenuTexts menuTexts = ReadMenuTexts(file);
            std::set<std::string> texts = LanguageFileTexts(file);
            ASSERT_FALSE(texts.empty());
            ASSERT_EQ(menuTexts.entries.size(), 5u);
            whileOpen_ = [&](CPellithDlg& dlg) {
                Show(dlg);
                if (view == 0) dlg.SendMessage(WM_RADIO_PRESSED, RecordListIds::kRadioLocal, 0);
                ASSERT_EQ(dlg.m_viewMode, view);
                // The modeless windows open while the language changes.
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(Advanced, BN_CLICKED), 0);
                ASSERT_TRUE(dlg.m_dlgQuery.IsWindowVisible());
                dlg.m_dlgSearch.ShowWindow(SW_SHOW);
                dlg.m_dlgProgress.ShowWindow(SW_SHOW);
                dlg.m_dlgMsg.ShowMessage(CString(u"12345"), 60000);
                Choose(dlg, kCommands[language]);
                EXPECT_EQ(m_Config.m_language, language);

                // The menu bar: the file's entries, and each of its commands renamed; the query
                // panel item names what it does in this form.
                std::vector<CString> shown = ui_test::menu_bar_entries(&dlg);
                ASSERT_EQ(shown.size(), 5u);
                for (int i = 0; i < 5; ++i) EXPECT_EQ(shown[i].ToUtf8(), menuTexts.entries.at(i)) << i;
                ASSERT_NE(dlg.GetMenu(), nullptr);
                std::map<unsigned, std::string> items;
                MenuItemTexts(*dlg.GetMenu(), items);
                for (const auto& [command, name] : menuTexts.commands) {
                    if (command == CommandQueryPanel) continue;
                    EXPECT_EQ(items[command], name) << command;
                }
                EXPECT_EQ(items[CommandQueryPanel], GetLangText(4).ToUtf8() + " ");
                const UINT state = dlg.GetMenu()->GetMenuState(CommandAutoLogin, MF_BYCOMMAND);
                EXPECT_EQ((state & MF_CHECKED) != 0, autoLogin == 1);
                EXPECT_EQ((state & MF_GRAYED) != 0, autoLogin == 0);

                // The column titles by view, with the view's widths.
                if (view == 1) {
                    std::vector<std::string> want;
                    for (int i = 0; i < 8; ++i) want.push_back(GetColumnName(i).ToUtf8());
                    EXPECT_EQ(Titles(dlg, 8), want);
                    EXPECT_EQ(Widths(dlg, 8), kChannelWidths);
                } else {
                    std::vector<std::string> want = {"选择"};
                    for (int i = 8; i <= 18; ++i) want.push_back(GetColumnName(i).ToUtf8());
                    EXPECT_EQ(Titles(dlg, 12), want);
                    EXPECT_EQ(Widths(dlg, 12), kRecordWidths);
                }
                for (int i = 0; i < 8; ++i) EXPECT_NE(GetColumnName(i).Trim().GetLength(), 0) << i;

                // The tree again, its default group named in the new language.
                ASSERT_EQ(dlg.m_tree.GetChildCount(nullptr), 1);
                EXPECT_EQ(dlg.m_tree.GetChild(nullptr, 0)->m_strName, GetLangText(26));

                // Radio and button texts in every language, Turkish too.
                EXPECT_EQ(Text(dlg.m_radioLocal), GetLangText(284).ToUtf8());
                EXPECT_EQ(Text(dlg.m_btnFirst), GetLangText(12).ToUtf8());
                EXPECT_EQ(Text(dlg.m_radioToday), GetLangText(202).ToUtf8());
                EXPECT_FALSE(GetLangText(202).IsEmpty());
                CString caption;
                dlg.GetWindowText(caption);
                EXPECT_EQ(caption, GetLangText(196));
                EXPECT_EQ(tray_.icons[TrayIconId].tip, caption) << "the tray tip follows the caption";
                const int bw = (language == 1 || language == 3 ? 3 : 2) * GetResGroup().m_sampleWidth;
                CRect rect;
                dlg.m_btnFirst.GetWindowRect(&rect);
                EXPECT_EQ(rect.Width(), bw);

                // No text of the window that is not the language's (column 0's check mark aside).
                std::set<std::string> data = {"选择", "Amy"};
                const std::vector<ShownText> all = VisibleTexts(&dlg);
                std::set<std::string> seen;
                for (const ShownText& s : all) seen.insert(s.text);
                for (int n : {1, 2, 283, 284, 16}) EXPECT_TRUE(seen.count(GetLangText(n).ToUtf8())) << n;
                EXPECT_EQ(ForeignTexts(all, texts, data), std::vector<std::string>{});
                for (CDialog* child : std::initializer_list<CDialog*>{&dlg.m_dlgQuery, &dlg.m_dlgSearch,
                                                                      &dlg.m_dlgProgress, &dlg.m_dlgMsg}) {
                    if (view == 0 && child == &dlg.m_dlgQuery)
                        uiq::widget_of(child)->grab().save(QString::fromStdString(
                            artifacts + "/query_window_language" + std::to_string(language) + ".png"));
                    const std::vector<ShownText> shownByChild = VisibleTexts(child);
                    EXPECT_FALSE(shownByChild.empty());
                    EXPECT_EQ(ForeignTexts(shownByChild, texts, data), std::vector<std::string>{});
                }
                CString queryCaption;
                dlg.m_dlgQuery.GetWindowText(queryCaption);
                EXPECT_EQ(queryCaption, GetLangText(48));

                // The channel and record menus in the new language.
                std::vector<std::string> offered;
                ui_hooks::set_menu_chooser([&](const CMenu& menu, int, int) {
                    for (const CMenu::Item& item : menu.Items()) offered.push_back(item.text.ToUtf8());
                    return 0u;
                });
                dlg.OnRecordListMenu(10, 30, 0);
                tray_.Click(TrayIconId, WM_RBUTTONUP);
                PumpPendingMessages();
                ui_hooks::set_menu_chooser({});
                ASSERT_GE(offered.size(), 3u) << "the list's menu and the tray's";
                for (const std::string& text : offered) EXPECT_TRUE(texts.count(text)) << text;

                const std::string shot = artifacts + "/main_window_language" + std::to_string(language) +
                                         (view == 1 ? "_live.png" : "_records.png");
                EXPECT_TRUE(uiq::widget_of(&dlg)->grab().save(QString::fromStdString(shot)));
            };
            boxes_.clear();
            EXPECT_FALSE(Start());
            EXPECT_TRUE(boxes_.empty()) << boxes_.front();
            EXPECT_NE(ReadFile(root_ + "config.ini").find("m_language=" + std::to_string(language)),
                      std::string::npos);
        }
    }
}

// A language whose file is missing: the switch completes with empty texts, the window keeps its
// layout, and switching back brings the texts back.
// Item `id` of the dialog text block UserDlg6 of a language file.
std::string LayerText(const std::string& path, int id) {
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str())) return {};
    const TiXmlElement* block = document.RootElement()->FirstChildElement("Native-Langue");
    for (const char* step : {"Dialog", "UserDlg6"}) block = block ? block->FirstChildElement(step) : nullptr;
    for (const TiXmlElement* i = block ? block->FirstChildElement("Item") : nullptr; i;
         i = i->NextSiblingElement("Item")) {
        int at = -1;
        i->QueryIntAttribute("id", &at);
        if (at == id) return i->Attribute("name");
    }
    return {};
}

// The ui layer's own texts: a refused number in the contact editor and the buttons of a real
// message box speak the language just chosen.
TEST_F(LanguageSwitchTest, TheLayersOwnTextsFollowTheLanguage) {
    REQUIRE_PRIVATE_NETNS();
    otherDialog_ = [](CDialog& d) {
        if (d.m_nIDTemplate != ContactEditorIds::Template) return;
        d.SetDlgItemText(ContactEditorIds::Name, CString(u"Bob"));
        d.SetDlgItemText(ContactEditorIds::Age, CString(u"forty"));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    whileOpen_ = [&](CPellithDlg& dlg) {
        Show(dlg);
        for (int language : {3, 0, 2, 1}) {
            const std::string file = root_ + "language/" + kFiles[language];
            SCOPED_TRACE(file);
            Choose(dlg, kCommands[language]);
            boxes_.clear();
            Choose(dlg, CommandAddContact);
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0], LayerText(file, 20));
            ASSERT_NE(LayerText(file, 20), "");

            ui_hooks::set_message_box_answerer({});
            std::vector<std::string> buttons;
            QTimer::singleShot(0, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                        for (QAbstractButton* b : box->buttons()) buttons.push_back(b->text().toStdString());
                        box->button(QMessageBox::No)->click();
                    }
            });
            EXPECT_EQ(MessageBox(dlg.m_hWnd, u"?", u"Pellith", MB_YESNOCANCEL), IDNO);
            std::sort(buttons.begin(), buttons.end());
            std::vector<std::string> expected = {LayerText(file, 23), LayerText(file, 24),
                                                 LayerText(file, 22)};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(buttons, expected);
            ui_hooks::set_message_box_answerer([this](const CString& text, const CString&, UINT) {
                boxes_.push_back(text.ToUtf8());
                return IDOK;
            });
        }
    };
    EXPECT_FALSE(Start());
}

TEST_F(LanguageSwitchTest, AMissingLanguageFileLeavesEmptyTextsAndAUsableWindow) {
    REQUIRE_PRIVATE_NETNS();
    SetConfig("m_language", "0");
    fs::remove(root_ + "language/Menu_English.xml");
    whileOpen_ = [&](CPellithDlg& dlg) {
        Show(dlg);
        CRect before, after;
        dlg.m_btnFirst.GetWindowRect(&before);
        Choose(dlg, CommandEnglish);
        EXPECT_EQ(m_Config.m_language, 1);
        EXPECT_TRUE(GetLangText(1).IsEmpty());
        for (const CWnd* wnd :
             std::initializer_list<const CWnd*>{&dlg.m_btnPhoneBook, &dlg.m_btnSettings, &dlg.m_radioLocal,
                                                &dlg.m_radioMonitor, &dlg.m_btnFirst, &dlg})
            EXPECT_EQ(Text(*wnd), "");
        for (int i = 0; i < 8; ++i) EXPECT_EQ(dlg.m_list.GetColumnTitle(i).ToUtf8(), " ") << i;
        dlg.m_btnFirst.GetWindowRect(&after);
        EXPECT_EQ(after.Width(), 3 * GetResGroup().m_sampleWidth) << "English buttons are wider";
        EXPECT_EQ(after.Height(), before.Height());
        // The menu bar keeps its own texts, so the way back stays in reach.
        Choose(dlg, CommandChinese);
        EXPECT_EQ(Text(dlg.m_btnPhoneBook), GetLangText(1).ToUtf8());
        EXPECT_FALSE(GetLangText(1).IsEmpty());
    };
    EXPECT_FALSE(Start());
    EXPECT_NE(ReadFile(root_ + "config.ini").find("m_language=0"), std::string::npos);
}

// The system's own parts follow the switch: the buttons of a message box, the title of the file
// chooser and a date picker's calendar, each opened for real after the language was chosen from
// the menu bar.
TEST_F(LanguageSwitchTest, MessageBoxesAndFileChoosersSpeakTheChosenLanguage) {
    REQUIRE_PRIVATE_NETNS();
    struct Case {
        int language;
        std::vector<std::string> buttons;  // OK, Cancel
        std::string chooserTitle;
        std::string calendarMonth;  // the first month as a date picker's calendar names it
    } cases[] = {
        {kLangTurkish, {"Tamam", "İptal"}, "Aç", "Ocak"},
        {kLangChinese, {"确定", "取消"}, "打开", "一月"},
        {kLangChineseTraditional, {"確定", "取消"}, "開啟", "1月"},
        {kLangEnglish, {"OK", "Cancel"}, "Open", "January"},
    };
    // What the first shown window of the kind holds; it is then closed.
    auto readAndClose = [](std::vector<std::string>& buttons, std::string& title) {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Cancel})
                        if (QAbstractButton* button = box->button(b))
                            buttons.push_back(button->text().remove(QLatin1Char('&')).toStdString());
                    box->reject();
                    return;
                }
                if (auto* chooser = qobject_cast<QFileDialog*>(w)) {
                    title = chooser->windowTitle().toStdString();
                    chooser->reject();
                    return;
                }
            }
        });
    };
    SetConfig("m_language", "1");
    whileOpen_ = [&](CPellithDlg& dlg) {
        Show(dlg);
        for (const Case& c : cases) {
            SCOPED_TRACE("language " + std::to_string(c.language));
            Choose(dlg, kCommands[c.language]);
            ui_hooks::set_message_box_answerer({});
            std::vector<std::string> buttons;
            std::string title;
            readAndClose(buttons, title);
            MessageBox(dlg.m_hWnd, u"?", nullptr, MB_OKCANCEL);
            EXPECT_EQ(buttons, c.buttons);
            readAndClose(buttons, title);
            CFileDialog chooser(TRUE, nullptr, nullptr, 0, u"Excel (*.xls)|*.xls||", &dlg);
            EXPECT_EQ(chooser.DoModal(), IDCANCEL);
            EXPECT_EQ(title, c.chooserTitle);
            CDateTimeCtrl picker;
            ASSERT_TRUE(picker.Create(WS_CHILD, CRect(0, 0, 120, 24), &dlg, 4242));
            auto* edit = qobject_cast<QDateTimeEdit*>(uiq::widget_of(&picker));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(edit->calendarWidget(), nullptr);
            EXPECT_EQ(edit->calendarWidget()->locale().standaloneMonthName(1).toStdString(), c.calendarMonth);
            picker.DestroyWindow();
        }
    };
    EXPECT_FALSE(Start());
}

}  // namespace
