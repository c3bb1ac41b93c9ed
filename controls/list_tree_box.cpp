#include "controls/list_tree_box.h"

#include <algorithm>

#include "controls/edit_q.h"
#include "controls/list_tree_menu.h"
#include "controls/menu_text_adapter.h"
#include "controls/res_group.h"
#include "platform/base/clock.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "store/ado_record_u.h"
#include "store/language.h"

namespace {

constexpr DWORD kDoubleClickMs = 250;
constexpr int kWheelStep = 64;
constexpr UINT kLine1Base = 20100;
constexpr UINT kLine2Base = 30100;

CUserInfo* record_of(const CTreeBasicObject* node) {
    return node ? reinterpret_cast<CUserInfo*>(node->m_data) : nullptr;
}

bool starts_with(const CString& name, const CString& text) {
    return name.GetLength() >= text.GetLength() && name.Left(text.GetLength()) == text;
}

// The group's path from the root level down: outer,inner,group.
CString group_path(const CTreeBasicObject* group) {
    CString path = group->m_strName;
    for (const CTreeBasicObject* p = group->m_pParent; p; p = p->m_pParent) path = p->m_strName + u"," + path;
    return path;
}

}  // namespace

std::unique_ptr<CDC> CListTreeBox::s_memDC;
std::unique_ptr<CBitmap> CListTreeBox::s_memBitmap;

CListTreeBox::CListTreeBox(CListTreeOwner* owner) : CScrollRightBar(this), m_pOwner(owner) {
    RegisterContactTreeMenu();
}

CListTreeBox::~CListTreeBox() {
    m_tree.DestroyEditor();
    DestroyWindow();
}

int CListTreeBox::OnCreate() {
    if (CWnd::OnCreate() == -1) return -1;
    m_tree.m_pOwnerWnd = this;
    return 0;
}

LRESULT CListTreeBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TREE_END_EDIT) {
        OnEndEdit();
        return 0;
    }
    if (message == WM_TREE_CONTEXT_MENU) {
        const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
        if (CTreeBasicObject* node = m_tree.HitTest(point, nullptr)) ShowContextMenu(node, point);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- nodes

CTreeBasicObject* CListTreeBox::InsertItem(CTreeBasicObject* parent, const CString& name, int kind,
                                           uintptr_t data) {
    CTreeBasicObject* node = nullptr;
    try {
        switch (kind) {
            case 0:
                node = new CTreeObjectGroup(&m_tree);
                break;
            case 1:
                node = new CTreeObjectPerson(&m_tree);
                break;
            case 2:
                node = new CTreeObjectFile(&m_tree);
                break;
            default:
                node = new CTreeBasicObject(&m_tree);
                break;
        }
    } catch (...) {
        return nullptr;
    }
    node->m_strName = name;
    node->m_data = data;
    if (parent) {
        node->SetLevel(parent->GetLevel() + 1);
        node->m_pParent = parent;
        parent->AddChild(node);
    } else {
        m_tree.m_roots.push_back(node);
    }
    return node;
}

CTreeBasicObject* CListTreeBox::FindItem(CTreeBasicObject* parent, const CString& name, int kind) const {
    const auto& nodes = parent ? parent->m_children : m_tree.m_roots;
    for (CTreeBasicObject* n : nodes)
        if (n->m_strName == name && n->GetType() == kind) return n;
    return nullptr;
}

void CListTreeBox::DeleteAllItems() {
    m_dirty = 1;
    m_tree.DeleteAll();
    // Their nodes are gone; a new node at a freed address must not pass for one of them.
    m_pLastClicked = nullptr;
    m_pRightClicked = nullptr;
    m_pSearchNode = nullptr;
}

int CListTreeBox::GetChildCount(CTreeBasicObject* node) const {
    return static_cast<int>(node ? node->m_children.size() : m_tree.m_roots.size());
}

CTreeBasicObject* CListTreeBox::GetChild(CTreeBasicObject* node, int index) const {
    const auto& nodes = node ? node->m_children : m_tree.m_roots;
    if (index < 0 || index >= static_cast<int>(nodes.size())) return nullptr;
    return nodes[index];
}

void CListTreeBox::BeginEdit(CTreeBasicObject* node) {
    m_dirty = 1;
    if (node) node->BeginEdit();
}

void CListTreeBox::OnEndEdit() {
    CEditQ* edit = m_tree.m_pEdit;
    if (!edit) return;
    CTreeBasicObject* node = edit->m_pNode;
    if (!node) {
        m_tree.DestroyEditor();
        return;
    }
    // Ended by a key, the editor held the focus: the tree takes it back, as the keys go on there.
    if (GetFocus() == edit && GetSafeHwnd()) SetFocus();
    node->EndEdit();
    // The prepared picture must show the new name at the next paint too.
    m_dirty = 1;
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    dc.SetViewportOrg(0, -CScrollRightBar::m_pos);
    node->Draw(&dc);
}

// ---- layout

void CListTreeBox::RecalcLayout(BOOL toEnd) {
    const CResGroup& skin = GetResGroup();
    m_dirty = 1;
    CRect rc;
    GetClientRect(&rc);
    const int W = skin.m_scrollWidth;
    m_contentHeight = m_tree.Layout(rc, skin.m_rowHeight, W);
    CScrollRightBar::SetRect(rc.right - 1 - W, rc.top + 1, rc.right - 1, rc.bottom - 1);
    m_viewHeight = (rc.bottom - 1) - (rc.top + 1);
    m_scrollRange = m_contentHeight - m_viewHeight;
    if (m_scrollRange < 1) {
        SetVisible(FALSE);
        SetRange(0, 0);
        SetPos(0);
        m_tree.m_scrollOffset = 0;
        return;
    }
    SetVisible(TRUE);
    SetRange(0, m_scrollRange);
    int pos = CScrollRightBar::m_pos;
    if (toEnd)
        pos = m_scrollRange;
    else if (pos > m_scrollRange)
        pos = 0;
    SetPos(pos);
    m_tree.m_scrollOffset = pos;
}

void CListTreeBox::ShowItem(CTreeBasicObject* node) {
    if (!node) return;
    m_dirty = 1;
    m_tree.SelectItem(node);
    m_tree.ExpandParents(node);
    RecalcLayout(FALSE);
    if (m_scrollRange > 0) {
        SetPos(node->m_rect.top < m_scrollRange ? node->m_rect.top : m_scrollRange);
        RecalcLayout(FALSE);
    }
    Invalidate(TRUE);
}

void CListTreeBox::Toggle(CTreeBasicObject* node) {
    node->m_expanded = node->m_expanded ? 0 : 1;
    RecalcLayout(FALSE);
    Invalidate(TRUE);
}

// ---- painting

BOOL CListTreeBox::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CListTreeBox::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    const int pos = CScrollRightBar::m_pos;
    if (m_dirty) {
        const CResGroup& skin = GetResGroup();
        s_memDC = std::make_unique<CDC>();
        s_memBitmap = std::make_unique<CBitmap>();
        s_memDC->CreateCompatibleDC(&dc);
        s_memBitmap->CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
        s_memDC->SelectObject(s_memBitmap.get());
        s_memDC->SetViewportOrg(0, -pos);
        CRect frame = rc;
        frame.OffsetRect(0, pos);
        s_memDC->Draw3dRect(&frame, skin.m_clrFrame, skin.m_clrLine);
        // Only the rows in the window are drawn; the others are placed, so that hit tests and
        // the rename editor find the same rectangles as after drawing every row.
        const CRect window(rc.left, rc.top + pos, rc.right, rc.bottom + pos);
        m_tree.Walk([&](CTreeBasicObject* n) {
            CRect shown;
            if (shown.IntersectRect(n->m_rect, window))
                n->Draw(s_memDC.get());
            else
                n->Place(s_memDC.get());
            return true;
        });
        const CRect rest(rc.left + 1, m_contentHeight, rc.right - 1 - skin.m_scrollWidth, rc.bottom - 1);
        if (!rest.IsRectEmpty()) s_memDC->FillSolidRect(&rest, skin.m_clrListBack);
        BASESCROLLBAR::Draw(s_memDC.get());
        m_dirty = 0;
    }
    if (s_memDC) dc.BitBlt(0, 0, rc.Width(), rc.Height(), s_memDC.get(), 0, pos, SRCCOPY);
}

// ---- the mouse

void CListTreeBox::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    PostMessage(WM_TREE_END_EDIT, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    const DWORD now = plat::tick_count();
    const DWORD elapsed = now - m_lastPressTick;
    m_lastPressTick = now;
    if (CScrollRightBar::m_pressed) {
        CScrollRightBar::OnLButtonDown(point.x, point.y);
        return;
    }
    int region = 2;
    CTreeBasicObject* node = m_tree.HitTest(point, &region);
    if (elapsed < kDoubleClickMs) {
        if (!node) {
            CScrollRightBar::OnLButtonDown(point.x, point.y);
        } else {
            m_dirty = 1;
            if (node == m_pLastClicked) {
                Toggle(node);
                if (node->GetType() == 1) EditContact(node);
            } else {
                m_tree.SelectItem(node);
                m_pLastClicked = node;
            }
        }
    } else {
        m_dirty = 1;
        if (!node) {
            m_tree.SelectItem(nullptr);
            CScrollRightBar::OnLButtonDown(point.x, point.y);
        } else if (region == 0) {
            Toggle(node);
        } else {
            m_tree.SelectItem(node);
            m_pLastClicked = node;
        }
    }
    CWnd::OnLButtonDown(flags, point);
}

void CListTreeBox::OnLButtonUp(UINT flags, CPoint point) {
    if (CScrollRightBar::m_pressed) {
        CScrollRightBar::OnLButtonUp(point.x, point.y);
        return;
    }
    CWnd::OnLButtonUp(flags, point);
}

void CListTreeBox::OnMouseMove(UINT flags, CPoint point) {
    if (CScrollRightBar::m_pressed) {
        CScrollRightBar::OnMouseMove(point.x, point.y);
        return;
    }
    CWnd::OnMouseMove(flags, point);
}

void CListTreeBox::OnTimer(UINT_PTR id) {
    if (id == kVertTimer) CScrollRightBar::LineStep();
    CWnd::OnTimer(id);
}

BOOL CListTreeBox::OnMouseWheel(UINT flags, short delta, CPoint point) {
    m_dirty = 1;
    int pos = CScrollRightBar::m_pos;
    if (delta > 0)
        pos = std::max(pos - kWheelStep, 0);
    else if (delta < 0)
        pos = std::min(pos + kWheelStep, CScrollRightBar::m_max);
    SetPos(pos);
    m_tree.m_scrollOffset = pos;
    Invalidate(TRUE);
    return CWnd::OnMouseWheel(flags, delta, point);
}

void CListTreeBox::OnVertPosChanged(int pos) {
    m_dirty = 1;
    // A drag places the thumb itself: the bar's position must follow, or the view would not move.
    CScrollRightBar::m_pos = pos;
    m_tree.m_scrollOffset = pos;
    Invalidate(TRUE);
}

void CListTreeBox::OnRButtonDown(UINT flags, CPoint point) {
    PostMessage(WM_TREE_END_EDIT, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    CTreeBasicObject* node = m_tree.HitTest(point, nullptr);
    // The selection drawn now must also be in the prepared picture.
    m_dirty = 1;
    m_tree.SelectItem(node);
    if (node) SetCapture();
    m_pRightClicked = node;
    CWnd::OnRButtonDown(flags, point);
}

void CListTreeBox::OnRButtonUp(UINT flags, CPoint point) {
    if (CWnd::GetCapture() == this && m_pRightClicked) {
        ReleaseCapture();
        CTreeBasicObject* node = m_tree.HitTest(point, nullptr);
        // The menu and what its items ask come once the click is done.
        if (node && node == m_pRightClicked) PostMessage(WM_TREE_CONTEXT_MENU, point.x, point.y);
    }
    CWnd::OnRButtonUp(flags, point);
}

// ---- search

CTreeBasicObject* CListTreeBox::FindPerson(const std::function<bool(const CString&)>& match,
                                           const CTreeBasicObject* after) const {
    CTreeBasicObject* found = nullptr;
    bool taking = after == nullptr;
    m_tree.Walk([&](CTreeBasicObject* n) {
        if (n->GetType() != 1) return true;
        if (!taking) {
            if (n == after && match(n->m_strName)) taking = true;
            return true;
        }
        if (!match(n->m_strName)) return true;
        found = n;
        return false;
    });
    return found;
}

void CListTreeBox::FindFirst(const CString& text) {
    if (text.IsEmpty()) return;
    CTreeBasicObject* found = FindPerson([&](const CString& name) { return name == text; });
    if (!found) found = FindPerson([&](const CString& name) { return starts_with(name, text); });
    m_pSearchNode = found;
    if (found) ShowItem(found);
}

void CListTreeBox::FindNext(const CString& text) {
    if (text.IsEmpty()) return;
    if (!m_pSearchNode) {
        FindFirst(text);
        return;
    }
    auto prefix = [&](const CString& name) { return starts_with(name, text); };
    CTreeBasicObject* found = FindPerson(prefix, m_pSearchNode);
    if (!found) found = FindPerson(prefix);
    if (!found) return;
    m_pSearchNode = found;
    ShowItem(found);
}

// ---- context menu and the phone book

int CListTreeBox::MessageBoxText(int text, UINT type) {
    return AfxMessageBox(GetLangText(text), type);
}

void CListTreeBox::Reload(bool reloadPage) {
    DeleteAllItems();
    if (m_pOwner) {
        m_pOwner->LoadContacts();
        m_pOwner->AddContactsToTree();
    }
    RecalcLayout(FALSE);
    Invalidate(TRUE);
    if (reloadPage && m_pOwner) m_pOwner->ReloadCurrentPage();
}

void CListTreeBox::ShowContextMenu(CTreeBasicObject* node, CPoint point) {
    const int kind = node->GetType();
    if (kind != 0 && kind != 1) return;
    if (kind == 1 && !record_of(node)) return;
    CMenu menu;
    if (!menu.LoadMenu(kMenuId)) return;
    CMenu* sub = menu.GetSubMenu(kind);
    if (!sub) return;
    CMenuTextAdapter subText(*sub);
    if (kind == 0) {
        g_LanguageFile.TranslateMenuCommands(subText, "PopMenus0");
    } else {
        g_LanguageFile.TranslateMenuCommands(subText, "PopMenus1");
        CMenuTextAdapter menuText(menu);
        g_LanguageFile.TranslatePopupMenu(menuText);
        CMenu* line1 = sub->GetSubMenu(0);
        CMenu* line2 = sub->GetSubMenu(1);
        CAdoRecordUP phones(&g_dbUser);
        phones.Open(CString(u"select * from UserP where name = ?"), {SqlParam(node->m_strName)});
        for (UINT i = 0; phones.HasRow(); ++i, phones.MoveNext()) {
            PhoneRecord phone;
            phones.Get(phone);
            if (line1) line1->AppendMenu(MF_STRING, kLine1Base + i, phone.phone.GetString());
            if (line2) line2->AppendMenu(MF_STRING, kLine2Base + i, phone.phone.GetString());
        }
        phones.Close();
        if (line1) line1->DeleteMenu(0, MF_BYPOSITION);
        if (line2) line2->DeleteMenu(0, MF_BYPOSITION);
    }
    ClientToScreen(&point);
    const UINT command = static_cast<UINT>(
        sub->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, point.x, point.y, this));
    switch (command) {
        case ID_DELETE_GROUP:
            if (kind == 0) DeleteGroup(node);
            break;
        case ID_ADD_GROUP:
            if (kind == 0) AddGroup(node);
            break;
        case ID_ADD_CONTACT:
            if (kind == 0) AddContact(node);
            break;
        case ID_EDIT_CONTACT:
            if (kind == 1) EditContact(node);
            break;
        case ID_DELETE_CONTACT:
            if (kind == 1) DeleteContact(node);
            break;
        default:
            // The numbers of both line sub-menus have no action.
            break;
    }
}

void CListTreeBox::DeleteGroup(CTreeBasicObject* group) {
    if (MessageBoxText(214, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
    m_dirty = 1;
    std::vector<CTreeBasicObject*> members;
    std::function<void(CTreeBasicObject*)> collect = [&](CTreeBasicObject* n) {
        for (CTreeBasicObject* c : n->m_children) {
            if (c->GetType() == 1) members.push_back(c);
            collect(c);
        }
    };
    collect(group);
    for (CTreeBasicObject* person : members) {
        if (CUserInfo* record = record_of(person)) record->pgroup = CString();
        if (!g_dbUser.SqlExecute(CString(u"update UserB set pgroup = ? where name = ?"),
                                 {SqlParam(CString()), SqlParam(person->m_strName)}))
            MessageBoxText(192, MB_OK);
    }
    m_tree.RemoveNode(group);
    Reload(false);
}

void CListTreeBox::AddGroup(CTreeBasicObject* group) {
    m_dirty = 1;
    CString name(u"Group");
    while (FindItem(group, name, 0)) name += u"*";
    CTreeBasicObject* added = InsertItem(group, name, 0, 0);
    if (!added) return;
    if (!group->m_expanded) group->m_expanded = 1;
    RecalcLayout(TRUE);
    Invalidate(TRUE);
    ShowItem(added);
    BeginEdit(added);
}

void CListTreeBox::AddContact(CTreeBasicObject* group) {
    m_dirty = 1;
    auto* record = new CUserInfo;
    record->pgroup = group_path(group);
    if (m_pOwner && m_pOwner->ShowContactEditor(this, record, 0) == IDOK) {
        m_pOwner->AppendContact(record);
        m_pOwner->AddContactToTree(record);
        RecalcLayout(FALSE);
        Invalidate(TRUE);
    } else {
        delete record;
    }
}

void CListTreeBox::EditContact(CTreeBasicObject* person) {
    CUserInfo* record = record_of(person);
    if (!record || !m_pOwner) return;
    m_dirty = 1;
    if (m_pOwner->ShowContactEditor(this, record, 1) == IDOK) Reload(true);
}

void CListTreeBox::DeleteContact(CTreeBasicObject* person) {
    CUserInfo* record = record_of(person);
    if (MessageBoxText(189, MB_YESNO) != IDYES) return;
    m_dirty = 1;
    const SqlParams name{SqlParam(person->m_strName)};
    if (!g_dbUser.SqlExecute(CString(u"delete from UserP where name = ?"), name)) MessageBoxText(190, MB_OK);
    if (!g_dbUser.SqlExecute(CString(u"delete from UserB where name = ?"), name)) MessageBoxText(191, MB_OK);
    if (m_pOwner && record) m_pOwner->RemoveContactObject(record);
    Reload(true);
}
