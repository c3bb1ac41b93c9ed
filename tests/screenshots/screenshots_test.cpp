// Renders every dialog and the main window in every language offscreen to PNG files under
// the build folder's screenshots/ (or $PELLITH_SCREENSHOT_DIR), for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/PellithApp.h"
#include "app/PellithDlg.h"
#include "app/pellith_app_fixture.h"
#include "dialog_fixture.h"
#include "dialog_gallery.h"
#include "location_db_writer.h"
#include "platform/base/profile.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_language.h"
#include "platform/ui/tray.h"
#include "private_netns.h"

namespace fs = std::filesystem;

namespace {

struct Language {
    int id;
    const char* tag;
};
constexpr Language kLanguages[] = {
    {kLangChinese, "zh_CN"}, {kLangEnglish, "en"}, {kLangChineseTraditional, "zh_TW"}, {kLangTurkish, "tr"}};

std::string Folder() {
    const char* dir = getenv("PELLITH_SCREENSHOT_DIR");
    const std::string folder = std::string(dir && *dir ? dir : PELLITH_SCREENSHOT_DIR) + "/";
    fs::create_directories(folder);
    return folder;
}

class Screenshots : public DialogTest {};

TEST_F(Screenshots, EveryDialogInEveryLanguage) {
    const std::string folder = Folder();
    gallery::DialogGallery dialogs(root_);
    for (const Language& language : kLanguages) {
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(language.id)), 0);
        SetThreadUILanguage(LanguageLocaleId(language.id));
        dialogs.VisitAll([&](const gallery::Shown& shown) {
            const bool wasVisible = shown.dialog.IsWindowVisible();
            shown.dialog.ShowWindow(SW_SHOW);
            PumpPendingMessages();
            const std::string file = folder + language.tag + "_" + shown.name + ".png";
            EXPECT_TRUE(ui_test::save_picture(&shown.dialog, file)) << file;
            if (!wasVisible) shown.dialog.ShowWindow(SW_HIDE);
        });
    }
}

// The real program started on a data root of its own, logged in, its window pictured in both
// forms.
TEST(MainWindowScreenshots, BothFormsInEveryLanguage) {
    REQUIRE_PRIVATE_NETNS();
    const std::string folder = Folder();
    for (const Language& language : kLanguages) {
        for (const char* form : {"narrow", "wide"}) {
            SCOPED_TRACE(std::string(language.tag) + " " + form);
            TempDir tmp;
            const std::string root = tmp.path() + "/";
            setenv("PELLITH_DATA_DIR", root.c_str(), 1);
            fs::copy(PELLITH_LANGUAGE_SOURCE_DIR, root + "language", fs::copy_options::recursive);
            LocationRows rows;
            rows.list2 = {{"010", "北京市"}};
            WriteLocationDatabase(root + "data.dat", rows);
            const std::string ini = root + "config.ini";
            plat::profile_write_string("config", "m_language", std::to_string(language.id), ini);
            plat::profile_write_string("config", "m_bShowQuery", std::string(form) == "wide" ? "1" : "0",
                                       ini);
            FakeTray tray;
            SetTrayBackend(&tray);
            ui_hooks::set_message_box_answerer([](const CString&, const CString&, UINT) { return IDOK; });
            ui_hooks::set_modal_dialog_answerer([&](CDialog& dialog) {
                if (dynamic_cast<Dlg_Login*>(&dialog)) {
                    testsupport::LogIn(dialog, CString(u"pelan"));
                    return;
                }
                auto* main = dynamic_cast<CPellithDlg*>(&dialog);
                if (!main) return;
                main->ShowWindow(SW_SHOW);
                main->MoveWindow(0, 0, std::string(form) == "wide" ? 900 : 240, 640);
                PumpPendingMessages();
                const std::string file = folder + language.tag + "_main_window_" + form + ".png";
                EXPECT_TRUE(ui_test::save_picture(main, file)) << file;
                main->ExitApplication();
            });
            CPellithApp app;
            app.InitInstance();
            pellith_test::EndProgramRun();
        }
    }
}

}  // namespace
