// List boxes, combo boxes, list and tree views keep the selection a person or the program made, and
// no other: deleting the selected entry leaves none, inserting or emptying never selects one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/common_controls.h"
#include "platform/ui/controls.h"

namespace {

class Parent : public CWnd {
  public:
    Parent() { Create(nullptr, u"p", WS_OVERLAPPED, CRect(0, 0, 300, 300), nullptr, 0); }
};

// One control behind the calls every kind has; remove is null where the kind has no such call.
// insert puts an entry at a position of at least 1 (a tree inserts after a sibling).
struct Kind {
    const char* name;
    std::function<std::unique_ptr<CWnd>(CWnd& parent)> make;
    std::function<void(CWnd&, const char16_t*)> add;
    std::function<void(CWnd&, int, const char16_t*)> insert;
    std::function<void(CWnd&, int)> remove;
    std::function<void(CWnd&)> reset;
    std::function<void(CWnd&, int)> select;  // -1: none
    std::function<int(CWnd&)> selected;      // -1: none
};

template <class T>
T& as(CWnd& w) {
    return static_cast<T&>(w);
}

// The tree's top-level items by position.
HTREEITEM TreeRoot(CTreeCtrl& t, int index) {
    HTREEITEM item = t.GetRootItem();
    for (int i = 0; item && i < index; ++i) item = t.GetNextSiblingItem(item);
    return item;
}

// List boxes and combo boxes share the calls of a list of strings.
template <class T>
Kind StringList(const char* name, DWORD style, UINT id) {
    return {name,
            [style, id](CWnd& p) {
                auto c = std::make_unique<T>();
                EXPECT_TRUE(c->Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 100, 100), &p, id));
                return std::unique_ptr<CWnd>(std::move(c));
            },
            [](CWnd& w, const char16_t* t) { as<T>(w).AddString(t); },
            [](CWnd& w, int i, const char16_t* t) { as<T>(w).InsertString(i, t); },
            [](CWnd& w, int i) { as<T>(w).DeleteString(static_cast<UINT>(i)); },
            [](CWnd& w) { as<T>(w).ResetContent(); },
            [](CWnd& w, int i) { as<T>(w).SetCurSel(i); },
            [](CWnd& w) { return as<T>(w).GetCurSel(); }};
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        StringList<CListBox>("list box", 0, 1),
        StringList<CComboBox>("drop-down list", CBS_DROPDOWNLIST, 2),
        StringList<CComboBox>("editable combo", CBS_DROPDOWN, 3),
        {"list view",
         [](CWnd& p) {
             auto c = std::make_unique<CListCtrl>();
             EXPECT_TRUE(c->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &p, 4));
             c->InsertColumn(0, u"c");
             return std::unique_ptr<CWnd>(std::move(c));
         },
         [](CWnd& w, const char16_t* t) { as<CListCtrl>(w).InsertItem(as<CListCtrl>(w).GetItemCount(), t); },
         [](CWnd& w, int i, const char16_t* t) { as<CListCtrl>(w).InsertItem(i, t); },
         [](CWnd& w, int i) { as<CListCtrl>(w).DeleteItem(i); },
         [](CWnd& w) { as<CListCtrl>(w).DeleteAllItems(); },
         [](CWnd& w, int i) {
             CListCtrl& l = as<CListCtrl>(w);
             const int was = l.GetSelectionMark();
             if (was >= 0) l.SetItemState(was, 0, LVIS_SELECTED);
             if (i >= 0) l.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
         },
         [](CWnd& w) { return as<CListCtrl>(w).GetSelectionMark(); }},
        {"tree view",
         [](CWnd& p) {
             auto c = std::make_unique<CTreeCtrl>();
             EXPECT_TRUE(c->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &p, 5));
             return std::unique_ptr<CWnd>(std::move(c));
         },
         [](CWnd& w, const char16_t* t) { as<CTreeCtrl>(w).InsertItem(t, 0, 0); },
         [](CWnd& w, int i, const char16_t* t) {
             CTreeCtrl& tree = as<CTreeCtrl>(w);
             tree.InsertItem(t, 0, 0, TVI_ROOT, TreeRoot(tree, i - 1));
         },
         nullptr, [](CWnd& w) { as<CTreeCtrl>(w).DeleteAllItems(); },
         [](CWnd& w, int i) {
             CTreeCtrl& tree = as<CTreeCtrl>(w);
             tree.SelectItem(i < 0 ? nullptr : TreeRoot(tree, i));
         },
         [](CWnd& w) {
             CTreeCtrl& tree = as<CTreeCtrl>(w);
             const HTREEITEM sel = tree.GetSelectedItem();
             for (int i = 0; HTREEITEM item = TreeRoot(tree, i); ++i)
                 if (item == sel) return i;
             return -1;
         }},
    };
    return kinds;
}

TEST(Selection, OnlyThePersonOrTheProgramSelectsAndADeletedSelectionLeavesNone) {
    struct Step {
        const char* what;
        std::function<void(const Kind&, CWnd&)> run;
        int selected;
        bool needsRemove = false;
    };
    const std::vector<Step> steps = {
        {"three entries added to an empty control select none",
         [](const Kind& k, CWnd& w) {
             k.add(w, u"a");
             k.add(w, u"b");
             k.add(w, u"c");
         },
         -1},
        {"an entry inserted in between selects none", [](const Kind& k, CWnd& w) { k.insert(w, 1, u"z"); },
         -1},
        {"the program selects the second", [](const Kind& k, CWnd& w) { k.select(w, 1); }, 1},
        {"an entry inserted before it keeps the same entry selected",
         [](const Kind& k, CWnd& w) { k.insert(w, 1, u"y"); }, 2},
        {"one added at the end changes nothing", [](const Kind& k, CWnd& w) { k.add(w, u"d"); }, 2},
        {"deleting one before it keeps the same entry selected",
         [](const Kind& k, CWnd& w) { k.remove(w, 0); }, 1, true},
        {"deleting the selected one leaves none", [](const Kind& k, CWnd& w) { k.remove(w, 1); }, -1, true},
        {"and the next delete finds none selected still", [](const Kind& k, CWnd& w) { k.add(w, u"e"); }, -1,
         true},
        {"selecting none after one", [](const Kind& k, CWnd& w) { k.select(w, 0), k.select(w, -1); }, -1},
        {"emptying a control with a selection", [](const Kind& k, CWnd& w) { k.select(w, 0), k.reset(w); },
         -1},
        {"and filling it again selects none",
         [](const Kind& k, CWnd& w) {
             k.add(w, u"f");
             k.insert(w, 1, u"g");
         },
         -1},
    };
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Parent parent;
        std::unique_ptr<CWnd> control = kind.make(parent);
        for (const Step& step : steps) {
            if (step.needsRemove && !kind.remove) continue;
            step.run(kind, *control);
            EXPECT_EQ(kind.selected(*control), step.selected) << step.what;
        }
    }
}

}  // namespace
