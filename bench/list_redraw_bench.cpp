// The column list offscreen with 1 000 rows, as the channel view and as a call-record page: the
// full redraw after a change (relayout, the off-screen picture drawn again, the copy to the window)
// against one 16 ms frame, and the repaint of an unchanged list, which must only copy the picture.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/goal.h"
#include "controls/draw_list.h"
#include "controls/res_group.h"
#include "platform/ui/msgbox.h"
#include "store/language.h"

namespace {

constexpr int kRows = 1000;
constexpr int kRuns = 60;
constexpr double kFrameMs = 16.0;

class Owner : public CWnd, public CDrawListOwner {
  public:
    int viewMode = 1;
    CWnd deleteButton;
    Owner() {
        Create(nullptr, u"owner", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 1600, 1000), nullptr, 0);
        deleteButton.Create(nullptr, nullptr, WS_CHILD | WS_DISABLED, CRect(0, 0, 10, 10), this, 1019);
    }
    int GetListViewMode() const override { return viewMode; }
    void StartChannelMonitor(int, int) override {}
    void OnRecordListMenu(int, int, int) override {}
};

// Counts how often the whole picture is drawn.
class CountingList : public CDrawListCtrl {
  public:
    using CDrawListCtrl::CDrawListCtrl;
    void Draw(CDC* dc) override {
        ++pictures;
        CDrawListCtrl::Draw(dc);
    }
    int pictures = 0;
};

CString Text(const char* utf8) {
    return CString::FromUtf8(utf8);
}

CString Number(int n) {
    CString t;
    t.Format(u"%d", n);
    return t;
}

// What the live view holds: a box every 8 lines, line numbers, extensions, states and marks.
void FillChannelView(CDrawListCtrl& list) {
    for (int w : {120, 50, 80, 100, 100, 100, 100, 80}) list.InsertColumn(CString(u" "), 0, w);
    list.AppendFillColumn();
    for (int r = 0; r < kRows; ++r) {
        list.InsertItem(r % 8 == 0 ? Text("127.0.0.2:6637") : CString());
        list.SetItemText(r, 1, Number(r % 8 + 1));
        list.SetItemText(r, 2, Number(801 + r % 8));
        list.SetItemText(r, 3, Text("13800138000"));
        list.SetItemText(r, 4, Text("2024-12-31 12:00:00"));
        list.SetItemText(r, 6, GetLangText(9 + r % 3));
        list.SetItemText(r, 7, CString(r == 5 ? u"是" : u"否"));
    }
}

// A page of call records with every column filled.
void FillRecordView(CDrawListCtrl& list) {
    static const int widths[12] = {20, 50, 50, 80, 100, 70, 100, 100, 120, 100, 180, 0};
    for (int w : widths) list.InsertColumn(CString(u" "), 0, w);
    list.AppendFillColumn();
    list.SetColumn(0, CString(u"选择"), 0, widths[0]);
    for (int i = 1; i < 12; ++i) list.SetColumn(i, GetColumnName(i + 7), 0, widths[i]);
    for (int r = 0; r < kRows; ++r) {
        list.InsertItem(CString());
        list.SetItemText(r, 0, CString(u"否"));
        list.SetItemText(r, 1, Number(kRows - r));
        list.SetItemText(r, 2, Number(r % 8 + 1));
        list.SetItemText(r, 3, Text("801"));
        list.SetItemText(r, 4, Text("张三"));
        list.SetItemText(r, 5, GetLangText(9));
        list.SetItemText(r, 6, Text("13800138000"));
        list.SetItemText(r, 7, Text("北京市"));
        list.SetItemText(r, 8, Text("2024-12-31 12:00:00"));
        list.SetItemText(r, 9, Text("Family,Cousins"));
        list.SetItemText(r, 10, Text("a note about the caller"));
        list.SetItemText(r, 11, Number(r + 1));
    }
}

void Measure(const char* view, int viewMode, void (*fill)(CDrawListCtrl&)) {
    Owner owner;
    owner.viewMode = viewMode;
    CountingList list(&owner);
    list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 1000), &owner, 1001);
    fill(list);
    list.RecalcLayout(FALSE);
    list.Invalidate();
    list.UpdateWindow();

    // A change: every cell relaid out and the visible ones drawn again, then shown.
    const double full = median_ms(kRuns, [&] {
        list.RecalcLayout(FALSE);
        list.Invalidate();
        list.UpdateWindow();
    });
    // The same list scrolled to its middle, where the drawn rows are far from the first.
    list.OnVertPosChanged(0);
    const double scrolled = median_ms(kRuns, [&] {
        list.SetPos(kRows / 2 * GetResGroup().m_rowHeight);
        list.OnVertPosChanged(list.GetVertPos());
        list.UpdateWindow();
    });
    // Nothing changed: only the picture is copied.
    const int before = list.pictures;
    const double unchanged = median_ms(kRuns, [&] {
        list.Invalidate();
        list.UpdateWindow();
    });
    const int redrawn = list.pictures - before;

    const std::string name = std::string("list_") + view + "_1000_rows";
    report_goal((name + "_full_redraw").c_str(), full, "ms", "<=", kFrameMs);
    report_goal((name + "_scrolled_redraw").c_str(), scrolled, "ms", "<=", kFrameMs);
    report_goal((name + "_unchanged_repaint").c_str(), unchanged, "ms", "<=", kFrameMs);
    char pictures[128];
    std::snprintf(pictures, sizeof pictures, "%s_pictures_drawn_by_%d_unchanged_repaints", name.c_str(),
                  kRuns);
    report_goal(pictures, redrawn, "pictures", "==", 0);
}

}  // namespace

int main() {
    // Logs go to a scratch data root; skin and language files come from beside this program.
    const std::string root = (std::filesystem::temp_directory_path() / "pellith-bench-list").string();
    std::filesystem::create_directories(root);
    setenv("PELLITH_DATA_DIR", root.c_str(), 1);
    if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int boxes = 0;
    ui_hooks::set_message_box_answerer([&boxes](const CString&, const CString&, UINT) {
        ++boxes;
        return IDOK;
    });
    GetResGroup().LoadSkin();
    if (boxes != 0) {
        std::fprintf(stderr, "list_redraw_bench: the skin is not beside the program\n");
        return 1;
    }
    g_LanguageFile.Load("language/Menu_English.xml");
    std::printf("column list %d rows, 1600x1000 px, median of %d runs\n", kRows, kRuns);
    Measure("channel_view", 1, FillChannelView);
    Measure("record_page", 0, FillRecordView);
    GetResGroup().FreeSkin();
    std::filesystem::remove_all(root);
    return 0;
}
