// Image lists, tree and list views, the date picker, fonts sent down a window tree, topmost.

#include <gtest/gtest.h>

#include "platform/ui/common_controls.h"

namespace {

class Parent : public CWnd {
  public:
    std::vector<UINT> codes;
    std::vector<UINT> actions;
    Parent() { Create(nullptr, u"p", WS_OVERLAPPED, CRect(0, 0, 300, 300), nullptr, 0); }
    BOOL OnNotify(WPARAM, LPARAM l, LRESULT*) override {
        auto* hdr = reinterpret_cast<NMHDR*>(l);
        codes.push_back(hdr->code);
        if (hdr->code == TVN_ITEMEXPANDED) actions.push_back(reinterpret_cast<NMTREEVIEW*>(l)->action);
        return TRUE;
    }
};

TEST(ImageList, MaskColourPixelsDrawNothingAndWideBitmapsSplit) {
    CDC src;
    src.CreateCompatibleDC(nullptr);
    CBitmap strip;
    strip.CreateBitmap(32, 16, 1, 32, nullptr);
    src.SelectObject(&strip);
    src.FillSolidRect(0, 0, 32, 16, 0x808000);
    src.SetPixel(3, 3, 0x0000ff);
    src.SetPixel(16 + 5, 5, 0x00ff00);
    src.SelectObject(static_cast<CBitmap*>(nullptr));
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3));
    EXPECT_EQ(list.Add(&strip, 0x808000), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.Add(nullptr, 0), -1);
    CDC dst;
    dst.CreateCompatibleDC(nullptr);
    CBitmap canvas;
    canvas.CreateBitmap(16, 16, 1, 32, nullptr);
    dst.SelectObject(&canvas);
    dst.FillSolidRect(0, 0, 16, 16, 0x111111);
    ASSERT_TRUE(list.Draw(&dst, 1, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(dst.GetPixel(5, 5), 0x00ff00u);
    EXPECT_EQ(dst.GetPixel(3, 3), 0x111111u);
    EXPECT_FALSE(list.Draw(&dst, 2, CPoint(0, 0), ILD_NORMAL));
}

TEST(TreeView, ExpandingReportsTheActionAndItemsKeepImagesAndData) {
    Parent parent;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 7));
    HTREEITEM group = tree.InsertItem(u"同事", 0, 0);
    HTREEITEM person = tree.InsertItem(u"张三", 1, 1, group);
    tree.SetItemData(person, 1234);
    EXPECT_EQ(tree.GetRootItem(), group);
    EXPECT_EQ(tree.GetChildItem(group), person);
    EXPECT_EQ(tree.GetNextSiblingItem(group), nullptr);
    EXPECT_EQ(tree.GetItemData(person), 1234u);
    EXPECT_TRUE(tree.ItemHasChildren(group));
    tree.Expand(group, TVE_EXPAND);
    tree.Expand(group, TVE_COLLAPSE);
    EXPECT_EQ(parent.actions, (std::vector<UINT>{TVE_EXPAND, TVE_COLLAPSE}));
    int image = -1, selected = -1;
    tree.GetItemImage(person, image, selected);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(tree.GetItemText(person), CString(u"张三"));
}

TEST(ListView, RowsAndColumnsByIndexWithChecks) {
    Parent parent;
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 200, 200), &parent, 8));
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.InsertColumn(0, u"名称", 0, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, u"时间", 0, 80), 1);
    EXPECT_EQ(list.InsertItem(0, u"a"), 0);
    EXPECT_EQ(list.InsertItem(0, u"b"), 0);
    EXPECT_TRUE(list.SetItemText(1, 1, u"10:00"));
    EXPECT_FALSE(list.SetItemText(5, 1, u"x"));
    EXPECT_EQ(list.GetItemText(1, 0), CString(u"a"));
    EXPECT_EQ(list.GetItemText(1, 1), CString(u"10:00"));
    EXPECT_EQ(list.GetItemText(9, 0), CString());
    list.SetCheck(1, TRUE);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectionMark(), 1);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 1);
}

TEST(DatePicker, TimeRoundTripsAndImpossibleDatesAreRefused) {
    Parent parent;
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_CHILD, CRect(0, 0, 120, 24), &parent, 9));
    SYSTEMTIME t;
    t.wYear = 2026;
    t.wMonth = 2;
    t.wDay = 28;
    t.wHour = 13;
    ASSERT_TRUE(picker.SetTime(&t));
    SYSTEMTIME back;
    EXPECT_EQ(picker.GetTime(&back), 0u);
    EXPECT_EQ(back.wYear, 2026);
    EXPECT_EQ(back.wMonth, 2);
    EXPECT_EQ(back.wDay, 28);
    t.wDay = 30;  // 30 February
    EXPECT_FALSE(picker.SetTime(&t));
    picker.GetTime(&back);
    EXPECT_EQ(back.wDay, 28);
}

TEST(WindowTree, FontsGoDownTheTreeAndTopmostIsAnExtendedStyle) {
    Parent parent;
    CWnd child, grandchild;
    child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), &parent, 1);
    grandchild.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &child, 2);
    CFont font;
    LOGFONT lf;
    lf.lfHeight = -14;
    font.CreateFontIndirect(&lf);
    parent.SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), 0);
    EXPECT_EQ(child.GetFont()->m_hObject, font.m_hObject);
    EXPECT_EQ(grandchild.GetFont()->m_hObject, font.m_hObject);
    EXPECT_EQ(reinterpret_cast<HFONT>(grandchild.SendMessage(WM_GETFONT)), font.m_hObject);
    parent.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(parent.GetExStyle() & WS_EX_TOPMOST, WS_EX_TOPMOST);
    parent.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(parent.GetExStyle() & WS_EX_TOPMOST, 0u);
}

}  // namespace
