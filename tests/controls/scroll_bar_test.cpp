// Scroll bars: thumb geometry, positions from the thumb, arrow repeat and short bars.

#include <gtest/gtest.h>

#include <vector>

#include "controls/res_group.h"
#include "controls/scroll_bar.h"
#include "platform/ui/testing.h"

namespace {

class RecordingBar : public CScrollRightBar {
  public:
    using CScrollRightBar::CScrollRightBar;
    std::vector<int> positions;
    void OnVertPosChanged(int pos) override {
        positions.push_back(pos);
        m_pos = pos;
    }
};

// A window that shows one vertical bar and routes its input and repeat timer to it.
class Host : public CWnd {
  public:
    RecordingBar bar{this};
    Host() { Create(nullptr, u"host", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 60, 300), nullptr, 0); }

  protected:
    void OnLButtonDown(UINT, CPoint p) override { bar.OnLButtonDown(p.x, p.y); }
    void OnLButtonUp(UINT, CPoint p) override { bar.OnLButtonUp(p.x, p.y); }
    void OnMouseMove(UINT, CPoint p) override { bar.OnMouseMove(p.x, p.y); }
    void OnTimer(UINT_PTR id) override {
        if (id == 100) bar.LineStep();
    }
};

TEST(ScrollBarThumb, LengthFollowsTrackAndRangeWithinItsLimits) {
    struct Case {
        int barLength, max, expected;
    } cases[] = {
        {134, 900, 16},  // 10000 / 1034 = 9, raised to the minimum
        {134, 10, 69},   // 10000 / 144
        {134, 0, 48},    // no range: the thumb keeps its length
        {44, 500, 10},   // a track shorter than the minimum: the thumb fills it
        {20, 500, 0},    // no track at all: no thumb, never a negative one
    };
    for (const Case& c : cases) {
        Host host;
        host.bar.SetRect(0, 0, 18, c.barLength);
        host.bar.SetRange(0, c.max);
        host.bar.SetPos(0);
        EXPECT_EQ(host.bar.m_thumbLength, c.expected) << c.barLength << "/" << c.max;
        EXPECT_EQ(host.bar.m_rcTrack, CRect(1, 17, 17, c.barLength - 17));
    }
}

TEST(ScrollBarThumb, PositionPlacesTheThumbAlongTheTravel) {
    Host host;
    host.bar.SetRect(0, 0, 18, 134);
    host.bar.SetRange(0, 10);
    host.bar.SetPos(10);
    EXPECT_EQ(host.bar.m_rcThumb, CRect(1, 17 + 31, 17, 17 + 100));
    host.bar.SetPos(5);
    EXPECT_EQ(host.bar.m_rcThumb.top, 17 + 15);
}

TEST(ScrollBarTrack, ClickNearTheEndPlacesTheThumbAgainstItAndGivesTheMaximum) {
    Host host;
    host.bar.SetRect(0, 0, 18, 134);
    host.bar.SetRange(0, 900);
    host.bar.SetPos(0);
    host.bar.OnLButtonDown(8, 115);
    EXPECT_EQ(host.bar.positions, (std::vector<int>{900}));
    EXPECT_EQ(host.bar.m_rcThumb.bottom, 117);
    EXPECT_EQ(host.bar.m_pressPart, 4);
}

TEST(ScrollBarTrack, ShortBarsWithoutTravelGivePositionZero) {
    for (int barLength : {44, 33, 20}) {
        Host host;
        host.bar.SetRect(0, 0, 18, barLength);
        host.bar.SetRange(0, 900);
        host.bar.SetPos(0);
        const int mid = barLength / 2;
        ui_test::press(&host, 8, mid);
        ui_test::move(&host, 8, mid + 5, true);
        ui_test::release(&host, 8, mid + 5);
        host.bar.OnLButtonDown(8, mid);  // also straight into the bar's own handler
        for (int p : host.bar.positions) EXPECT_EQ(p, 0) << barLength;
        EXPECT_GE(host.bar.m_thumbLength, 0);
    }
}

TEST(ScrollBarDrag, ThumbFollowsTheMouseClampedToTheTrack) {
    Host host;
    host.bar.SetRect(0, 0, 18, 134);
    host.bar.SetRange(0, 10);
    host.bar.SetPos(0);
    ui_test::press(&host, 8, 20);
    EXPECT_EQ(CWnd::GetCapture(), &host);
    ui_test::move(&host, 8, 20 + 15, true);
    EXPECT_EQ(host.bar.positions.back(), 15 * 10 / 31);
    ui_test::move(&host, 8, 500, true);  // far past the end: against the end
    EXPECT_EQ(host.bar.positions.back(), 10);
    EXPECT_EQ(host.bar.m_rcThumb.bottom, 117);
    ui_test::release(&host, 8, 500);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    const size_t n = host.bar.positions.size();
    ui_test::move(&host, 8, 40);
    EXPECT_EQ(host.bar.positions.size(), n);  // no drag after the release
}

TEST(ScrollBarArrows, HeldDownArrowAtTheMaximumStaysAndKeepsReporting) {
    Host host;
    host.bar.SetRect(0, 0, 18, 134);
    host.bar.SetRange(0, 40);
    host.bar.SetPos(40);
    ui_test::press(&host, 8, 125);  // second arrow
    EXPECT_TRUE(host.bar.m_secondArrowDown);
    host.SendMessage(WM_TIMER, 100, 0);
    host.SendMessage(WM_TIMER, 100, 0);
    EXPECT_EQ(host.bar.positions, (std::vector<int>{40, 40, 40}));
    ui_test::release(&host, 8, 125);
    EXPECT_FALSE(host.bar.m_secondArrowDown);
    EXPECT_FALSE(host.KillTimer(100));  // the release killed the repeat timer
}

TEST(ScrollBarArrows, StepUpNeverGoesBelowZero) {
    Host host;
    host.bar.SetRect(0, 0, 18, 134);
    host.bar.SetRange(0, 400);
    const int row = GetResGroup().m_rowHeight;
    ASSERT_GT(row, 10);
    host.bar.SetPos(row - 10);
    ui_test::press(&host, 8, 5);  // first arrow
    ui_test::release(&host, 8, 5);
    EXPECT_EQ(host.bar.positions, (std::vector<int>{0}));
}

}  // namespace

// Both skinned bars cut their thumb from the slider's slices and draw the held arrow's picture.
TEST(ScrollBarDrawing, ThumbSlicesAndArrowPicturesLandWhereTheLayoutSays) {
    const CResGroup& skin = GetResGroup();
    struct Case {
        bool vertical;
        HBITMAP slider, firstArrow, firstHeld;
    } cases[] = {{true, skin.m_bmpScrollSlider, skin.m_bmpScrollUp1, skin.m_bmpScrollUp2},
                 {false, skin.m_bmpHScrollSlider, skin.m_bmpHScrollUp1, skin.m_bmpHScrollUp2}};
    for (const Case& c : cases) {
        CScrollRightBar vbar;
        CScrollBottomBar hbar(nullptr);
        BASESCROLLBAR& bar = c.vertical ? static_cast<BASESCROLLBAR&>(vbar) : hbar;
        // A 134-px bar with range 10: a 69-px thumb at the track start (offset 17).
        if (c.vertical)
            bar.SetRect(0, 0, 18, 134);
        else
            bar.SetRect(0, 0, 134, 18);
        bar.SetRange(0, 10);
        bar.SetPos(0);
        bar.SetVisible(TRUE);
        CDC dc, src;
        CBitmap image;
        dc.CreateCompatibleDC(nullptr);
        image.CreateCompatibleBitmap(&dc, 134, 134);
        dc.SelectObject(&image);
        src.CreateCompatibleDC(nullptr);
        src.SelectObject(CBitmap::FromHandle(c.slider));
        bar.Draw(&dc);
        // (along, across) in the bar to (x, y); the slider's pixel at (along, across) likewise.
        auto shown = [&](int along, int across) {
            return c.vertical ? dc.GetPixel(1 + across, along) : dc.GetPixel(along, 1 + across);
        };
        auto slice = [&](int along, int across) {
            return c.vertical ? src.GetPixel(across, along) : src.GetPixel(along, across);
        };
        const int top = 17, length = 69;
        const int grip = top + (length - 8) / 2;
        struct Row {
            int shownAt, sourceAt;
        } rows[] = {{top, 0},       {top + 3, 3},   {top + 4, 4},           {top + 30, 4},         {grip, 20},
                    {grip + 1, 21}, {grip + 7, 27}, {top + length - 4, 44}, {top + length - 1, 47}};
        for (const Row& r : rows)
            for (int across : {0, 1, 5, 8, 15})
                EXPECT_EQ(shown(r.shownAt, across), slice(r.sourceAt, across))
                    << c.vertical << " at " << r.shownAt << "," << across;

        CDC arrow;
        arrow.CreateCompatibleDC(nullptr);
        for (bool held : {false, true}) {
            bar.m_firstArrowDown = held;
            bar.Draw(&dc);
            arrow.SelectObject(CBitmap::FromHandle(held ? c.firstHeld : c.firstArrow));
            EXPECT_EQ(dc.GetPixel(1 + 7, 1 + 7), arrow.GetPixel(7, 7)) << held;
        }
        bar.m_firstArrowDown = FALSE;
    }
}
