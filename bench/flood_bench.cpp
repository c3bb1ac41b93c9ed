// The built program under a flood of call reports (5 000/s for 20 s from the box simulator), shown
// on an X server of its own (Xvfb) inside the private network namespace. Figures:
// - how long the window takes to answer the window manager's ping (_NET_WM_PING, sent every
//   20 ms during the flood; the answer comes from the UI thread's event loop, as input does): p99;
// - how long after the flood's end every report is in the Record table, and how many are not
//   there exactly once;
// - how far the resident memory is from where it was before the flood, once all is stored.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "goal.h"
#include "private_netns.h"
#include "program.h"
#include "scratch_folder.h"
#include "store/ado_db.h"

extern char** environ;

namespace {

using e2e::Clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kRate = 5000;    // reports per second
constexpr int kSeconds = 20;   // of flood
constexpr int kWarmUp = 2000;  // reports before the figures start
constexpr int kPingEveryMs = 20;
const char* const kGroup = "233.0.0.190";

std::string CallReport(int msn) {
    char calling[32];
    std::snprintf(calling, sizeof calling, "139%08d", msn);
    Json::Value v;
    v["message_kind"] = "call_report";
    v["message"] = "call_report";
    v["from"] = "ROVA0001@127.0.0.2";
    v["timestamp"] = 1700000000 + msn / 100;
    v["data"]["calling"] = calling;
    v["data"]["channel"] = msn % 4;
    v["data"]["ext"] = std::to_string(801 + msn % 4);
    v["msn"] = msn;
    return boxsim::json_text(v);
}

std::string Alive(int msn, const std::string& box) {
    Json::Value v;
    v["message_kind"] = "alive";
    v["message"] = "alive";
    v["from"] = box + "@127.0.0.2";
    v["timestamp"] = 1700000000;
    v["data"]["channel_number"] = 4;
    v["data"]["rtm_port"] = 6637;
    v["msn"] = msn;
    return boxsim::json_text(v);
}

class Sender {
  public:
    explicit Sender(uint16_t port) : port_(port) {
        socket_.open();
        socket_.bind({boxsim::address("127.0.0.2"), 0});
        socket_.set_multicast_interface(boxsim::address("127.0.0.1"));
    }
    void send(const std::string& bytes) {
        socket_.send_to(bytes.data(), bytes.size(), {boxsim::address(kGroup), port_});
    }

  private:
    plat::UdpSocket socket_;
    uint16_t port_;
};

// An X server of the bench's own; the display number it chose itself.
class Xvfb {
  public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x1024x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (failed) {
            close(fds[0]);
            pid_ = -1;
            return false;
        }
        char text[16] = {};
        const ssize_t n = read(fds[0], text, sizeof text - 1);
        close(fds[0]);
        if (n <= 0) return false;
        display_ = ":" + std::to_string(std::atoi(text));
        return true;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Sends the window manager's ping to the program's window and times the answers.
class Pinger {
  public:
    bool Connect(const std::string& display) {
        conn_ = xcb_connect(display.c_str(), nullptr);
        if (!conn_ || xcb_connection_has_error(conn_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        protocols_ = Atom("WM_PROTOCOLS");
        ping_ = Atom("_NET_WM_PING");
        pidAtom_ = Atom("_NET_WM_PID");
        // The program answers by sending the ping back to the root window with this mask.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
        return true;
    }
    ~Pinger() {
        stop_ = true;
        if (reader_.joinable()) {
            // Wakes the reader with a ping of our own to the root.
            SendToRoot();
            reader_.join();
        }
        if (conn_) xcb_disconnect(conn_);
    }

    // The largest mapped top-level window of the process.
    bool FindWindow(pid_t pid) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr);
        if (!tree) return false;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        uint32_t best = 0;
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t w = children[i];
            auto* prop = xcb_get_property_reply(
                conn_, xcb_get_property(conn_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            const bool ours =
                prop && xcb_get_property_value_length(prop) == 4 &&
                *static_cast<uint32_t*>(xcb_get_property_value(prop)) == static_cast<uint32_t>(pid);
            free(prop);
            if (!ours) continue;
            auto* attr = xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, w), nullptr);
            auto* geo = xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, w), nullptr);
            if (attr && geo && attr->map_state == XCB_MAP_STATE_VIEWABLE &&
                static_cast<uint32_t>(geo->width) * geo->height > best) {
                best = static_cast<uint32_t>(geo->width) * geo->height;
                window_ = w;
            }
            free(attr);
            free(geo);
        }
        free(tree);
        return best > 0;
    }

    void StartReading() {
        reader_ = std::thread([this] {
            while (!stop_) {
                xcb_generic_event_t* e = xcb_wait_for_event(conn_);
                if (!e) return;
                if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                    if (m->data.data32[0] == ping_ && m->data.data32[2] == window_) {
                        std::lock_guard<std::mutex> g(lock_);
                        const uint32_t seq = m->data.data32[1];
                        if (seq < sent_.size() && answered_[seq] == Clock::time_point())
                            answered_[seq] = Clock::now();
                    }
                }
                free(e);
            }
        });
    }

    void Ping() {
        uint32_t seq;
        {
            std::lock_guard<std::mutex> g(lock_);
            seq = static_cast<uint32_t>(sent_.size());
            sent_.push_back(Clock::now());
            answered_.push_back({});
        }
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = window_;
        ev.type = protocols_;
        ev.data.data32[0] = ping_;
        ev.data.data32[1] = seq;
        ev.data.data32[2] = window_;
        xcb_send_event(conn_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        xcb_flush(conn_);
    }

    // Milliseconds from each ping sent in [from, to] to its answer (to `now` when none came).
    std::vector<double> Latencies(Clock::time_point from, Clock::time_point to) {
        std::lock_guard<std::mutex> g(lock_);
        std::vector<double> all;
        const auto now = Clock::now();
        for (size_t i = 0; i < sent_.size(); ++i) {
            if (sent_[i] < from || sent_[i] > to) continue;
            const auto end = answered_[i] == Clock::time_point() ? now : answered_[i];
            all.push_back(Ms(end - sent_[i]).count());
        }
        return all;
    }
    size_t Unanswered() {
        std::lock_guard<std::mutex> g(lock_);
        return static_cast<size_t>(std::count(answered_.begin(), answered_.end(), Clock::time_point()));
    }

  private:
    xcb_atom_t Atom(const char* name) {
        auto* r = xcb_intern_atom_reply(
            conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    void SendToRoot() {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = root_;
        ev.type = protocols_;
        xcb_send_event(conn_, 0, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&ev));
        xcb_flush(conn_);
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0, window_ = 0;
    xcb_atom_t protocols_ = 0, ping_ = 0, pidAtom_ = 0;
    std::mutex lock_;
    std::vector<Clock::time_point> sent_, answered_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
};

long ResidentKb(pid_t pid) {
    const std::string status = e2e::ReadFile("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
}

// Rows of the flood in the Record table: all of them, and how many distinct numbers.
struct Stored {
    long rows = 0, distinct = 0;
};
Stored StoredRows(const std::string& root) {
    Stored s;
    CAdoDb db;
    if (!db.OpenAccessDatabase(CString::FromUtf8(root + "database/dbR.mdb"), {}, {})) return s;
    auto rs = db.Execute(u"select count(*) as n, count(distinct fsk) as d from Record");
    if (!rs || rs->eof()) return s;
    s.rows = static_cast<long>(rs->field("n").to_int32().value_or(0));
    s.distinct = static_cast<long>(rs->field("d").to_int32().value_or(0));
    return s;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

int Run() {
    if (!testsupport::in_private_netns()) {
        std::printf("flood_bench: not in a private network namespace (run through scripts/in-netns)\n");
        return 1;
    }
    Xvfb x;
    if (!x.Start()) {
        std::printf("flood_bench: cannot start Xvfb (scripts/setup installs it)\n");
        return 1;
    }
    TempDir dir;
    std::string root = dir.file("");
    if (root.back() != '/') root += '/';
    const uint16_t port = e2e::FreeUdpPort();
    e2e::Program program(root);
    program.Prepare(port);
    program.SetDisplay(x.display());
    program.Start();
    auto fail = [&](const char* what) {
        std::printf("flood_bench: %s\n%s%s", what, program.Log().substr(0, 4000).c_str(),
                    program.Output().c_str());
        return 1;
    };
    if (!program.Running()) return fail("cannot start the program");
    if (!e2e::WaitFor([&] { return program.Count("login ok\n") > 0; })) return fail("no login");
    Sender sender(port);
    int aliveMsn = 1;
    if (!e2e::WaitFor([&] {
            sender.send(Alive(aliveMsn++, "ROVA0001"));
            return !plat::profile_get_string("ROVA0001", "ext4_pop", "", root + "rova_phone.ini").empty();
        }))
        return fail("the box never reached the program");

    Pinger pinger;
    if (!pinger.Connect(x.display())) return fail("cannot connect to Xvfb");
    if (!e2e::WaitFor([&] { return pinger.FindWindow(program.Pid()); })) return fail("no window shown");
    pinger.StartReading();

    // Warm-up: the program's caches and the table's first pages, then the starting point.
    int msn = 1;
    for (; msn <= kWarmUp; ++msn) {
        sender.send(CallReport(msn));
        if (msn % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!e2e::WaitFor([&] { return StoredRows(root).rows >= kWarmUp; }, std::chrono::seconds(60)))
        return fail("the warm-up was not stored");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long startKb = ResidentKb(program.Pid());

    std::atomic<bool> flooding{true};
    std::thread pings([&] {
        while (flooding) {
            pinger.Ping();
            std::this_thread::sleep_for(std::chrono::milliseconds(kPingEveryMs));
        }
    });
    const int total = kRate * kSeconds;
    const auto floodStart = Clock::now();
    const auto step = std::chrono::nanoseconds(1000000000 / kRate);
    long peakKb = startKb;
    for (int i = 0; i < total; ++i, ++msn) {
        sender.send(CallReport(msn));
        if (i % 10 == 9) {
            std::this_thread::sleep_until(floodStart + step * (i + 1));
            if (i % 5000 == 4999) peakKb = std::max(peakKb, ResidentKb(program.Pid()));
        }
    }
    const auto floodEnd = Clock::now();
    flooding = false;
    pings.join();

    const long expected = kWarmUp + total;
    Stored stored;
    const bool all = e2e::WaitFor(
        [&] {
            stored = StoredRows(root);
            peakKb = std::max(peakKb, ResidentKb(program.Pid()));
            return stored.rows >= expected;
        },
        std::chrono::seconds(120));
    const double storedAfter = std::chrono::duration<double>(Clock::now() - floodEnd).count();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    stored = StoredRows(root);
    const long endKb = ResidentKb(program.Pid());
    const std::vector<double> latencies = pinger.Latencies(floodStart, floodEnd);

    std::printf(
        "flood: %d reports in %.1f s; %zu pings, %zu unanswered; rows %ld, distinct %ld; rss start %ld kB, "
        "peak %ld kB, end %ld kB; p50 %.1f ms, max %.1f ms\n",
        total, std::chrono::duration<double>(floodEnd - floodStart).count(), latencies.size(),
        pinger.Unanswered(), stored.rows, stored.distinct, startKb, peakKb, endKb, Percentile(latencies, 0.5),
        Percentile(latencies, 1.0));
    if (!all) std::printf("flood: not every report stored within 120 s of the flood's end\n");
    bool met = true;
    met &= report_goal("flood_input_answer_p99", Percentile(latencies, 0.99), "ms", "<=", 100);
    met &= report_goal("flood_all_stored_after_end", storedAfter, "s", "<=", 5);
    met &= report_goal(
        "flood_reports_not_stored_once",
        static_cast<double>(std::labs(expected - stored.distinct) + (stored.rows - stored.distinct)),
        "reports", "==", 0);
    met &=
        report_goal("flood_resident_growth", static_cast<double>(endKb - startKb) / 1024.0, "MB", "<=", 20);
    program.Signal(SIGTERM);
    int status = 0;
    if (!program.WaitExit(std::chrono::seconds(10), &status)) program.Kill();
    return met ? 0 : 1;
}

}  // namespace

int main() {
    return Run();
}
