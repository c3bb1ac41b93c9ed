#include "store/ini_file.h"

#include <stdio.h>

#include <cerrno>
#include <thread>
#include <tuple>
#include <vector>

#include "data_root_fixture.h"
#include "platform/base/replace_file.h"
#include "store/config.h"
#include "store/program_log.h"

namespace {

CString U(const char* utf8) {
    return CString::FromUtf8(utf8);
}

class IniFileTest : public DataRootTest {
  protected:
    void SetUp() override {
        DataRootTest::SetUp();
        path_ = At("rova_phone.ini");
        ini_.SetPath(CString::FromUtf8(path_));
    }
    std::string path_;
    IniFile ini_;
};

TEST_F(IniFileTest, WriteOnlyReplacesExistingKeysUnlessForced) {
    WriteFile(path_, "[10.0.0.5]\next1_pop=1\nempty=\n");
    struct Case {
        const char* key;
        const char* value;
        bool force;
        int result;
        const char* after;  // value read back
    } cases[] = {
        {"ext2_pop", "0", false, 1, ""},   // absent, not forced: nothing written
        {"ext1_pop", "0", false, 0, "0"},  // present: replaced
        {"EXT1_POP", "5", false, 0, "5"},  // keys compare without case
        {"empty", "7", false, 0, "7"},     // an empty value is not the sentinel
        {"ext2_pop", "0", true, 0, "0"},   // forced: created
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini_.WriteString(U("10.0.0.5"), U(c.key), U(c.value), c.force), c.result);
        EXPECT_EQ(ini_.GetString(U("10.0.0.5"), U(c.key)), U(c.after));
    }
}

TEST_F(IniFileTest, ForcedWriteCreatesFileAndSection) {
    EXPECT_EQ(ini_.WriteString(U("multicast"), U("port"), U("6636"), false), 1);
    EXPECT_FALSE(plat::file_exists(path_));
    EXPECT_EQ(ini_.WriteString(U("multicast"), U("port"), U("6636"), true), 0);
    EXPECT_EQ(ini_.GetString(U("multicast"), U("port")), U("6636"));
}

TEST_F(IniFileTest, FailedWriteGivesTheSystemError) {
    IniFile ini;
    ini.SetPath(CString::FromUtf8(At("no-such-folder/rova_phone.ini")));
    EXPECT_EQ(ini.WriteString(U("s"), U("k"), U("1"), true), ENOENT);
    EXPECT_EQ(ini.GetString(U("s"), U("k")), CString());
}

TEST_F(IniFileTest, KeyHoldingTheSentinelCountsAsAbsent) {
    WriteFile(path_, "[s]\nk=!*&*NONE-VALUE*&!*\n");
    EXPECT_EQ(ini_.WriteString(U("s"), U("k"), U("1"), false), 1);
}

TEST_F(IniFileTest, MissingFileOrKeyReadsEmpty) {
    std::vector<CString> names{U("stale")};
    EXPECT_EQ(ini_.GetSectionNames(names), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(ini_.GetString(U("s"), U("k")), CString());
    WriteFile(path_, "[s]\nother=1\n");
    EXPECT_EQ(ini_.GetString(U("s"), U("k")), CString());
}

TEST_F(IniFileTest, SectionNamesInFileOrder) {
    WriteFile(path_, "[10.0.0.9]\na=1\n[10.0.0.2]\n[multicast]\nport=1\n");
    std::vector<CString> names;
    ASSERT_EQ(ini_.GetSectionNames(names), 3);
    EXPECT_EQ(names[0], U("10.0.0.9"));
    EXPECT_EQ(names[1], U("10.0.0.2"));
    EXPECT_EQ(names[2], U("multicast"));
}

TEST_F(IniFileTest, LineBreaksAndNulAreRefusedAndLogged) {
    plat::make_dirs(ProgramLogFolder());
    m_Config.m_Log = 1;
    WriteFile(path_, "[s]\nk=1\n");
    const std::string before = ReadFile(path_);
    const CString nul(u"a\0b", 3);
    struct Case {
        CString section, key, value;
    } cases[] = {
        {U("10.0.0.5]\r\n[evil"), U("k"), U("1")},
        {U("s"), U("k\nx"), U("1")},
        {U("s"), U("k"), U("1\r\nevil=1")},
        {U("s"), U("k"), nul},
    };
    for (const Case& c : cases) {
        for (bool force : {false, true}) {
            EXPECT_EQ(ini_.WriteString(c.section, c.key, c.value, force), EINVAL);
        }
    }
    EXPECT_EQ(ReadFile(path_), before);
    std::string log;
    for (const plat::DirEntry& e : plat::list_dir(ProgramLogFolder()))
        log += ReadFile(ProgramLogFolder() + e.name);
    EXPECT_NE(log.find("IniFile::WriteString refused [10.0.0.5]\\r\\n[evil] k"), std::string::npos) << log;
    // Every refusal is one line: the refused line breaks are shown escaped.
    size_t lines = 0;
    for (char ch : log) lines += ch == '\n';
    EXPECT_EQ(lines, 8u);
}

TEST_F(IniFileTest, SeveralWritesAreOneRewrite) {
    WriteFile(path_, "; boxes\n[10.0.0.5]\next1_pop=0\n");
    static int renames = 0;
    renames = 0;
    plat::set_rename_for_testing([](const char* from, const char* to) {
        ++renames;
        return ::rename(from, to);
    });
    const int rc = ini_.WriteStrings({{U("10.0.0.5"), U("ipaddr"), U("10.0.0.5")},
                                      {U("10.0.0.5"), U("ext1_pop"), U("1")},
                                      {U("10.0.0.5"), U("bad"), U("1\nevil=1")},
                                      {U("10.0.0.6"), U("ext2_pop"), U("1")}});
    plat::set_rename_for_testing(nullptr);
    EXPECT_EQ(rc, EINVAL);  // the refused one is left out
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(ReadFile(path_),
              "; boxes\n[10.0.0.5]\next1_pop=1\nipaddr=10.0.0.5\n\n[10.0.0.6]\next2_pop=1\n");
}

TEST_F(IniFileTest, ConcurrentWritersKeepEveryKey) {
    constexpr int kThreads = 4, kKeys = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            IniFile ini;
            ini.SetPath(CString::FromUtf8(path_));
            const CString section = CString::FromUtf8("box" + std::to_string(t));
            for (int k = 0; k < kKeys; ++k) {
                const CString key = CString::FromUtf8("ext" + std::to_string(k) + "_pop");
                ini.WriteString(section, key, U("1"), true);
                ini.WriteString(section, key, U("0"), false);
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(ini_.GetString(CString::FromUtf8("box" + std::to_string(t)),
                                     CString::FromUtf8("ext" + std::to_string(k) + "_pop")),
                      U("0"));
}

}  // namespace

namespace {

// A section written whole reads and looks as if written key by key, in every shape of file.
TEST_F(IniFileTest, ANewSectionIsWrittenWholeAsKeyByKeyWould) {
    const std::vector<std::pair<CString, CString>> keys = {{u"ipaddr", u"10.0.0.2"}, {u"ext1_pop", u"1"}};
    const char* starts[] = {"", "[A]\r\nk=v\r\n", "[A]\nk=v", "\xEF\xBB\xBF", "; only a comment\n"};
    for (const char* start : starts) {
        SCOPED_TRACE(start);
        const std::string byKey = At("by_key.ini");
        WriteFile(path_, start);
        WriteFile(byKey, start);
        IniFile reference;
        reference.SetPath(CString::FromUtf8(byKey));
        for (const auto& [key, value] : keys)
            ASSERT_EQ(reference.WriteString(u"B0000001", key, value, true), 0);
        ASSERT_EQ(ini_.WriteNewSection(u"B0000001", keys), 0);
        EXPECT_EQ(ReadFile(path_), ReadFile(byKey));
    }
    // A section that is there (in any case) is left alone; texts that would break the file are refused.
    EXPECT_EQ(ini_.WriteNewSection(u"b0000001", {{u"ipaddr", u"x"}}), EEXIST);
    EXPECT_EQ(ini_.GetString(u"B0000001", u"ipaddr"), CString(u"10.0.0.2"));
    for (const auto& [section, key, value] :
         std::vector<std::tuple<CString, CString, CString>>{{u"C]", u"k", u"v"},
                                                            {u"C", u"k=", u"v"},
                                                            {u"C", u";k", u"v"},
                                                            {u"C", u"k", u"v\nw"},
                                                            {u"", u"k", u"v"}})
        EXPECT_EQ(ini_.WriteNewSection(section, {{key, value}}), EINVAL) << section.ToUtf8() << key.ToUtf8();
    std::vector<CString> names;
    ini_.GetSectionNames(names);
    EXPECT_EQ(names.back(), CString(u"B0000001"));
    EXPECT_EQ(ini_.DeleteSection(u"b0000001"), 0);
    EXPECT_EQ(ini_.GetString(u"B0000001", u"ipaddr"), CString());
}

}  // namespace
