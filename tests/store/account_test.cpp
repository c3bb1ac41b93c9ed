#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "db_fixture.h"
#include "store/account_file.h"
#include "store/md5.h"

class Accounts : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        file = At("user.pem");
    }
    void TearDown() override {
        SetAccountRenameForTesting(nullptr);
        DbTest::TearDown();
    }
    static std::string Line(const std::string& user, const std::string& password) {
        return user + ":rova-popupclient:" + MakeDigestHex({user, ":rova-popupclient:", password}) + "\n";
    }
    int Set(const std::string& user, const std::string& password) {
        return SetPasswordEntry(kAccountRealm, file, user, password);
    }
    int Verify(const std::string& user, const std::string& password) {
        return VerifyPasswordEntry(file, kAccountRealm, user, password);
    }
    std::string file;
};

TEST_F(Accounts, CreateOnAMissingFileThenVerify) {
    EXPECT_EQ(Verify("pelan", "pelan"), -1);
    ASSERT_EQ(Set("pelan", "pelan"), 1);
    EXPECT_EQ(ReadFile(file), Line("pelan", "pelan"));
    EXPECT_EQ(Verify("pelan", "pelan"), 0);
    EXPECT_EQ(Verify("pelan", "wrong"), 1);
    EXPECT_EQ(Verify("nobody", "pelan"), -1);
    EXPECT_EQ(VerifyPasswordEntry(file, "other-realm", "pelan", "pelan"), -1);
    EXPECT_FALSE(plat::file_exists(file + ".tmp"));
}

TEST_F(Accounts, ReplaceInPlaceRemoveAndDropMalformedLines) {
    WriteFile(file,
              Line("amy", "1") + "garbage without colons\n" + Line("bob", "2") + ":no-user:x\n" +
                  "carl:rova-popupclient:" + MakeDigestHex({"carl:rova-popupclient:3"}));  // no line end
    ASSERT_EQ(Set("amy", "new"), 1);
    const std::string carl = "carl:rova-popupclient:" + MakeDigestHex({"carl:rova-popupclient:3"}) + "\n";
    EXPECT_EQ(ReadFile(file), Line("amy", "new") + Line("bob", "2") + carl);
    ASSERT_EQ(Set("dora", "4"), 1);  // appended after the last line, never run into it
    EXPECT_EQ(ReadFile(file), Line("amy", "new") + Line("bob", "2") + carl + Line("dora", "4"));
    ASSERT_EQ(Set("bob", ""), 1);  // an empty password removes the account
    EXPECT_EQ(ReadFile(file), Line("amy", "new") + carl + Line("dora", "4"));
    EXPECT_EQ(Verify("bob", "2"), -1);
    EXPECT_EQ(Verify("carl", "3"), 0);
    ASSERT_EQ(Set("nobody", ""), 1);  // removing an absent user changes nothing
    EXPECT_EQ(ReadFile(file), Line("amy", "new") + carl + Line("dora", "4"));
}

// Zero bytes (as a crash leaves them in a file's last blocks) stay inside their line: the lines
// around them keep their accounts through a rewrite.
TEST_F(Accounts, ZeroBytesNeverJoinLines) {
    const std::string odd = std::string("odd:rova-popupclient\0tail\n", 26);
    const std::string zeros = std::string(5, '\0') + "\n";
    WriteFile(file, Line("amy", "1") + odd + zeros + Line("bob", "2"));
    EXPECT_EQ(Verify("bob", "2"), 0);
    ASSERT_EQ(Set("carl", "3"), 1);
    EXPECT_EQ(ReadFile(file), Line("amy", "1") + odd + Line("bob", "2") + Line("carl", "3"));
    EXPECT_EQ(Verify("amy", "1"), 0);
    EXPECT_EQ(Verify("bob", "2"), 0);
}

TEST_F(Accounts, UserNamesAreCaseSensitiveAndDigestsAreNot) {
    ASSERT_EQ(Set("Admin", "x"), 1);
    ASSERT_EQ(Set("admin", "y"), 1);
    EXPECT_EQ(Verify("Admin", "x"), 0);
    EXPECT_EQ(Verify("admin", "y"), 0);
    EXPECT_EQ(Verify("ADMIN", "x"), -1);
    std::string upper = MakeDigestHex({"eve:rova-popupclient:pw"});
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    WriteFile(file, "eve:rova-popupclient:" + upper + "\r\n");
    EXPECT_EQ(Verify("eve", "pw"), 0);
    EXPECT_EQ(Verify("eve", "PW"), 1);
}

TEST_F(Accounts, RefusedNamesAndFailedRenameKeepTheFile) {
    ASSERT_EQ(Set("amy", "1"), 1);
    const std::string before = ReadFile(file);
    for (const std::string bad : {"a:b", "line\nend", "cr\r", ""}) EXPECT_EQ(Set(bad, "pw"), 0) << bad;
    SetAccountRenameForTesting([](const char*, const char*) {
        errno = EIO;
        return -1;
    });
    EXPECT_EQ(Set("amy", "2"), 0);
    EXPECT_EQ(Set("bob", "3"), 0);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(plat::file_exists(file + ".tmp"));
    EXPECT_NE(LogText().find("Cannot replace " + file + ": "), std::string::npos);
    EXPECT_EQ(Verify("amy", "1"), 0);
}

TEST_F(Accounts, UnwritableTemporaryFileFailsAndKeepsTheFile) {
    ASSERT_EQ(Set("amy", "1"), 1);
    // A folder (or a planted link) under the old fixed temporary name is no longer in the way.
    plat::make_dirs(file + ".tmp");
    EXPECT_EQ(Set("amy", "2"), 1);
    EXPECT_EQ(Verify("amy", "2"), 0);
    EXPECT_TRUE(plat::is_dir(file + ".tmp"));
    // A file that cannot be read is not replaced.
    ASSERT_TRUE(plat::remove_file(file));
    plat::make_dirs(file);
    EXPECT_EQ(Set("amy", "3"), 0);
    EXPECT_TRUE(plat::is_dir(file));
}

// The digests are secrets: the file is owner-only when created and after each change, also when
// an older version left it readable by others.
TEST_F(Accounts, TheFileIsOwnerOnly) {
    auto mode = [&] { return std::filesystem::status(file).permissions() & std::filesystem::perms::all; };
    const auto owner = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    ASSERT_EQ(Set("amy", "1"), 1);
    EXPECT_EQ(mode(), owner);
    std::filesystem::permissions(
        file, owner | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    ASSERT_EQ(Set("bob", "2"), 1);
    EXPECT_EQ(mode(), owner);
    EXPECT_EQ(Verify("amy", "1"), 0);
}

// What another program or a crash can leave in user.pem: a file that does not read as accounts
// is told apart from one that only lacks a user, so the program can set it aside.
TEST_F(Accounts, AFileThatDoesNotReadAsAccountsIsTold) {
    const std::string good = Line("pelan", "pelan") + Line("anna", "secret");
    struct Case {
        const char* name;
        std::string bytes, problem;
    } cases[] = {
        {"accounts", good, ""},
        {"blank lines and CRLF", "\r\n" + Line("pelan", "pelan").insert(55, "\r") + "\n", ""},
        {"uppercase digest", "pelan:rova-popupclient:" + std::string(32, 'A') + "\n", ""},
        // The login reads such a line's account, so it is no damage.
        {"blanks around the digest", "pelan:rova-popupclient:\t" + std::string(32, 'a') + "  note\n", ""},
        {"empty", "", "holds no account"},
        {"only blank lines", "\n  \n", "holds no account"},
        {"binary", std::string("\x89PNG\r\n\x1a\n", 8), "line 1 is no account line"},
        {"a zero byte", good + std::string("\0\0\0\n", 4), "line 3 holds a zero byte"},
        {"digest cut short", good + "bob:rova-popupclient:0123\n", "line 3 is no account line"},
        {"no digest", "pelan:rova-popupclient\n", "line 1 is no account line"},
        {"too large", std::string(kMaxAccountFile + 1, '\n'), "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, c.bytes);
        EXPECT_EQ(AccountFileProblem(file), c.problem);
    }
    std::filesystem::remove(file);
    EXPECT_EQ(AccountFileProblem(file), "") << "a missing file is made with the default account";
}
