// The four shipped language files hold every text the program looks up.
#include <filesystem>

#include "data_root_fixture.h"
#include "fake_menu.h"
#include "store/language.h"

namespace {

// Every UI text number the program asks GetLangText for.
const int kUiTexts[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  21,  24,
    26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  39,  40,  41,  42,  43,  44,  45,  46,  47,
    48,  49,  50,  52,  82,  86,  94,  95,  96,  97,  98,  99,  117, 118, 119, 129, 130, 131, 132, 133,
    134, 135, 136, 137, 138, 139, 140, 141, 142, 146, 160, 168, 169, 170, 171, 172, 173, 176, 177, 178,
    179, 180, 181, 182, 189, 190, 191, 192, 195, 196, 198, 201, 202, 203, 204, 205, 206, 207, 208, 209,
    210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 224, 225, 226, 227, 228, 229, 235, 236, 239, 240,
    241, 242, 243, 244, 250, 253, 254, 255, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270,
    271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 282, 283, 284, 288,
};

// Context menus relabelled by command: the section and the commands of its menu.
struct CommandMenu {
    const char* section;
    std::vector<unsigned> commands;
};
const CommandMenu kCommandMenus[] = {
    {"PopMenus0", {32778, 32777, 32774}}, {"PopMenus1", {32775, 32776}},        {"PopMenus2", {32824}},
    {"PopMenus3", {32784, 32771}},        {"PopMenus7", {32780, 32802, 32803}},
};

// Main-menu commands, relabelled by command under Menu/Main/Commands.
const unsigned kMainCommands[] = {32786, 32789, 32787, 32821, 32823, 32771, 32798, 32799, 32812, 32804,
                                  32805, 32800, 32815, 32796, 32807, 32808, 32817, 32819, 57670, 100};
constexpr int kMainEntries = 5;

class LanguageFilesTest : public DataRootTest {
  protected:
    void SetUp() override {
        DataRootTest::SetUp();
        std::filesystem::copy(PELLITH_LANGUAGE_SOURCE_DIR, At("language"),
                              std::filesystem::copy_options::recursive);
    }
};

TEST_F(LanguageFilesTest, EveryLookedUpTextExistsInEveryLanguage) {
    for (int language : {kLangChinese, kLangEnglish, kLangChineseTraditional, kLangTurkish}) {
        SCOPED_TRACE(LanguageFilePath(language));
        LanguageFile lang;
        ASSERT_EQ(lang.Load(LanguageFilePath(language)), 0);
        EXPECT_EQ(lang.GetCodePage(), 65001u);
        for (int n : kUiTexts) {
            const auto name =
                lang.GetItemName("Dialog", ("UserDlg" + std::to_string(n / 50)).c_str(), n % 50);
            EXPECT_TRUE(name && !name->empty()) << "UI text " << n;
        }
        // Texts past a block's 50, looked up by block and item.
        for (int item = 60; item <= 69; ++item) {
            const auto name = lang.GetItemName("Dialog", "UserDlg6", item);
            EXPECT_TRUE(name && !name->empty()) << "UserDlg6 item " << item;
        }
        for (int n = 0; n <= 18; ++n) {
            const auto name = lang.GetItemName("Dialog", "ColumnId", n);
            EXPECT_TRUE(name && !name->empty() && *name != " ") << "column title " << n;
        }
        // Line-state words must differ: the list colours cells by comparing with them.
        EXPECT_NE(lang.GetText(9), lang.GetText(10));
        EXPECT_NE(lang.GetText(10), lang.GetText(11));

        for (const CommandMenu& m : kCommandMenus) {
            FakeMenu menu;
            for (unsigned id : m.commands) menu.Add(id, "");
            ASSERT_EQ(lang.TranslateMenuCommands(menu, m.section), 0) << m.section;
            for (int i = 0; i < menu.GetItemCount(); ++i)
                EXPECT_FALSE(menu.Text(i).empty()) << m.section << " " << m.commands[i];
        }

        FakeMenu context;  // the person menu's two line sub-menus
        context.AddSub("");
        FakeMenu& person = context.AddSub("");
        person.AddSub("");
        person.AddSub("");
        ASSERT_EQ(lang.TranslatePopupMenu(context), 0);
        EXPECT_FALSE(person.Text(0).empty());
        EXPECT_FALSE(person.Text(1).empty());

        FakeMenu main;
        for (int i = 0; i < kMainEntries; ++i) main.AddSub("");
        for (unsigned id : kMainCommands) main.items[0].sub->Add(id, "");
        ASSERT_EQ(lang.TranslateMenu(main, "Menu"), 0);
        for (int i = 0; i < kMainEntries; ++i) EXPECT_FALSE(main.Text(i).empty()) << "entry " << i;
        for (size_t i = 0; i < std::size(kMainCommands); ++i)
            EXPECT_FALSE(main.items[0].sub->Text(static_cast<int>(i)).empty()) << kMainCommands[i];
    }
}

TEST_F(LanguageFilesTest, ChineseFileKeepsTheProgramsOwnWording) {
    ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangChinese)), 0);
    struct Case {
        int n;
        const char* text;
    } cases[] = {{27, "姓名"},
                 {33, "确定"},
                 {34, "取消"},
                 {48, "高级查询条件"},
                 {52, "系统设置"},
                 {94, "备份录音记录"},
                 {198, "系统消息"},
                 {218, "本地区号"},
                 {219, "来电去除前缀号码"},
                 {235, "交换机出局码设置"},
                 {272, "登陆"},
                 {288, "通道数"}};
    for (const Case& c : cases) EXPECT_EQ(GetLangText(c.n).ToUtf8(), c.text) << c.n;
    EXPECT_EQ(GetColumnName(99).ToUtf8(), " ");
    ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangEnglish)), 0);
    EXPECT_EQ(GetLangText(33).ToUtf8(), "OK");
}

}  // namespace
