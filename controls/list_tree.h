#pragma once
// The contact tree's nodes: it owns every node, the selection, the vertical layout and the one
// rename editor.

#include <functional>
#include <vector>

#include "controls/tree_object.h"

class CListTree {
  public:
    CListTree() = default;
    virtual ~CListTree();
    CListTree(const CListTree&) = delete;
    CListTree& operator=(const CListTree&) = delete;

    // Unselects the old node and selects the new one (either may be null), drawing both at once.
    void SelectItem(CTreeBasicObject* node);
    // The node under a client point; region 0 a group's expander icon, 1 the name, 2 elsewhere.
    CTreeBasicObject* HitTest(CPoint point, int* region) const;
    void ExpandParents(CTreeBasicObject* node);
    // Rows of every visible node from top + 1 down; hidden subtrees get empty rectangles.
    // Returns the content height.
    int Layout(const CRect& client, int rowHeight, int scrollWidth);

    // Removes a node from its parent (or the roots) and deletes it with its subtree.
    void RemoveNode(CTreeBasicObject* node);
    void DeleteAll();
    // Closes the rename editor without taking its text.
    void DestroyEditor();

    // Pre-order over every node; f returns false to stop.
    bool Walk(const std::function<bool(CTreeBasicObject*)>& f) const;

    std::vector<CTreeBasicObject*> m_roots;
    CWnd* m_pOwnerWnd = nullptr;
    CTreeBasicObject* m_pSelected = nullptr;
    int m_contentHeight = 0;
    int m_scrollOffset = 0;
    CEditQ* m_pEdit = nullptr;

  private:
    void DeleteSubtree(CTreeBasicObject* node);
};
