#include "controls/list_tree.h"

#include <algorithm>

#include "controls/edit_q.h"

namespace {

bool walk(const std::vector<CTreeBasicObject*>& nodes, const std::function<bool(CTreeBasicObject*)>& f) {
    for (CTreeBasicObject* n : nodes) {
        if (!f(n)) return false;
        if (!walk(n->m_children, f)) return false;
    }
    return true;
}

void hide_subtree(CTreeBasicObject* node) {
    for (CTreeBasicObject* c : node->m_children) {
        c->SetRect(0, 0, 0, 0);
        hide_subtree(c);
    }
}

void layout(const std::vector<CTreeBasicObject*>& nodes, const CRect& rc, int h, int w, int& y) {
    for (CTreeBasicObject* n : nodes) {
        n->SetRect(rc.left + 1, y, rc.right - 1 - w, y + h);
        y += h;
        if (n->m_expanded)
            layout(n->m_children, rc, h, w, y);
        else
            hide_subtree(n);
    }
}

}  // namespace

CListTree::~CListTree() {
    DeleteAll();
}

bool CListTree::Walk(const std::function<bool(CTreeBasicObject*)>& f) const {
    return walk(m_roots, f);
}

void CListTree::SelectItem(CTreeBasicObject* node) {
    CClientDC* dc = m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd() ? new CClientDC(m_pOwnerWnd) : nullptr;
    if (dc) dc->SetViewportOrg(0, -m_scrollOffset);
    if (m_pSelected) {
        m_pSelected->m_selected = 0;
        if (dc) m_pSelected->Draw(dc);
    }
    if (node) {
        node->m_selected = 1;
        if (dc) node->Draw(dc);
    }
    m_pSelected = node;
    delete dc;
}

CTreeBasicObject* CListTree::HitTest(CPoint point, int* region) const {
    point.y += m_scrollOffset;
    CTreeBasicObject* found = nullptr;
    Walk([&](CTreeBasicObject* n) {
        if (!n->m_rect.PtInRect(point)) return true;
        found = n;
        return false;
    });
    if (found && region)
        *region = found->m_rcIcon.PtInRect(point) ? 0 : found->m_rcText.PtInRect(point) ? 1 : 2;
    return found;
}

void CListTree::ExpandParents(CTreeBasicObject* node) {
    for (CTreeBasicObject* p = node ? node->m_pParent : nullptr; p; p = p->m_pParent) {
        if (p->m_expanded) break;
        p->m_expanded = 1;
    }
}

int CListTree::Layout(const CRect& client, int rowHeight, int scrollWidth) {
    int y = client.top + 1;
    layout(m_roots, client, rowHeight, scrollWidth, y);
    m_contentHeight = m_roots.empty() ? client.top : y - 1;
    return m_contentHeight;
}

void CListTree::DestroyEditor() {
    CEditQ* edit = m_pEdit;
    m_pEdit = nullptr;
    delete edit;
}

void CListTree::DeleteSubtree(CTreeBasicObject* node) {
    for (CTreeBasicObject* c : node->m_children) DeleteSubtree(c);
    node->m_children.clear();
    // A rename still open on a node that goes away must never write to it.
    if (m_pEdit && m_pEdit->m_pNode == node) DestroyEditor();
    if (m_pSelected == node) m_pSelected = nullptr;
    delete node;
}

void CListTree::RemoveNode(CTreeBasicObject* node) {
    if (!node) return;
    std::vector<CTreeBasicObject*>& siblings = node->m_pParent ? node->m_pParent->m_children : m_roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    DeleteSubtree(node);
}

void CListTree::DeleteAll() {
    for (CTreeBasicObject* n : m_roots) DeleteSubtree(n);
    m_roots.clear();
    m_pSelected = nullptr;
}
