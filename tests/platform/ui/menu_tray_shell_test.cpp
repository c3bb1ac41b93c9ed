// Menus, the tray icon, message boxes and the desktop services, through their hooks.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ui/layer_texts.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/tray.h"

namespace {

constexpr UINT kMenu = 500;

void RegisterMenu() {
    RegisterMenuTemplate(kMenu, {{CString(u"popup"),
                                  0,
                                  0,
                                  {{CString(u"打开"), 32771, 0, {}},
                                   {CString(), 0, 0, {}},
                                   {CString(u"more"), 0, 0, {{CString(u"删除"), 32773, MF_GRAYED, {}}}},
                                   {CString(u"退出"), 32774, 0, {}}}}});
}

struct Chooser {
    explicit Chooser(UINT pick) {
        ui_hooks::set_menu_chooser([pick](const CMenu&, int, int) { return pick; });
    }
    ~Chooser() { ui_hooks::set_menu_chooser({}); }
};

class Sink : public CWnd {
  public:
    std::vector<std::pair<UINT, WPARAM>> got;
    Sink() { Create(nullptr, u"sink", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0); }
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == WM_COMMAND || m >= WM_APP) got.push_back({m, m == WM_COMMAND ? w : static_cast<WPARAM>(l)});
        return CWnd::WindowProc(m, w, l);
    }
};

TEST(Menus, TemplateItemsAreFoundByCommandAndByPosition) {
    RegisterMenu();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    EXPECT_FALSE(CMenu().LoadMenu(4242));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemCount(), 4u);
    EXPECT_EQ(popup->GetMenuItemID(0), 32771u);
    EXPECT_EQ(popup->GetMenuItemID(1), 0u);           // separator
    EXPECT_EQ(popup->GetMenuItemID(2), 0xFFFFFFFFu);  // sub-menu
    EXPECT_EQ(popup->GetMenuItemID(9), 0xFFFFFFFFu);
    // By command reaches into sub-menus.
    EXPECT_EQ(menu.GetMenuState(32773, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(32773, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.CheckMenuItem(32771, MF_BYCOMMAND | MF_CHECKED), 0u);
    EXPECT_EQ(popup->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(1, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_TRUE(menu.ModifyMenu(32774, MF_BYCOMMAND | MF_STRING, 32775, u"Exit"));
    CString text;
    popup->GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(u"Exit"));
    EXPECT_EQ(popup->GetMenuItemID(3), 32775u);
    EXPECT_TRUE(popup->DeleteMenu(1, MF_BYPOSITION));
    EXPECT_TRUE(menu.DeleteMenu(32771, MF_BYCOMMAND));
    EXPECT_FALSE(menu.DeleteMenu(32771, MF_BYCOMMAND));
    EXPECT_EQ(popup->GetMenuItemCount(), 2u);
    EXPECT_TRUE(popup->AppendMenu(MF_STRING, 40000, u"新"));
    EXPECT_TRUE(popup->InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR));
    EXPECT_EQ(popup->GetMenuItemID(3), 40000u);
}

TEST(Menus, TrackPopupReturnsOrPostsTheChoiceAndNeverADisabledItem) {
    RegisterMenu();
    Sink sink;
    CMenu menu;
    menu.LoadMenu(kMenu);
    CMenu* popup = menu.GetSubMenu(0);
    struct Case {
        UINT pick;
        UINT flags;
        BOOL result;
        bool posted;
    } cases[] = {
        {32771, TPM_RETURNCMD, 32771, false},
        {32773, TPM_RETURNCMD, 0, false},  // grayed
        {0, TPM_RETURNCMD, 0, false},
        {32774, TPM_RIGHTBUTTON, TRUE, true},
        {32773, 0, FALSE, false},
        {99999, 0, FALSE, false},  // not in the menu
    };
    for (const Case& c : cases) {
        Chooser chooser(c.pick);
        sink.got.clear();
        EXPECT_EQ(popup->TrackPopupMenu(c.flags, 10, 10, &sink), c.result) << c.pick;
        PumpPendingMessages();
        ASSERT_EQ(sink.got.size(), c.posted ? 1u : 0u) << c.pick;
        if (c.posted) {
            EXPECT_EQ(LOWORD(sink.got[0].second), c.pick);
        }
    }
}

TEST(MessageBoxes, TheAnswererSeesTextCaptionAndFlags) {
    CString text, caption;
    UINT flags = 0;
    ui_hooks::set_message_box_answerer([&](const CString& t, const CString& c, UINT f) {
        text = t;
        caption = c;
        flags = f;
        return IDNO;
    });
    EXPECT_EQ(MessageBox(nullptr, u"确定删除?", u"Pellith", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(text, CString(u"确定删除?"));
    EXPECT_EQ(caption, CString(u"Pellith"));
    EXPECT_EQ(flags, MB_YESNO | MB_ICONQUESTION);
    ui_hooks::set_message_box_answerer({});
}

// The buttons of every message box, the one that waits and the one that does not, say what the
// program's texts say.
TEST(MessageBoxes, EveryBoxsButtonsSpeakTheProgramsTexts) {
    ui_texts::set_provider([](ui_texts::Text text) {
        if (text == ui_texts::Text::Ok) return CString(u"Tamam");
        return CString(text == ui_texts::Text::Cancel ? u"İptal" : u"");
    });
    // The buttons of the first visible box, which is then closed.
    auto readAndClose = [] {
        std::vector<std::string> texts;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Cancel})
                if (QAbstractButton* button = box->button(b)) texts.push_back(button->text().toStdString());
            box->reject();
            break;
        }
        return texts;
    };
    std::vector<std::string> waiting;
    QTimer::singleShot(0, [&] { waiting = readAndClose(); });
    EXPECT_EQ(MessageBox(nullptr, u"?", nullptr, MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(waiting, (std::vector<std::string>{"Tamam", "İptal"}));
    ShowMessageBoxWithoutWaiting(nullptr, CString(u"news"), CString(), MB_ICONWARNING);
    EXPECT_EQ(readAndClose(), std::vector<std::string>{"Tamam"});
    ui_texts::set_provider({});
    PumpPendingMessages();
}

TEST(Tray, TheFakeRecordsCallsAndClicksArriveAsTheCallbackMessage) {
    FakeTray fake;
    SetTrayBackend(&fake);
    Sink sink;
    NOTIFYICONDATA nid;
    nid.hWnd = sink.m_hWnd;
    nid.uID = 0x8232;
    nid.uCallbackMessage = WM_APP + 2001;
    nid.uFlags = NIF_MESSAGE | NIF_TIP;
    std::u16string tip = u"Pellith 提示";
    std::copy(tip.begin(), tip.end(), nid.szTip);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &nid));  // not added yet
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &nid));
    EXPECT_EQ(fake.icons[0x8232].tip, CString(u"Pellith 提示"));
    EXPECT_TRUE(fake.Click(0x8232, WM_RBUTTONUP));
    PumpPendingMessages();
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0].first, WM_APP + 2001);
    EXPECT_EQ(sink.got[0].second, static_cast<WPARAM>(WM_RBUTTONUP));
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &nid));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &nid));  // deleted once
    EXPECT_FALSE(fake.Click(0x8232, WM_RBUTTONUP));
    // No tray on the desktop: adding fails.
    fake.available = false;
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &nid));
    EXPECT_EQ(fake.calls, (std::vector<DWORD>{NIM_ADD, NIM_DELETE, NIM_ADD}));
    SetTrayBackend(nullptr);
}

TEST(Shell, OnlyWebAndMailAddressesAreOpened) {
    std::vector<CString> opened;
    ui_hooks::set_url_opener([&](const CString& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char16_t* url;
        INT_PTR result;
    } cases[] = {
        {u"http://example.com/", 42},
        {u"https://example.com/a?b=c", 42},
        {u"mailto:someone@example.com", 42},
        {u"file:///etc/passwd", 5},
        {u"/usr/bin/xterm", 5},
        {u"javascript:alert(1)", 5},
        {u"http://", 5},
        {u"; rm -rf ~", 5},
        {u"", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShellExecute(nullptr, u"open", c.url, nullptr, nullptr, SW_SHOW), c.result);
    EXPECT_EQ(opened.size(), 3u);
    ui_hooks::set_url_opener([](const CString&) { return false; });
    EXPECT_EQ(ShellExecute(nullptr, u"open", u"https://example.com/", nullptr, nullptr, SW_SHOW), 31);
    ui_hooks::set_url_opener({});
}

// An address typed without a scheme is a web address, as the desktop takes it; what has a scheme
// keeps it, and what is still no web or mail address stays refused.
TEST(Shell, AnAddressWithoutASchemeIsOpenedAsAWebAddress) {
    std::vector<std::string> opened;
    ui_hooks::set_url_opener([&](const CString& u) {
        opened.push_back(u.ToUtf8());
        return true;
    });
    struct Case {
        const char16_t* url;
        INT_PTR result;
        const char* opened;  // null: nothing opened
    } cases[] = {
        {u"www.example.com", 42, "http://www.example.com"},
        {u"  example.org/page?x=1 ", 42, "http://example.org/page?x=1"},
        {u"localhost:8080", 42, "http://localhost:8080"},
        {u"HTTPS://example.com/", 42, "HTTPS://example.com/"},
        {u"MAILTO:someone@example.com", 42, "MAILTO:someone@example.com"},
        {u"ftp://example.com/", 5, nullptr},
        {u"javascript:alert(1)", 5, nullptr},
        {u"not an address", 5, nullptr},
        {u"Help_en.htm", 5, nullptr},
        {u"readme", 5, nullptr},
        {u"/etc/passwd", 5, nullptr},
        {u"   ", 5, nullptr},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(ShellExecute(nullptr, u"open", c.url, nullptr, nullptr, SW_SHOW), c.result)
            << CString(c.url).ToUtf8();
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{})
            << CString(c.url).ToUtf8();
    }
    ui_hooks::set_url_opener({});
}

// Besides addresses, only an existing file directly in the program folder is opened: the help pages.
TEST(Shell, FilesOfTheProgramFolderOpenAndNoOthers) {
    std::vector<CString> opened;
    ui_hooks::set_url_opener([&](const CString& u) {
        opened.push_back(u);
        return true;
    });
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string dir = std::filesystem::path(self).parent_path().string();
    const std::string name = std::filesystem::path(self).filename().string();
    const std::string outside = std::filesystem::temp_directory_path().string();
    struct Case {
        std::string path;
        INT_PTR result;
    } cases[] = {
        {self, 42},
        {dir + "/./" + name, 42},
        {dir + "/missing.htm", 5},
        {dir, 5},  // a folder
        {dir + "/../" + std::filesystem::path(dir).filename().string() + "/" + name, 42},
        {name, 5},  // relative
        {"/etc/passwd", 5},
        {outside, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ShellExecute(nullptr, u"open", CString::FromUtf8(c.path).GetString(), nullptr, nullptr, SW_SHOW),
            c.result)
            << c.path;
    EXPECT_EQ(opened.size(), 3u);
    ui_hooks::set_url_opener({});
}

TEST(Shell, FileChoosersGiveThePathAndSavesGetTheDefaultExtension) {
    struct Case {
        BOOL open;
        std::optional<CString> chosen;
        INT_PTR result;
        CString path;
    } cases[] = {
        {FALSE, CString(u"/tmp/记录"), IDOK, CString(u"/tmp/记录.xls")},
        {FALSE, CString(u"/tmp/a.xls"), IDOK, CString(u"/tmp/a.xls")},
        {TRUE, CString(u"/tmp/b"), IDOK, CString(u"/tmp/b")},
        {TRUE, std::nullopt, IDCANCEL, CString()},
    };
    for (const Case& c : cases) {
        CString seenFilter;
        ui_hooks::set_file_chooser([&](BOOL, const CString& filter, const CString&) {
            seenFilter = filter;
            return c.chosen;
        });
        CFileDialog dlg(c.open, u"xls", u"记录", OFN_OVERWRITEPROMPT, u"Excel (*.xls)|*.xls||");
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.GetPathName(), c.path);
        EXPECT_EQ(seenFilter, CString(u"Excel (*.xls)|*.xls||"));
    }
    ui_hooks::set_file_chooser({});
    ui_hooks::set_folder_chooser([](const CString&) { return std::optional<CString>(); });
    EXPECT_EQ(BrowseForFolder(nullptr, CString(u"备份")), CString());
    ui_hooks::set_folder_chooser({});
}

TEST(Shell, AutostartWritesAQuotedDesktopEntryAndRemovesIt) {
    const auto dir = std::filesystem::temp_directory_path() / "pellith_xdg_config";
    std::filesystem::remove_all(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_FALSE(IsSessionAutostartEnabled(CString(u"POPDorn")));
    ASSERT_TRUE(EnableSessionAutostart(CString(u"POPDorn"), CString(u"/opt/my app\\bin/Pellith$1"),
                                       CString(u"Pellith"), CString(u"pellith")));
    EXPECT_TRUE(IsSessionAutostartEnabled(CString(u"POPDorn")));
    std::ifstream in(dir / "autostart" / "POPDorn.desktop");
    std::stringstream all;
    all << in.rdbuf();
    // The session shows the program's own name and icon, and skips the entry once the program is gone.
    EXPECT_EQ(all.str(),
              "[Desktop Entry]\nType=Application\nName=Pellith\nIcon=pellith\n"
              "TryExec=/opt/my app\\\\bin/Pellith$1\n"
              "Exec=\"/opt/my app\\\\\\\\bin/Pellith\\\\$1\"\n"
              "Terminal=false\nX-GNOME-Autostart-enabled=true\n");
    for (const char16_t* bad : {u"", u"../x", u"a/b"}) {
        EXPECT_FALSE(
            EnableSessionAutostart(CString(bad), CString(u"/x"), CString(u"Pellith"), CString(u"pellith")));
    }
    EXPECT_TRUE(DisableSessionAutostart(CString(u"POPDorn")));
    EXPECT_FALSE(IsSessionAutostartEnabled(CString(u"POPDorn")));
    EXPECT_TRUE(DisableSessionAutostart(CString(u"POPDorn")));  // already gone
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
