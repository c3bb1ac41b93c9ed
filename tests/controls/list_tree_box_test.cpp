// The contact tree: layout and scroll range, what the picture shows, presses and double presses,
// the wheel, the searches and the in-place rename.

#include "tree_fixture.h"

#include <fstream>
#include <iterator>

#include "controls/edit_q.h"
#include "platform/base/files.h"
#include "platform/ui/menu.h"
#include "store/program_log.h"

namespace {

// Groups A (persons a1, a2) and B (subgroup B1 with person b11), then persons 甲 and 乙 at the root.
struct Sample {
    CTreeBasicObject *A, *a1, *a2, *B, *B1, *b11, *p1, *p2;
    explicit Sample(CListTreeBox& t) {
        A = t.InsertItem(nullptr, CString(u"A"), 0, 0);
        a1 = t.InsertItem(A, CString(u"a1"), 1, 0);
        a2 = t.InsertItem(A, CString(u"a2"), 1, 0);
        B = t.InsertItem(nullptr, CString(u"B"), 0, 0);
        B1 = t.InsertItem(B, CString(u"B1"), 0, 0);
        b11 = t.InsertItem(B1, CString(u"b11"), 1, 0);
        p1 = t.InsertItem(nullptr, CString(u"甲"), 1, 0);
        p2 = t.InsertItem(nullptr, CString(u"乙"), 1, 0);
    }
};

}  // namespace

TEST_F(TreeTest, InsertFindAndChildrenFollowTheTree) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    Sample s(t);
    struct Kind {
        int kind, type;
    } kinds[] = {{0, 0}, {1, 1}, {2, 2}, {-1, -1}, {7, -1}};
    for (const Kind& k : kinds) {
        CTreeBasicObject* n = t.InsertItem(s.B1, CString(u"k"), k.kind, 5);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->GetType(), k.type) << k.kind;
        EXPECT_EQ(n->GetLevel(), 2);
        EXPECT_EQ(n->m_pParent, s.B1);
        EXPECT_EQ(n->m_pOwnerWnd, &t);
        EXPECT_EQ(n->m_expanded, 1);
        EXPECT_EQ(n->m_data, 5u);
    }
    EXPECT_EQ(t.GetChildCount(nullptr), 4);
    EXPECT_EQ(t.GetChildCount(s.B1), 6);
    EXPECT_EQ(t.GetChild(nullptr, 3), s.p2);
    EXPECT_EQ(t.GetChild(nullptr, 4), nullptr);
    EXPECT_EQ(t.GetChild(s.A, -1), nullptr);
    // Exact, case-sensitive, direct children only, kind must match.
    EXPECT_EQ(t.FindItem(s.A, CString(u"a2"), 1), s.a2);
    EXPECT_EQ(t.FindItem(s.A, CString(u"A2"), 1), nullptr);
    EXPECT_EQ(t.FindItem(s.A, CString(u"a"), 1), nullptr);
    EXPECT_EQ(t.FindItem(s.A, CString(u"a2"), 0), nullptr);
    EXPECT_EQ(t.FindItem(nullptr, CString(u"b11"), 1), nullptr);
    EXPECT_EQ(t.FindItem(nullptr, CString(u"B"), 0), s.B);

    t.DeleteAllItems();
    EXPECT_EQ(t.GetChildCount(nullptr), 0);
    EXPECT_EQ(t.GetSelectedItem(), nullptr);
}

TEST_F(TreeTest, LayoutGivesVisibleRowsAndHidesCollapsedSubtrees) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    t.RecalcLayout(FALSE);
    EXPECT_EQ(t.m_contentHeight, 0) << "no nodes: the client top";
    Sample s(t);
    s.B->m_expanded = 0;
    t.RecalcLayout(FALSE);
    const int right = 200 - 1 - W;
    struct Row {
        CTreeBasicObject* node;
        int index;  // -1 hidden
    } rows[] = {{s.A, 0}, {s.a1, 1}, {s.a2, 2}, {s.B, 3}, {s.B1, -1}, {s.b11, -1}, {s.p1, 4}, {s.p2, 5}};
    for (const Row& r : rows) {
        const CRect expected =
            r.index < 0 ? CRect(0, 0, 0, 0) : CRect(1, 1 + r.index * H, right, 1 + (r.index + 1) * H);
        EXPECT_EQ(r.node->m_rect, expected) << r.node->m_strName.ToUtf8();
    }
    EXPECT_EQ(t.m_contentHeight, 1 + 6 * H - 1);
    // Collapsing the parent of a collapsed group hides the whole subtree, grandchildren too.
    s.B->m_expanded = 1;
    s.B1->m_expanded = 0;
    t.RecalcLayout(FALSE);
    EXPECT_FALSE(s.B1->m_rect.IsRectEmpty());
    EXPECT_TRUE(s.b11->m_rect.IsRectEmpty());
}

TEST_F(TreeTest, ScrollRangeAndPositionFollowTheContent) {
    TreeOwner owner(100);
    CListTreeBox& t = owner.tree;
    const int view = 100 - 2;
    auto fill = [&](int rows) {
        t.DeleteAllItems();
        for (int i = 0; i < rows; ++i) t.InsertItem(nullptr, CString(u"p"), 1, 0);
    };
    // Content no taller than the view: no bar, position 0.
    fill(view / H);
    t.RecalcLayout(TRUE);
    EXPECT_FALSE(t.VertBar().m_visible);
    EXPECT_EQ(t.GetScrollPos(), 0);
    EXPECT_EQ(t.VertBar().m_rect, CRect(200 - 1 - W, 1, 199, 99));

    fill(20);
    t.RecalcLayout(TRUE);
    const int range = 20 * H - view;
    EXPECT_TRUE(t.VertBar().m_visible);
    EXPECT_EQ(t.GetScrollRange(), range);
    EXPECT_EQ(t.GetScrollPos(), range) << "to the end";
    EXPECT_EQ(t.Tree().m_scrollOffset, range);

    // Shrunk below the old position without the end flag: back to the top, not to the new end.
    fill(10);
    t.RecalcLayout(FALSE);
    ASSERT_GT(t.GetScrollRange(), 0);
    EXPECT_EQ(t.GetScrollPos(), 0);
    // A position inside the new range stays.
    t.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    const int kept = t.GetScrollPos();
    ASSERT_GT(kept, 0);
    t.InsertItem(nullptr, CString(u"p"), 1, 0);
    t.RecalcLayout(FALSE);
    EXPECT_EQ(t.GetScrollPos(), kept);
    // Shrunk to fit: the bar goes and the view is at the top.
    fill(1);
    t.RecalcLayout(FALSE);
    EXPECT_FALSE(t.VertBar().m_visible);
    EXPECT_EQ(t.Tree().m_scrollOffset, 0);
}

TEST_F(TreeTest, WheelMovesSixtyFourPixelsPerMessageWithinTheRange) {
    TreeOwner owner(100);
    CListTreeBox& t = owner.tree;
    for (int i = 0; i < 12; ++i) t.InsertItem(nullptr, CString(u"p"), 1, 0);
    t.RecalcLayout(FALSE);
    const int range = t.GetScrollRange();
    ASSERT_GT(range, 64);
    struct Step {
        int delta, pos;
    } steps[] = {{-120, 64},
                 {-1, std::min(128, range)},
                 {-960, std::min(192, range)},
                 {120, std::min(192, range) - 64},
                 {5, std::max(std::min(192, range) - 128, 0)},
                 {120, 0},
                 {120, 0}};
    for (const Step& s : steps) {
        ui_test::wheel(&t, 10, 10, s.delta);
        EXPECT_EQ(t.GetScrollPos(), s.pos) << s.delta;
        EXPECT_EQ(t.Tree().m_scrollOffset, s.pos);
    }
    for (int i = 0; i < 20; ++i) ui_test::wheel(&t, 10, 10, -120);
    EXPECT_EQ(t.GetScrollPos(), range) << "never beyond the maximum";
}

TEST_F(TreeTest, PictureShowsFrameRowsSelectionAndScrolledView) {
    TreeOwner owner(300);
    CListTreeBox& t = owner.tree;
    Sample s(t);
    t.RecalcLayout(FALSE);
    Paint(t);
    EXPECT_EQ(t.GetRetainedPixel(0, 0), skin.m_clrFrame);
    EXPECT_EQ(t.GetRetainedPixel(199, 299), skin.m_clrLine);
    EXPECT_EQ(t.GetRetainedPixel(199, 5), skin.m_clrLine);
    // Below the last row: background.
    ASSERT_LT(s.p2->m_rect.bottom, 290);
    EXPECT_EQ(t.GetRetainedPixel(50, 296), skin.m_clrListBack);

    // The group's expander icon starts at the row top although the icon is centred in the row.
    EXPECT_EQ(s.A->m_rcIcon, CRect(5, s.A->m_rect.top, 21, s.A->m_rect.top + 16));
    EXPECT_TRUE(s.a1->m_rcIcon.IsRectEmpty());
    // Two levels down is 40 pixels further right; the row still spans the whole width.
    EXPECT_EQ(s.b11->m_rcText.left - s.B->m_rcText.left, 2 * skin.m_treeIndent);
    EXPECT_EQ(s.b11->m_rect.left, s.B->m_rect.left);
    EXPECT_EQ(s.b11->m_rect.right, s.B->m_rect.right);

    // Selected: the highlight behind the name, never left of the icon's right edge or outside the row.
    ui_test::press(&t, TextPoint(t, s.a1).x, TextPoint(t, s.a1).y);
    ASSERT_EQ(t.GetSelectedItem(), s.a1);
    const CRect& tr = s.a1->m_rcText;
    const int iconRight = s.a1->m_rect.left + s.a1->GetLevel() * skin.m_treeIndent + 4 + 16;
    const CRect& row = s.a1->m_rect;
    EXPECT_EQ(t.GetRetainedPixel(tr.left - 3, tr.top), skin.m_clrSelBack);
    EXPECT_NE(t.GetRetainedPixel(iconRight, tr.top), skin.m_clrSelBack);
    EXPECT_EQ(t.GetRetainedPixel(tr.right + 2, row.top), skin.m_clrSelBack) << "up to the row's top";
    EXPECT_EQ(t.GetRetainedPixel(tr.right + 2, row.bottom - 1), skin.m_clrSelBack);
    EXPECT_NE(t.GetRetainedPixel(tr.right + 2, row.bottom), skin.m_clrSelBack) << "never beyond the row";
    EXPECT_EQ(t.GetRetainedPixel(tr.right + 5, tr.top), skin.m_clrListBack);
    // The next full repaint still shows the selection (the prepared picture was redrawn).
    Paint(t);
    EXPECT_EQ(t.GetRetainedPixel(tr.left - 2, tr.top), skin.m_clrSelBack);
    // Kept as a test artifact to look at.
    std::filesystem::create_directories(PELLITH_ARTIFACT_DIR);
    EXPECT_TRUE(t.SaveRetainedImage(CString::FromUtf8(PELLITH_ARTIFACT_DIR "/contact_tree.png")));

    // Scrolled: the rows move up by the position, the frame stays at the client edges.
    for (int i = 0; i < 20; ++i) t.InsertItem(nullptr, CString(u"p"), 1, 0);
    t.RecalcLayout(FALSE);
    t.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    Paint(t);
    EXPECT_EQ(t.GetRetainedPixel(0, 0), skin.m_clrFrame);
    const int y = tr.top - 64;
    if (y >= 1) {
        EXPECT_EQ(t.GetRetainedPixel(tr.left - 2, y), skin.m_clrSelBack);
    }
    EXPECT_NE(t.GetRetainedPixel(tr.left - 2, tr.top), skin.m_clrSelBack);
}

// A scrolled tree draws only the rows in its window, and those exactly as drawing every row
// would; the rows outside still know where their icons and names are.
TEST_F(TreeTest, OnlyTheRowsInTheWindowAreDrawnAndTheyLookTheSame) {
    TreeOwner owner(200);
    CListTreeBox& t = owner.tree;
    std::vector<CTreeBasicObject*> nodes;
    for (int g = 0; g < 12; ++g) {
        CString name;
        name.Format(u"group %d", g);
        CTreeBasicObject* group = t.InsertItem(nullptr, name, 0, 0);
        nodes.push_back(group);
        for (int p = 0; p < 5; ++p) {
            name.Format(u"person %d.%d", g, p);
            nodes.push_back(t.InsertItem(group, name, 1, 0));
        }
    }
    t.RecalcLayout(FALSE);
    for (int i = 0; i < 5; ++i) t.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    const int pos = t.Tree().m_scrollOffset;
    ASSERT_GT(pos, 2 * H);
    ASSERT_GT(nodes.back()->m_rect.top, pos + 200) << "rows below the window too";
    // Selected rows on both sides of the window's top edge.
    CTreeBasicObject* above = nullptr;
    for (CTreeBasicObject* n : nodes)
        if (n->m_rect.bottom > pos)
            break;
        else
            above = n;
    ASSERT_NE(above, nullptr);
    above->m_selected = 1;
    Paint(t);

    // The reference: the window's picture with every row drawn again on top of it.
    CRect rc;
    t.GetClientRect(&rc);
    CDC ref;
    CBitmap bmp;
    ref.CreateCompatibleDC(nullptr);
    bmp.CreateCompatibleBitmap(&ref, rc.Width(), rc.Height());
    ref.SelectObject(&bmp);
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x) ref.SetPixel(x, y, t.GetRetainedPixel(x, y));
    ref.SetViewportOrg(0, -pos);
    for (CTreeBasicObject* n : nodes) {
        SCOPED_TRACE(n->m_strName.ToUtf8());
        const CRect text = n->m_rcText, icon = n->m_rcIcon;
        ASSERT_FALSE(text.IsRectEmpty());
        n->Draw(&ref);
        EXPECT_EQ(n->m_rcText, text);
        EXPECT_EQ(n->m_rcIcon, icon);
    }
    ref.SetViewportOrg(0, 0);
    int differ = 0;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x) differ += ref.GetPixel(x, y) != t.GetRetainedPixel(x, y);
    EXPECT_EQ(differ, 0);
    std::filesystem::create_directories(PELLITH_ARTIFACT_DIR);
    EXPECT_TRUE(t.SaveRetainedImage(CString::FromUtf8(PELLITH_ARTIFACT_DIR "/contact_tree_scrolled.png")));
}

TEST_F(TreeTest, HiddenNodeDrawsNothingAndOpensNoEditor) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    Sample s(t);
    s.A->m_expanded = 0;
    t.RecalcLayout(FALSE);
    Paint(t);
    EXPECT_TRUE(s.a1->m_rcText.IsRectEmpty()) << "never drawn";
    t.BeginEdit(s.a1);
    EXPECT_EQ(t.GetEditor(), nullptr);
}

TEST_F(TreeTest, PressesSelectToggleAndOpenTheEditorByTheirTiming) {
    struct Case {
        const char* what;
        unsigned secondAfter;
        bool sameNode;
        bool toggled;
        int editorCalls;  // the second node is a person with a record
    } cases[] = {
        {"double press on the last clicked person", 249, true, true, 1},
        {"250 ms is no double press", 250, true, false, 0},
        {"quick press on another node only selects it", 100, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreeOwner owner;
        CUserInfo* rec = owner.Add(u"张三", u"客户");
        owner.Add(u"李四", u"客户");
        owner.Fill();
        Paint(owner.tree);
        CListTreeBox& t = owner.tree;
        CTreeBasicObject* group = t.GetChild(nullptr, 0);
        CTreeBasicObject* first = t.GetChild(group, 1);
        CTreeBasicObject* person = t.GetChild(group, 0);
        ASSERT_EQ(person->m_data, reinterpret_cast<uintptr_t>(rec));
        PressAt(t, TextPoint(t, c.sameNode ? person : first), 1000);
        PressAt(t, TextPoint(t, person), c.secondAfter);
        EXPECT_EQ(person->m_expanded, c.toggled ? 0 : 1);
        ASSERT_EQ(static_cast<int>(owner.editorCalls.size()), c.editorCalls);
        if (c.editorCalls) {
            EXPECT_EQ(owner.editorCalls[0].record, rec);
            EXPECT_EQ(owner.editorCalls[0].mode, 1);
        }
        EXPECT_EQ(t.GetSelectedItem(), person);
    }
}

TEST_F(TreeTest, ConfirmedDoubleClickEditRefillsTreeAndRecordPage) {
    TreeOwner owner;
    owner.Add(u"张三", u"客户");
    owner.Fill();
    Paint(owner.tree);
    owner.editorAnswer = IDOK;
    owner.calls.clear();
    CTreeBasicObject* person = owner.tree.GetChild(owner.tree.GetChild(nullptr, 0), 0);
    PressAt(owner.tree, TextPoint(owner.tree, person), 1000);
    PressAt(owner.tree, TextPoint(owner.tree, person), 10);
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"LoadContacts", "AddContactsToTree", "ReloadCurrentPage"}));
    EXPECT_EQ(owner.tree.GetChildCount(nullptr), 1);
}

TEST_F(TreeTest, DoublePressOnAPersonWithoutRecordOpensNoEditor) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    CTreeBasicObject* p = t.InsertItem(nullptr, CString(u"孤"), 1, 0);
    t.RecalcLayout(FALSE);
    Paint(t);
    PressAt(t, TextPoint(t, p), 1000);
    PressAt(t, TextPoint(t, p), 10);
    EXPECT_TRUE(owner.editorCalls.empty());
}

TEST_F(TreeTest, IconPressTogglesWithoutSelectingAndEmptyPressClearsSelection) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    Sample s(t);
    t.RecalcLayout(FALSE);
    Paint(t);
    PressAt(t, TextPoint(t, s.p1), 1000);
    ASSERT_EQ(t.GetSelectedItem(), s.p1);
    PressAt(t, CPoint(s.A->m_rcIcon.left + 2, s.A->m_rcIcon.top + 2), 1000);
    EXPECT_EQ(s.A->m_expanded, 0);
    EXPECT_TRUE(s.a1->m_rect.IsRectEmpty()) << "relaid out";
    EXPECT_EQ(t.GetSelectedItem(), s.p1) << "selection unchanged";
    // Anywhere else on the row selects.
    PressAt(t, RowEnd(t, s.B), 1000);
    EXPECT_EQ(t.GetSelectedItem(), s.B);
    EXPECT_EQ(s.B->m_expanded, 1);
    // Below the rows: nothing selected, and the bar ignores a press outside itself.
    PressAt(t, CPoint(30, 190), 1000);
    EXPECT_EQ(t.GetSelectedItem(), nullptr);
    EXPECT_FALSE(t.VertBar().m_pressed);
}

TEST_F(TreeTest, ArrowOfTheBarScrollsAndRepeatsUntilRelease) {
    TreeOwner owner(100);
    CListTreeBox& t = owner.tree;
    for (int i = 0; i < 12; ++i) t.InsertItem(nullptr, CString(u"p"), 1, 0);
    t.RecalcLayout(FALSE);
    const CRect down = t.VertBar().m_rcSecondArrow;
    PressAt(t, CPoint(down.left + 2, down.top + 2), 1000);
    EXPECT_TRUE(t.VertBar().m_pressed);
    EXPECT_EQ(t.GetScrollPos(), H);
    EXPECT_EQ(t.Tree().m_scrollOffset, H);
    t.SendMessage(WM_TIMER, 100, 0);
    EXPECT_EQ(t.GetScrollPos(), 2 * H);
    ui_test::release(&t, down.left + 2, down.top + 2);
    EXPECT_FALSE(t.VertBar().m_pressed);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(TreeTest, ThumbDragMovesTheView) {
    TreeOwner owner(100);
    CListTreeBox& t = owner.tree;
    for (int i = 0; i < 12; ++i) t.InsertItem(nullptr, CString(u"p"), 1, 0);
    t.RecalcLayout(FALSE);
    const CRect thumb = t.VertBar().m_rcThumb;
    PressAt(t, CPoint(thumb.left + 2, thumb.top + 2), 1000);
    ui_test::move(&t, thumb.left + 2, thumb.top + 22, true);
    EXPECT_GT(t.Tree().m_scrollOffset, 0);
    EXPECT_EQ(t.GetScrollPos(), t.Tree().m_scrollOffset) << "the bar and the view agree";
    ui_test::release(&t, thumb.left + 2, thumb.top + 22);
    Paint(t);
    EXPECT_EQ(t.VertBar().m_rcThumb.top, thumb.top + 20);
}

TEST_F(TreeTest, SearchesPreferExactNamesAndWrapAround) {
    TreeOwner owner(60);
    CListTreeBox& t = owner.tree;
    CTreeBasicObject* g = t.InsertItem(nullptr, CString(u"G"), 0, 0);
    CTreeBasicObject* wang1 = t.InsertItem(g, CString(u"王小"), 1, 0);
    CTreeBasicObject* hidden = t.InsertItem(nullptr, CString(u"H"), 0, 0);
    CTreeBasicObject* wang = t.InsertItem(hidden, CString(u"王"), 1, 0);
    t.InsertItem(hidden, CString(u"王二"), 2, 0);  // a file: never found
    CTreeBasicObject* wang2 = t.InsertItem(nullptr, CString(u"王大"), 1, 0);
    CTreeBasicObject* li = t.InsertItem(nullptr, CString(u"李"), 1, 0);
    hidden->m_expanded = 0;
    t.RecalcLayout(FALSE);

    t.FindFirst(CString(u"王"));
    EXPECT_EQ(t.GetSearchItem(), wang) << "the exact name wins over an earlier prefix match";
    EXPECT_EQ(t.GetSelectedItem(), wang);
    EXPECT_EQ(hidden->m_expanded, 1) << "shown: its parents expanded";
    EXPECT_FALSE(wang->m_rect.IsRectEmpty());

    struct Step {
        const char16_t* text;
        CTreeBasicObject* found;
    } steps[] = {
        {u"王", wang2},               // the next prefix match after the search node
        {u"王", wang1},               // wraps to the first of the tree
        {u"王", wang},  {u"李", li},  // the search node does not match: from the start
        {u"李", li},                  // the only match is found again
        {u"", li},                    // empty: nothing happens
        {u"赵", li},                  // nothing found: the search node stays
    };
    for (const Step& s : steps) {
        t.FindNext(CString(s.text));
        EXPECT_EQ(t.GetSearchItem(), s.found) << CString(s.text).ToUtf8();
    }
    t.FindFirst(CString(u"王大哥"));
    EXPECT_EQ(t.GetSearchItem(), nullptr) << "a name shorter than the text is no match";
    EXPECT_EQ(t.GetSelectedItem(), li) << "the selection stays";
    t.FindNext(CString(u"王大"));
    EXPECT_EQ(t.GetSearchItem(), wang2) << "without a search node: the first search";
}

TEST_F(TreeTest, ShowItemScrollsTheNodeIntoView) {
    TreeOwner owner(100);
    CListTreeBox& t = owner.tree;
    std::vector<CTreeBasicObject*> rows;
    for (int i = 0; i < 20; ++i) rows.push_back(t.InsertItem(nullptr, CString(u"p"), 1, 0));
    t.RecalcLayout(FALSE);
    t.ShowItem(rows[3]);
    EXPECT_EQ(t.GetScrollPos(), rows[3]->m_rect.top);
    t.ShowItem(rows[19]);
    EXPECT_EQ(t.GetScrollPos(), t.GetScrollRange()) << "a top beyond the range gives the range";
    EXPECT_EQ(t.GetSelectedItem(), rows[19]);
    EXPECT_EQ(rows[3]->m_selected, 0);
}

TEST_F(TreeTest, RenameTakesTheEditorTextWhenThePressOrFocusLossEndsIt) {
    for (bool byFocus : {false, true}) {
        SCOPED_TRACE(byFocus ? "focus loss" : "press on the tree");
        TreeOwner owner;
        CListTreeBox& t = owner.tree;
        Sample s(t);
        t.RecalcLayout(FALSE);
        Paint(t);
        t.BeginEdit(s.B1);
        CEditQ* edit = t.GetEditor();
        ASSERT_NE(edit, nullptr);
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(text, CString(u"B1"));
        CRect r;
        edit->GetWindowRect(&r);
        t.ScreenToClient(&r);
        EXPECT_EQ(r, s.B1->m_rcText) << "exactly over the name";
        EXPECT_EQ(edit->m_pNode, s.B1);
        edit->SetWindowText(u"");  // an empty name is taken as it is
        if (byFocus)
            owner.SetFocus();
        else
            PressAt(t, CPoint(30, 190), 1000);
        PumpPendingMessages();
        EXPECT_EQ(t.GetEditor(), nullptr);
        EXPECT_EQ(s.B1->m_strName, CString());
    }
}

TEST_F(TreeTest, EditorTellsTheTreeAndLogsItsActivation) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    Sample s(t);
    t.RecalcLayout(FALSE);
    Paint(t);
    // A second rename closes the first without taking its text.
    t.BeginEdit(s.A);
    t.GetEditor()->SetWindowText(u"lost");
    t.BeginEdit(s.p1);
    PumpPendingMessages();
    EXPECT_EQ(s.A->m_strName, CString(u"A"));
    ASSERT_NE(t.GetEditor(), nullptr);
    EXPECT_EQ(t.GetEditor()->m_pNode, s.p1);
    t.GetEditor()->SetWindowText(u"丙");
    t.GetEditor()->SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_NE(t.GetEditor(), nullptr) << "posted, not sent";
    PumpPendingMessages();
    EXPECT_EQ(s.p1->m_strName, CString(u"丙"));
}

TEST_F(TreeTest, RenameOpenWhileItsNodeIsDeletedNeverWritesToIt) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    Sample s(t);
    t.RecalcLayout(FALSE);
    Paint(t);
    t.BeginEdit(s.b11);
    ASSERT_NE(t.GetEditor(), nullptr);
    HWND editor = t.GetEditor()->m_hWnd;
    t.DeleteAllItems();
    EXPECT_EQ(t.GetEditor(), nullptr);
    EXPECT_FALSE(IsWindow(editor));
    t.SendMessage(WM_TREE_END_EDIT, 0, 0);  // an end already on its way
    PumpPendingMessages();
    EXPECT_EQ(t.GetChildCount(nullptr), 0);
}

// Emptying the tree forgets every node it pointed at: a node built later at a freed node's address
// must not pass for the pressed, right-pressed or searched one.
TEST_F(TreeTest, EmptyingTheTreeForgetsEveryNodeItPointedAt) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    Sample s(t);
    t.RecalcLayout(FALSE);
    Paint(t);
    PressAt(t, TextPoint(t, s.a1), 1000);
    const CPoint p = TextPoint(t, s.A);  // a group: its press opens a menu
    ui_test::press(&t, p.x, p.y, ui_test::Button::Right);
    t.FindFirst(CString(u"乙"));
    t.BeginEdit(s.b11);
    ASSERT_NE(t.m_pLastClicked, nullptr);
    ASSERT_NE(t.m_pRightClicked, nullptr);
    ASSERT_NE(t.GetSearchItem(), nullptr);
    ASSERT_NE(t.GetSelectedItem(), nullptr);
    t.DeleteAllItems();
    EXPECT_EQ(t.m_pLastClicked, nullptr);
    EXPECT_EQ(t.m_pRightClicked, nullptr);
    EXPECT_EQ(t.GetSearchItem(), nullptr);
    EXPECT_EQ(t.GetSelectedItem(), nullptr);
    EXPECT_EQ(t.GetEditor(), nullptr);

    // Rebuilt, the right button's release over a node is no longer taken for a click on it.
    Sample again(t);
    t.RecalcLayout(FALSE);
    Paint(t);
    int menus = 0;
    ui_hooks::set_menu_chooser([&](const CMenu&, int, int) {
        ++menus;
        return 0u;
    });
    ui_test::release(&t, p.x, p.y, ui_test::Button::Right);
    ui_hooks::set_menu_chooser({});
    EXPECT_EQ(menus, 0);
    t.FindNext(CString(u"乙"));
    EXPECT_EQ(t.GetSearchItem(), again.p2);
}

namespace {
int CountColour(const CWnd& w, const CRect& r, COLORREF colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += w.GetRetainedPixel(x, y) == colour;
    return n;
}
}  // namespace

TEST_F(TreeTest, RightPressSelectionAndEndedRenameSurviveTheNextFullPaint) {
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    Sample s(t);
    t.RecalcLayout(FALSE);
    Paint(t);
    const CPoint p = TextPoint(t, s.p1);
    ui_test::press(&t, p.x, p.y, ui_test::Button::Right);
    ui_test::release(&t, 30, 190, ui_test::Button::Right);
    Paint(t);
    EXPECT_GT(CountColour(t, s.p1->m_rect, skin.m_clrSelBack), 0) << "selection kept";

    const CRect shortName = s.A->m_rcText;
    t.BeginEdit(s.A);
    Paint(t);  // a repaint while the editor is open
    t.GetEditor()->SetWindowText(u"AAAAAAAAAAAAAAAA");
    t.SendMessage(WM_TREE_END_EDIT, 0, 0);
    Paint(t);
    const CRect beyond(shortName.right + 2, s.A->m_rect.top, s.A->m_rect.right, s.A->m_rect.bottom);
    EXPECT_GT(CountColour(t, beyond, skin.m_clrText), 0) << "the new, longer name is drawn";
}

TEST_F(TreeDbTest, EditorLogsItsActivation) {
    plat::make_dirs(ProgramLogFolder());
    TreeOwner owner;
    CListTreeBox& t = owner.tree;
    CTreeBasicObject* g = t.InsertItem(nullptr, CString(u"G"), 0, 0);
    t.RecalcLayout(FALSE);
    Paint(t);
    t.BeginEdit(g);
    ASSERT_NE(t.GetEditor(), nullptr);
    t.GetEditor()->SendMessage(WM_ACTIVATE, MAKEWPARAM(1, 0), 0);
    std::string all;
    for (const auto& e : plat::list_dir(ProgramLogFolder())) {
        std::ifstream in(ProgramLogFolder() + e.name);
        all.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(all.find("on active 1 \n"), std::string::npos);
}
