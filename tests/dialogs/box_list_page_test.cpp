// The box list page and the box list file rova.dat: adding, replacing, deleting and loading boxes.

#include <gtest/gtest.h>

#include <stdio.h>

#include <cerrno>
#include <filesystem>

#include "dialog_fixture.h"
#include "dialogs/box_list_page.h"
#include "dialogs/device_file.h"
#include "dialogs/line_file.h"
#include "dialogs/remembered_login.h"
#include "platform/base/replace_file.h"
#include "resources/dialogs/box_list_page_ids.h"
#include "store/credential_field.h"
#include "store/rc6.h"

namespace {

using namespace BoxListPageIds;

rc6_base DeviceCipher() {
    rc6_base cipher;
    cipher.set_key_text("quillFernOak731");
    return cipher;
}

std::string Line(const std::string& host, int lines, const std::string& credentials) {
    return host + ";" + std::to_string(lines) + ";" + EncipherCredential(DeviceCipher(), credentials, ";") +
           "\n";
}

// Stands for the main window: it keeps the box list and reloads it on every reconnection.
class MainWindowStandIn : public CWnd, public CDeviceListOwner {
  public:
    MainWindowStandIn() { Create(nullptr, u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500), nullptr, 0); }
    std::vector<DeviceEntry>& GetDeviceList() override { return devices; }
    void ConnectMonitors() override {
        ++connects;
        Dlg_AddRova reader;
        reader.LoadDeviceFile(devices);
    }
    std::vector<DeviceEntry> devices;
    int connects = 0;
};

class BoxListTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        file = DeviceFilePath();
    }
    // The page as the settings dialog shows it, over the main window's list.
    std::unique_ptr<Dlg_AddRova> OpenPage() {
        auto page = std::make_unique<Dlg_AddRova>(&main, &main);
        EXPECT_TRUE(page->Create(Template, &main));
        return page;
    }
    void Fill(Dlg_AddRova& page, const char16_t* address, const char16_t* port, const char16_t* user,
              const char16_t* password, const char16_t* confirmation, const char16_t* lines = u"8") {
        page.SetDlgItemText(Address, CString(address));
        page.SetDlgItemText(Port, CString(port));
        page.SetDlgItemText(UserName, CString(user));
        page.SetDlgItemText(Password, CString(password));
        page.SetDlgItemText(Confirmation, CString(confirmation));
        page.SetDlgItemText(LineCount, CString(lines));
    }
    static std::vector<std::string> Hosts(Dlg_AddRova& page) {
        std::vector<std::string> hosts;
        for (int i = 0; i < page.m_listBox.GetCount(); ++i) {
            CString text;
            page.m_listBox.GetText(i, text);
            hosts.push_back(text.ToUtf8());
        }
        return hosts;
    }
    static bool DeleteEnabled(Dlg_AddRova& page) { return page.GetDlgItem(Delete)->IsWindowEnabled(); }

    MainWindowStandIn main;
    std::string file;
};

TEST_F(BoxListTest, ThePageOpensWithItsDefaultsTextsAndTheMainWindowsBoxes) {
    for (bool withBoxes : {false, true}) {
        main.devices.clear();
        if (withBoxes) main.devices = {{"10.0.0.1:6637", "a", "b", 4}, {"10.0.0.2:6637", "c", "d", 8}};
        auto page = OpenPage();
        EXPECT_EQ(Text(*page, Address), "192.168.0.190");
        EXPECT_EQ(Text(*page, Port), "6637");
        EXPECT_EQ(Text(*page, LineCount), "8");
        EXPECT_EQ(Text(*page, UserName), "pelan");
        EXPECT_EQ(Text(*page, Password), "");
        EXPECT_TRUE(page->GetDlgItem(Password)->GetStyle() & ES_PASSWORD);
        EXPECT_TRUE(page->GetDlgItem(Confirmation)->GetStyle() & ES_PASSWORD);
        const std::pair<int, int> texts[] = {
            {AddressLabel, 263},      {PortLabel, 264}, {UserNameLabel, 265}, {PasswordLabel, 266},
            {ConfirmationLabel, 267}, {Add, 268},       {Delete, 269},        {LineCountLabel, 288}};
        for (auto [id, n] : texts) EXPECT_EQ(page->GetDlgItemText(id), Lang(n)) << id;
        EXPECT_EQ(DeleteEnabled(*page), withBoxes);
        const std::vector<std::string> hosts =
            withBoxes ? std::vector<std::string>{"10.0.0.1:6637", "10.0.0.2:6637"}
                      : std::vector<std::string>{};
        EXPECT_EQ(Hosts(*page), hosts);
    }
}

TEST_F(BoxListTest, AddingCreatesReplacesInPlaceAndTellsPortsApart) {
    auto page = OpenPage();
    Fill(*page, u"192.168.0.190", u"6637", u"pelan", u"secret", u"secret");
    Click(*page, Add);
    EXPECT_EQ(ReadFile(file), Line("192.168.0.190:6637", 8, "pelan:secret"));
    EXPECT_EQ(main.connects, 1);
    ASSERT_EQ(main.devices.size(), 1u);
    EXPECT_EQ(main.devices[0].host, "192.168.0.190:6637");
    EXPECT_EQ(main.devices[0].user, "pelan");
    EXPECT_EQ(main.devices[0].password, "secret");
    EXPECT_EQ(main.devices[0].lineCount, 8);
    EXPECT_TRUE(DeleteEnabled(*page));

    Fill(*page, u"192.168.0.190", u"6638", u"admin", u"pw", u"pw", u"4");  // another port: another box
    Click(*page, Add);
    Fill(*page, u"192.168.0.190", u"6637", u"pelan", u"changed", u"changed", u"16");
    Click(*page, Add);
    EXPECT_EQ(ReadFile(file),
              Line("192.168.0.190:6637", 16, "pelan:changed") + Line("192.168.0.190:6638", 4, "admin:pw"));
    EXPECT_EQ(Hosts(*page), (std::vector<std::string>{"192.168.0.190:6637", "192.168.0.190:6638"}));
    EXPECT_EQ(main.connects, 3);
    ASSERT_EQ(main.devices.size(), 2u);
    EXPECT_EQ(main.devices[0].password, "changed");
    EXPECT_EQ(main.devices[0].lineCount, 16);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(BoxListTest, RefusedInputWritesNothing) {
    struct Case {
        const char16_t *user, *password, *confirmation, *lines;
        CString message;
    } cases[] = {
        {u"", u"a", u"b", u"8", Lang(277)},  // the user name is checked first
        {u"pelan", u"a", u"b", u"8", Lang(276)},
        {u"pelan", u"", u"", u"8", Lang(278)},
        // A line count that is not a number: the exchange refuses it, and nothing is saved with
        // the values of an earlier exchange.
        {u"pelan", u"a", u"a", u"eight", CString(u"Please enter an integer.")},
    };
    auto page = OpenPage();
    for (const Case& c : cases) {
        boxes.clear();
        Fill(*page, u"10.0.0.9", u"6637", c.user, c.password, c.confirmation, c.lines);
        Click(*page, Add);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.message);
        EXPECT_FALSE(plat::file_exists(file));
        EXPECT_EQ(main.connects, 0);
        EXPECT_TRUE(Hosts(*page).empty());
    }
}

// An address the device link cannot reach a box at, or a port outside 1-65535, is refused with
// its own message in the user's language before the file is touched; what it can reach is taken,
// without the blanks around it.
TEST_F(BoxListTest, AnAddressOrPortTheLinkCannotUseIsRefused) {
    const CString badAddress = Lang(330), badPort = Lang(331);
    struct Case {
        const char16_t *address, *port;
        CString message;  // empty: taken
        const char* host;
    } cases[] = {
        {u"1.2.3", u"6637", badAddress, nullptr},
        {u"1.2.3.4.5", u"6637", badAddress, nullptr},
        {u"256.1.1.1", u"6637", badAddress, nullptr},
        {u"192.168.000.1", u"6637", badAddress, nullptr},
        {u"", u"6637", badAddress, nullptr},
        {u"box one", u"6637", badAddress, nullptr},
        {u"-box.lan", u"6637", badAddress, nullptr},
        {u"box-.lan", u"6637", badAddress, nullptr},
        {u"box..lan", u"6637", badAddress, nullptr},
        {u"3box.lan", u"6637", badAddress, nullptr},
        {u"192.168.0.190:6637", u"6637", badAddress, nullptr},
        {u"10.0.0.9", u"99999", badPort, nullptr},
        {u"10.0.0.9", u"0", badPort, nullptr},
        {u"10.0.0.9", u"65536", badPort, nullptr},
        {u"10.0.0.9", u"", badPort, nullptr},
        {u"10.0.0.9", u"66a", badPort, nullptr},
        {u"10.0.0.9", u"-1", badPort, nullptr},
        {u"10.0.0.9", u"65535", CString(), "10.0.0.9:65535"},
        {u" 10.0.0.10 ", u" 1 ", CString(), "10.0.0.10:1"},
        {u"0.0.0.0", u"6637", CString(), "0.0.0.0:6637"},
        {u"box-1.office.lan", u"6637", CString(), "box-1.office.lan:6637"},
        {u"Box7", u"6637", CString(), "Box7:6637"},
    };
    EXPECT_FALSE(badAddress.IsEmpty());
    EXPECT_FALSE(badPort.IsEmpty());
    auto page = OpenPage();
    std::vector<std::string> hosts;
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.address).ToUtf8() + " port " + CString(c.port).ToUtf8());
        boxes.clear();
        const std::string before = plat::file_exists(file) ? ReadFile(file) : std::string();
        const int connects = main.connects;
        Fill(*page, c.address, c.port, u"pelan", u"pw", u"pw");
        Click(*page, Add);
        if (!c.message.IsEmpty()) {
            EXPECT_EQ(boxes, std::vector<CString>{c.message});
            EXPECT_EQ(plat::file_exists(file) ? ReadFile(file) : std::string(), before);
            EXPECT_EQ(main.connects, connects);
        } else {
            EXPECT_TRUE(boxes.empty());
            hosts.push_back(c.host);
            EXPECT_EQ(main.connects, connects + 1);
        }
        EXPECT_EQ(Hosts(*page), hosts);
    }
    // Every language says it in its own words.
    for (int language : {kLangChinese, kLangChineseTraditional, kLangTurkish}) {
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(language)), 0);
        for (int n : {330, 331}) {
            EXPECT_FALSE(Lang(n).IsEmpty()) << language << " " << n;
            EXPECT_NE(Lang(n), n == 330 ? badAddress : badPort) << language << " " << n;
        }
    }
}

TEST_F(BoxListTest, RewritesDropMalformedLinesAndNeverJoinALastLineWithoutItsEnd) {
    const std::string good = Line("10.0.0.1:6637", 8, "a:b");
    const std::string twoFields = "10.0.0.2:6637;8\n";
    const std::string oneField = "garbage\n";
    const std::string last = Line("10.0.0.3:6637", 4, "c:d");
    WriteFile(file, good + twoFields + oneField + last.substr(0, last.size() - 1));
    Dlg_AddRova page(nullptr, &main);
    // A delete keeps lines of two fields and drops shorter ones.
    page.DeleteDeviceEntry(CString(u"10.0.0.1:6637"));
    EXPECT_EQ(ReadFile(file), twoFields + last);
    EXPECT_NE(Log().find("delete rova:10.0.0.1:6637\n"), std::string::npos);
    // An add drops lines without three fields.
    WriteFile(file, good + twoFields + last.substr(0, last.size() - 1));
    page.SaveDeviceEntry(CString(u"10.0.0.4:6637"), CString(u"e:f"), 2);
    EXPECT_EQ(ReadFile(file), good + last + Line("10.0.0.4:6637", 2, "e:f"));
    EXPECT_EQ(main.connects, 2);
    EXPECT_FALSE(plat::file_exists(file + ".tmp"));
}

TEST_F(BoxListTest, DeletingTheSelectedBoxAndTheLastOne) {
    main.devices = {{"10.0.0.1:6637", "a", "b", 4}, {"10.0.0.2:6637", "c", "d", 8}};
    WriteFile(file, Line("10.0.0.1:6637", 4, "a:b") + Line("10.0.0.2:6637", 8, "c:d"));
    auto page = OpenPage();
    Click(*page, Delete);  // nothing selected
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Lang(262));
    EXPECT_EQ(main.connects, 0);
    for (int n = 0; n < 2; ++n) {
        page->m_listBox.SetCurSel(0);
        Click(*page, Delete);
        EXPECT_EQ(main.connects, n + 1);
        EXPECT_EQ(DeleteEnabled(*page), n == 0);
    }
    EXPECT_EQ(ReadFile(file), "");
    EXPECT_TRUE(main.devices.empty());
    EXPECT_TRUE(Hosts(*page).empty());
}

// After a delete nothing is selected: a second Delete asks for a selection and deletes no other box.
TEST_F(BoxListTest, ASecondDeleteFindsNothingSelected) {
    main.devices = {{"10.0.0.1:6637", "a", "b", 4}, {"10.0.0.2:6637", "c", "d", 8}};
    WriteFile(file, Line("10.0.0.1:6637", 4, "a:b") + Line("10.0.0.2:6637", 8, "c:d"));
    auto page = OpenPage();
    page->m_listBox.SetCurSel(0);
    Click(*page, Delete);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(page->m_listBox.GetCurSel(), LB_ERR);
    Click(*page, Delete);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Lang(262));
    EXPECT_EQ(Hosts(*page), std::vector<std::string>{"10.0.0.2:6637"});
    EXPECT_EQ(ReadFile(file), Line("10.0.0.2:6637", 8, "c:d"));
    EXPECT_EQ(main.connects, 1);
}

TEST_F(BoxListTest, LoadingKeepsEveryCredentialAndSkipsWhatDoesNotParse) {
    // Credentials whose ciphertext holds ';', a line end or a zero byte are written in the
    // marked hex form; the old raw form still loads; a password may hold ':'.
    std::vector<std::string> unsafe;
    for (int i = 0; unsafe.size() < 3; ++i) {
        const std::string credentials = "u" + std::to_string(i) + ":p";
        const std::string bytes = DeviceCipher().encrypt_bytes(credentials);
        if (bytes.find_first_of(std::string(";\n\r\0", 4)) != std::string::npos)
            unsafe.push_back(credentials);
    }
    Dlg_AddRova page(nullptr, &main);
    for (size_t i = 0; i < unsafe.size(); ++i)
        page.SaveDeviceEntry(CString::FromUtf8("10.0.1." + std::to_string(i) + ":6637"),
                             CString::FromUtf8(unsafe[i]), 1);
    page.SaveDeviceEntry(CString(u"10.0.2.1:6637"), CString(u"admin:a:b"), 3);
    std::string bytes = ReadFile(file);
    EXPECT_NE(bytes.find(";hex:"), std::string::npos);
    bytes += "10.0.9.1:6637;8;" + EncipherCredential(DeviceCipher(), "nocolon") + "\n";  // no ':' inside
    bytes += "10.0.9.2:6637;8\n";                                                        // two fields
    bytes += "10.0.9.3:6637;8;hex:zz\n";                                                 // bad hex
    WriteFile(file, bytes);
    std::vector<DeviceEntry> devices{{"stale", "x", "y", 1}};
    page.LoadDeviceFile(devices);
    ASSERT_EQ(devices.size(), unsafe.size() + 1);
    for (size_t i = 0; i < unsafe.size(); ++i) {
        EXPECT_EQ(devices[i].user + ":" + devices[i].password, unsafe[i]);
        EXPECT_EQ(devices[i].lineCount, 1);
    }
    EXPECT_EQ(devices.back().user, "admin");
    EXPECT_EQ(devices.back().password, "a:b");
    EXPECT_NE(Log().find("host:10.0.2.1:6637, linenumber:3\n"), std::string::npos);
    EXPECT_EQ(Log().find("a:b"), std::string::npos);  // no password in the log

    // A missing file leaves the list as it was.
    ASSERT_TRUE(plat::remove_file(file));
    page.LoadDeviceFile(devices);
    EXPECT_EQ(devices.size(), unsafe.size() + 1);
}

TEST_F(BoxListTest, AFailedReplacementKeepsTheOldFileAndIsLogged) {
    const std::string before = Line("10.0.0.1:6637", 8, "a:b");
    WriteFile(file, before);
    main.devices = {{"10.0.0.1:6637", "a", "b", 8}};
    auto page = OpenPage();
    SetLineFileRenameForTesting([](const char*, const char*) {
        errno = EXDEV;
        return -1;
    });
    Fill(*page, u"10.0.0.2", u"6637", u"c", u"d", u"d");
    Click(*page, Add);
    page->m_listBox.SetCurSel(0);
    Click(*page, Delete);
    SetLineFileRenameForTesting(nullptr);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(plat::file_exists(file + ".tmp"));
    EXPECT_NE(Log().find("move file failed:" + std::to_string(EXDEV)), std::string::npos);
    EXPECT_EQ(main.devices.size(), 1u);  // reloaded from the file that stayed
}

// Both credential files are replaced through the flushed, owner-only replacement of the platform
// layer, never renamed over the old file unflushed.
TEST_F(BoxListTest, CredentialFilesAreReplacedThroughTheDurableReplacement) {
    static std::vector<std::string> replaced;
    replaced.clear();
    plat::set_rename_for_testing([](const char* from, const char* to) {
        replaced.push_back(std::filesystem::path(to).filename());
        return ::rename(from, to);
    });
    auto page = OpenPage();
    Fill(*page, u"10.0.0.1", u"6637", u"a", u"b", u"b");
    Click(*page, Add);
    page->m_listBox.SetCurSel(0);
    Click(*page, Delete);
    rc6_base login;
    login.set_key_text("tamrok9");
    EXPECT_TRUE(WriteRememberedLogin(RememberedLoginPath(), login, "pelan", "pw"));
    plat::set_rename_for_testing(nullptr);
    // rova.dat: created, added to, deleted from; then user.dat.
    EXPECT_EQ(replaced, (std::vector<std::string>{"rova.dat", "rova.dat", "rova.dat", "user.dat"}));
}

}  // namespace
