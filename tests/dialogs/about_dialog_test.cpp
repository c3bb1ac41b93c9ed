// The About box names the program's version and the day it was built, in the language it speaks.

#include <gtest/gtest.h>

#include <string>

#include "build_stamp.h"
#include "dialog_fixture.h"
#include "dialogs/about_dialog.h"
#include "platform/ui/ui_language.h"
#include "resources/dialogs/about_dialog_ids.h"

namespace {

const char* const kEnglishMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
const char* const kTurkishMonths[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                      "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

using AboutDialogTest = DialogTest;

TEST_F(AboutDialogTest, VersionAndBuildDayInTheLanguageShown) {
    const std::string year = std::to_string(kBuildYear), month = std::to_string(kBuildMonth),
                      day = std::to_string(kBuildDay);
    struct Case {
        int language;
        std::string version, built;
    } cases[] = {
        {kLangEnglish, "Version " PELLITH_VERSION,
         "software build on " + std::string(kEnglishMonths[kBuildMonth - 1]) + " " + day + ", " + year},
        {kLangTurkish, "Sürüm " PELLITH_VERSION,
         "Derleme tarihi: " + day + " " + kTurkishMonths[kBuildMonth - 1] + " " + year},
        {kLangChinese, "版本 " PELLITH_VERSION, "软件编译于 " + year + "年" + month + "月" + day + "日"},
        {kLangChineseTraditional, "版本 " PELLITH_VERSION,
         "軟體編譯於 " + year + "年" + month + "月" + day + "日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(c.language)), 0);
        SetThreadUILanguage(LanguageLocaleId(c.language));
        CAboutDlg about;
        std::string version, built;
        RunModal(about, [&](CDialog& d) {
            version = Text(d, AboutDialogIds::Version);
            built = Text(d, AboutDialogIds::BuildDate);
        });
        EXPECT_EQ(version, c.version);
        // The long form may add the weekday; the day, month and year are there in the language's order.
        const std::string& english = c.built;
        if (c.language == kLangEnglish) {
            EXPECT_EQ(built.substr(0, 18), english.substr(0, 18)) << built;
            EXPECT_NE(built.find(english.substr(18)), std::string::npos) << built;
        } else {
            EXPECT_EQ(built.substr(0, c.built.size()), c.built) << built;
        }
        EXPECT_EQ(built.find("2018"), std::string::npos) << built;
    }
    SetThreadUILanguage(LanguageLocaleId(kLangEnglish));
}

}  // namespace
