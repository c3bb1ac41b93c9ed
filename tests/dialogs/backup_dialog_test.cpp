// The backup dialog: the folder shown, the backup sets found in it, the folder chooser and the
// start of a backup.

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/backup_dialog.h"
#include "platform/base/profile.h"
#include "platform/ui/shell.h"
#include "resources/dialogs/backup_dialog_ids.h"

namespace {

using namespace BackupDialogIds;

class BackupTest : public DialogTest {
  protected:
    void TearDown() override {
        ui_hooks::set_folder_chooser({});
        DialogTest::TearDown();
    }
    // A backup set: config.ini with its period and dbR.mdb (either may be left out).
    void MakeSet(const std::string& dir, const std::string& start, const std::string& stop,
                 bool database = true) {
        ASSERT_TRUE(plat::make_dirs(dir));
        ASSERT_EQ(plat::profile_write_string("base", "dt_start", start, dir + "/config.ini"), 0);
        ASSERT_EQ(plat::profile_write_string("base", "dt_stop", stop, dir + "/config.ini"), 0);
        if (database) WriteFile(dir + "/dbR.mdb", "db");
    }
    static std::vector<std::string> Entries(CDlgBackup& d) {
        std::vector<std::string> entries;
        for (int i = 0; i < d.m_comboBackups.GetCount(); ++i) {
            CString text;
            d.m_comboBackups.GetLBText(i, text);
            entries.push_back(text.ToUtf8());
        }
        return entries;
    }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    std::string Entry(int number, const std::string& start, const std::string& stop, const std::string& dir) {
        return std::to_string(number) + ". " + Lang(117).ToUtf8() + ":  " + start + " - " + stop + "    " +
               Lang(118).ToUtf8() + ": " + dir;
    }
};

TEST_F(BackupTest, TheDefaultFolderIsShownUnderTheDataFolderAndHasNoSets) {
    CDlgBackup dialog;
    RunModal(dialog, [&](CDialog& d) {
        EXPECT_EQ(Text(d, BackupFolder), root_ + "usb-back");
        EXPECT_TRUE(d.GetDlgItem(BackupFolder)->GetStyle() & ES_READONLY);
        EXPECT_EQ(dialog.m_comboBackups.GetCount(), 0);
        EXPECT_FALSE(Enabled(d, AddToEarlier));
        EXPECT_EQ(d.IsDlgButtonChecked(AddToEarlier), 0u);
        d.ShowWindow(SW_SHOW);
        EXPECT_FALSE(d.GetDlgItem(KeepContactNames)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(AddToEarlier)->IsWindowVisible());
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, Lang(94));
        const std::pair<int, int> texts[] = {{FromLabel, 95},    {AddToEarlier, 96},
                                             {ChooseFolder, 97}, {ExistingBackupsButton, 98},
                                             {StartBackup, 99},  {ToLabel, 42}};
        for (auto [id, n] : texts) EXPECT_EQ(d.GetDlgItemText(id), Lang(n)) << id;
    });
}

TEST_F(BackupTest, TheFolderItselfComesFirstThenItsSubFoldersThatHoldBothFiles) {
    const std::string folder = At("backups");
    MakeSet(folder, "2024-01-05", "2024-02-01");
    MakeSet(folder + "/b", "2024-03-01 00:00:00", "2024-03-31");
    MakeSet(folder + "/a", "2023-12-01", "2023-12-31");
    MakeSet(folder + "/c", "2024-04-01", "2024-04-30", false);  // no database: not a set
    MakeSet(folder + "/d", "", "not a date");
    m_Config.m_BackDir = CString::FromUtf8(folder);
    CDlgBackup dialog;
    RunModal(dialog, [&](CDialog& d) {
        EXPECT_EQ(Entries(dialog), (std::vector<std::string>{
                                       Entry(1, "2024-1-5", "2024-2-1", folder),
                                       Entry(2, "2023-12-1", "2023-12-31", folder + "/a"),
                                       Entry(3, "2024-3-1", "2024-3-31", folder + "/b"),
                                       Entry(4, "", "", folder + "/d"),
                                   }));
        EXPECT_EQ(dialog.m_comboBackups.GetCurSel(), 3);
        auto* last = reinterpret_cast<BackupSetRecord*>(dialog.m_comboBackups.GetItemData(3));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->number, 4);
        EXPECT_NE(last->start.GetStatus(), COleDateTime::valid);
        EXPECT_TRUE(Enabled(d, AddToEarlier));
        EXPECT_EQ(d.IsDlgButtonChecked(AddToEarlier), 1u);
        // The box switches the list of earlier backups on and off.
        Click(d, AddToEarlier);
        EXPECT_FALSE(dialog.m_comboBackups.IsWindowEnabled());
        Click(d, AddToEarlier);
        EXPECT_TRUE(dialog.m_comboBackups.IsWindowEnabled());
        // Timer 1 lists the sets again, once.
        MakeSet(folder + "/e", "2025-01-01", "2025-01-02");
        d.SendMessage(WM_TIMER, 1);
        EXPECT_EQ(dialog.m_comboBackups.GetCount(), 5);
        EXPECT_FALSE(d.KillTimer(1));
    });
}

TEST_F(BackupTest, AChosenFolderIsShownAndScannedAndACancelledChoiceChangesNothing) {
    const std::string chosen = At("elsewhere");
    MakeSet(chosen, "2024-01-01", "2024-01-31");
    std::vector<std::optional<CString>> answers{std::nullopt, CString::FromUtf8(chosen)};
    ui_hooks::set_folder_chooser([&](const CString&) {
        auto answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    CDlgBackup dialog;
    RunModal(dialog, [&](CDialog& d) {
        Click(d, ChooseFolder);
        EXPECT_EQ(Text(d, BackupFolder), root_ + "usb-back");
        Click(d, ChooseFolder);
        EXPECT_EQ(Text(d, BackupFolder), chosen);
        EXPECT_EQ(Entries(dialog), std::vector<std::string>{Entry(1, "2024-1-1", "2024-1-31", chosen)});
    });
    EXPECT_TRUE(answers.empty());
}

TEST_F(BackupTest, StartingStoresTheFolderAndCopiesTheToolWithoutOverwritingIt) {
    for (bool alreadyThere : {false, true}) {
        SCOPED_TRACE(alreadyThere);
        const std::string folder = At(alreadyThere ? "second" : "first");
        ASSERT_TRUE(plat::make_dirs(folder));
        if (alreadyThere) WriteFile(folder + "/Vosk.exe", "kept");
        m_Config.m_BackDir = CString::FromUtf8(folder);
        CDlgBackup dialog;
        RunModal(dialog, [&](CDialog& d) {
            dialog.m_listSets.InsertItem(0, u"old row");
            Click(d, StartBackup);
            EXPECT_FALSE(Enabled(d, ChooseFolder));
            EXPECT_FALSE(Enabled(d, StartBackup));
            EXPECT_EQ(dialog.m_listSets.GetItemCount(), 0);
        });
        EXPECT_EQ(m_Config.m_BackDir.Get().ToUtf8(), folder + "/");
        EXPECT_EQ(plat::profile_get_string("config", "m_BackDir", "", m_Config.ConfigPath()), folder + "/");
        EXPECT_EQ(ReadFile(folder + "/Vosk.exe"),
                  alreadyThere ? "kept" : ReadFile(plat::program_dir() + "Vosk.exe"));
    }
}

}  // namespace
