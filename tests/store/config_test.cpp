#include "store/config.h"

#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <thread>

#include "data_root_fixture.h"
#include "platform/base/profile.h"
#include "platform/base/replace_file.h"

namespace {

CString U(const char* utf8) {
    return CString::FromUtf8(utf8);
}

// Sets (or with nullptr unsets) an environment variable for one scope.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        const char* old = getenv(name);
        had_ = old != nullptr;
        if (old) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

  private:
    std::string name_, old_;
    bool had_ = false;
};

class ConfigTest : public DataRootTest {
  protected:
    // Loads a CConfig from a config.ini holding `body`.
    void LoadWith(CConfig& config, const std::string& body) {
        if (!body.empty()) WriteFile(At("config.ini"), body);
        config.LoadConfig();
    }
    std::string Saved(const char* section, const char* key) {
        return plat::profile_get_string(section, key, "<missing>", At("config.ini"));
    }
    EnvVar lc_all_{"LC_ALL", "en_US.UTF-8"};
};

TEST_F(ConfigTest, LoadAppliesLimitsRewritesAndParsing) {
    const std::string long_text(300, 'a');
    struct Case {
        const char* name;
        std::string body;
        const char* key;     // read back from the object
        std::string loaded;  // as text
    } cases[] = {
        {"delay below 4", "[config]\nm_CalloutPhoneDelay=2\n", "m_CalloutPhoneDelay", "4"},
        {"delay above 20", "[config]\nm_CalloutPhoneDelay=25\n", "m_CalloutPhoneDelay", "20"},
        {"delay kept", "[config]\nm_CalloutPhoneDelay=9\n", "m_CalloutPhoneDelay", "9"},
        {"page count 0", "[config]\nm_PageCount=0\n", "m_PageCount", "100"},
        {"page count negative", "[config]\nm_PageCount=-3\n", "m_PageCount", "100"},
        {"recent count 0", "[config]\nm_RecentRecordCount=0\n", "m_RecentRecordCount", "30"},
        {"number with trailing text", "[config]\nm_LeftWidth=250px\n", "m_LeftWidth", "250"},
        {"not a number", "[config]\nm_LeftWidth=wide\n", "m_LeftWidth", "0"},
        {"empty value", "[config]\nm_LeftWidth=\n", "m_LeftWidth", "230"},
        {"keys without case", "[CONFIG]\nM_LEFTWIDTH=300\n", "m_LeftWidth", "300"},
        {"quoted text", "[dail]\nm_callin_remote=\"17909\"\n", "m_callin_remote", "17909"},
        {"text cut at 254", "[oem]\nm_title=" + long_text + "\n", "m_title", std::string(254, 'a')},
        {"empty current path", "", "m_CurrentPath", "./usb-record/"},
        {"empty backup folder", "", "m_BackDir", "./usb-back"},
        {"outside folder kept", "[config]\nm_BackDir=/mnt/backup\n", "m_BackDir", "/mnt/backup"},
        {"fourth outside code default", "", "m_callout_add4", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::remove_file(At("config.ini"));
        CConfig config(root_);
        LoadWith(config, c.body);
        const std::string key = c.key;
        std::string got;
        if (key == "m_CalloutPhoneDelay")
            got = std::to_string(config.m_CalloutPhoneDelay);
        else if (key == "m_PageCount")
            got = std::to_string(config.m_PageCount);
        else if (key == "m_RecentRecordCount")
            got = std::to_string(config.m_RecentRecordCount);
        else if (key == "m_LeftWidth")
            got = std::to_string(config.m_LeftWidth);
        else if (key == "m_callin_remote")
            got = config.m_callin_remote.Get().ToUtf8();
        else if (key == "m_title")
            got = config.m_title.Get().ToUtf8();
        else if (key == "m_CurrentPath")
            got = config.m_CurrentPath.Get().ToUtf8();
        else if (key == "m_BackDir")
            got = config.m_BackDir.Get().ToUtf8();
        else if (key == "m_callout_add4")
            got = config.m_callout_add4.Get().ToUtf8();
        EXPECT_EQ(got, c.loaded);
    }
}

TEST_F(ConfigTest, PathsInsideTheProgramFolderBecomeRelative) {
    CConfig config(root_);
    LoadWith(config, "[config]\nm_CurrentPath=" + root_ + "records/\nm_BackDir=" + root_ + "back\n");
    EXPECT_EQ(config.m_CurrentPath.Get(), U("./records/"));
    EXPECT_EQ(config.m_BackDir.Get(), U("./back"));
    EXPECT_EQ(Saved("config", "m_CurrentPath"), "./records/");
    EXPECT_EQ(Saved("config", "m_BackDir"), "./back");
}

TEST_F(ConfigTest, LimitedValuesAreWrittenBack) {
    CConfig config(root_);
    LoadWith(config, "[config]\nm_CalloutPhoneDelay=2\nm_PageCount=0\n");
    EXPECT_EQ(Saved("config", "m_CalloutPhoneDelay"), "4");
    EXPECT_EQ(Saved("config", "m_PageCount"), "100");
}

TEST_F(ConfigTest, MissingFileIsCreatedWholeInSaveOrder) {
    CConfig config(root_);
    config.LoadConfig();
    const std::string expected =
        "[config]\n"
        "m_language=1\nm_TransferFlag=0\nm_PopupEditCallOut=0\nm_PopupEdit=0\n"
        "m_RecentRecordCount=30\nm_bZoom=0\nm_bVisible=1\nm_bShowDisplayBar=1\n"
        "m_bShowDisplayBarB=1\nm_bShowPhoneBook=1\nm_bShowSet=1\nm_bShowQuery=0\n"
        "m_LeftWidth=230\nm_PopupWhenAnswer=0\nm_HideWhenHangup=0\nm_PopupPhone=1\n"
        "m_AutoRun=1\nm_Log=1\nm_CalloutPhoneDelay=7\nm_agc=1\ndlg_hide=0\nm_OpenMode=0\n"
        "m_PlayerType=0\nm_USB_Volume=0\nm_AutoDeleteTime=0\nm_AutoDeleteDay=0\n"
        "m_RecordOnRing=0\nm_RecordOnAnswer=0\nm_RecordCoder=0\n"
        "m_rtNormalleft=0\nm_rtNormaltop=0\nm_rtNormalright=240\nm_rtNormalbottom=640\n"
        "m_rtBigleft=0\nm_rtBigtop=0\nm_rtBigright=1024\nm_rtBigbottom=700\n"
        "m_rtQueryleft=0\nm_rtQuerytop=0\nm_rtQueryright=0\nm_rtQuerybottom=0\n"
        "m_PageCount=100\nm_CurrentPath=./usb-record/\nm_BackDir=./usb-back\nm_LoadDir=\n"
        "prompt_file=\nremeber_passwd=0\nauto_login=0\n"
        "[dail]\n"
        "m_local_quhao=\nm_callin_remote=\nm_callout_add=\nm_callout_add2=\nm_callout_add3=\n"
        "m_callout_add4=0\n";
    // Blank lines between sections are the writer's business; compare the lines only.
    std::string file = ReadFile(At("config.ini"));
    std::string lines;
    for (size_t start = 0; start < file.size();) {
        size_t end = file.find('\n', start);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines += line + "\n";
        start = end + 1;
    }
    EXPECT_EQ(lines, expected);
}

TEST_F(ConfigTest, EverySettingSurvivesSaveAndLoad) {
    // Distinct values catch a key read into or written from another key's member.
    int CConfig::*const ints[] = {
        &CConfig::m_language,         &CConfig::m_agc,
        &CConfig::m_TransferFlag,     &CConfig::m_PopupEditCallOut,
        &CConfig::m_PopupEdit,        &CConfig::m_bZoom,
        &CConfig::m_bVisible,         &CConfig::m_bShowDisplayBar,
        &CConfig::m_bShowDisplayBarB, &CConfig::m_bShowPhoneBook,
        &CConfig::m_bShowSet,         &CConfig::m_bShowQuery,
        &CConfig::m_LeftWidth,        &CConfig::m_PopupWhenAnswer,
        &CConfig::m_HideWhenHangup,   &CConfig::m_PopupPhone,
        &CConfig::m_AutoRun,          &CConfig::m_Log,
        &CConfig::dlg_hide,           &CConfig::m_CalloutPhoneDelay,
        &CConfig::m_OpenMode,         &CConfig::m_PlayerType,
        &CConfig::m_USB_Volume,       &CConfig::m_AutoDeleteTime,
        &CConfig::m_AutoDeleteDay,    &CConfig::m_RecordOnRing,
        &CConfig::m_RecordOnAnswer,   &CConfig::m_RecordCoder,
        &CConfig::m_rtNormalleft,     &CConfig::m_rtNormaltop,
        &CConfig::m_rtNormalright,    &CConfig::m_rtNormalbottom,
        &CConfig::m_rtBigleft,        &CConfig::m_rtBigtop,
        &CConfig::m_rtBigright,       &CConfig::m_rtBigbottom,
        &CConfig::m_rtQueryleft,      &CConfig::m_rtQuerytop,
        &CConfig::m_rtQueryright,     &CConfig::m_rtQuerybottom,
        &CConfig::remeber_passwd,     &CConfig::auto_login,
        &CConfig::m_PageCount,        &CConfig::m_RecentRecordCount,
    };
    SharedText CConfig::*const texts[] = {
        &CConfig::m_CurrentPath,  &CConfig::prompt_file,    &CConfig::m_BackDir,
        &CConfig::m_LoadDir,      &CConfig::m_local_quhao,  &CConfig::m_callin_remote,
        &CConfig::m_callout_add,  &CConfig::m_callout_add2, &CConfig::m_callout_add3,
        &CConfig::m_callout_add4,
    };
    CConfig first(root_);
    first.LoadConfig();
    // Within every limit: the language stays a language, the delay within 4..20.
    for (size_t i = 0; i < std::size(ints); ++i) first.*ints[i] = 5 + static_cast<int>(i);
    first.m_language = 2;
    first.m_CalloutPhoneDelay = 4;
    for (size_t i = 0; i < std::size(texts); ++i)
        first.*texts[i] = U(("/elsewhere/t" + std::to_string(i)).c_str());
    first.SaveConfig();

    CConfig second(root_);
    second.LoadConfig();
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(second.*ints[i], first.*ints[i]) << "int " << i;
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ((second.*texts[i]).Get(), (first.*texts[i]).Get()) << "text " << i;
}

TEST_F(ConfigTest, OemAndSecretsAreReadButNeverWritten) {
    CConfig config(root_);
    EXPECT_EQ(config.LocationDbPassword(), "quorvelantis");
    LoadWith(config, "[oem]\nm_title=Desk\n[security]\nlocation_db_password=other\n");
    EXPECT_EQ(config.m_title.Get(), U("Desk"));
    EXPECT_EQ(config.LocationDbPassword(), "other");
    EXPECT_EQ(config.DeviceFileKey(), "quillFernOak731");
    EXPECT_EQ(config.LoginFileKey(), "tamrok9");
    EXPECT_EQ(config.DefaultUserName(), "pelan");
    EXPECT_EQ(config.DefaultPassword(), "pelan");
    config.m_title = U("Changed");
    config.SaveConfig();
    EXPECT_EQ(Saved("oem", "m_title"), "Desk");
    EXPECT_EQ(Saved("security", "device_file_key"), "<missing>");
    EXPECT_EQ(Saved("security", "location_db_password"), "other");
}

// A save rewrites config.ini once with every changed key, and not at all when nothing changed.
TEST_F(ConfigTest, ASaveIsOneRewrite) {
    static std::atomic<int> renames{0};
    plat::set_rename_for_testing([](const char* from, const char* to) {
        ++renames;
        return ::rename(from, to);
    });
    CConfig config(root_);
    config.LoadConfig();  // creates the file: one rewrite
    EXPECT_EQ(renames.exchange(0), 1);
    config.m_PageCount = 50;
    config.m_AutoRun = 0;
    config.m_callout_add = U("9");
    config.SaveConfig();
    EXPECT_EQ(renames.exchange(0), 1);
    config.SaveConfig();
    EXPECT_EQ(renames.exchange(0), 0);
    plat::set_rename_for_testing(nullptr);
    EXPECT_EQ(Saved("config", "m_PageCount"), "50");
    EXPECT_EQ(Saved("config", "m_AutoRun"), "0");
    EXPECT_EQ(Saved("dail", "m_callout_add"), "9");
}

TEST_F(ConfigTest, HookOffVoltageStaysInMemoryWithoutADeviceFile) {
    CConfig config(root_);
    LoadWith(config, "[device]\nhook_off_voltage=30\n");
    EXPECT_EQ(config.hook_off_voltage, 18);
    config.hook_off_voltage = 25;
    config.SaveConfig();
    EXPECT_EQ(config.hook_off_voltage, 25);
    EXPECT_EQ(Saved("device", "hook_off_voltage"), "30");
}

TEST_F(ConfigTest, DefaultLanguageFromLocaleIsSaved) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        int language;
    } cases[] = {
        {nullptr, nullptr, "tr_TR.UTF-8", 3},
        {nullptr, nullptr, "zh_TW.UTF-8", 2},
        {nullptr, nullptr, "zh_HK", 2},
        {nullptr, nullptr, "zh_MO.UTF-8", 2},
        {nullptr, nullptr, "zh_CN.GB2312", 0},
        {nullptr, nullptr, "zh_SG", 0},
        {nullptr, nullptr, "de_DE.UTF-8", 1},
        {nullptr, nullptr, nullptr, 1},
        {nullptr, "tr_TR", "zh_CN", 3},
        {"zh_TW", "tr_TR", "de_DE", 2},
        {"", "", "tr_TR@euro", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(none)");
        EnvVar a("LC_ALL", c.lc_all), m("LC_MESSAGES", c.lc_messages), l("LANG", c.lang);
        plat::remove_file(At("config.ini"));
        CConfig config(root_);
        LoadWith(config, "[config]\nm_language=-1\n");
        EXPECT_EQ(config.m_language, c.language);
        EXPECT_EQ(Saved("config", "m_language"), std::to_string(c.language));
    }
    // A chosen language is kept whatever the locale says.
    EnvVar l("LANG", "tr_TR");
    CConfig config(root_);
    LoadWith(config, "[config]\nm_language=0\n");
    EXPECT_EQ(config.m_language, 0);
}

TEST_F(ConfigTest, DialDigitsKeepOnlyDigits) {
    CConfig config(root_);
    LoadWith(config, "[dail]\nm_callout_add=*9,,*\nm_callout_add2=0-1\nm_callout_add4=P#7\n");
    EXPECT_EQ(config.m_dialDigits[0].Get(), U("9"));
    EXPECT_EQ(config.m_dialDigits[1].Get(), U("01"));
    EXPECT_EQ(config.m_dialDigits[2].Get(), U(""));
    EXPECT_EQ(config.m_dialDigits[3].Get(), U("7"));
    config.m_callout_add3 = U("12a3");
    config.SaveConfig();
    EXPECT_EQ(config.m_dialDigits[2].Get(), U("123"));
}

TEST_F(ConfigTest, PhoneListStopsAtFirstEmptyLine) {
    WriteFile(At("phone.ini"), "100\r\n\r\n200\r\n");
    CConfig config(root_);
    config.LoadConfig();
    ASSERT_EQ(config.m_phoneList.size(), 1u);
    EXPECT_TRUE(config.IsInPhoneList(U("100")));
    EXPECT_FALSE(config.IsInPhoneList(U("200")));
    EXPECT_FALSE(config.IsInPhoneList(U("10")));
    config.ReadPhoneList();  // reading again does not double the list
    EXPECT_EQ(config.m_phoneList.size(), 1u);

    plat::remove_file(At("phone.ini"));
    config.ReadPhoneList();
    EXPECT_TRUE(config.m_phoneList.empty());
}

TEST(ConfigDialChars, FindNonDialChar) {
    struct Case {
        const char* text;
        int count;
        int index;
    } cases[] = {
        {"123#", 3, -1}, {"123#", 10, 4}, {"12a4", 4, 2},  {"*#Pp9", 5, -1},
        {"", 1, 0},      {"abc", 0, -1},  {"abc", -2, -1}, {"12 3", 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CConfig::FindNonDialChar(U(c.text), c.count), c.index) << c.text << " " << c.count;
}

TEST(ConfigDialChars, StripLeadingNonDialChars) {
    struct Case {
        const char* text;
        int count;
        const char* left;
    } cases[] = {
        {"--12", 5, "12"}, {"--12", 1, "-12"}, {"12", 3, "12"}, {"--", 5, ""}, {"-1", 0, "-1"},
    };
    for (const Case& c : cases) {
        CString text = U(c.text);
        CConfig::StripLeadingNonDialChars(text, c.count);
        EXPECT_EQ(text, U(c.left)) << c.text << " " << c.count;
    }
}

TEST(ConfigWindowRect, StoresShownRectangleAndAlignsTheOther) {
    CConfig config("/nonexistent/");
    config.StoreWindowRect({10, 20, 250, 620}, false);
    EXPECT_EQ((std::vector<int>{config.m_rtNormalleft, config.m_rtNormaltop, config.m_rtNormalright,
                                config.m_rtNormalbottom}),
              (std::vector<int>{10, 20, 250, 620}));
    EXPECT_EQ(
        (std::vector<int>{config.m_rtBigleft, config.m_rtBigtop, config.m_rtBigright, config.m_rtBigbottom}),
        (std::vector<int>{10, 20, 1034, 620}));

    config.m_bShowQuery = 1;
    config.StoreWindowRect({5, 5, 805, 505}, false);
    EXPECT_EQ(
        (std::vector<int>{config.m_rtBigleft, config.m_rtBigtop, config.m_rtBigright, config.m_rtBigbottom}),
        (std::vector<int>{5, 5, 805, 505}));
    EXPECT_EQ((std::vector<int>{config.m_rtNormalleft, config.m_rtNormaltop, config.m_rtNormalright,
                                config.m_rtNormalbottom}),
              (std::vector<int>{5, 5, 245, 505}));

    config.StoreWindowRect({0, 0, 1, 1}, true);  // maximised: nothing
    EXPECT_EQ(config.m_rtBigright, 805);

    config.StoreQueryRect({1, 2, 3, 4});
    EXPECT_EQ((std::vector<int>{config.m_rtQueryleft, config.m_rtQuerytop, config.m_rtQueryright,
                                config.m_rtQuerybottom}),
              (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace

namespace {

TEST(ConfigSharedText, ReadersGetWholeValuesWhileAnotherThreadWrites) {
    CConfig config("/nonexistent/");
    const CString a = CString::FromUtf8(std::string(500, 'a'));
    const CString b = CString::FromUtf8(std::string(3, 'b'));
    config.m_callin_remote = a;
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop) {
            const CString seen = config.m_callin_remote;
            if (!(seen == a || seen == b)) ++bad;
        }
    });
    for (int i = 0; i < 20000; ++i) config.m_callin_remote = (i % 2) ? a : b;
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
