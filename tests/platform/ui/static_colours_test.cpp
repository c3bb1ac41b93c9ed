// Standard statics: the colours their window answers before painting, the brush that paints
// nothing, and mouse moves over Qt-drawn controls reaching their windows (and the capture).

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/testing.h"

namespace {

class Parent : public CWnd {
  public:
    Parent() { Create(nullptr, u"p", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0); }
};

// Answers the colour question with a text colour and the given brush (none: no answer).
class ColouredStatic : public CStatic {
  public:
    COLORREF text = 0x0000ff;
    HGDIOBJ brush = nullptr;
    std::vector<CPoint> moves;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == OCM_CTLCOLORSTATIC) {
            if (!brush) return 0;
            CDC::FromHandle(reinterpret_cast<HDC>(w))->SetTextColor(text);
            return reinterpret_cast<LRESULT>(brush);
        }
        if (m == WM_MOUSEMOVE) moves.push_back(CPoint(l));
        return CStatic::WindowProc(m, w, l);
    }
};

int count_pixels(const CWnd& w, COLORREF colour) {
    CRect rc;
    w.GetClientRect(&rc);
    int n = 0;
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; x += 1)
            if (w.GetRetainedPixel(x, y) == colour) ++n;
    return n;
}

TEST(StaticColours, TheAnsweredTextColourAndBrushArePainted) {
    Parent parent;
    LOGFONT lf;
    lf.lfHeight = -24;
    lf.lfWeight = FW_BOLD;
    CFont big;
    big.CreateFontIndirect(&lf);
    CBrush yellow(0x00ffff);
    struct Case {
        const char* what;
        HGDIOBJ brush;
        bool redText, yellowBack;
    } cases[] = {
        {"no answer", nullptr, false, false},
        {"hollow brush", GetStockObject(NULL_BRUSH), true, false},
        {"solid brush", yellow.m_hObject, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColouredStatic s;
        s.brush = c.brush;
        ASSERT_TRUE(s.Create(u"MMMM", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 5));
        s.SetFont(&big);
        EXPECT_EQ(count_pixels(s, 0x0000ff) > 0, c.redText);
        EXPECT_EQ(s.GetRetainedPixel(99, 1) == 0x00ffffu, c.yellowBack);
    }
}

TEST(StaticColours, TheNullBrushPaintsNothing) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(4, 4, 1, 32, nullptr);
    dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 4, 4, 0x123456);
    CRect r(0, 0, 4, 4);
    dc.FillRect(&r, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    dc.FrameRect(&r, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    EXPECT_EQ(dc.GetPixel(0, 0), 0x123456u);
    EXPECT_EQ(dc.GetPixel(2, 2), 0x123456u);
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_TRUE(DeleteObject(GetStockObject(NULL_BRUSH))) << "a stock object stays usable";
    EXPECT_EQ(GetStockObject(0), nullptr);
}

TEST(StaticMouse, MovesOverAStandardControlReachItOrTheCapture) {
    Parent parent;
    ColouredStatic a, b;
    ASSERT_TRUE(a.Create(u"a", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &parent, 1));
    ASSERT_TRUE(b.Create(u"b", WS_CHILD | WS_VISIBLE, CRect(100, 10, 150, 30), &parent, 2));
    ui_test::move(&a, 5, 6);
    EXPECT_EQ(a.moves, (std::vector<CPoint>{CPoint(5, 6)}));
    a.SetCapture();
    ui_test::move(&b, 5, 6);
    EXPECT_EQ(b.moves.size(), 0u);
    ASSERT_EQ(a.moves.size(), 2u);
    EXPECT_EQ(a.moves[1], CPoint(95, 6)) << "in the capturing window's coordinates";
    ReleaseCapture();
}

}  // namespace
