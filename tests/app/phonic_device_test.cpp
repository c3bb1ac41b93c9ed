// The road of box events from the box simulator through the real libtarvel.so to the UI
// thread. The library is opened once per process (its close is for good): ctest runs every
// test in a process of its own.
#include "phonic_fixture.h"

#include "box_sim.h"
#include "devicelink/tarvel_api.h"
#include "platform/base/clock.h"
#include "platform/base/profile.h"
#include "private_netns.h"

namespace {

using boxsim::MonitorService;
using boxsim::MulticastSender;

uint16_t FreePort() {
    plat::UdpSocket probe;
    probe.open();
    probe.bind({plat::kAnyAddress, 0});
    return probe.local_endpoint().port;
}

std::string Report(int msn, Json::Value channel, const std::string& calling) {
    Json::Value v;
    v["message_kind"] = "call_report";
    v["message"] = "call_report";
    v["msn"] = msn;
    v["from"] = "ROVA0001@192.168.0.190";
    v["timestamp"] = 1700000000;
    v["data"]["calling"] = calling;
    v["data"]["channel"] = channel;
    v["data"]["ext"] = "801";
    return boxsim::json_text(v);
}

class PhonicLink : public PhonicTest {
  protected:
    void SetUp() override {
        REQUIRE_PRIVATE_NETNS();
        PhonicTest::SetUp();
        // No sound card here: the library plays to ALSA's null device.
        plat::profile_write_string("audio", "device", "null", root_ + "tarvel.ini");
        port_ = FreePort();
        window.port.Format(u"%d", static_cast<int>(port_));
    }
    MulticastSender Sender() const { return MulticastSender("233.0.0.190", port_); }
    bool WaitPending(size_t n) const {
        const auto end = std::chrono::steady_clock::now() + boxsim::kPatience;
        while (phonic->GetPendingCount() < n)
            if (std::chrono::steady_clock::now() > end)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    uint16_t port_ = 0;
};

TEST_F(PhonicLink, BoxMessagesTakeEffectOnTheUiThreadInArrivalOrder) {
    ASSERT_EQ(phonic->OpenDevice(), 1);
    EXPECT_EQ(phonic->OpenDevice(), 1);
    ASSERT_NE(phonic->GetChannel(0), nullptr);
    EXPECT_EQ(phonic->GetChannel(1), nullptr);

    MulticastSender sender = Sender();
    sender.send(MulticastSender::alive(1, 3));
    sender.send(Report(2, 0, "13812345678"));
    // The getter throws for a channel past 32 bits: the report counts it as missing, the call is kept.
    sender.send(Report(3, Json::Value(3000000000u), "13900000000"));
    sender.send(Report(4, 1, "8001234"));
    ASSERT_TRUE(PumpUntil([] { return Records().size() == 3; }));

    const auto rows = Records();
    EXPECT_EQ(rows[0].fsk, CString(u"13812345678"));
    EXPECT_EQ(rows[0].address, CString(u"北京市"));
    EXPECT_EQ(rows[1].fsk, CString(u"13900000000"));
    EXPECT_EQ(rows[1].line_id, 0);
    EXPECT_EQ(rows[2].fsk, CString(u"8001234"));
    EXPECT_EQ(rows[2].line_id, 2);
    ASSERT_EQ(window.popups.size(), 3u);
    for (const auto& p : window.popups) EXPECT_EQ(p.thread, std::this_thread::get_id());
    EXPECT_NE(LogText().find("//data/channel from 127.0.0.2: 3000000000 out of range, ignored\n"),
              std::string::npos)
        << LogText();
    EXPECT_EQ(LogText().find("call back exception"), std::string::npos);
    IniFile ini;
    ini.SetPath(CString::FromUtf8(IniPath()));
    EXPECT_EQ(ini.GetString(u"ROVA0001", u"line_number"), CString(u"3"));
    EXPECT_EQ(ini.GetString(u"ROVA0001", u"ext3_pop"), CString(u"1"));
    phonic->SweepAlive();
    EXPECT_EQ(window.aliveCounts, std::vector<int>{1});
}

TEST_F(PhonicLink, MonitorEventsReachTheirRowsInOrderWithoutTheGroup) {
    MonitorService box;
    window.AddBoxRows(CString::FromUtf8(box.host()), 4);
    window.port = u"70000";  // the group is not joined; monitor events come all the same
    ASSERT_EQ(phonic->OpenDevice(), 1);
    EXPECT_NE(LogText().find("open popup,addr:233.0.0.190, 70000\n"), std::string::npos);
    phonic->AddDevice(CString::FromUtf8(box.host()), 4, 0);
    ASSERT_EQ(rova_rtm_connect(box.host().c_str(), "admin", "pw"), 0);
    ASSERT_TRUE(PumpUntil([&] { return window.list.GetItemText(1, 0) == CString(u"Logged in"); }));
    EXPECT_EQ(phonic->GetDevice(0)->online, 1);

    box.send_event("incoming", 2, "13812345678");
    box.send_event("hangup", 2);
    ASSERT_TRUE(PumpUntil([&] { return window.list.GetItemText(2, 6) == CString(u"On hook"); }));
    EXPECT_EQ(window.list.GetItemText(2, 4), CString()) << "the hang-up came after the call";
    EXPECT_EQ(window.list.GetItemText(2, 5), CString(u"北京市"));
}

TEST_F(PhonicLink, LibraryThreadsNeverWaitForTheUiThreadAndCloseKeepsWhatArrived) {
    ASSERT_EQ(phonic->OpenDevice(), 1);
    MulticastSender sender = Sender();
    // The UI thread runs nothing meanwhile: the receive thread must still go on.
    sender.send(Report(1, 0, "13812345678"));
    ASSERT_TRUE(WaitPending(1));
    sender.send(Report(2, 1, "13912345678"));
    ASSERT_TRUE(WaitPending(2));
    EXPECT_TRUE(Records().empty());

    phonic->CloseDevice();
    EXPECT_EQ(Records().size(), 2u) << "reports that arrived before the close are recorded";
    EXPECT_EQ(phonic->GetChannel(0), nullptr);
    const std::string log = LogText();
    EXPECT_NE(log.find("vask_close start\n"), std::string::npos);
    EXPECT_NE(log.find("vask_close stop\n\n"), std::string::npos);

    // A delivery after the close is dropped.
    std::thread late([] { CPhonic::OnDeviceMessage(nullptr, "127.0.0.2", "call_report", "call_report"); });
    late.join();
    EXPECT_EQ(phonic->GetPendingCount(), 0u);
    PumpPendingMessages();
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_EQ(window.popups.size(), 2u);
    phonic->CloseDevice();  // closed already: nothing
}

TEST_F(PhonicLink, AnEventArrivingDuringAModalPopupWaitsItsTurn) {
    ASSERT_EQ(phonic->OpenDevice(), 1);
    window.onPopup = [&] {
        if (window.popups.size() > 1) return;
        // A report without members arrives while the pop-up runs a message loop.
        std::thread box([] { CPhonic::OnDeviceMessage(nullptr, "127.0.0.2", "call_report", "call_report"); });
        box.join();
        PumpPendingMessages();
    };
    Sender().send(Report(1, 0, "13812345678"));
    ASSERT_TRUE(PumpUntil([] { return Records().size() == 2; }));
    const auto rows = Records();
    EXPECT_EQ(rows[0].fsk, CString(u"13812345678"));
    EXPECT_EQ(rows[1].fsk, CString());
}

TEST_F(PhonicLink, DestroyingAnOpenModelStopsTheLibraryAndDropsWhatIsQueued) {
    ASSERT_EQ(phonic->OpenDevice(), 1);
    Sender().send(Report(1, 0, "13812345678"));
    ASSERT_TRUE(WaitPending(1));
    phonic.reset();  // the owner may be half gone: nothing of it is called any more
    PumpPendingMessages();
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(window.popups.empty());
    EXPECT_NE(LogText().find("vask_close stop\n\n"), std::string::npos);
}

// Records a posted message with the number of device events still waiting then.
class MarkerWnd : public CWnd {
  public:
    explicit MarkerWnd(CPhonic* phonic) : m_phonic(phonic) {
        Create(nullptr, u"marker", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_APP + 77) return CWnd::WindowProc(message, wParam, lParam);
        waitingWhenHandled = static_cast<int>(m_phonic->GetPendingCount());
        return 0;
    }
    CPhonic* m_phonic;
    int waitingWhenHandled = -1;
};

size_t RowsSeenElsewhere(const std::string& file) {
    CAdoDb other;
    if (!other.OpenAccessDatabase(CString::FromUtf8(file), {}, {})) return 0;
    auto rs = other.Execute(u"select count(*) as n from Record");
    return rs && !rs->eof() ? static_cast<size_t>(rs->field("n").to_int32().value_or(0)) : 0;
}

// Queued reports are handled a slice of time at a time, with the rest of the event loop between
// slices, and a slice's rows become visible together (one transaction).
TEST_F(PhonicLink, QueuedReportsAreHandledInSlicesWithTheEventLoopBetween) {
    ASSERT_EQ(phonic->OpenDevice(), 1);
    MulticastSender sender = Sender();
    constexpr int kReports = 40;
    for (int msn = 1; msn <= kReports; ++msn)
        sender.send(Report(msn, 0, "1381234" + std::to_string(1000 + msn)));
    ASSERT_TRUE(WaitPending(kReports));

    // Each report takes a millisecond of the UI thread's time.
    plat::ManualClock clock;
    plat::set_clock_for_testing(&clock);
    std::vector<size_t> seenDuringSlice;
    window.onPopup = [&] {
        clock.advance_ms(1);
        seenDuringSlice.push_back(RowsSeenElsewhere(root_ + "dbR.mdb"));
    };
    MarkerWnd marker(phonic.get());
    phonic->HandlePendingMessages();
    const size_t firstSlice = window.popups.size();
    EXPECT_LT(firstSlice, static_cast<size_t>(kReports)) << "one call handled the whole queue";
    EXPECT_GE(firstSlice, 1u);
    EXPECT_EQ(seenDuringSlice, std::vector<size_t>(firstSlice, 0)) << "rows committed one at a time";
    EXPECT_EQ(RowsSeenElsewhere(root_ + "dbR.mdb"), firstSlice);

    // What else the event loop holds gets its turn before the queue is worked off.
    marker.PostMessage(WM_APP + 77, 0, 0);
    const bool all = PumpUntil([] { return Records().size() == static_cast<size_t>(kReports); });
    plat::set_clock_for_testing(nullptr);
    ASSERT_TRUE(all);
    EXPECT_GT(marker.waitingWhenHandled, 0);
    EXPECT_EQ(window.popups.size(), static_cast<size_t>(kReports));
    const auto rows = Records();
    for (int i = 0; i < kReports; ++i) EXPECT_EQ(rows[i].fsk.ToUtf8(), "1381234" + std::to_string(1001 + i));
}

// A call report the table refuses reaches the owner once, waits, and is stored on the model's
// retry timer once the table is right again.
TEST_F(PhonicLink, ARefusedReportIsToldOnceAndStoredOnTheRetryTimer) {
    ASSERT_EQ(phonic->OpenDevice(), 1);
    ASSERT_TRUE(g_dbRecord.SqlExecute(u"DROP TABLE Record"));
    ASSERT_TRUE(
        g_dbRecord.SqlExecute(u"CREATE TABLE Record (id INTEGER PRIMARY KEY AUTOINCREMENT, fsk text)"));
    MulticastSender sender = Sender();
    sender.send(Report(1, 0, "13812345678"));
    sender.send(Report(2, 0, "13912345678"));
    ASSERT_TRUE(PumpUntil([&] { return phonic->GetRecordWriter().WaitingCount() == 2; }));
    ASSERT_FALSE(window.storeFaults.empty());
    EXPECT_EQ(window.storeFaults[0].fault, plat::ado::WriteFault::TableShape);
    EXPECT_TRUE(window.storeFaults[0].first);
    for (size_t i = 1; i < window.storeFaults.size(); ++i) EXPECT_FALSE(window.storeFaults[i].first);

    ASSERT_TRUE(g_dbRecord.SqlExecute(u"DROP TABLE Record"));
    CAdoRecordR(&g_dbRecord).CreateTable();
    ASSERT_TRUE(PumpUntil([&] { return !phonic->GetRecordWriter().IsWaiting(); }));
    const auto rows = Records();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fsk, CString(u"13812345678"));
    EXPECT_EQ(rows[1].fsk, CString(u"13912345678"));
    EXPECT_EQ(window.storeClears, 1);
}

}  // namespace
