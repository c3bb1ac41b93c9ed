// The program's start-up, login included, to the main window shown and painted, on a data root
// with 1 000 000 call records and 10 000 contacts (two numbers each); then, in the same window, the
// call-record view's first page (today's records), the recent filter, the next page and a refill
// of the contact tree. Each of them must answer within a second, so none may walk the whole
// record table or the whole phone book once per row. The device link joins the boxes' multicast
// group: run it through scripts/in-netns.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/PellithApp.h"
#include "app/PellithDlg.h"
#include "bench/goal.h"
#include "login_answer.h"
#include "platform/ado/connection.h"
#include "platform/base/profile.h"
#include "platform/ui/msgbox.h"
#include "private_netns.h"
#include "store/ado_db.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecords = 1'000'000;
constexpr int kContacts = 10'000;
constexpr int kStarts = 3;
constexpr double kGoalMs = 1000;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", std::localtime(&now));
    return text;
}

void Sql(CAdoDb& db, const std::string& sql) {
    if (!db.SqlExecute(CString::FromUtf8(sql))) {
        std::fprintf(stderr, "startup_bench: failed: %s\n", sql.c_str());
        std::exit(1);
    }
}

std::string Series(int count) {
    return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(count - 1) + ") ";
}

// 1000 records a day over the last 1000 days, today included; every 97th caller is in the phone book.
void MakeRecords(const std::string& path) {
    plat::ado::Connection::create_file(path);
    CAdoDb db;
    db.OpenAccessDatabase(CString::FromUtf8(path), CString(), CString());
    CAdoRecordR(&db).CreateTable();
    Sql(db, "BEGIN");
    Sql(db,
        "INSERT INTO Record (line_id, record_time_start, record_time_stop, record_time, ring_time, "
        "talked_time, "
        "fsk, dtmf, record_type, call_direction, record_file, context, record_dir, ryear, rmonth, rday, "
        "name, "
        "address) " +
            Series(kRecords) +
            "SELECT i % 8 + 1, datetime(date('now', 'localtime', '-' || (i % 1000) || ' days'), '+' || "
            "((i * 7919) % 86400) || ' seconds'), '1899-12-30 00:00:00', 0, 0, 0, printf('138%08d', i), "
            "'801', 0, i % 2, '', '', '', -1, -1, -1, '', '北京市' FROM n");
    Sql(db, "COMMIT");
}

// 10 000 contacts in 100 groups, a third of them in subgroups, each with a mobile and a fixed number.
void MakeContacts(const std::string& path) {
    plat::ado::Connection::create_file(path);
    CAdoDb db;
    db.OpenAccessDatabase(CString::FromUtf8(path), CString(), CString());
    CAdoRecordU(&db).CreateTable();
    CAdoRecordUP(&db).CreateTable();
    Sql(db, "BEGIN");
    Sql(db,
        "INSERT INTO UserB (name, male, age, context, pgroup, hcall, work1, area, addr, company, email, qq, "
        "fav, "
        "gnumber) " +
            Series(kContacts) +
            "SELECT printf('Contact %05d', i), i % 2, 30, 'note ' || i, CASE WHEN i % 3 = 0 THEN "
            "printf('Group %02d,Sub %d', i % 100, i % 7) ELSE printf('Group %02d', i % 100) END, '800', "
            "'', '', '', 'Company', '', '', '', '' FROM n");
    Sql(db, "INSERT INTO UserP (name, phone, phone_type) " + Series(kContacts) +
                "SELECT printf('Contact %05d', i), printf('138%08d', i * 97), 0 FROM n");
    Sql(db, "INSERT INTO UserP (name, phone, phone_type) " + Series(kContacts) +
                "SELECT printf('Contact %05d', i), printf('010%08d', i), 1 FROM n");
    Sql(db, "COMMIT");
}

// The data root: databases built once a day (the records are dated relative to today) and kept.
std::string PrepareDataRoot() {
    const fs::path cache = fs::temp_directory_path() / "pellith-bench-startup";
    const fs::path root = cache / ("root-" + Today());
    if (!fs::exists(root / "database/ready")) {
        fs::remove_all(cache);
        fs::create_directories(root / "database");
        std::printf("building %d call records and %d contacts...\n", kRecords, kContacts);
        const auto t0 = Clock::now();
        MakeRecords((root / "database/dbR.mdb").string());
        MakeContacts((root / "database/dbU.mdb").string());
        std::ofstream(root / "database/ready") << "1\n";
        std::printf("built in %.1f s\n", Ms(t0, Clock::now()) / 1000);
    }
    for (const char* name : {"log", "config.ini", "run", "config"}) fs::remove_all(root / name);
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    const std::string r = root.string() + "/";
    plat::profile_write_string("config", "m_language", "1", r + "config.ini");
    plat::profile_write_string("config", "m_bShowQuery", "1", r + "config.ini");
    setenv("PELLITH_DATA_DIR", r.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    return r;
}

struct Figures {
    std::vector<double> shown, firstPaint, todayPage, recentPage, nextPage, treeRefill;
    int rowsShown = 0, contactsLoaded = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void PaintAll(CPellithDlg& dlg) {
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    QCoreApplication::processEvents();
}

template <typename F>
double TimeMs(F&& f) {
    const auto t0 = Clock::now();
    f();
    return Ms(t0, Clock::now());
}

}  // namespace

int main() {
    if (!testsupport::in_private_netns()) {
        std::fprintf(stderr,
                     "startup_bench: run inside scripts/in-netns (the program joins a multicast group)\n");
        return 2;
    }
    if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PrepareDataRoot();

    std::vector<std::string> boxes;
    ui_hooks::set_message_box_answerer([&boxes](const CString& text, const CString&, UINT) {
        boxes.push_back(text.ToUtf8());
        return IDOK;
    });
    Figures f;
    Clock::time_point start;
    ui_hooks::set_modal_dialog_answerer([&](CDialog& dialog) {
        if (dynamic_cast<Dlg_Login*>(&dialog)) {
            testsupport::LogIn(dialog, CString(u"pelan"));
            return;
        }
        auto* dlg = dynamic_cast<CPellithDlg*>(&dialog);
        if (!dlg) return;
        // What the modal loop does first: show the window; then every window paints once.
        const auto setUp = Clock::now();
        dlg->ShowWindow(SW_SHOW);
        PaintAll(*dlg);
        f.shown.push_back(Ms(start, Clock::now()));
        f.firstPaint.push_back(Ms(setUp, Clock::now()));
        f.contactsLoaded = static_cast<int>(dlg->m_contactList.GetContacts().size());

        f.todayPage.push_back(TimeMs([&] {
            dlg->m_recordList.OnFilterRadio(RecordListIds::kRadioLocal);
            PaintAll(*dlg);
        }));
        f.rowsShown = dlg->m_list.GetItemCount();
        f.nextPage.push_back(TimeMs([&] {
            dlg->m_recordList.OnPageButton(RecordListIds::kNext);
            PaintAll(*dlg);
        }));
        f.recentPage.push_back(TimeMs([&] {
            dlg->m_recordList.OnFilterRadio(RecordListIds::kRadioRecent);
            PaintAll(*dlg);
        }));
        f.treeRefill.push_back(TimeMs([&] {
            dlg->m_contactList.RefillTree(false);
            PaintAll(*dlg);
        }));
        dlg->ExitApplication();
    });

    for (int i = 0; i < kStarts; ++i) {
        start = Clock::now();
        CPellithApp app;
        app.InitInstance();
        g_dbRecord.Close();
        g_dbUser.Close();
        g_dbLocation.Close();
    }
    ui_hooks::set_modal_dialog_answerer({});
    ui_hooks::set_message_box_answerer({});
    if (f.shown.size() != kStarts || !boxes.empty()) {
        std::fprintf(stderr, "startup_bench: the main window did not open every time%s%s\n",
                     boxes.empty() ? "" : "; message box: ", boxes.empty() ? "" : boxes.front().c_str());
        return 1;
    }
    std::printf("%d call records, %d contacts (%d loaded), median of %d starts; today's page: %d rows\n",
                kRecords, kContacts, f.contactsLoaded, kStarts, f.rowsShown);
    report_goal("startup_1M_records_10k_contacts_to_window_shown", Median(f.shown), "ms", "<=", kGoalMs);
    // Part of the figure above: the first painting of every window (the contact tree draws all its rows).
    std::printf("of which the first paint of the main window: %.1f ms\n", Median(f.firstPaint));
    report_goal("record_view_first_page_today_1M_records", Median(f.todayPage), "ms", "<=", kGoalMs);
    report_goal("record_view_next_page_1M_records", Median(f.nextPage), "ms", "<=", kGoalMs);
    report_goal("record_view_recent_filter_1M_records", Median(f.recentPage), "ms", "<=", kGoalMs);
    report_goal("contact_tree_refill_10k_contacts", Median(f.treeRefill), "ms", "<=", kGoalMs);
    return 0;
}
