// Call records: appends one at a time as the call-report path makes them (by the wall clock, against
// appends synced at every commit), and the record list's page queries on 1 000 000 records with the
// start-time index against the same table without it. The figures end the output, one a line;
// the one with a goal as bench/goal.h prints it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/goal.h"
#include "platform/ado/ado.h"
#include "store/ado_record_r.h"

namespace {

constexpr int kRecords = 1'000'000;
constexpr int kDays = 1000;  // about 1000 records a day; "today" is the last day

std::string g_dir;

std::string MakeRecordDb(const std::string& name, bool with_index) {
    std::string path = g_dir + name;
    if (std::filesystem::exists(path)) return path;
    plat::ado::Connection::create_file(path);
    CAdoDb db;
    db.OpenAccessDatabase(CString::FromUtf8(path), CString(), CString());
    CAdoRecordR(&db).CreateTable();
    if (!with_index) db.SqlExecute(u"DROP INDEX Record_record_time_start");
    db.SqlExecute(u"BEGIN");
    // Start times spread evenly over kDays days ending 2024-12-31, inserted in shuffled order.
    db.SqlExecute(
        CString::FromUtf8("INSERT INTO Record (line_id, record_time_start, record_time_stop, record_time, "
                          "ring_time, talked_time, fsk, "
                          "dtmf, record_type, call_direction, record_file, context, record_dir, ryear, "
                          "rmonth, rday, name, address) "
                          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(kRecords - 1) +
                          ") SELECT i % 8 + 1, datetime('2024-12-31 23:59:59', '-' || (((i * 7919) % " +
                          std::to_string(kRecords) + ") * " + std::to_string(kDays * 86400 / kRecords) +
                          ") || ' seconds'), '1899-12-30 00:00:00', 0, 0, 0, printf('138%08d', i), '801', 0, "
                          "0, '', '', '', -1, -1, -1, "
                          "'', '北京市' FROM n"));
    db.SqlExecute(u"COMMIT");
    return path;
}

// One committed append per iteration, by the wall clock (the time waiting on the disk counts).
void AppendRecords(benchmark::State& state, bool write_ahead_log) {
    std::string path = g_dir + (write_ahead_log ? "append.mdb" : "append-synced.mdb");
    for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(path + side);
    plat::ado::Connection::create_file(path);
    CAdoDb db;
    db.SetWriteAheadLog(write_ahead_log);
    db.OpenAccessDatabase(CString::FromUtf8(path), CString(), CString());
    CAdoRecordR(&db).CreateTable();
    CRecordObject r;
    r.line_id = 1;
    r.record_time_start = COleDateTime(2024, 12, 31, 12, 0, 0);
    r.fsk = u"13800138000";
    r.dtmf = u"801";
    r.address = u"北京市";
    for (auto _ : state) {
        CAdoRecordR table(&db);
        if (!table.Add(r)) state.SkipWithError("append failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// As the program opens its call records.
void BM_AppendRecord(benchmark::State& s) {
    AppendRecords(s, true);
}
// The baseline: every commit synced through the rollback journal (the engine's default).
void BM_AppendRecord_SyncedEachCommit(benchmark::State& s) {
    AppendRecords(s, false);
}

// What the record list does for one page: open, count by walking, back to the first row, read a page.
void ReadPage(benchmark::State& state, const char* file, bool with_index, const char16_t* sql) {
    CAdoDb db;
    db.OpenAccessDatabase(CString::FromUtf8(MakeRecordDb(file, with_index)), CString(), CString());
    for (auto _ : state) {
        CAdoRecordR rs(&db);
        rs.Open(sql);
        int count = rs.GetRecordCount();
        rs.MoveFirst();
        CRecordObject r;
        for (int i = 0; i < 100 && rs.Get(r); ++i) rs.MoveNext();
        benchmark::DoNotOptimize(count);
    }
}

const char16_t kTop[] = u"select top 100 * from Record order by record_time_start desc ";
const char16_t kToday[] =
    u"select * from Record where record_time_start >= #2024-12-31 0:0:0# and record_time_start <= "
    u"#2024-12-31 23:59:59# order by record_time_start desc ";

void BM_TopPage_Indexed(benchmark::State& s) {
    ReadPage(s, "indexed.mdb", true, kTop);
}
void BM_TopPage_NoIndex(benchmark::State& s) {
    ReadPage(s, "plain.mdb", false, kTop);
}
void BM_TodayPage_Indexed(benchmark::State& s) {
    ReadPage(s, "indexed.mdb", true, kToday);
}
void BM_TodayPage_NoIndex(benchmark::State& s) {
    ReadPage(s, "plain.mdb", false, kToday);
}

BENCHMARK(BM_AppendRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AppendRecord_SyncedEachCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TopPage_Indexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopPage_NoIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayPage_Indexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayPage_NoIndex)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            // Real time in seconds per iteration, whatever the unit shown.
            if (run.iterations > 0)
                seconds_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        auto rate = [&](const char* name) {
            auto it = seconds_.find(name);
            return it != seconds_.end() && it->second > 0 ? 1.0 / it->second : 0.0;
        };
        if (seconds_.count("BM_AppendRecord/real_time"))
            report_goal("append_rate", rate("BM_AppendRecord/real_time"), "records/s", ">=", 5000);
        if (seconds_.count("BM_AppendRecord_SyncedEachCommit/real_time"))
            std::printf("append records/s synced each commit: %.0f\n",
                        rate("BM_AppendRecord_SyncedEachCommit/real_time"));
        for (const char* q : {"TopPage", "TodayPage"}) {
            auto a = times_.find(std::string("BM_") + q + "_Indexed"),
                 b = times_.find(std::string("BM_") + q + "_NoIndex");
            if (a != times_.end() && b != times_.end() && a->second > 0)
                std::printf("%s: without the index %.1f times the indexed time\n", q, b->second / a->second);
        }
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    // Databases live in a scratch data root, kept between runs (building 1 000 000 rows takes a while).
    g_dir = (std::filesystem::temp_directory_path() / "pellith-bench/").string();
    std::filesystem::create_directories(g_dir);
    setenv("PELLITH_DATA_DIR", g_dir.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
