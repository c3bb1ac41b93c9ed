// The phone-book import from a workbook of 10 000 and of 200 000 contacts, as the export writes
// them (name, sex, age, group, two numbers, work, e-mail, note), into an empty phone book: from
// the command to the last contact stored, listed and in the tree. Each is timed on a fresh
// phone book, the median of a few runs. Then the program's exit during the 200 000-row import,
// while it reads the workbook and while it stores rows: from the stop (what SIGTERM's path does
// first) to the command's return, the longer of the two. First of all, before anything else has
// grown the process: how much a workbook whose one shared string of 30 000 characters is shown
// by 2 000 cells (60 MB of cell text) adds to the peak memory when read, one copy of the string
// being kept for all of them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/PhoneBookExcel.h"
#include "bench/goal.h"
#include "phone_book_host_window.h"
#include "phone_book_rows.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "store/language.h"

namespace fs = std::filesystem;

namespace {

struct NoSpreadsheetShown : plat::sheet::Opener {
    bool available() override { return true; }
    bool open(const std::string&) override { return true; }
};

using Host = PlainPhoneBookWindow;

std::string MakeWorkbook(const fs::path& dir, int contacts) {
    const std::string path = (dir / ("contacts-" + std::to_string(contacts) + ".xlsx")).string();
    if (fs::exists(path)) return path;
    plat::sheet::Workbook book("contacts");
    plat::sheet::Range& cells = book.GetWorksheets().Add("Sheet1").GetCells();
    const char* titles[16] = {"Name",  "Sex",    "Age",  "Group",   "Phone",        "Mobile",
                              "Other", "Work",   "Area", "Address", "Group number", "Company",
                              "Hobby", "E-mail", "QQ",   "Note"};
    for (int c = 0; c < 16; ++c) cells.Store(1, c + 1, plat::sheet::Variant(titles[c]));
    for (int i = 0; i < contacts; ++i) {
        const int row = i + 2;
        const std::string n = std::to_string(i);
        cells.Store(row, 1, plat::sheet::Variant("Contact " + n));
        cells.Store(row, 2, plat::sheet::Variant(i % 2 ? "Female" : "Male"));
        cells.Store(row, 3, plat::sheet::Variant(std::to_string(20 + i % 60)));
        cells.Store(row, 4, plat::sheet::Variant("Group " + std::to_string(i % 20)));
        cells.Store(row, 5, plat::sheet::Variant("0532" + std::to_string(1000000 + i)));
        cells.Store(row, 6, plat::sheet::Variant("138" + std::to_string(10000000 + i)));
        cells.Store(row, 8, plat::sheet::Variant("Works at desk " + n));
        cells.Store(row, 14, plat::sheet::Variant("contact" + n + "@example.org"));
        cells.Store(row, 16, plat::sheet::Variant("A note on contact " + n + "\nover two lines"));
    }
    book.SaveAs(path);
    return path;
}

// The exit's stop, from a timer while the import runs.
class StoppingHost : public Host {
  public:
    CPhoneBookExcel* excel = nullptr;
    std::chrono::steady_clock::time_point stoppedAt{};
    void OnTimer(UINT_PTR id) override {
        KillTimer(id);
        stoppedAt = std::chrono::steady_clock::now();
        excel->StopImport();
    }
};

bool FreshPhoneBook(const fs::path& dir) {
    const std::string book = (dir / "dbU.mdb").string();
    g_dbUser.Close();
    fs::remove(book);
    return CreatePhoneBook(g_dbUser, book);
}

// Milliseconds from the stop, `afterMs` into an import, to the command's return; -1 when the
// import ended first.
double StopDuringImport(const fs::path& dir, UINT afterMs) {
    if (!FreshPhoneBook(dir)) return -1;
    StoppingHost host;
    CPhoneBookExcel excel(&host, std::make_shared<NoSpreadsheetShown>(), dir.string());
    host.excel = &excel;
    host.SetTimer(1, afterMs);
    excel.OnImportPhoneBookExcel();
    const auto returned = std::chrono::steady_clock::now();
    if (host.stoppedAt == std::chrono::steady_clock::time_point{}) return -1;
    const double ms = std::chrono::duration<double, std::milli>(returned - host.stoppedAt).count();
    std::printf("  stopped %u ms in: %zu contacts kept, returned %.0f ms after the stop\n", afterMs,
                host.contacts.size(), ms);
    return ms;
}

// One import into a new, empty phone book; its milliseconds, or -1 when it did not store all.
double ImportOnce(const fs::path& dir, int contacts) {
    if (!FreshPhoneBook(dir)) return -1;
    Host host;
    const auto start = std::chrono::steady_clock::now();
    CPhoneBookExcel(&host, std::make_shared<NoSpreadsheetShown>(), dir.string()).OnImportPhoneBookExcel();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const size_t listed = host.contacts.size();
    std::printf("  %d contacts: %zu listed in %.0f ms\n", contacts, listed, ms);
    return listed == size_t(contacts) ? ms : -1;
}

long PeakRssKb() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// MB the reading of the shared-string workbook adds to the peak resident memory.
double SharedStringReadGrowthMb(const fs::path& dir) {
    const std::string path = (dir / "shared-string.xlsx").string();
    // Written by a child, so that the writer's own memory does not count.
    if (const pid_t child = fork(); child == 0) {
        plat::sheet::Workbook book("shared");
        plat::sheet::Range& cells = book.GetWorksheets().Add("Sheet1").GetCells();
        const plat::sheet::Variant text(std::string(30000, 's'));
        for (int r = 1; r <= 2000; ++r) cells.Store(r, 1, text);
        book.SaveAs(path);
        _exit(0);
    } else {
        int status = 0;
        waitpid(child, &status, 0);
    }
    const long before = PeakRssKb();
    plat::sheet::Workbooks books;
    const size_t cells = books.Add(path).GetWorksheets().at(0).GetCells().cells().size();
    const double mb = double(PeakRssKb() - before) / 1024;
    std::printf("  %zu cells read, peak memory %.1f MB higher\n", cells, mb);
    return cells == 2000 ? mb : 1e12;
}

}  // namespace

int main() {
    if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path dir = fs::temp_directory_path() / "pellith-phone-book-import-bench";
    fs::create_directories(dir / "root");
    setenv("PELLITH_DATA_DIR", ((dir / "root").string() + "/").c_str(), 1);
    g_LanguageFile.Load(LanguageFilePath(kLangEnglish));
    std::vector<std::string> boxes;
    ui_hooks::set_message_box_answerer([&](const CString& text, const CString&, UINT) {
        boxes.push_back(text.ToUtf8());
        return IDOK;
    });
    std::string chosen;
    ui_hooks::set_file_chooser(
        [&](BOOL, const CString&, const CString&) { return CString::FromUtf8(chosen); });

    bool met = report_goal("xlsx_shared_string_read_memory", SharedStringReadGrowthMb(dir), "MB", "<=", 16);
    const struct {
        int contacts, runs;
        double goalMs;
        const char* name;
    } sizes[] = {{10'000, 5, 1000, "phone_book_import_10000_rows"},
                 {200'000, 3, 20000, "phone_book_import_200000_rows"}};
    for (const auto& s : sizes) {
        chosen = MakeWorkbook(dir, s.contacts);
        std::vector<double> times;
        bool complete = true;
        for (int r = 0; r < s.runs; ++r) {
            const double ms = ImportOnce(dir, s.contacts);
            if (ms < 0) complete = false;
            times.push_back(ms);
        }
        std::sort(times.begin(), times.end());
        const double median = complete ? times[times.size() / 2] : 1e12;
        met = report_goal(s.name, median, "ms", "<=", s.goalMs) && met;
    }
    double slowest = 0;
    for (UINT afterMs : {300u, 3000u}) {
        const double ms = StopDuringImport(dir, afterMs);
        slowest = ms < 0 ? 1e12 : std::max(slowest, ms);
    }
    met = report_goal("phone_book_import_stop_to_return", slowest, "ms", "<=", 5000) && met;
    for (const std::string& box : boxes) std::printf("message: %s\n", box.c_str());
    g_dbUser.Close();
    return met && boxes.empty() ? 0 : 1;
}
