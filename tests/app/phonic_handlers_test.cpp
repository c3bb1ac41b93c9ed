// The handlers of the device-event model on the UI thread: call reports, box presence and the
// live channel view, fed the plain events the library callback builds.
#include "phonic_fixture.h"

#include "app/NumberRules.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

using Type = DeviceMessage::Type;

const char* kFrom = "ROVA0001@192.168.0.190";

DeviceMessage Report(std::optional<std::string> calling, std::optional<int> channel = 0) {
    DeviceMessage m;
    m.type = Type::kCallReport;
    m.remote = "192.168.0.190";
    m.kind = m.word = "call_report";
    m.from = kFrom;
    m.timestamp = 1700000000;
    m.calling = std::move(calling);
    m.channel = channel;
    m.ext = "801";
    return m;
}

DeviceMessage Alive(const std::string& from, int channels) {
    DeviceMessage m;
    m.type = Type::kAlive;
    m.kind = m.word = "alive";
    m.from = from;
    m.channel_number = channels;
    return m;
}

DeviceMessage Monitor(const std::string& host, const std::string& word,
                      std::optional<int> channel = std::nullopt,
                      std::optional<std::string> phone = std::nullopt) {
    DeviceMessage m;
    m.type = ClassifyDeviceMessage("realtime_monitor", word.c_str());
    m.host = host;
    m.remote = "127.0.0.3";
    m.kind = "realtime_monitor";
    m.word = word;
    m.channel = channel;
    m.phone = std::move(phone);
    if (word == "login_fail") m.reason = "bad password";
    return m;
}

TEST_F(PhonicTest, CallReportNormalisesTheNumberAndFindsItsArea) {
    struct Case {
        const char* prefix;
        const char* calling;
        const char16_t* fsk;
        const char16_t* area;
    } cases[] = {
        {"9", "9013812345678", u"13812345678", u"北京市"},  // prefix, then the leading zero
        {"", "013812345678", u"13812345678", u"北京市"},
        {"", "01012345678", u"01012345678", u"北京市"},          // 010 keeps its zero: list2
        {"", "075512345678", u"075512345678", u"广东省深圳市"},  // the longest prefix wins
        {"", "0085212345", u"0085212345", u"中国香港特别行政区"},
        {"", "8001234", u"8001234", u"Unknown area"},
        {"", "13999999999", u"13999999999", u"Unknown mobile prefix"},
        {"", "0991234", u"0991234", u"Unknown area"},
        {"9", "9", u"", u""},  // nothing left after the prefix: no area, still announced
    };
    for (const Case& c : cases) {
        m_Config.m_callin_remote = CString::FromUtf8(c.prefix);
        phonic->DispatchDeviceMessage(Report(c.calling));
    }
    const auto rows = Records();
    ASSERT_EQ(rows.size(), std::size(cases));
    ASSERT_EQ(window.popups.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].calling);
        EXPECT_EQ(rows[i].fsk, CString(cases[i].fsk));
        EXPECT_EQ(rows[i].address, CString(cases[i].area));
        EXPECT_EQ(window.popups[i].number, CString(cases[i].fsk));
        EXPECT_EQ(window.popups[i].area, CString(cases[i].area));
        EXPECT_EQ(window.popups[i].box, CString(u"ROVA0001"));
    }
}

TEST_F(PhonicTest, CallReportRecordsTheReportedFields) {
    window.popupName = u"张三";
    phonic->DispatchDeviceMessage(Report("13812345678", 2));
    DeviceMessage bare = Report(std::nullopt, 5);
    phonic->DispatchDeviceMessage(bare);  // no number: a row all the same, but no pop-up

    const auto rows = Records();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line_id, 3);
    EXPECT_EQ(rows[0].dtmf, CString(u"801"));
    EXPECT_EQ(rows[0].name, CString(u"张三"));
    EXPECT_EQ(rows[0].record_time_start.ToSqlText(), "2023-11-14 22:13:20");  // TZ=UTC
    EXPECT_EQ(rows[0].call_direction, 0);
    EXPECT_EQ(rows[0].ryear, -1);
    EXPECT_EQ(rows[1].line_id, 6);
    EXPECT_EQ(rows[1].fsk, CString());
    EXPECT_EQ(rows[1].name, CString());
    EXPECT_EQ(rows[1].address, CString());
    ASSERT_EQ(window.popups.size(), 1u);
    EXPECT_EQ(window.popups[0].line, 3);
    EXPECT_EQ(window.popups[0].flag, 1);
}

TEST_F(PhonicTest, TheLinesPopupSettingDecidesPopupAndRow) {
    struct Case {
        const char* ini;
        std::optional<int> channel;
        int flag;  // 0: neither pop-up nor row
        int line;
        int line_id;
    } cases[] = {
        {"[ROVA0001]\next2_pop=0\n", 1, 0, 0, 0},
        {"[ROVA0001]\next1_pop=2\n", 0, 2, 1, 1},
        {"", 3, 1, 4, 4},  // no section: announced and recorded
        {"[rova0001]\next1_pop= 3x\n", 0, 3, 1, 1},
        {"[ROVA0001]\next1_pop=abc\n", 0, 0, 0, 0},
        {"[ROVA0001]\next1_pop=\n", 0, 1, 1, 1},
        {"[ROVA0001]\next1_pop=0\n", std::nullopt, 1, 1, 0},  // no channel: ext0_pop, line 1
        {"[ROVA0001]\next0_pop=0\n", std::nullopt, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(c.ini);
        window.popups.clear();
        ASSERT_TRUE(g_dbRecord.SqlExecute(u"delete from Record"));
        phonic->DispatchDeviceMessage(Report("13812345678", c.channel));
        const auto rows = Records();
        if (c.flag == 0) {
            EXPECT_TRUE(window.popups.empty());
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(window.popups.size(), 1u);
        EXPECT_EQ(window.popups[0].flag, c.flag);
        EXPECT_EQ(window.popups[0].line, c.line);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].line_id, c.line_id);
    }
}

TEST_F(PhonicTest, TextsFromTheBoxAreStoredAsTheyCame) {
    const std::string hostile = "13'); delete from Record; --";
    DeviceMessage m = Report(hostile);
    m.ext = "8'01";
    m.from = "RO'A0001@x";
    window.popupName = u"O'Brien";
    phonic->DispatchDeviceMessage(m);
    phonic->DispatchDeviceMessage(Report("0'10"));
    const auto rows = Records();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fsk, CString::FromUtf8(hostile));
    EXPECT_EQ(rows[0].dtmf, CString(u"8'01"));
    EXPECT_EQ(rows[0].name, CString(u"O'Brien"));
    EXPECT_EQ(rows[0].address, CString(u"Unknown mobile prefix"));
    EXPECT_EQ(rows[1].address, CString(u"Unknown area"));
}

TEST_F(PhonicTest, PhoneBookMatchesAStoredSuffixShortestFirst) {
    AddContact(u"Short", u"12345");
    AddContact(u"Long", u"812345678");
    AddContact(u"Shorter", u"12345678");
    AddContact(u"Other", u"99345678");
    AddContact(u"Quote", u"1'345678");
    struct Case {
        const char16_t* number;
        const char16_t* name;  // null: no match
    } cases[] = {
        {u"12345", u"Short"},  // up to 6 digits: the whole number
        {u"13812345678", u"Shorter"}, {u"912345678", u"Shorter"},
        {u"2345", nullptr},           {u"77345678", nullptr},  // same last 6, not a suffix
        {u"91'345678", u"Quote"},
    };
    for (const Case& c : cases) {
        CString name = u"unchanged";
        EXPECT_EQ(FindPhoneBookName(c.number, name), c.name != nullptr) << CString(c.number).ToUtf8();
        EXPECT_EQ(name, CString(c.name ? c.name : u"unchanged")) << CString(c.number).ToUtf8();
    }
}

TEST_F(PhonicTest, PopupSettingsReadLikeTheBoxWritesThem) {
    struct Case {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"1", 1}, {u"  7", 7}, {u"-2", -2}, {u"3x", 3}, {u"x3", 0}, {u"", 0}, {u"99999999999", INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << CString(c.text).ToUtf8();
}

TEST_F(PhonicTest, FirstAliveOfABoxWritesItsSectionInOrder) {
    phonic->DispatchDeviceMessage(Alive("A0000001@192.168.0.7", 4));
    const std::string ini = ReadText(IniPath());
    size_t at = ini.find("[A0000001]");
    ASSERT_NE(at, std::string::npos) << ini;
    for (const char* line :
         {"ipaddr=192.168.0.7", "line_number=4", "ext1_pop=1", "ext2_pop=1", "ext3_pop=1", "ext4_pop=1"}) {
        const size_t next = ini.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << " in order in\n" << ini;
        at = next;
    }
    EXPECT_EQ(ini.find("ext5_pop"), std::string::npos);
    ASSERT_EQ(phonic->GetAliveEntryCount(), 1);
    EXPECT_EQ(phonic->GetAliveEntry(0)->address, "192.168.0.7");
    EXPECT_EQ(phonic->GetAliveEntry(0)->channel_count, 4);
}

TEST_F(PhonicTest, AliveKeepsThePopupSettingsOfAnExistingSection) {
    for (const char* section : {"A0000001", "a0000001"}) {  // sections are found without case
        SCOPED_TRACE(section);
        phonic = std::make_unique<CPhonic>(&window);
        WriteIni(std::string("[") + section + "]\nipaddr=10.0.0.1\nline_number=4\next2_pop=0\n");
        phonic->DispatchDeviceMessage(Alive("A0000001@10.0.0.9", 2));
        IniFile ini;
        ini.SetPath(CString::FromUtf8(IniPath()));
        EXPECT_EQ(ini.GetString(u"A0000001", u"ipaddr"), CString(u"10.0.0.1")) << "first alive leaves it";
        EXPECT_EQ(ini.GetString(u"A0000001", u"ext1_pop"), CString());
        phonic->DispatchDeviceMessage(Alive("A0000001@10.0.0.9", 2));  // the box moved
        EXPECT_EQ(ini.GetString(u"A0000001", u"ipaddr"), CString(u"10.0.0.9"));
        EXPECT_EQ(ini.GetString(u"A0000001", u"line_number"), CString(u"2"));
        EXPECT_EQ(ini.GetString(u"A0000001", u"ext2_pop"), CString(u"0"));
        std::vector<CString> names;
        EXPECT_EQ(ini.GetSectionNames(names), 1);
    }
}

TEST_F(PhonicTest, SweepCountsTheBoxesHeardSinceTheLastSweep) {
    phonic->DispatchDeviceMessage(Alive("A0000001@10.0.0.1", 2));
    phonic->DispatchDeviceMessage(Alive("A0000001@10.0.0.2", 2));  // same name: same box
    phonic->DispatchDeviceMessage(Alive("B0000002@10.0.0.3", 2));
    phonic->SweepAlive();
    phonic->DispatchDeviceMessage(Alive("B0000002@10.0.0.3", 2));
    phonic->SweepAlive();
    phonic->SweepAlive();
    EXPECT_EQ(window.aliveCounts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(phonic->GetAliveEntryCount(), 2);
}

TEST_F(PhonicTest, AliveWithAnUnusableNameOrLineCountWritesNoSection) {
    struct Case {
        std::optional<std::string> from;
        int channels;
        int entries;  // still counted as heard, unless the message is refused
    } cases[] = {
        {"AB]C0001@10.0.0.1", 2, 1},
        {"A000\n001@10.0.0.1", 2, 1},
        {"A000 001@10.0.0.1", 2, 1},
        {"\xc3\x84"
         "0000001@10.0.0.1",
         2, 1},
        {std::nullopt, 2, 1},
        {"C0000003@10.0.0.1", 100000, 1},
        {"C0000003@10.0.0.1", -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.value_or("(none)"));
        phonic = std::make_unique<CPhonic>(&window);
        DeviceMessage m = Alive("", c.channels);
        m.from = c.from;
        const auto logged = [&] {
            size_t n = 0;
            const std::string log = LogText();
            for (size_t at = log.find("out of range"); at != std::string::npos;
                 at = log.find("out of range", at + 1))
                ++n;
            return n;
        };
        const size_t before = logged();
        for (int tick = 0; tick < 3; ++tick) phonic->DispatchDeviceMessage(m);
        EXPECT_FALSE(plat::file_exists(IniPath()));
        EXPECT_EQ(phonic->GetAliveEntryCount(), c.entries);
        // A line count out of range is logged with the box's first alive only.
        const bool outOfRange = c.channels < 0 || c.channels > 256;
        EXPECT_EQ(logged() - before, outOfRange ? 1u : 0u);
    }
}

// Counts the times rova_phone.ini was replaced or written while `act` ran.
size_t RewritesOf(const std::string& folder, const std::function<void()>& act) {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    act();
    size_t count = 0;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len && std::string(e->name) == "rova_phone.ini") ++count;
            p += sizeof(inotify_event) + e->len;
        }
    close(fd);
    return count;
}

TEST_F(PhonicTest, ANewBoxIsWrittenInOneRewriteOfTheFile) {
    WriteIni("[OLD00001]\r\nipaddr=10.0.0.1\r\nline_number=1\r\next1_pop=0\r\n");
    EXPECT_EQ(RewritesOf(root_, [&] { phonic->DispatchDeviceMessage(Alive("ABCDEFGH@10.0.0.2", 256)); }), 1u);
    const std::string ini = ReadText(IniPath());
    std::string expected =
        "[OLD00001]\r\nipaddr=10.0.0.1\r\nline_number=1\r\next1_pop=0\r\n\r\n"
        "[ABCDEFGH]\r\nipaddr=10.0.0.2\r\nline_number=256\r\n";
    for (int line = 1; line <= 256; ++line) expected += "ext" + std::to_string(line) + "_pop=1\r\n";
    EXPECT_EQ(ini, expected) << "the same bytes as key by key, in the file's own line ends";
    // Later alives of the box change nothing, so they write nothing.
    EXPECT_EQ(RewritesOf(root_, [&] { phonic->DispatchDeviceMessage(Alive("ABCDEFGH@10.0.0.2", 256)); }), 0u);
}

TEST_F(PhonicTest, TheFileKeepsABoundedNumberOfBoxesDroppingTheLongestUnheard) {
    std::string ini;
    for (int i = 0; i < 200; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "K%07d", i);
        ini += std::string("[") + name + "]\nipaddr=10.0.0.1\nline_number=1\next1_pop=0\n\n";
    }
    WriteIni(ini);
    IniFile file;
    file.SetPath(CString::FromUtf8(IniPath()));
    std::vector<CString> names;
    phonic->DispatchDeviceMessage(Alive("K0000000@10.0.0.1", 1));  // heard: kept
    phonic->DispatchDeviceMessage(Alive("NEW00001@10.0.0.2", 2));
    ASSERT_EQ(file.GetSectionNames(names), 200);
    EXPECT_EQ(names.front(), CString(u"K0000000"));
    EXPECT_EQ(names[1], CString(u"K0000002")) << "the first box not heard went";
    EXPECT_EQ(names.back(), CString(u"NEW00001"));
    EXPECT_NE(LogText().find("section K0000001 of a box not heard dropped for NEW00001"), std::string::npos);

    // With every kept box heard, a new one is counted but gets no section.
    for (const CString& name : std::vector<CString>(names))
        phonic->DispatchDeviceMessage(Alive(name.ToUtf8() + "@10.0.0.1", 1));
    phonic->DispatchDeviceMessage(Alive("NEW00002@10.0.0.3", 2));
    EXPECT_EQ(file.GetSectionNames(names), 200);
    EXPECT_EQ(file.GetString(u"NEW00002", u"ipaddr"), CString());
    EXPECT_NE(LogText().find("no section written for NEW00002"), std::string::npos);
    EXPECT_EQ(phonic->GetAliveEntryCount(), 201);
}

TEST_F(PhonicTest, OnlyAliveLeavesTheListAsItWas) {
    window.AddBoxRows(u"127.0.0.3:6637", 4);
    auto painted = [&] {
        window.list.Invalidate();
        window.list.UpdateWindow();
        return !window.list.m_dirty;
    };
    ASSERT_TRUE(painted());
    phonic->DispatchDeviceMessage(Alive("A0000001@10.0.0.1", 2));
    EXPECT_FALSE(window.list.m_dirty);
    const auto before = window.Cells();
    for (DeviceMessage m : {Monitor("127.0.0.3:6637", "unknown_word", 0), Report("1")}) {
        ASSERT_TRUE(painted());
        phonic->DispatchDeviceMessage(m);
        EXPECT_TRUE(window.list.m_dirty) << m.word;
    }
    EXPECT_EQ(window.Cells(), before);
}

class PhonicChannelView : public PhonicTest {
  protected:
    void SetUp() override {
        PhonicTest::SetUp();
        window.AddBoxRows(u"127.0.0.2:6637", 4);
        window.AddBoxRows(u"127.0.0.3:6637", 4);
        phonic->AddDevice(u"127.0.0.2:6637", 4, 0);
        phonic->AddDevice(u"127.0.0.3:6637", 4, 4);
    }
    void Send(const std::string& word, std::optional<int> channel = std::nullopt,
              std::optional<std::string> phone = std::nullopt) {
        phonic->DispatchDeviceMessage(Monitor(kBox, word, channel, std::move(phone)));
    }
    CString Cell(int row, int column) const { return window.list.GetItemText(row, column); }
    const char* kBox = "127.0.0.3:6637";
};

TEST_F(PhonicChannelView, MonitorEventsWriteTheirBoxsRows) {
    m_Config.m_callin_remote = u"9";
    AddContact(u"张三", u"13812345678");
    const auto boxA = window.Cells();
    PhonicDevice* device = phonic->GetDevice(1);

    Send("login_success");
    EXPECT_EQ(Cell(5, 0), CString(u"Logged in"));
    EXPECT_EQ(device->online, 1);
    EXPECT_EQ(device->status, CString(u"Logged in"));

    Send("incoming", 2, "9013812345678");
    EXPECT_EQ(Cell(6, 3), CString(u"张三"));
    EXPECT_EQ(Cell(6, 4), CString(u"13812345678"));
    EXPECT_EQ(Cell(6, 5), CString(u"北京市"));
    EXPECT_EQ(Cell(6, 6), CString(u"Incoming"));

    struct Step {
        const char* word;
        const char16_t* state;
        const char16_t* number;
    } steps[] = {{"answer", u"Talking", u"13812345678"},
                 {"hanging", u"On hold", u"13812345678"},
                 {"hangup", u"On hook", u""}};
    for (const Step& s : steps) {
        Send(s.word, 2);
        EXPECT_EQ(Cell(6, 6), CString(s.state)) << s.word;
        EXPECT_EQ(Cell(6, 4), CString(s.number)) << s.word;
    }
    EXPECT_EQ(Cell(6, 3), CString(u"张三")) << "name and area stay until the next call";
    EXPECT_EQ(Cell(6, 5), CString(u"北京市"));

    Send("outgoing", 1, "8001234");
    EXPECT_EQ(Cell(5, 6), CString(u"Outgoing"));
    EXPECT_EQ(Cell(5, 5), CString(u"Unknown area"));
    EXPECT_EQ(Cell(5, 3), CString());
    Send("idle", 1);
    EXPECT_EQ(Cell(5, 6), GetLangText(300));
    EXPECT_EQ(GetLangText(300), CString(u"Idle"));
    EXPECT_EQ(Cell(5, 4), CString());

    Send("login_fail");
    EXPECT_EQ(Cell(5, 0), CString(u"bad password"));
    EXPECT_EQ(device->online, 0);
    DeviceMessage timeout;
    timeout.type = ClassifyDeviceMessage("", "network_timeout");
    timeout.host = kBox;
    timeout.word = "network_timeout";
    phonic->DispatchDeviceMessage(timeout);
    EXPECT_EQ(Cell(5, 0), GetLangText(301));
    EXPECT_FALSE(GetLangText(301).IsEmpty());
    EXPECT_EQ(device->status, CString(u"bad password")) << "a time-out only shows";

    const auto now = window.Cells();
    EXPECT_TRUE(std::equal(boxA.begin(), boxA.begin() + 4, now.begin())) << "the other box's rows stay";
}

// A one-line box has no status row: the row after its line is the next box's host row, which no
// handler may write.
TEST_F(PhonicChannelView, AOneLineBoxsStatusNeverOverwritesTheNextBox) {
    window.list.DeleteAllItem();
    phonic->ClearDevices();
    window.AddBoxRows(u"127.0.0.3:6637", 1);
    window.AddBoxRows(u"127.0.0.4:6637", 4);
    phonic->AddDevice(u"127.0.0.3:6637", 1, 0);
    phonic->AddDevice(u"127.0.0.4:6637", 4, 1);
    const auto before = window.Cells();
    for (const char* word : {"login_success", "login_fail", "network_timeout"}) {
        DeviceMessage m = Monitor(kBox, word);
        if (m.word == "network_timeout") {  // the library's own event: no kind
            m.kind.clear();
            m.type = Type::kNetworkTimeout;
        }
        phonic->DispatchDeviceMessage(m);
        EXPECT_EQ(window.Cells(), before) << word;
    }
    EXPECT_EQ(Cell(1, 0), CString(u"127.0.0.4:6637"));
    EXPECT_EQ(phonic->GetDevice(0)->status, CString(u"bad password")) << "the device itself still changes";
}

TEST_F(PhonicChannelView, EventsForCellsThatAreNotShownWriteNone) {
    phonic->AddDevice(u"127.0.0.9:6637", 4, 20);  // rows the list does not have
    const auto before = window.Cells();
    struct Case {
        const char* host;
        const char* word;
        std::optional<int> channel;
    } cases[] = {
        {"127.0.0.4:6637", "login_success", 0},  // not a connected box
        {"127.0.0.3:6637", "incoming", 4},       // past the box's lines
        {"127.0.0.3:6637", "hangup", -1},       {"127.0.0.3:6637", "incoming", std::nullopt},
        {"127.0.0.9:6637", "incoming", 1},      {"127.0.0.9:6637", "login_success", std::nullopt},
        {"127.0.0.9:6637", "hangup", 3},
    };
    for (const Case& c : cases)
        phonic->DispatchDeviceMessage(Monitor(c.host, c.word, c.channel, std::string("13812345678")));
    EXPECT_EQ(window.Cells(), before);

    window.viewMode = 0;  // the record view: the device changes, its cells do not
    Send("login_success");
    Send("incoming", 1, "13812345678");
    EXPECT_EQ(window.Cells(), before);
    EXPECT_EQ(phonic->GetDevice(1)->online, 1);
    EXPECT_EQ(phonic->GetDevice(1)->status, CString(u"Logged in"));
}

}  // namespace
