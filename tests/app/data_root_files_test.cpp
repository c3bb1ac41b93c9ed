// The program started on data root files that another program or a crash damaged: what cannot be
// read is logged with its reason, kept aside for inspection and told in the user's language
// before the login, and the program starts with what works (the default account, the default
// settings, the shipped texts).
#include "app/StartupNotices.h"
#include "pellith_app_fixture.h"
#include "store/account_file.h"

namespace pellith_test {
namespace {

class DataRootFilesTest : public PellithAppTest {
  protected:
    static void CloseDatabases() {
        g_dbRecord.Close();
        g_dbUser.Close();
        g_dbLocation.Close();
    }
    // The files of the data root whose names begin with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string English(int text) const {
        return ReadFileText(PELLITH_LANGUAGE_SOURCE_DIR "/Menu_English.xml", text);
    }
    // The `name` of item text%50 of block text/50, read from the file itself.
    static std::string ReadFileText(const std::string& path, int text) {
        const std::string xml = ReadFile(path);
        const std::string block = "<UserDlg" + std::to_string(text / 50) + ">";
        const size_t at = xml.find("<Item id=\"" + std::to_string(text % 50) + "\" name=\"", xml.find(block));
        const size_t from = xml.find("name=\"", at) + 6;
        return xml.substr(from, xml.find('"', from) - from);
    }
};

// A user.pem that does not read as accounts locked everyone out with "wrong password" only.
TEST_F(DataRootFilesTest, ADamagedAccountFileIsKeptAsideAndTheDefaultAccountLogsIn) {
    REQUIRE_PRIVATE_NETNS();
    struct Case {
        const char* name;
        std::string bytes, reason;
    } cases[] = {
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1 is no account line"},
        {"empty", "", "holds no account"},
        {"cut inside a digest", "pelan:rova-popupclient:5f4dcc3b5aa7", "line 1 is no account line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& old : FilesStartingWith("user.pem")) fs::remove(old);
        WriteFile(root_ + "user.pem", c.bytes);
        boxes_.clear();
        mainWindows_ = 0;
        EXPECT_FALSE(Start());
        EXPECT_EQ(mainWindows_, 1) << "the default account logged in\n" << Log();
        const auto files = FilesStartingWith("user.pem.damaged-");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(ReadFile(files[0]), c.bytes) << "kept as it was";
        EXPECT_EQ(VerifyPasswordEntry(root_ + "user.pem", kAccountRealm, "pelan", "pelan"), 0);
        EXPECT_NE(Log().find("account file " + root_ + "user.pem is damaged (" + c.reason + "): kept as " +
                             files[0]),
                  std::string::npos)
            << Log();
        const std::string told =
            FillLangText(GetLangBlockText("UserDlg6", 72),
                         {CString::FromUtf8(root_ + "user.pem"), CString::FromUtf8(files[0])})
                .ToUtf8();
        EXPECT_EQ(boxes_, std::vector<std::string>{told});
        EXPECT_NE(told.find("damaged"), std::string::npos) << "in the user's language: " << told;
        CloseDatabases();
    }
}

// Ini files of megabytes took half a minute to start and to end on: beyond 1 MiB they are not
// read, set aside and told; the program goes on with defaults and writes fresh files.
TEST_F(DataRootFilesTest, OversizeSettingsFilesAreKeptAsideAndTheDefaultsUsed) {
    REQUIRE_PRIVATE_NETNS();
    const std::string huge = "[config]\nm_PageCount=7\n" + std::string(3u << 20, ';') + "\n";
    for (const char* name : {"config.ini", "phone.ini", "rova_phone.ini", "popup_dev.ini"}) {
        SCOPED_TRACE(name);
        for (const std::string& old : FilesStartingWith(std::string(name) + ".too-large-")) fs::remove(old);
        WriteFile(root_ + name, huge);
        boxes_.clear();
        mainWindows_ = 0;
        EXPECT_FALSE(Start());
        EXPECT_EQ(mainWindows_, 1) << Log();
        const auto files = FilesStartingWith(std::string(name) + ".too-large-");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(ReadFile(files[0]).size(), huge.size()) << "kept as it was";
        // phone.ini is only read: the others are written afresh.
        EXPECT_TRUE(!fs::exists(root_ + name) || fs::file_size(root_ + name) < 4096u);
        EXPECT_NE(m_Config.m_PageCount, 7);
        EXPECT_NE(Log().find(root_ + name + " is larger than 1048576 bytes: not read, kept as " + files[0]),
                  std::string::npos)
            << Log();
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0], FillLangText(GetLangBlockText("UserDlg6", 70),
                                          {CString::FromUtf8(root_ + name), CString::FromUtf8(files[0])})
                                 .ToUtf8());
        CloseDatabases();
    }
}

// A language file the reader refuses left every text of the window empty, without a word in the
// log. The test program's folder has no language files, so the texts are the built-in ones.
TEST_F(DataRootFilesTest, ARefusedLanguageFileIsLoggedAndTheShippedTextsShown) {
    REQUIRE_PRIVATE_NETNS();
    std::string deep = "<Quillet><Native-Langue>";
    for (int i = 0; i < 500; ++i) deep += "<a>";
    WriteFile(root_ + "language/Menu_English.xml", deep);
    CString phoneBook;
    whileOpen_ = [&](CPellithDlg& dlg) { dlg.m_btnPhoneBook.GetWindowText(phoneBook); };
    EXPECT_FALSE(Start());
    EXPECT_EQ(mainWindows_, 1);
    EXPECT_EQ(phoneBook.ToUtf8(), English(1));
    EXPECT_FALSE(phoneBook.IsEmpty());
    EXPECT_NE(Log().find("language file " + root_ +
                         "language/Menu_English.xml refused: elements nested deeper than 64"),
              std::string::npos)
        << Log();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

}  // namespace
}  // namespace pellith_test
