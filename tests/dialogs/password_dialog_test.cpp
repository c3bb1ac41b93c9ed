// The password-change dialog: refusals close it, a failed write keeps it open, Enter submits.

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/login_dialog.h"
#include "dialogs/password_dialog.h"
#include "platform/ui/testing.h"
#include "resources/dialogs/password_dialog_ids.h"
#include "store/account_file.h"

namespace {

using namespace PasswordDialogIds;

class PasswordTest : public DialogTest {
  protected:
    static void Fill(CDialog& d, const char16_t* user, const char16_t* password,
                     const char16_t* confirmation) {
        d.SetDlgItemText(UserName, CString(user));
        d.SetDlgItemText(Password, CString(password));
        d.SetDlgItemText(Confirmation, CString(confirmation));
    }
    static int Verify(const std::string& user, const std::string& password) {
        return VerifyPasswordEntry(DefaultAccountFilePath(), kAccountRealm, user, password);
    }
};

TEST_F(PasswordTest, RefusedInputClosesTheDialogAfterItsMessageAndWritesNothing) {
    struct Case {
        const char16_t *user, *password, *confirmation;
        int text;
    } cases[] = {
        {u"pelan", u"new", u"New", 276},  // exact comparison
        {u"", u"new", u"other", 276},     // the mismatch is checked first
        {u"", u"new", u"new", 277},
        {u"pelan", u"", u"", 278},
    };
    for (const Case& c : cases) {
        boxes.clear();
        Dlg_Modifypasswd dialog;
        EXPECT_EQ(RunModal(dialog,
                           [&](CDialog& d) {
                               Fill(d, c.user, c.password, c.confirmation);
                               Click(d, Submit);
                           }),
                  IDCANCEL);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Lang(c.text));
        EXPECT_FALSE(plat::file_exists(DefaultAccountFilePath()));
    }
}

TEST_F(PasswordTest, ASetPasswordClosesWithOkAndAFailedOneKeepsTheDialogOpen) {
    ASSERT_EQ(SetPasswordEntry(kAccountRealm, DefaultAccountFilePath(), "pelan", "pelan"), 1);
    Dlg_Modifypasswd dialog;
    const INT_PTR result = RunModal(dialog, [&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, Lang(271));
        EXPECT_EQ(d.GetDlgItemText(UserNameLabel), Lang(265));
        EXPECT_EQ(d.GetDlgItemText(PasswordLabel), Lang(266));
        EXPECT_EQ(d.GetDlgItemText(ConfirmationLabel), Lang(267));
        EXPECT_EQ(d.GetDlgItemText(Submit), Lang(270));
        EXPECT_TRUE(d.GetDlgItem(Password)->GetStyle() & ES_PASSWORD);
        EXPECT_TRUE(d.GetDlgItem(Confirmation)->GetStyle() & ES_PASSWORD);
        // The account file refuses a user name holding ':'.
        Fill(d, u"pe:lan", u"secret", u"secret");
        Click(d, Submit);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Lang(265));
        Fill(d, u"pelan", u"secret", u"secret");
        Click(d, Submit);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Verify("pelan", "secret"), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("modify password  failed\n"), std::string::npos);
    EXPECT_NE(log.find("set user ok\n"), std::string::npos);
    EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(PasswordTest, EnterSubmitsInsteadOfClosingWithOk) {
    struct Case {
        const char16_t* confirmation;
        INT_PTR result;
        int verified;
    } cases[] = {{u"other", IDCANCEL, -1}, {u"secret", IDOK, 0}};
    for (const Case& c : cases) {
        Dlg_Modifypasswd dialog;
        EXPECT_EQ(RunModal(dialog,
                           [&](CDialog& d) {
                               Fill(d, u"guest", u"secret", c.confirmation);
                               ui_test::key(d.GetDlgItem(Confirmation), VK_RETURN);
                           }),
                  c.result);
        EXPECT_EQ(Verify("guest", "secret"), c.verified);
    }
}

}  // namespace
