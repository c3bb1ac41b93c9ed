// Every dialog in every language: each text it shows (caption, labels, buttons, list entries, the
// pages of the settings dialog) is one of the language file's, never a template's left-over.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../support/visible_texts.h"
#include "dialog_fixture.h"
#include "dialog_gallery.h"
#include "dialogs/about_dialog.h"
#include "dialogs/backup_dialog.h"
#include "dialogs/call_note_dialog.h"
#include "dialogs/contact_editor.h"
#include "dialogs/export_mode_dialog.h"
#include "dialogs/login_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/mobile_prefix_dialog.h"
#include "dialogs/password_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/query_dialog.h"
#include "dialogs/search_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_choose_dialog.h"
#include "platform/ado/ado.h"
#include "resources/dialogs/find_dialogs_ids.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"
#include "store/ini_file.h"

namespace {

class DialogTextsTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(PhoneBook::Open(At("dbU.mdb")));
        plat::ado::Connection::create_file(At("dbR.mdb"));
        ASSERT_EQ(g_dbRecord.OpenAccessDatabase(CString::FromUtf8(At("dbR.mdb")), CString(), CString()), 1);
        CAdoRecordR(&g_dbRecord).CreateTable();
        popup.SetPath(CString::FromUtf8(At("rova_phone.ini")));
    }
    void TearDown() override {
        PhoneBook::Close();
        g_dbRecord.Close();
        DialogTest::TearDown();
    }
    // The texts the dialog shows that its language lacks.
    // hiddenToo: pages shown one at a time count as well.
    std::vector<std::string> Foreign(CDialog& d, const std::set<std::string>& file, bool hiddenToo = false) {
        d.ShowWindow(SW_SHOW);
        const std::set<std::string> data = {"...", "eg:10000,800,114", "support@pellith.example"};
        return ForeignTexts(VisibleTexts(&d, hiddenToo), file, data);
    }

    gallery::OwnerStandIn main;
    IniFile popup;
};

TEST_F(DialogTextsTest, EveryDialogShowsOnlyItsLanguagesTexts) {
    const char* const files[] = {"Menu_Chinese.xml", "Menu_English.xml", "Menu_ChineseTraditional.xml",
                                 "Menu_Turkish.xml"};
    for (int language = 0; language < 4; ++language) {
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(language)), 0);
        m_Config.m_language = language;
        const std::set<std::string> file = LanguageFileTexts(At("language/") + files[language]);
        ASSERT_FALSE(file.empty());
        CUserInfo contact;
        CRecordObject record;
        struct Modal {
            const char* name;
            std::function<std::unique_ptr<CDialog>()> make;
        } modals[] = {
            {"about", [&] { return std::make_unique<CAboutDlg>(&main); }},
            {"backup", [&] { return std::make_unique<CDlgBackup>(&main); }},
            {"call note", [&] { return std::make_unique<CDlgEdit>(&record, 1, &main); }},
            {"contact editor", [&] { return std::make_unique<CDlgAddUser>(nullptr, &contact, 0, &main); }},
            {"export mode", [&] { return std::make_unique<CDlgExports>(&main); }},
            {"login", [&] { return std::make_unique<Dlg_Login>(&main); }},
            {"mobile prefix", [&] { return std::make_unique<CDlgMobileSet>(&main); }},
            {"password", [&] { return std::make_unique<Dlg_Modifypasswd>(&main); }},
            {"settings", [&] { return std::make_unique<CDialogSet>(&main, &popup, &main); }},
            {"user choice", [&] { return std::make_unique<CDlgUserChoose>(&main.contacts, nullptr, &main); }},
        };
        for (const Modal& m : modals) {
            SCOPED_TRACE(std::string(m.name) + " in " + files[language]);
            std::unique_ptr<CDialog> dialog = m.make();
            std::vector<std::string> foreign = {"not opened"};
            RunModal(*dialog, [&](CDialog& d) {
                foreign = Foreign(d, file, std::string(m.name) == "settings");
                d.EndDialog(IDCANCEL);
            });
            EXPECT_EQ(foreign, std::vector<std::string>{});
        }
        // The main window's modeless ones.
        CDlgQuery query(&main);
        ASSERT_TRUE(query.Create(QueryDialogIds::Template, &main));
        CDlgSearch search(&main, &main);
        ASSERT_TRUE(search.Create(SearchDialogIds::Template, &main));
        CDlgMsg message(&main);
        ASSERT_TRUE(message.Create(CDlgMsg::IDD, &main));
        CDlgProgress progress(&main);
        ASSERT_TRUE(progress.Create(CDlgProgress::IDD, &main));
        for (CDialog* d : std::initializer_list<CDialog*>{&query, &search, &message, &progress}) {
            SCOPED_TRACE(std::string("modeless ") + std::to_string(d->GetDlgCtrlID()) + " in " +
                         files[language]);
            EXPECT_EQ(Foreign(*d, file), std::vector<std::string>{});
            d->DestroyWindow();
        }
    }
}

}  // namespace
