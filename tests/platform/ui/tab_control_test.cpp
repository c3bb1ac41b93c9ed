// The tab control as Win32 draws it: the strip across the top and a framed pane below the whole
// strip, its page area (AdjustRect) inside the pane.

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/testing.h"

namespace {

bool Differs(COLORREF a, COLORREF b) {
    return ui_test::colour_distance(a, b) > 24;
}

TEST(TabControl, ThePaneIsFramedBelowTheWholeStripAndHoldsThePageArea) {
    CWnd parent;
    ASSERT_TRUE(
        parent.Create(nullptr, u"tabs", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 330, 230), &parent, 1029));
    for (const char16_t* text : {u"Boxes", u"Pop-up", u"Rules"}) tabs.InsertItem(tabs.GetItemCount(), text);
    tabs.SetCurSel(0);
    PumpPendingMessages();

    CRect client, area;
    tabs.GetClientRect(&client);
    area = client;
    tabs.AdjustRect(FALSE, &area);
    const ui_test::Picture picture = ui_test::take_picture(&tabs);
    ASSERT_EQ(picture.width, client.Width());
    const COLORREF inside = picture.at(area.CenterPoint().x, area.CenterPoint().y);

    // Right of the last tab the column crosses nothing but the pane's top edge above the area.
    const int x = client.right - 3;
    int edge = -1;
    for (int y = 0; y < area.top && edge < 0; ++y)
        if (Differs(picture.at(x, y), inside)) edge = y;
    ASSERT_GE(edge, 0) << "the pane has a top edge";
    EXPECT_GT(edge, 8) << "it runs along the strip's base, below the tabs' texts";
    EXPECT_GT(area.top, edge) << "the page area lies below the strip and the pane's edge";
    // The strip stands wholly above the edge: nothing of it below.
    for (int y = edge + 3; y < area.top; ++y) EXPECT_FALSE(Differs(picture.at(x, y), inside)) << y;

    // The frame's left, right and lower sides, and the page area 4 pixels inside them.
    // (a frame line lies in the outer two pixels of each side).
    const int middle = (area.top + area.bottom) / 2, centre = area.CenterPoint().x;
    auto framed = [&](CPoint a, CPoint b) {
        return Differs(picture.at(a.x, a.y), inside) || Differs(picture.at(b.x, b.y), inside);
    };
    EXPECT_TRUE(framed(CPoint(0, middle), CPoint(1, middle)));
    EXPECT_TRUE(framed(CPoint(client.right - 1, middle), CPoint(client.right - 2, middle)));
    EXPECT_TRUE(framed(CPoint(centre, client.bottom - 1), CPoint(centre, client.bottom - 2)));
    EXPECT_EQ(area.left, client.left + 4);
    EXPECT_EQ(area.right, client.right - 4);
    EXPECT_EQ(area.bottom, client.bottom - 4);

    // The larger rectangle of the area is the control again.
    CRect back = area;
    tabs.AdjustRect(TRUE, &back);
    EXPECT_EQ(back, client);
}

}  // namespace
