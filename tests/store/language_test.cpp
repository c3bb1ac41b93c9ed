#include "store/language.h"

#include <atomic>
#include <thread>

#include "data_root_fixture.h"
#include "fake_menu.h"
#include "store/program_log.h"

namespace {

CString U(const char* utf8) {
    return CString::FromUtf8(utf8);
}

class LanguageTest : public DataRootTest {
  protected:
    void SetUp() override {
        DataRootTest::SetUp();
        plat::make_dirs(At("language"));
    }
    // Writes language/<name> with `body` inside Quillet/Native-Langue, behind `declaration`.
    void WriteLanguage(const std::string& name, const std::string& body,
                       const std::string& declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") {
        WriteFile(At("language/" + name),
                  declaration + "<Quillet><Native-Langue>" + body + "</Native-Langue></Quillet>\n");
    }
    LanguageFile lang_;
};

TEST_F(LanguageTest, TextsAndTitlesByNumber) {
    WriteLanguage("t.xml",
                  "<Dialog>"
                  "<UserDlg0><Item id=\"0\" name=\"zero\"/><Item name=\"no id\"/>"
                  "<Item id=\"49\" name=\"forty-nine\"/><Item id=\"0\" name=\"second zero\"/></UserDlg0>"
                  "<UserDlg1><Item id=\"0\" name=\"fifty\"/><Item id=\"49\" name=\"ninety-nine\"/></UserDlg1>"
                  "<UserDlg3><Item id=\"45\" name=\"one-ninety-five\"/><Item id=\"46\" name=\"\"/></UserDlg3>"
                  "<ColumnId><Item id=\"3\" name=\"Name\"/></ColumnId>"
                  "</Dialog>");
    ASSERT_EQ(lang_.Load("language/t.xml"), 0);
    struct Case {
        int n;
        const char* text;
    } texts[] = {{0, "zero"},
                 {49, "forty-nine"},
                 {50, "fifty"},
                 {99, "ninety-nine"},
                 {195, "one-ninety-five"},
                 {196, ""},
                 {1, ""},
                 {100, ""},
                 {-1, ""},
                 {5000, ""}};
    for (const Case& c : texts) EXPECT_EQ(lang_.GetText(c.n), U(c.text)) << c.n;
    EXPECT_EQ(lang_.GetColumn(3), U("Name"));
    EXPECT_EQ(lang_.GetColumn(4), U(" "));
    EXPECT_EQ(lang_.GetItemName("Dialog", "UserDlg3", 46), std::optional<std::string>(""));
    EXPECT_EQ(lang_.GetItemName("Dialog", "UserDlg3", 47), std::nullopt);
    EXPECT_EQ(lang_.GetItemName("Nothing", "UserDlg0", 0), std::nullopt);
}

TEST_F(LanguageTest, NothingLoadedGivesEmptyTextsAndBlankTitles) {
    EXPECT_EQ(lang_.GetText(0), CString());
    EXPECT_EQ(lang_.GetColumn(0), U(" "));
    EXPECT_EQ(lang_.GetCodePage(), 0u);
}

TEST_F(LanguageTest, DeclaredEncodingChoosesTheCodePage) {
    const std::string body =
        "<Dialog><UserDlg0><Item id=\"9\" name=\"\xc0\xb4\xb5\xe7\"/></UserDlg0></Dialog>";
    WriteLanguage("gbk.xml", body, "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n");
    WriteLanguage("bare.xml", body, "");
    WriteLanguage("utf8.xml", "<Dialog><UserDlg0><Item id=\"9\" name=\"来电\"/></UserDlg0></Dialog>");

    ASSERT_EQ(lang_.Load("language/gbk.xml"), 0);
    EXPECT_EQ(lang_.GetCodePage(), 936u);
    EXPECT_EQ(lang_.GetText(9), U("来电"));
    // Without a declaration the code page of the previous file stays.
    ASSERT_EQ(lang_.Load("language/bare.xml"), 0);
    EXPECT_EQ(lang_.GetCodePage(), 936u);
    EXPECT_EQ(lang_.GetText(9), U("来电"));
    ASSERT_EQ(lang_.Load("language/utf8.xml"), 0);
    EXPECT_EQ(lang_.GetCodePage(), 65001u);
    EXPECT_EQ(lang_.GetText(9), U("来电"));
}

TEST_F(LanguageTest, FailedLoads) {
    WriteLanguage("good.xml", "<Dialog><UserDlg0><Item id=\"1\" name=\"good\"/></UserDlg0></Dialog>");
    WriteFile(At("language/root.xml"),
              "<Other><Native-Langue><Dialog><UserDlg0><Item id=\"1\" name=\"x\"/></UserDlg0></Dialog>"
              "</Native-Langue></Other>");
    WriteFile(At("language/broken.xml"), "<Quillet><Native-Langue><Dialog>");
    // Hostile files: a multi-byte sequence cut off by the end of the file, nesting that would
    // exhaust the stack, a zero byte, and a file past the size a language file may have.
    WriteFile(At("language/cut.xml"),
              std::string("<Quillet><Native-Langue/></Quillet>") + std::string(19, ' ') + "\xF0");
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    WriteFile(At("language/deep.xml"), "<Quillet><Native-Langue>" + deep);
    WriteFile(At("language/zero.xml"),
              std::string("<Quillet><Native-Langue>\0</Native-Langue></Quillet>", 52));
    WriteFile(At("language/huge.xml"),
              "<Quillet><Native-Langue>" + std::string(5u << 20, ' ') + "</Native-Langue></Quillet>");

    struct Case {
        const char* path;
        int result;
        const char* text1;  // text 1 afterwards
    } cases[] = {
        {"language/missing.xml", -2, "good"},  // the old texts stay
        {"language", -2, "good"},              // a folder is no file
        {"", -2, "good"},
        {"language/root.xml", -1, ""},
        {"language/broken.xml", -1, ""},
        {"language/cut.xml", 0, ""},  // read within its bytes; the stray byte after the root is ignored
        {"language/deep.xml", -1, ""},
        {"language/zero.xml", -1, ""},
        {"language/huge.xml", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(lang_.Load("language/good.xml"), 0);
        EXPECT_EQ(lang_.Load(c.path), c.result);
        EXPECT_EQ(lang_.GetText(1), U(c.text1));
        FakeMenu menu;
        menu.Add(1, "x");
        EXPECT_EQ(lang_.TranslateMenuCommands(menu, "PopMenus0"), -1);
    }
}

// A shipped language file that another program replaced in the data root with one the reader
// refuses: the refusal is logged with its reason and the texts come from the next place, here
// the built-in copy (the test program's folder has no language files).
TEST_F(LanguageTest, ARefusedShippedFileFallsBackToTheBuiltInTexts) {
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<a>";
    struct Case {
        const char* name;
        std::string bytes, reason;
    } cases[] = {
        {"too deep", "<Quillet><Native-Langue>" + deep, "elements nested deeper than 64"},
        {"too large", "<Quillet><Native-Langue>" + std::string(5u << 20, ' ') + "</Native-Langue></Quillet>",
         "larger than 4194304 bytes"},
        {"a zero byte", std::string("<Quillet>\0</Quillet>", 20), "holds a zero byte"},
        {"no texts", "<Other/>", "has no Quillet/Native-Langue"},
        {"cut short", "<Quillet><Native-Langue><Dialog>", "does not parse"},
    };
    plat::make_dirs(ProgramLogFolder());
    const std::string file = LanguageFilePath(kLangEnglish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : plat::list_dir(ProgramLogFolder()))
            plat::remove_file(ProgramLogFolder() + e.name);
        WriteFile(At(file), c.bytes);
        EXPECT_EQ(lang_.Load(file), 0);
        EXPECT_EQ(lang_.GetText(1), U("Phone Book"));
        std::string log;
        for (const auto& e : plat::list_dir(ProgramLogFolder())) log += ReadFile(ProgramLogFolder() + e.name);
        EXPECT_NE(log.find("language file " + At(file) + " refused: " + c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("the built-in texts are used"), std::string::npos) << log;
    }
}

// Unloading forgets every text and menu section but keeps the code page for the next file.
TEST_F(LanguageTest, UnloadLeavesNothingToFind) {
    WriteLanguage("gbk.xml",
                  "<Menu><Main><PopMenus0><Item id=\"1\" name=\"y\"/></PopMenus0></Main></Menu>"
                  "<Dialog><UserDlg0><Item id=\"1\" name=\"one\"/></UserDlg0>"
                  "<ColumnId><Item id=\"0\" name=\"T\"/></ColumnId></Dialog>",
                  "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n");
    ASSERT_EQ(lang_.Load("language/gbk.xml"), 0);
    lang_.Unload();
    EXPECT_EQ(lang_.GetText(1), CString());
    EXPECT_EQ(lang_.GetColumn(0), U(" "));
    FakeMenu menu;
    menu.Add(1, "x");
    EXPECT_EQ(lang_.TranslateMenuCommands(menu, "PopMenus0"), -1);
    EXPECT_EQ(lang_.GetCodePage(), 936u);
    ASSERT_EQ(lang_.Load("language/gbk.xml"), 0);
    EXPECT_EQ(lang_.GetText(1), U("one"));
}

TEST_F(LanguageTest, ReloadWhileOtherThreadsRead) {
    WriteLanguage("a.xml",
                  "<Dialog><UserDlg0><Item id=\"1\" name=\"alpha\"/></UserDlg0>"
                  "<ColumnId><Item id=\"1\" name=\"A\"/></ColumnId></Dialog>");
    WriteLanguage("b.xml",
                  "<Dialog><UserDlg0><Item id=\"1\" name=\"beta\"/></UserDlg0>"
                  "<ColumnId><Item id=\"1\" name=\"B\"/></ColumnId></Dialog>",
                  "<?xml version=\"1.0\" encoding=\"windows-1254\"?>\n");
    ASSERT_EQ(lang_.Load("language/a.xml"), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            while (!stop) {
                const CString text = lang_.GetText(1);
                const CString title = lang_.GetColumn(1);
                if (!(text == U("alpha") || text == U("beta"))) ++bad;
                if (!(title == U("A") || title == U("B"))) ++bad;
            }
        });
    for (int i = 0; i < 200; ++i) ASSERT_EQ(lang_.Load(i % 2 ? "language/a.xml" : "language/b.xml"), 0);
    stop = true;
    for (auto& r : readers) r.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(LanguageTest, MenusRenamedByPositionAndCommand) {
    WriteLanguage(
        "m.xml",
        "<Menu><Main>"
        "<Entries><Item id=\"0\" name=\"File\"/><Item id=\"1\" name=\"Tools\"/>"
        "<Item id=\"9\" name=\"nowhere\"/><Item name=\"no id\"/></Entries>"
        "<SubEntries><Item posX=\"1\" posY=\"0\" name=\"Languages\"/>"
        "<Item posX=\"0\" posY=\"7\" name=\"nowhere\"/><Item posX=\"1\" name=\"half\"/></SubEntries>"
        "<Commands><Item id=\"32771\" name=\"Exit\"/><Item id=\"32808\" name=\"English\"/></Commands>"
        "<POPSUB><Item posX=\"1\" posY=\"0\" name=\"Dial on Line 1\"/></POPSUB>"
        "<PopMenus0><Item id=\"32778\" name=\"Add Contact\"/><Item id=\"32774\" name=\"Delete "
        "Group\"/></PopMenus0>"
        "</Main></Menu>"
        "<Tree><Main><Entries/></Main></Tree>");
    ASSERT_EQ(lang_.Load("language/m.xml"), 0);

    FakeMenu main;
    main.AddSub("系统").Add(32786, "添加联系人").Add(0, "").Add(32771, "退出");
    FakeMenu& tools = main.AddSub("工具");
    tools.AddSub("语言").Add(32807, "简体中文").Add(32808, "English?");
    ASSERT_EQ(lang_.TranslateMenu(main, "Menu"), 0);
    EXPECT_EQ(main.Text(0), "File");
    EXPECT_EQ(main.Text(1), "Tools");
    EXPECT_EQ(tools.Text(0), "Languages");
    EXPECT_EQ(main.items[0].sub->Text(0), "添加联系人");  // no text for it: unchanged
    EXPECT_EQ(main.items[0].sub->Text(1), "");            // a separator is never matched by command
    EXPECT_EQ(main.items[0].sub->Text(2), "Exit");
    EXPECT_EQ(tools.items[0].sub->Text(1), "English");  // found inside a nested sub-menu

    // A section without SubEntries (or Entries) leaves the menu alone.
    FakeMenu other;
    other.Add(1, "keep");
    EXPECT_EQ(lang_.TranslateMenu(other, "Tree"), -1);
    EXPECT_EQ(lang_.TranslateMenu(other, "Missing"), -1);
    EXPECT_EQ(other.Text(0), "keep");

    FakeMenu context;
    FakeMenu& group = context.AddSub("group");
    group.Add(32778, "增加新用户").Add(32777, "增加分组").Add(32774, "删除该组");
    FakeMenu& person = context.AddSub("person");
    person.AddSub("通道1 拨号").Add(20000, "空");
    EXPECT_EQ(lang_.TranslateMenuCommands(group, "PopMenus0"), 0);
    EXPECT_EQ(group.Text(0), "Add Contact");
    EXPECT_EQ(group.Text(1), "增加分组");
    EXPECT_EQ(group.Text(2), "Delete Group");
    EXPECT_EQ(lang_.TranslatePopupMenu(context), 0);
    EXPECT_EQ(person.Text(0), "Dial on Line 1");
    EXPECT_EQ(lang_.TranslateMenuCommands(context, "PopMenus9"), -1);
}

}  // namespace
