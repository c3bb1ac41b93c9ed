// The login dialog: the remembered login in user.dat, the automatic check, the log-in button and
// the end of the program when the dialog closes without a login.

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/login_dialog.h"
#include "dialogs/remembered_login.h"
#include "platform/ui/testing.h"
#include "resources/dialogs/login_dialog_ids.h"
#include "store/account_file.h"
#include "store/credential_field.h"
#include "store/rc6.h"

namespace {

using namespace LoginDialogIds;

// Stands for the main window: it counts the requests to end the program.
class ExitCounter : public CWnd, public CApplicationExit {
  public:
    ExitCounter() { Create(nullptr, u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0); }
    void ExitApplication() override { ++exits; }
    int exits = 0;
};

rc6_base LoginCipher() {
    rc6_base cipher;
    cipher.set_key_text("tamrok9");
    return cipher;
}

// A user name whose remembered line enciphers to bytes that do (or do not) fit a raw line.
std::string UserWithCipher(bool lineSafe, const std::string& password) {
    const rc6_base cipher = LoginCipher();
    for (int i = 0;; ++i) {
        const std::string user = "user" + std::to_string(i);
        const std::string bytes = cipher.encrypt_bytes(user + ":" + password + ":popup");
        const bool safe = bytes.find_first_of(std::string("\0\n\r", 3)) == std::string::npos;
        if (safe == lineSafe) return user;
    }
}

class LoginTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_EQ(SetPasswordEntry(kAccountRealm, DefaultAccountFilePath(), "pelan", "pelan"), 1);
    }
    void Remember(const std::string& user, const std::string& password) {
        ASSERT_TRUE(WriteRememberedLogin(RememberedLoginPath(), LoginCipher(), user, password));
    }
    static void Type(CDialog& d, const char16_t* user, const char16_t* password) {
        d.SetDlgItemText(UserName, CString(user));
        d.SetDlgItemText(Password, CString(password));
    }
};

TEST_F(LoginTest, RememberingOnFillsTheDialogWithTheRememberedLogin) {
    Remember("pelan", "pelan");
    m_Config.remeber_passwd = 1;
    Dlg_Login login;
    EXPECT_EQ(login.m_bRememberPassword, 1);
    EXPECT_EQ(login.m_bAutoLogin, 0);
    RunModal(login, [&](CDialog& d) {
        EXPECT_EQ(Text(d, UserName), "pelan");
        EXPECT_EQ(Text(d, Password), "pelan");
        EXPECT_TRUE(d.GetDlgItem(Password)->GetStyle() & ES_PASSWORD);
        EXPECT_EQ(d.IsDlgButtonChecked(RememberPassword), 1u);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, Lang(272));
        EXPECT_EQ(d.GetDlgItemText(UserNameLabel), Lang(265));
        EXPECT_EQ(d.GetDlgItemText(PasswordLabel), Lang(266));
        EXPECT_EQ(d.GetDlgItemText(RememberPassword), Lang(273));
        EXPECT_EQ(d.GetDlgItemText(AutoLogin), Lang(274));
        EXPECT_EQ(d.GetDlgItemText(LogIn), Lang(272));
        EXPECT_TRUE(d.GetExStyle() & WS_EX_TOPMOST);
    });
}

TEST_F(LoginTest, RememberingOffNeverReadsTheFile) {
    Remember("pelan", "pelan");
    Dlg_Login login;
    EXPECT_TRUE(login.m_strUserName.IsEmpty());
    EXPECT_TRUE(login.m_strPassword.IsEmpty());
}

TEST_F(LoginTest, AnUnreadableRememberedLoginLeavesTheFieldsEmpty) {
    const rc6_base cipher = LoginCipher();
    const std::string cases[] = {
        "",                                           // empty file
        "\n",                                         // an empty line
        "hex:zz\n",                                   // bad hex
        cipher.encrypt_bytes("pelan") + "\n",         // one field only
        cipher.encrypt_bytes(":pelan:popup") + "\n",  // no user name
        cipher.encrypt_bytes("pelan::popup") + "\n",  // no password
    };
    m_Config.remeber_passwd = 1;
    for (const std::string& bytes : cases) {
        WriteFile(RememberedLoginPath(), bytes);
        Dlg_Login login;
        EXPECT_TRUE(login.m_strUserName.IsEmpty() && login.m_strPassword.IsEmpty()) << bytes.size();
    }
}

TEST_F(LoginTest, RememberedLinesKeepEveryCredentialWhole) {
    // A ciphertext that fits a raw line is written as it stands; one holding a zero byte or a
    // line end in the marked hex form. Old lines ending in CR LF still read, and a password
    // holding ':' comes back whole.
    const std::string safeUser = UserWithCipher(true, "pw");
    const std::string unsafeUser = UserWithCipher(false, "pw");
    ASSERT_TRUE(WriteRememberedLogin(RememberedLoginPath(), LoginCipher(), safeUser, "pw"));
    EXPECT_EQ(ReadFile(RememberedLoginPath()), LoginCipher().encrypt_bytes(safeUser + ":pw:popup") + "\n");
    ASSERT_TRUE(WriteRememberedLogin(RememberedLoginPath(), LoginCipher(), unsafeUser, "pw"));
    EXPECT_EQ(ReadFile(RememberedLoginPath()).substr(0, 4), "hex:");
    EXPECT_EQ(std::filesystem::status(RememberedLoginPath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    struct Case {
        std::string user, password;
    } cases[] = {{safeUser, "pw"}, {unsafeUser, "pw"}, {"pelan", "a:b"}, {"pelan", "x:popup"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteRememberedLogin(RememberedLoginPath(), LoginCipher(), c.user, c.password));
        std::string user, password;
        ASSERT_TRUE(ReadRememberedLogin(RememberedLoginPath(), LoginCipher(), user, password)) << c.user;
        EXPECT_EQ(user, c.user);
        EXPECT_EQ(password, c.password);
    }
    // Lines an older writer left: CR LF, and no ":popup" at the end.
    const std::string older[] = {LoginCipher().encrypt_bytes(safeUser + ":pw:popup") + "\r\n",
                                 EncipherCredential(LoginCipher(), safeUser + ":pw") + "\n"};
    for (const std::string& bytes : older) {
        WriteFile(RememberedLoginPath(), bytes);
        std::string user, password;
        ASSERT_TRUE(ReadRememberedLogin(RememberedLoginPath(), LoginCipher(), user, password));
        EXPECT_EQ(user, safeUser);
        EXPECT_EQ(password, "pw");
    }
}

TEST_F(LoginTest, AutomaticLoginAcceptsOrRefusesTheRememberedLogin) {
    struct Case {
        const char* password;
        int result;
        const char* log;
        size_t boxes;
    } cases[] = {{"pelan", 0, "login ok\n", 0}, {"wrong", -1, "login failed\n", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        boxes.clear();
        Remember("pelan", c.password);
        m_Config.remeber_passwd = 1;
        m_Config.auto_login = 1;
        Dlg_Login login;
        EXPECT_EQ(login.CheckLogin(), c.result);
        EXPECT_EQ(login.m_hWnd, nullptr);  // no dialog shown
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes[0], CString(u"login failed!"));
        }
        const std::string log = Log();
        const size_t asked = log.rfind("username:pelan&password:******\n");
        ASSERT_NE(asked, std::string::npos);
        EXPECT_NE(log.find(c.log, asked), std::string::npos);
    }
    // The passwords themselves never reach the log.
    EXPECT_EQ(Log().find("password:pelan"), std::string::npos);
    EXPECT_EQ(Log().find("wrong"), std::string::npos);
}

TEST_F(LoginTest, ARefusedLoginIsRememberedAndTheDialogStaysOpenForAnotherTry) {
    ExitCounter mainWindow;
    Dlg_Login login(&mainWindow);
    const INT_PTR result = RunModal(login, [&](CDialog& d) {
        Type(d, u"pelan", u"wrong");
        Click(d, RememberPassword);
        Click(d, AutoLogin);
        Click(d, LogIn);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Lang(275));
        std::string user, password;
        ASSERT_TRUE(ReadRememberedLogin(RememberedLoginPath(), LoginCipher(), user, password));
        EXPECT_EQ(password, "wrong");
        Type(d, u"pelan", u"pelan");
        Click(d, LogIn);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(login.m_bLoggedIn, 1);
    EXPECT_EQ(m_Config.remeber_passwd, 1);
    EXPECT_EQ(m_Config.auto_login, 1);
    EXPECT_EQ(mainWindow.exits, 0);
    const std::string log = Log();
    EXPECT_NE(log.find("login failed\n"), std::string::npos);
    EXPECT_NE(log.find("login ok\n"), std::string::npos);
    EXPECT_NE(log.find("Destroy login windows\n"), std::string::npos);
    EXPECT_EQ(log.find("pelan&password"), std::string::npos);  // the button's path logs no password
}

TEST_F(LoginTest, UntickingRememberingKeepsTheOldFileUnread) {
    Remember("pelan", "old");
    const std::string before = ReadFile(RememberedLoginPath());
    m_Config.remeber_passwd = 1;
    Dlg_Login login;
    RunModal(login, [&](CDialog& d) {
        Click(d, RememberPassword);  // off
        Type(d, u"pelan", u"pelan");
        Click(d, LogIn);
    });
    EXPECT_EQ(login.m_bLoggedIn, 1);
    EXPECT_EQ(ReadFile(RememberedLoginPath()), before);
    EXPECT_EQ(m_Config.remeber_passwd, 0);
    Dlg_Login next;
    EXPECT_TRUE(next.m_strUserName.IsEmpty());
}

TEST_F(LoginTest, ClosingWithoutALoginEndsTheProgramAndEnterNeverSkipsTheCheck) {
    struct Case {
        const char* how;
        std::function<void(CDialog&)> act;
    } cases[] = {
        {"Esc", [](CDialog& d) { ui_test::key(d.GetDlgItem(UserName), VK_ESCAPE); }},
        {"Enter with a wrong password",
         [](CDialog& d) {
             Type(d, u"pelan", u"wrong");
             ui_test::key(d.GetDlgItem(Password), VK_RETURN);
         }},
        {"left open", [](CDialog&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ExitCounter mainWindow;
        Dlg_Login login(&mainWindow);
        EXPECT_NE(RunModal(login, c.act), IDOK);
        EXPECT_EQ(login.m_bLoggedIn, 0);
        EXPECT_EQ(mainWindow.exits, 1);
    }
    ExitCounter mainWindow;
    Dlg_Login login(&mainWindow);
    EXPECT_EQ(RunModal(login,
                       [](CDialog& d) {
                           Type(d, u"pelan", u"pelan");
                           ui_test::key(d.GetDlgItem(Password), VK_RETURN);
                       }),
              IDOK);
    EXPECT_EQ(mainWindow.exits, 0);
}

}  // namespace
