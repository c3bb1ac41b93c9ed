// The column list: clicks and marks, double presses, sorting, resizing, layout, deletion,
// the wheel, and what the picture shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../platform/base/temp_dir.h"
#include "controls/draw_list.h"
#include "controls/res_group.h"
#include "platform/base/clock.h"
#include "platform/ui/testing.h"
#include "store/language.h"

namespace {

const CString kYes(u"是");
const CString kNo(u"否");

// The owner window: view mode, the delete button 1019, and what the list tells it.
class Owner : public CWnd, public CDrawListOwner {
  public:
    int viewMode = 1;
    struct Monitor {
        int row, start;
        bool operator==(const Monitor& o) const { return row == o.row && start == o.start; }
    };
    std::vector<Monitor> monitors;
    std::vector<CPoint> menus;
    std::vector<int> menuRows;
    CWnd deleteButton;

    Owner() {
        Create(nullptr, u"owner", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0);
        deleteButton.Create(nullptr, nullptr, WS_CHILD | WS_DISABLED, CRect(0, 0, 10, 10), this, 1019);
    }
    int GetListViewMode() const override { return viewMode; }
    void StartChannelMonitor(int row, int start) override { monitors.push_back({row, start}); }
    void OnRecordListMenu(int x, int y, int row) override {
        menus.push_back(CPoint(x, y));
        menuRows.push_back(row);
    }
};

class ListTest : public ::testing::Test {
  protected:
    plat::ManualClock clock;
    Owner owner;
    CDrawListCtrl list{&owner};
    const CResGroup& skin = GetResGroup();
    int rowH = 0, headH = 0;

    void SetUp() override {
        plat::set_clock_for_testing(&clock);
        clock.set_tick(1000000);
        rowH = skin.m_rowHeight;
        headH = skin.m_headerHeight;
    }
    void TearDown() override { plat::set_clock_for_testing(nullptr); }

    void Make(int width, int height) {
        list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &owner, 1001);
    }
    // The channel view's column set with `rows` rows; column 7 is the monitor column.
    void ChannelView(int rows, int width = 800, int height = 500) {
        owner.viewMode = 1;
        Make(width, height);
        for (int w : {120, 50, 80, 100, 100, 100, 100, 80}) list.InsertColumn(CString(u" "), 0, w);
        list.AppendFillColumn();
        for (int r = 0; r < rows; ++r) {
            list.InsertItem(CString(u"线路"));
            list.SetItemText(r, 7, kNo);
        }
        list.RecalcLayout(FALSE);
    }
    // The call-record view: column 0 is the check-box column.
    void RecordView(const std::vector<std::vector<CString>>& rows, int width = 800, int height = 500) {
        owner.viewMode = 0;
        Make(width, height);
        list.InsertColumn(CString(u"选择"), 0, 50);
        for (int w : {50, 80, 100, 70, 100, 100, 120, 100, 180}) list.InsertColumn(CString(u"t"), 0, w);
        list.AppendFillColumn();
        for (const auto& cells : rows) {
            const int r = list.InsertItem(kNo);
            for (size_t c = 0; c < cells.size(); ++c) list.SetItemText(r, static_cast<int>(c) + 1, cells[c]);
        }
        list.RecalcLayout(FALSE);
    }
    // Centre of a body cell in client coordinates.
    CPoint Cell(int row, int column) const {
        const CRect r = list.m_columns[column]->cells[row]->rect;
        return CPoint((r.left + r.right) / 2 - list.GetHorzPos(), (r.top + r.bottom) / 2 - list.GetVertPos());
    }
    // A fresh single click: far enough from the last press never to be a double click.
    void Click(CPoint p) {
        clock.advance_ms(1000);
        ui_test::click(&list, p.x, p.y);
    }
    std::vector<int> RowsReading(int column, const CString& text) const {
        std::vector<int> rows;
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (list.GetItemText(r, column) == text) rows.push_back(r);
        return rows;
    }
    COLORREF Paint(CPoint p) {
        list.Invalidate();
        list.UpdateWindow();
        return list.GetRetainedPixel(p.x, p.y);
    }
};

TEST_F(ListTest, WithoutColumnsNothingIsAddedOrHit) {
    Make(300, 200);
    EXPECT_EQ(list.InsertItem(CString(u"x")), -1);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.SetColumn(0, CString(u"a"), 0, 10), -1);
    int row = 0, column = 0;
    EXPECT_EQ(list.HitTest(CPoint(10, 40), &row, &column), -1);
    Click(CPoint(10, 40));
    list.RecalcLayout(FALSE);
    list.UpdateWindow();
    EXPECT_EQ(list.GetSelectedRow(), -1);
}

TEST_F(ListTest, OutOfRangeCellsReadEmptyAndAreNotWritten) {
    ChannelView(3);
    EXPECT_EQ(list.GetItemText(3, 0), CString());
    EXPECT_EQ(list.GetItemText(0, 9), CString());
    EXPECT_EQ(list.GetItemText(-1, -1), CString());
    EXPECT_EQ(list.SetItemText(5, 0, CString(u"x")), 0);
    EXPECT_EQ(list.SetItemText(0, 42, CString(u"x")), 0);
    EXPECT_EQ(list.SetItemText(2, 8, CString(u"ok")), 1);
    EXPECT_EQ(list.GetItemText(2, 8), CString(u"ok"));
    EXPECT_EQ(list.GetColumnWidth(9), -1);
    EXPECT_EQ(list.GetColumnWidth(8), -1);  // the fill column
    EXPECT_EQ(list.GetColumnTitle(12), CString());
    EXPECT_EQ(list.SetColumn(12, CString(u"a"), 0, 10), -1);
    // A column appended while rows exist starts without cells.
    const int late = list.InsertColumn(CString(u"late"), 0, 40);
    EXPECT_EQ(list.GetItemText(0, late), CString());
    EXPECT_EQ(list.SetItemText(0, late, CString(u"x")), 0);
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(ListTest, MonitorClicksKeepAtMostOneChannelMarked) {
    ChannelView(8);
    Click(Cell(5, 7));
    EXPECT_EQ(RowsReading(7, kYes), (std::vector<int>{5}));
    Click(Cell(3, 7));
    EXPECT_EQ(RowsReading(7, kYes), (std::vector<int>{3}));
    EXPECT_EQ(list.GetItemText(5, 7), kNo);
    Click(Cell(3, 7));
    EXPECT_TRUE(RowsReading(7, kYes).empty());
    EXPECT_EQ(owner.monitors, (std::vector<Owner::Monitor>{{5, 1}, {3, 1}, {3, 0}}));

    // The owner wrote a mark itself: a new monitor click clears it too, and the count stays sane.
    list.SetItemText(1, 7, kYes);
    Click(Cell(4, 7));
    EXPECT_EQ(RowsReading(7, kYes), (std::vector<int>{4}));
    EXPECT_EQ(list.GetMonitoredRow(), 4);
    EXPECT_EQ(list.GetCheckedCount(), 1);
    Click(Cell(4, 7));
    EXPECT_EQ(list.GetCheckedCount(), 0);
}

TEST_F(ListTest, ClicksOutsideTheViewsMarkColumnOnlySelect) {
    struct Case {
        int view, column;
    } cases[] = {{0, 7}, {1, 0}};
    for (const Case& c : cases) {
        Owner o;
        o.viewMode = c.view;
        CDrawListCtrl l(&o);
        l.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &o, 1);
        for (int i = 0; i < 9; ++i) l.InsertColumn(CString(u"c"), 0, 60);
        for (int r = 0; r < 3; ++r) {
            l.InsertItem(kNo);
            l.SetItemText(r, 7, kNo);
        }
        l.RecalcLayout(FALSE);
        const CRect cell = l.m_columns[c.column]->cells[1]->rect;
        clock.advance_ms(1000);
        ui_test::click(&l, cell.CenterPoint().x, cell.CenterPoint().y);
        EXPECT_EQ(l.GetSelectedRow(), 1);
        EXPECT_EQ(l.GetItemText(1, 0), kNo);
        EXPECT_EQ(l.GetItemText(1, 7), kNo);
        EXPECT_TRUE(o.monitors.empty());
    }
}

TEST_F(ListTest, APressWithin250MsOnTheSelectedRowIsADoubleClickThatDoesNothing) {
    struct Case {
        uint32_t firstTick;
        uint32_t gap;
        bool toggles;
    } cases[] = {
        {1000000, 249, false},
        {1000000, 250, true},
        {0xffffff80u, 249, false},  // across the tick counter's wrap
        {0xffffff80u, 300, true},
    };
    for (const Case& c : cases) {
        Owner o;
        o.viewMode = 0;
        CDrawListCtrl l(&o);
        l.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), &o, 1);
        l.InsertColumn(CString(u"选择"), 0, 50);
        l.InsertColumn(CString(u"a"), 0, 100);
        for (int r = 0; r < 3; ++r) l.InsertItem(kNo);
        l.RecalcLayout(FALSE);
        const CPoint p = l.m_columns[0]->cells[2]->rect.CenterPoint();
        clock.set_tick(c.firstTick);
        ui_test::click(&l, p.x, p.y);  // selects row 2 and marks it
        ASSERT_EQ(l.GetItemText(2, 0), kYes);
        clock.advance_ms(c.gap);
        ui_test::click(&l, p.x, p.y);
        EXPECT_EQ(l.GetItemText(2, 0), c.toggles ? kNo : kYes) << c.firstTick << "+" << c.gap;
    }
}

TEST_F(ListTest, HeaderCheckBoxMarksAndClearsEveryRecordAndTheDeleteButtonFollows) {
    RecordView({{CString(u"a")}, {CString(u"b")}, {CString(u"c")}});
    // Anywhere over column 0 of the header, even at its right edge (no grip there).
    Click(CPoint(49, 3));
    EXPECT_EQ(list.GetColumnFormat(0), 1);
    EXPECT_EQ(RowsReading(0, kYes).size(), 3u);
    EXPECT_EQ(list.GetCheckedCount(), 3);
    EXPECT_TRUE(owner.deleteButton.IsWindowEnabled());
    Click(CPoint(10, 3));
    EXPECT_EQ(list.GetColumnFormat(0), 0);
    EXPECT_EQ(RowsReading(0, kNo).size(), 3u);
    EXPECT_EQ(list.GetCheckedCount(), 0);
    EXPECT_FALSE(owner.deleteButton.IsWindowEnabled());
    // Checked rows that go with all the others (a new page, a new query) leave it disabled too.
    Click(CPoint(10, 3));
    EXPECT_TRUE(owner.deleteButton.IsWindowEnabled());
    list.DeleteAllItem();
    EXPECT_EQ(list.GetCheckedCount(), 0);
    EXPECT_FALSE(owner.deleteButton.IsWindowEnabled());
}

TEST_F(ListTest, HeaderClicksSortRecordsByCodeUnits) {
    RecordView(
        {{CString(u"9"), CString(u"b")}, {CString(u"10"), CString(u"a")}, {CString(u"2"), CString(u"c")}});
    auto column1 = [&] {
        std::vector<CString> v;
        for (int r = 0; r < list.GetItemCount(); ++r) v.push_back(list.GetItemText(r, 1));
        return v;
    };
    const int title1 = 50 + 20;  // inside column 1's title, away from its grip
    Click(CPoint(title1, 3));
    EXPECT_EQ(column1(), (std::vector<CString>{CString(u"10"), CString(u"2"), CString(u"9")}));
    EXPECT_EQ(CDrawListCtrl::GetSortColumn(), 1);
    EXPECT_EQ(CDrawListCtrl::GetSortDescending(), 0);
    Click(CPoint(title1, 3));
    EXPECT_EQ(column1(), (std::vector<CString>{CString(u"9"), CString(u"2"), CString(u"10")}));
    EXPECT_EQ(CDrawListCtrl::GetSortDescending(), 1);
    Click(CPoint(100 + 40, 3));  // column 2 starts ascending; rows move whole
    EXPECT_EQ(CDrawListCtrl::GetSortColumn(), 2);
    EXPECT_EQ(CDrawListCtrl::GetSortDescending(), 0);
    EXPECT_EQ(column1(), (std::vector<CString>{CString(u"10"), CString(u"9"), CString(u"2")}));
    // Column 9 never reorders.
    list.SortByColumn(9);
    EXPECT_EQ(column1(), (std::vector<CString>{CString(u"10"), CString(u"9"), CString(u"2")}));
    // A new row resets the sort state.
    list.InsertItem(kNo);
    EXPECT_EQ(CDrawListCtrl::GetSortColumn(), -1);
}

TEST_F(ListTest, TheChannelViewIsNeverSorted) {
    ChannelView(3);
    list.SetItemText(0, 1, CString(u"b"));
    list.SetItemText(1, 1, CString(u"a"));
    list.SortByColumn(1);
    EXPECT_EQ(list.GetItemText(0, 1), CString(u"b"));
}

TEST_F(ListTest, DraggingAGripResizesTheColumnButNeverBelow20Pixels) {
    owner.viewMode = 0;
    Make(600, 300);
    list.InsertColumn(CString(u"选择"), 0, 50);
    list.InsertColumn(CString(u"a"), 0, 60);
    list.AppendFillColumn();
    list.RecalcLayout(FALSE);
    const int grip = 50 + 60 - 2;
    int row = 0, column = 0;
    list.HitTest(CPoint(grip, 3), &row, &column);
    EXPECT_EQ(row, -2);
    clock.advance_ms(1000);
    ui_test::press(&list, grip, 3);
    ui_test::move(&list, grip - 30, 3, true);
    EXPECT_EQ(list.GetColumnWidth(1), 30);
    ui_test::move(&list, grip - 100, 3, true);
    EXPECT_EQ(list.GetColumnWidth(1), 20);
    ui_test::release(&list, grip - 100, 3);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(list.m_columns[2]->cells.size(), 0u);
}

TEST_F(ListTest, TheVerticalBarIsPlacedWhenTheContentIsAtLeastAsHighAsTheList) {
    for (bool exact : {true, false}) {
        Owner o;
        CDrawListCtrl l(&o);
        const int rows = 10;
        const int content = headH - 1 + rows * rowH;
        l.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, exact ? content : content + 1), &o,
                 1);
        l.InsertColumn(CString(u"a"), 0, 100);
        l.AppendFillColumn();
        for (int r = 0; r < rows; ++r) l.InsertItem(CString(u"x"));
        l.RecalcLayout(FALSE);
        const bool placed = !l.VertBar().m_rect.IsRectEmpty();
        EXPECT_EQ(placed, exact);
        EXPECT_EQ(l.m_header.rect.right, exact ? 400 - 18 : 400);
        EXPECT_EQ(l.m_columns[1]->cells[0]->rect.right, exact ? 400 - 18 : 400);
    }
}

TEST_F(ListTest, TheWheelScrollsAndStopsAtTheEnds) {
    ChannelView(60, 400, 200);
    ASSERT_TRUE(list.VertBar().m_visible);
    const int max = list.VertBar().m_max;
    ASSERT_GT(max, 300);
    list.SetPos(50);
    ui_test::wheel(&list, 50, 50, 120);
    EXPECT_EQ(list.GetVertPos(), 0);
    ui_test::wheel(&list, 50, 50, -240);
    EXPECT_EQ(list.GetVertPos(), 240);
    for (int i = 0; i < 40; ++i) ui_test::wheel(&list, 50, 50, -120);
    EXPECT_EQ(list.GetVertPos(), max);
    // Scrolled rows are hit where they are shown.
    int row = -1, column = -1;
    list.HitTest(CPoint(10, 100), &row, &column);
    EXPECT_EQ(row, (100 + max + 1 - headH) / rowH);
}

TEST_F(ListTest, DeletingRowsKeepsHoverSelectionAndMonitorOnTheirRows) {
    ChannelView(8);
    Click(Cell(6, 7));  // monitors and selects row 6
    ui_test::move(&list, Cell(4, 2).x, Cell(4, 2).y);
    ASSERT_EQ(list.GetHoverRow(), 4);
    list.DeleteItem(1, TRUE);
    EXPECT_EQ(list.GetHoverRow(), 3);
    EXPECT_EQ(list.GetSelectedRow(), 5);
    EXPECT_EQ(list.GetMonitoredRow(), 5);
    EXPECT_EQ(list.GetItemText(5, 7), kYes);
    list.DeleteItem(3, TRUE);
    EXPECT_EQ(list.GetHoverRow(), -1);
    list.DeleteItem(99, TRUE);  // ignored
    EXPECT_EQ(list.GetItemCount(), 6);
    list.DeleteAllItem();
    EXPECT_EQ(list.GetMonitoredRow(), -1);
    EXPECT_EQ(list.GetSelectedRow(), -1);
    EXPECT_EQ(list.GetCheckedCount(), 0);
}

TEST_F(ListTest, DeletingRowsTheOwnerMarkedNeverDrivesTheCountBelowZero) {
    RecordView({{CString(u"a")}, {CString(u"b")}});
    list.SetItemText(0, 0, kYes);  // the owner's own mark: not counted
    list.SetItemText(1, 0, kYes);
    list.DeleteItem(1, TRUE);
    list.DeleteItem(0, TRUE);
    EXPECT_EQ(list.GetCheckedCount(), 0);
    list.InsertItem(kNo);
    list.RecalcLayout(FALSE);
    Click(Cell(0, 0));
    EXPECT_EQ(list.GetCheckedCount(), 1);
    EXPECT_TRUE(owner.deleteButton.IsWindowEnabled());
}

TEST_F(ListTest, RightClickOnARowSelectsItAndAsksTheOwnerForTheMenu) {
    RecordView({{CString(u"a")}, {CString(u"b")}});
    const CPoint p = Cell(1, 3);
    ui_test::press(&list, p.x, p.y, ui_test::Button::Right);
    ui_test::press(&list, p.x, 400, ui_test::Button::Right);  // below the rows: nothing
    EXPECT_EQ(list.GetSelectedRow(), 1);
    EXPECT_EQ(owner.menuRows, (std::vector<int>{1}));
    EXPECT_EQ(owner.menus[0], p);
}

TEST_F(ListTest, ThePictureShowsMarkedSelectedAndHoveredRows) {
    RecordView({{CString(u"a")}, {CString(u"b")}, {CString(u"c")}, {CString(u"d")}});
    // A point inside column 3, which holds no text.
    auto back = [&](int row) {
        const CRect r = list.m_columns[3]->cells[row]->rect;
        return CPoint(r.right - 5, r.top + 2);
    };
    EXPECT_EQ(Paint(back(0)), skin.m_clrListBack);
    Click(Cell(0, 0));  // marks and selects row 0
    Click(Cell(1, 2));  // selects row 1
    ui_test::move(&list, Cell(2, 2).x, Cell(2, 2).y);
    // The hover is drawn at once through a client DC, before any repaint.
    EXPECT_EQ(list.GetRetainedPixel(back(2).x, back(2).y), skin.m_clrHover);
    EXPECT_EQ(Paint(back(0)), 0xffd6d6u);
    EXPECT_EQ(Paint(back(1)), 0xffeaeau);
    EXPECT_EQ(Paint(back(2)), skin.m_clrHover);
    EXPECT_EQ(Paint(back(3)), skin.m_clrListBack);
    ui_test::move(&list, 5, 400);  // below the rows: hover cleared
    EXPECT_EQ(Paint(back(2)), skin.m_clrListBack);
}

// Renders both views with Chinese rows to PNG files kept as test artifacts.
TEST_F(ListTest, ScreenshotsOfBothViews) {
    const std::filesystem::path dir(PELLITH_ARTIFACT_DIR);
    std::filesystem::create_directories(dir);
    ChannelView(0, 800, 320);
    const char16_t* lines[] = {u"设备 192.168.1.20", u"线路 1", u"线路 2", u"线路 3"};
    for (int r = 0; r < 4; ++r) {
        list.InsertItem(CString(lines[r]));
        list.SetItemText(r, 1, CString(u"在线"));
        list.SetItemText(r, 2, CString(u"13800138000"));
        list.SetItemText(r, 7, r == 0 ? CString() : kNo);
    }
    for (int c = 0; c < 8; ++c) list.SetColumn(c, CString(u"通道"), 0, list.GetColumnWidth(c));
    list.RecalcLayout(FALSE);
    Click(Cell(2, 7));
    list.Invalidate();
    list.UpdateWindow();
    EXPECT_TRUE(list.SaveRetainedImage(CString::FromUtf8((dir / "list_channel_view.png").string())));
    EXPECT_EQ(list.GetRetainedPixel(300, 0), skin.m_clrHeaderA);       // header gradient, top row
    EXPECT_EQ(list.GetRetainedPixel(300, headH - 2), skin.m_clrLine);  // header bottom line
    const CRect monitored = list.m_columns[8]->cells[2]->rect;
    EXPECT_EQ(list.GetRetainedPixel(monitored.right - 3, monitored.top + 1), 0xffd6d6u);
    // The check mark of the monitored row is drawn from the skin (its ink, not the key colour).
    const CRect mark = list.m_columns[7]->cells[2]->rect;
    const int top = mark.top + (mark.Height() - 16) / 2;
    EXPECT_NE(list.GetRetainedPixel(mark.left + 2 + 2, top + 2), 0x808000u);
    EXPECT_EQ(list.GetRetainedPixel(mark.left + 2 + 2, top + 2), 0x802020u);

    list.DeleteAllItem();
    list.DeleteAllColumns();
    owner.viewMode = 0;
    list.InsertColumn(CString(u"选择"), 0, 50);
    const char16_t* titles[] = {u"序号", u"日期", u"时间", u"号码", u"地区",
                                u"姓名", u"通道", u"时长", u"备注"};
    const int widths[] = {50, 80, 100, 100, 70, 100, 100, 120, 100};
    for (int c = 0; c < 9; ++c) list.InsertColumn(CString(titles[c]), 0, widths[c]);
    list.AppendFillColumn();
    for (int r = 0; r < 30; ++r) {
        list.InsertItem(kNo);
        CString n;
        n.Format(u"%d", r + 1);
        list.SetItemText(r, 1, n);
        list.SetItemText(r, 2, CString(u"2026-12-26"));
        list.SetItemText(r, 4, CString(u"02112345678"));
        list.SetItemText(r, 5, CString(u"上海"));
        list.SetItemText(r, 6, CString(u"张三"));
    }
    list.RecalcLayout(FALSE);
    Click(Cell(1, 0));
    list.Invalidate();
    list.UpdateWindow();
    EXPECT_TRUE(list.SaveRetainedImage(CString::FromUtf8((dir / "list_record_view.png").string())));
    // Both bars shown (content wider and higher than the list): the corner square is background.
    EXPECT_TRUE(list.VertBar().m_visible);
    EXPECT_TRUE(list.HorzBar().m_visible);
    EXPECT_EQ(list.GetRetainedPixel(800 - 9, 320 - 9), skin.m_clrListBack);
    const CRect marked = list.m_columns[3]->cells[1]->rect;
    EXPECT_EQ(list.GetRetainedPixel(marked.right - 3, marked.top + 1), 0xffd6d6u);
}

}  // namespace

namespace {

// The horizontal bar of a wide list: its arrow repeats on timer 101 and scrolls the list.
TEST_F(ListTest, TheHorizontalBarsArrowsAndThumbScrollTheList) {
    ChannelView(3, 400, 300);  // 730 px of columns (and the fill column's -1) in 400
    const CScrollBottomBar& bar = list.HorzBar();
    ASSERT_TRUE(bar.m_visible);
    ASSERT_FALSE(list.VertBar().m_visible);
    EXPECT_EQ(bar.m_rect, CRect(0, 300 - 18, 400, 300));
    EXPECT_EQ(bar.m_rcFirstArrow, CRect(1, 283, 17, 299));
    EXPECT_EQ(bar.m_rcSecondArrow, CRect(383, 283, 399, 299));
    EXPECT_EQ(bar.m_rcTrack, CRect(17, 283, 383, 299));
    const int max = bar.m_max;
    EXPECT_EQ(max, 730 - 1 - 400);

    clock.advance_ms(1000);
    ui_test::press(&list, 390, 290);  // right arrow: one step at once
    EXPECT_EQ(list.GetHorzPos(), rowH);
    list.SendMessage(WM_TIMER, 101, 0);
    EXPECT_EQ(list.GetHorzPos(), 2 * rowH);
    list.SendMessage(WM_TIMER, 100, 0);  // the vertical bar's timer leaves it alone
    EXPECT_EQ(list.GetHorzPos(), 2 * rowH);
    ui_test::release(&list, 390, 290);
    EXPECT_FALSE(list.KillTimer(101));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The cells are hit where they are shown after the scroll.
    int row = -1, column = -1;
    list.HitTest(CPoint(120 - 2 * rowH + 5, headH + 2), &row, &column);
    EXPECT_EQ(column, 1);

    // Dragging the thumb far right ends at the maximum with the thumb against the track end.
    const CRect thumb = bar.m_rcThumb;
    clock.advance_ms(1000);
    ui_test::press(&list, thumb.CenterPoint().x, 290);
    ui_test::move(&list, 1000, 290, true);
    EXPECT_EQ(list.GetHorzPos(), max);
    EXPECT_EQ(bar.m_rcThumb.right, 383);
    ui_test::release(&list, 1000, 290);
    // The wheel goes to the horizontal bar when it is the only one shown.
    ui_test::wheel(&list, 50, 50, 120);
    EXPECT_EQ(list.GetHorzPos(), max - 120);
}

}  // namespace

namespace {

// The sort column's title carries the ascending or the descending mark 4 px to its right.
TEST_F(ListTest, TheHeaderShowsTheSortMarkRightOfTheTitle) {
    RecordView({{CString(u"b")}, {CString(u"a")}});
    list.SetColumn(2, CString(u"日期"), 0, 100);
    CSize title;
    {
        CClientDC dc(&list);
        dc.SelectObject(const_cast<CFont*>(&skin.m_fontList));
        title = dc.GetTextExtent(CString(u"日期"));
    }
    const int column2 = 1 + 50 + 50;  // titles are walked from x = 1
    const CPoint at(column2 + 4 + title.cx + 4, (headH - 1 - 16) / 2);
    auto showsMark = [&](HBITMAP mark) {
        CDC src;
        src.CreateCompatibleDC(nullptr);
        src.SelectObject(CBitmap::FromHandle(mark));
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const COLORREF c = src.GetPixel(x, y);
                if (c == 0x808000) continue;
                ++inked;
                if (list.GetRetainedPixel(at.x + x, at.y + y) != c) return false;
            }
        return inked > 0;
    };
    EXPECT_FALSE(showsMark(skin.m_bmpGroup3));
    Click(CPoint(column2 + 10, 3));
    Paint(CPoint(0, 0));
    EXPECT_TRUE(showsMark(skin.m_bmpGroup3));
    EXPECT_FALSE(showsMark(skin.m_bmpGroup1));
    Click(CPoint(column2 + 10, 3));
    Paint(CPoint(0, 0));
    EXPECT_TRUE(showsMark(skin.m_bmpGroup1));
    // A refill resets the sort state: no mark.
    list.InsertItem(kNo);
    list.RecalcLayout(FALSE);
    Paint(CPoint(0, 0));
    EXPECT_FALSE(showsMark(skin.m_bmpGroup1));
    EXPECT_FALSE(showsMark(skin.m_bmpGroup3));
}

}  // namespace

namespace {

// The device-event model's line-state words (UI texts 9, 10, 11) are drawn in their own colours.
TEST_F(ListTest, LineStateWordsAreDrawnInTheirColours) {
    TempDir root;
    ASSERT_TRUE(root.ok());
    const char* old = getenv("PELLITH_DATA_DIR");
    const std::string saved = old ? old : "";
    setenv("PELLITH_DATA_DIR", root.path().c_str(), 1);
    std::filesystem::create_directories(root / "language");
    auto load = [&](const std::string& items) {
        std::ofstream(root / "language/t.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Quillet><Native-Langue><Dialog><UserDlg0>"
            << items << "</UserDlg0></Dialog></Native-Langue></Quillet>\n";
        return g_LanguageFile.Load("language/t.xml");
    };
    ASSERT_EQ(load("<Item id=\"9\" name=\"IIII\"/><Item id=\"10\" name=\"HHHH\"/>"
                   "<Item id=\"11\" name=\"LLLL\"/>"),
              0);
    ChannelView(4);
    const char16_t* words[] = {u"IIII", u"HHHH", u"LLLL", u"TTTT"};
    const COLORREF colours[] = {0xff0000, 0x008000, 0x0000ff, skin.m_clrText};
    for (int r = 0; r < 4; ++r) list.SetItemText(r, 1, CString(words[r]));
    Paint(CPoint(0, 0));
    // Text is smoothed over the white background: every inked pixel lies on the line from white
    // to the text colour, so the colour that best explains the cell's ink is the one drawn.
    auto residual = [](COLORREF p, COLORREF c) {
        const double d[3] = {255.0 - GetRValue(p), 255.0 - GetGValue(p), 255.0 - GetBValue(p)};
        const double e[3] = {255.0 - GetRValue(c), 255.0 - GetGValue(c), 255.0 - GetBValue(c)};
        const double a =
            (d[0] * e[0] + d[1] * e[1] + d[2] * e[2]) / (e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        double sum = 0;
        for (int i = 0; i < 3; ++i) sum += (d[i] - a * e[i]) * (d[i] - a * e[i]);
        return sum;
    };
    for (int r = 0; r < 4; ++r) {
        const CRect cell = list.m_columns[1]->cells[r]->rect;
        std::vector<double> error(4, 0.0);
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                for (int c = 0; c < 4; ++c) error[c] += residual(list.GetRetainedPixel(x, y), colours[c]);
        EXPECT_EQ(std::min_element(error.begin(), error.end()) - error.begin(), r) << r;
    }
    load("");
    if (old)
        setenv("PELLITH_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("PELLITH_DATA_DIR");
}

}  // namespace

namespace {

// Rows redrawn at once (hover, selection, marks) stay inside the rows' area: the bars and the
// header keep their pictures.
TEST_F(ListTest, RowsRedrawnAtOnceLeaveTheBarsAndTheHeaderAlone) {
    RecordView(std::vector<std::vector<CString>>(30, {CString(u"x")}), 400, 200);
    ASSERT_TRUE(list.VertBar().m_visible);
    ASSERT_TRUE(list.HorzBar().m_visible);
    Click(Cell(0, 2));      // row 0 selected
    list.SetPos(rowH / 2);  // and now running up under the header
    list.m_dirty = TRUE;
    Paint(CPoint(0, 0));
    const CPoint bar(400 - 9, 100), header(120, headH - 3);
    const COLORREF barBefore = list.GetRetainedPixel(bar.x, bar.y);
    const COLORREF headerBefore = list.GetRetainedPixel(header.x, header.y);
    ui_test::move(&list, 60, bar.y);  // the hovered row's last cells run on under the bar
    ASSERT_NE(list.GetHoverRow(), -1);
    EXPECT_EQ(list.GetRetainedPixel(bar.x, bar.y), barBefore);
    Click(Cell(3, 2));  // row 0 loses the selection and is redrawn
    EXPECT_EQ(list.GetSelectedRow(), 3);
    EXPECT_EQ(list.GetRetainedPixel(header.x, header.y), headerBefore);
    EXPECT_EQ(list.GetRetainedPixel(bar.x, bar.y), barBefore);
}

}  // namespace

namespace {

// Scrolled to its right end, the header keeps its gradient across the whole width.
TEST_F(ListTest, TheHeaderIsPaintedPastTheLastColumnWhereverTheListIsScrolled) {
    ChannelView(40, 400, 300);
    const CScrollBottomBar& bar = list.HorzBar();
    ASSERT_TRUE(bar.m_visible);
    const int right = 400 - 18;  // the vertical bar's column
    for (bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled ? "scrolled to the right end" : "not scrolled");
        if (scrolled) {
            const CRect thumb = bar.m_rcThumb;
            clock.advance_ms(1000);
            ui_test::press(&list, thumb.CenterPoint().x, thumb.CenterPoint().y);
            ui_test::move(&list, 1000, thumb.CenterPoint().y, true);
            ui_test::release(&list, 1000, thumb.CenterPoint().y);
            ASSERT_EQ(list.GetHorzPos(), bar.m_max);
        }
        for (int x : {1, right / 2, right - 2}) EXPECT_EQ(Paint(CPoint(x, 0)), skin.m_clrHeaderA) << x;
    }
}

}  // namespace
