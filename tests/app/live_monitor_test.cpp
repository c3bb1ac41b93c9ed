// Live monitoring from the main window, through the real libtarvel.so against the box
// simulator: boxes connected from the box list file, their rows, and the monitor cell's clicks
// reaching the boxes. The library is opened once per process; ctest runs each test alone.
#include <optional>

#include "app/LiveMonitor.h"
#include "box_sim.h"
#include "devicelink/tarvel_api.h"
#include "dialogs/device_file.h"
#include "phonic_fixture.h"
#include "platform/base/clock.h"
#include "platform/base/profile.h"
#include "platform/ui/testing.h"
#include "private_netns.h"
#include "store/rc6.h"

namespace {

using boxsim::MonitorService;

const CString kYes(u"是");
const CString kNo(u"否");

// The main window as live monitoring sees it: the list forwards monitor clicks to the unit.
class MonitorWindow : public CWnd, public CDrawListOwner, public CPhonicOwner, public CLiveMonitorOwner {
  public:
    MonitorWindow() {
        Create(nullptr, u"main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0);
        list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), this, 1001);
        for (int w : {120, 50, 80, 100, 100, 100, 100, 80}) list.InsertColumn(CString(u" "), 0, w);
        list.AppendFillColumn();
    }
    int GetListViewMode() const override { return viewMode; }
    void StartChannelMonitor(int row, int start) override { monitor.StartChannelMonitor(row, start); }
    void OnRecordListMenu(int, int, int) override {}
    CString GetMulticastAddress() const override { return u"233.0.0.190"; }
    CString GetMulticastPort() const override { return u"70000"; }  // no group: monitor events only
    CDrawListCtrl* GetChannelList() override { return &list; }
    void ShowCallerPopup(const CString&, const CString&, const CString&, int, CString&, int) override {}
    void SetAliveCount(int) override {}
    std::vector<DeviceEntry>& GetDeviceList() override { return devices; }
    CPhonic& GetPhonic() override { return *phonic; }

    CDrawListCtrl list{this};
    int viewMode = 1;
    std::vector<DeviceEntry> devices;
    std::optional<CPhonic> phonic;
    CLiveMonitor monitor{this};
};

struct Box {
    const char* address;
    int lines;
    const char* user;
    const char* password;
};

class LiveMonitorTest : public PhonicTest {
  protected:
    void SetUp() override {
        REQUIRE_PRIVATE_NETNS();
        PhonicTest::SetUp();
        phonic.reset();  // the window owns the model here
        plat::profile_write_string("audio", "device", "null", root_ + "tarvel.ini");
        plat::set_clock_for_testing(&clock_);
        g_rc6DeviceFile.set_key_text(m_Config.DeviceFileKey());
        w.phonic.emplace(&w);
        ASSERT_EQ(w.phonic->OpenDevice(), 1);
    }
    void TearDown() override {
        w.phonic.reset();
        plat::set_clock_for_testing(nullptr);
        PhonicTest::TearDown();
    }

    // Starts the boxes' services and writes them, in order, into the box list file.
    void StartBoxes(const std::vector<Box>& boxes) {
        for (const Box& b : boxes) {
            services_.push_back(std::make_unique<MonitorService>(b.address));
            Save(services_.back()->host(), b.lines, b.user, b.password);
        }
    }
    static void Save(const std::string& host, int lines, const std::string& user,
                     const std::string& password) {
        ASSERT_NE(SaveDeviceLine(DeviceFilePath(), g_rc6DeviceFile, host, user + ":" + password, lines),
                  DeviceFileResult::WriteFailed);
    }
    MonitorService& box(size_t i) { return *services_[i]; }
    CString Host(size_t i) { return CString::FromUtf8(box(i).host()); }

    bool WaitCell(int row, int column, const CString& text) {
        return PumpUntil([&] { return w.list.GetItemText(row, column) == text; });
    }
    // A fresh single click on a body cell, never taken for the second press of a double click.
    void ClickCell(int row, int column) {
        const CRect r = w.list.m_columns[column]->cells[row]->rect;
        clock_.advance_ms(1000);
        ui_test::click(&w.list, (r.left + r.right) / 2 - w.list.GetHorzPos(),
                       (r.top + r.bottom) / 2 - w.list.GetVertPos());
    }
    // The next alive request from the nth on whose monitor channel is `channel` (-1: none).
    static bool WaitAlive(MonitorService& service, size_t nth, int channel) {
        const auto end = boxsim::Clock::now() + boxsim::kPatience;
        for (; boxsim::Clock::now() < end; ++nth) {
            const auto r = service.wait_request("alive", nth);
            if (!r) return false;
            const Json::Value& data = r->json["data"];
            const int named =
                data.isObject() && data.isMember("monitor_channel") ? data["monitor_channel"].asInt() : -1;
            if (named == channel) return true;
        }
        return false;
    }
    static std::pair<std::string, int> Current() {
        const char* host = nullptr;
        int channel = 0;
        EXPECT_EQ(rova_rtm_get_current_monitor(&host, &channel), 0);
        return {host ? host : "", channel};
    }
    std::vector<int> MonitoredRows() const {
        std::vector<int> rows;
        for (int r = 0; r < w.list.GetItemCount(); ++r)
            if (w.list.GetItemText(r, 7) == kYes) rows.push_back(r);
        return rows;
    }
    void ConnectAndWaitForLogins() {
        w.monitor.ConnectMonitors();
        for (const PhonicDevice* d : Devices()) {
            if (d->line_count > 1) {
                ASSERT_TRUE(WaitCell(d->base_row + 1, 0, GetLangText(279))) << d->host.ToUtf8();
            }
        }
    }
    std::vector<const PhonicDevice*> Devices() const {
        std::vector<const PhonicDevice*> all;
        for (int i = 0; i < w.phonic->GetDeviceCount(); ++i) all.push_back(w.phonic->GetDevice(i));
        return all;
    }

    plat::ManualClock clock_;
    MonitorWindow w;
    std::vector<std::unique_ptr<MonitorService>> services_;
};

TEST_F(LiveMonitorTest, ConnectsEveryBoxOfTheListAndLaysOutOneRowPerLine) {
    StartBoxes({{"127.0.0.2", 8, "admin", "pass-A;:x"}, {"127.0.0.3", 4, "pelan", "pass-B"}});
    w.monitor.ConnectMonitors();

    ASSERT_EQ(w.devices.size(), 2u);
    const struct {
        size_t box;
        const char* user;
        const char* password;
    } logins[] = {{0, "admin", "pass-A;:x"}, {1, "pelan", "pass-B"}};
    for (const auto& l : logins) {
        const auto login = box(l.box).wait_request("login");
        ASSERT_TRUE(login);
        EXPECT_EQ(login->json["data"]["username"].asString(), l.user);
        EXPECT_EQ(login->json["data"]["password"].asString(), l.password);
    }

    const auto devices = Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]->host, Host(0));
    EXPECT_EQ(devices[0]->base_row, 0);
    EXPECT_EQ(devices[1]->host, Host(1));
    EXPECT_EQ(devices[1]->base_row, 8);
    EXPECT_EQ(devices[1]->line_count, 4);

    ASSERT_EQ(w.list.GetItemCount(), 12);
    const CString connecting = GetLangText(280);
    for (int row = 0; row < 12; ++row) {
        const int k = row < 8 ? row : row - 8;
        CString column0 = row == 0               ? Host(0)
                          : row == 8             ? Host(1)
                          : row == 1 || row == 9 ? connecting
                                                 : CString();
        CString line, ext;
        line.Format(u"%d", k + 1);
        ext.Format(u"%d", 801 + k);
        EXPECT_EQ(w.list.GetItemText(row, 0), column0) << row;
        EXPECT_EQ(w.list.GetItemText(row, 1), line) << row;
        EXPECT_EQ(w.list.GetItemText(row, 2), ext) << row;
        EXPECT_EQ(w.list.GetItemText(row, 6), GetLangText(21)) << row;
        EXPECT_EQ(w.list.GetItemText(row, 7), kNo) << row;
    }

    // The device list leads each box's login to its own status row.
    EXPECT_TRUE(WaitCell(1, 0, GetLangText(279)));
    EXPECT_TRUE(WaitCell(9, 0, GetLangText(279)));
    const std::string log = LogText();
    EXPECT_NE(log.find("rtm connect:" + box(0).host() + "\n"), std::string::npos);
    EXPECT_NE(log.find("rtm connect:" + box(1).host() + "\n"), std::string::npos);
    EXPECT_EQ(log.find("pass-"), std::string::npos) << "no password in the log";
}

TEST_F(LiveMonitorTest, ReconnectingAfterTheListChangedDisconnectsEveryOldBoxFirst) {
    StartBoxes({{"127.0.0.2", 8, "admin", "a"}, {"127.0.0.3", 4, "admin", "b"}});
    ConnectAndWaitForLogins();

    ASSERT_EQ(DeleteDeviceLines(DeviceFilePath(), box(0).host()), DeviceFileResult::Rewritten);
    Save(box(1).host(), 2, "admin", "b");
    w.monitor.ConnectMonitors();
    EXPECT_TRUE(box(0).wait_request("logout")) << "a removed box is logged out";
    EXPECT_TRUE(box(1).wait_request("logout"));
    EXPECT_TRUE(box(1).wait_request("login", 1)) << "a kept box logs in again";
    ASSERT_EQ(w.phonic->GetDeviceCount(), 1);
    EXPECT_EQ(w.phonic->GetDevice(0)->base_row, 0);
    ASSERT_EQ(w.list.GetItemCount(), 2);
    EXPECT_EQ(w.list.GetItemText(0, 0), Host(1));
    EXPECT_TRUE(WaitCell(1, 0, GetLangText(279)));

    // The box list page reconnects while the record view may be shown: its rows stay.
    w.viewMode = 0;
    w.list.SetItemText(0, 0, u"record");
    w.monitor.ConnectMonitors();
    ASSERT_TRUE(box(1).wait_request("login", 2));
    EXPECT_EQ(w.list.GetItemText(0, 0), CString(u"record"));
    EXPECT_EQ(w.phonic->GetDeviceCount(), 1);
    w.viewMode = 1;

    // A missing file keeps the list; an empty one leaves the channel view empty.
    std::filesystem::remove(DeviceFilePath());
    w.monitor.ConnectMonitors();
    EXPECT_EQ(w.list.GetItemCount(), 2);
    EXPECT_EQ(w.list.GetItemText(0, 0), Host(1));
    ASSERT_TRUE(box(1).wait_request("login", 3));
    std::ofstream(DeviceFilePath(), std::ios::trunc).close();
    w.monitor.ConnectMonitors();
    EXPECT_TRUE(box(1).wait_request("logout", 3));
    EXPECT_EQ(w.list.GetItemCount(), 0);
    EXPECT_EQ(w.phonic->GetDeviceCount(), 0);
}

TEST_F(LiveMonitorTest, MarkingAChannelMonitorsItAnotherSwitchesAndUnmarkingStops) {
    StartBoxes({{"127.0.0.2", 8, "admin", "a"}, {"127.0.0.3", 4, "admin", "b"}});
    ConnectAndWaitForLogins();
    MonitorService& a = box(0);
    MonitorService& b = box(1);

    size_t aliveA = a.count("alive");
    ClickCell(2, 7);  // box A, line 3
    EXPECT_TRUE(WaitAlive(a, aliveA, 2));
    EXPECT_EQ(Current(), std::make_pair(a.host(), 2));
    EXPECT_EQ(MonitoredRows(), std::vector<int>{2});

    aliveA = a.count("alive");
    size_t aliveB = b.count("alive");
    ClickCell(9, 7);  // box B, line 2
    EXPECT_TRUE(WaitAlive(a, aliveA, -1)) << "the box heard before stops sending voice";
    EXPECT_TRUE(WaitAlive(b, aliveB, 1));
    EXPECT_EQ(Current(), std::make_pair(b.host(), 1));
    EXPECT_EQ(MonitoredRows(), std::vector<int>{9});

    aliveB = b.count("alive");
    ClickCell(9, 7);
    EXPECT_TRUE(WaitAlive(b, aliveB, -1));
    EXPECT_EQ(Current(), std::make_pair(std::string(), -1));
    EXPECT_TRUE(MonitoredRows().empty());
}

TEST_F(LiveMonitorTest, RebuiltRowsShowTheChannelTheLibraryHearsAndAReconnectEndsIt) {
    StartBoxes({{"127.0.0.2", 8, "admin", "a"}, {"127.0.0.3", 4, "admin", "b"}});
    ConnectAndWaitForLogins();
    ClickCell(10, 7);  // box B, line 3
    ASSERT_EQ(Current(), std::make_pair(box(1).host(), 2));

    // A view switch empties the list; the rows come back with the heard channel marked.
    w.list.DeleteAllItem();
    w.monitor.RebuildChannelRows();
    ASSERT_EQ(w.list.GetItemCount(), 12);
    EXPECT_EQ(MonitoredRows(), std::vector<int>{10});
    EXPECT_EQ(w.list.GetItemText(9, 0), GetLangText(279)) << "the status as the box last reported it";
    EXPECT_NE(LogText().find("current monitor hsot:" + box(1).host() + ",channel:3\n"), std::string::npos);

    // The rebuilt mark is the list's like any other: clicking it stops the monitor.
    size_t aliveB = box(1).count("alive");
    ClickCell(10, 7);
    EXPECT_TRUE(WaitAlive(box(1), aliveB, -1));
    EXPECT_EQ(Current(), std::make_pair(std::string(), -1));
    EXPECT_TRUE(MonitoredRows().empty());
    ClickCell(10, 7);
    ASSERT_EQ(Current(), std::make_pair(box(1).host(), 2));

    // Reconnecting drops the clients; the library must not keep naming a box as heard.
    aliveB = box(1).count("alive");
    w.monitor.ConnectMonitors();
    EXPECT_TRUE(WaitAlive(box(1), aliveB, -1));
    EXPECT_EQ(Current(), std::make_pair(std::string(), -1));
    w.list.DeleteAllItem();
    w.monitor.RebuildChannelRows();
    EXPECT_EQ(w.list.GetItemCount(), 12);
    EXPECT_TRUE(MonitoredRows().empty());
}

TEST_F(LiveMonitorTest, ABoxThatRefusesLoginCannotBeMonitoredUntilALoginSucceeds) {
    StartBoxes({{"127.0.0.2", 4, "admin", "wrong"}, {"127.0.0.3", 4, "admin", "b"}});
    box(0).answer_login(MonitorService::Login::fail, 8, "bad password");
    w.monitor.ConnectMonitors();
    ASSERT_TRUE(WaitCell(1, 0, CString(u"bad password")));
    ASSERT_TRUE(WaitCell(5, 0, GetLangText(279)));

    ClickCell(2, 7);
    EXPECT_EQ(Current(), std::make_pair(std::string(), -1));
    EXPECT_TRUE(MonitoredRows().empty()) << "a refused start leaves no mark";
    ClickCell(5, 7);  // the other box, line 2, still can be heard
    EXPECT_TRUE(WaitAlive(box(1), 0, 1));
    EXPECT_EQ(MonitoredRows(), std::vector<int>{5});
    for (const auto& r : box(0).requests())
        EXPECT_FALSE(r.json["data"].isObject() && r.json["data"].isMember("monitor_channel")) << r.bytes;

    // Re-login from the refused box's row; its status reads "connecting" until the box answers.
    box(0).answer_login(MonitorService::Login::success, 4);
    w.monitor.ReloginChannelBox(3);
    EXPECT_EQ(w.list.GetItemText(1, 0), GetLangText(280));
    EXPECT_TRUE(box(0).wait_request("logout"));
    ASSERT_TRUE(box(0).wait_request("login", 1));
    ASSERT_TRUE(WaitCell(1, 0, GetLangText(279)));
    ClickCell(2, 7);
    EXPECT_TRUE(WaitAlive(box(0), 0, 2));
    EXPECT_EQ(MonitoredRows(), std::vector<int>{2});

    // Logging in again to the box being heard ends the hearing, and its mark goes.
    w.monitor.ReloginChannelBox(2);
    ASSERT_TRUE(box(0).wait_request("login", 2));
    EXPECT_EQ(Current(), std::make_pair(std::string(), -1));
    EXPECT_TRUE(MonitoredRows().empty());
}

TEST_F(LiveMonitorTest, OddLineCountsKeepEveryBoxOnItsOwnRows) {
    // A one-line box has no status row; a negative count owns no row; an absurd one is capped.
    StartBoxes({{"127.0.0.2", 1, "admin", "a"},
                {"127.0.0.3", -3, "admin", "b"},
                {"127.0.0.4", 3, "admin", "c"},
                {"127.0.0.5", 2000000000, "admin", "d"}});
    w.monitor.ConnectMonitors();
    const auto devices = Devices();
    ASSERT_EQ(devices.size(), 4u);
    const int bases[] = {0, 1, 1, 4};
    const int lines[] = {1, 0, 3, CLiveMonitor::kMaxLines};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(devices[i]->base_row, bases[i]) << i;
        EXPECT_EQ(devices[i]->line_count, lines[i]) << i;
    }
    ASSERT_EQ(w.list.GetItemCount(), 4 + CLiveMonitor::kMaxLines);
    EXPECT_EQ(w.list.GetItemText(0, 0), Host(0));
    EXPECT_EQ(w.list.GetItemText(1, 0), Host(2));
    EXPECT_EQ(w.list.GetItemText(2, 0), GetLangText(280));
    EXPECT_EQ(w.list.GetItemText(4, 0), Host(3));
    EXPECT_TRUE(box(1).wait_request("login")) << "a box without rows is still connected";
    EXPECT_NE(LogText().find("host:" + box(3).host() + ", line count 2000000000 out of range\n"),
              std::string::npos);

    // Clicks find their box by the layout, whatever a one-line box's status wrote over the
    // next box's host cell.
    ASSERT_TRUE(PumpUntil([&] { return devices[0]->online == 1 && devices[2]->online == 1; }));
    ClickCell(1, 7);  // box C, line 1
    EXPECT_TRUE(WaitAlive(box(2), 0, 0));
    ClickCell(0, 7);
    EXPECT_TRUE(WaitAlive(box(0), 0, 0));
    EXPECT_EQ(MonitoredRows(), std::vector<int>{0});
}

}  // namespace
