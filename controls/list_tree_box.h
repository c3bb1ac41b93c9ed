#pragma once
// The phone-book pane: contact groups and contacts as a self-drawn tree with a skinned vertical
// scroll bar, expand and collapse, search by name and a context menu that edits the phone book.

#include <memory>

#include "controls/list_tree.h"
#include "controls/scroll_bar.h"

struct CUserInfo;
class CListTreeBox;

// Posted to the tree by a right click on a node: wParam, lParam the client point.
constexpr unsigned WM_TREE_CONTEXT_MENU = WM_APP + 1004;

// What the tree needs of the window that owns it and its contact list (the main window).
class CListTreeOwner {
  public:
    virtual ~CListTreeOwner() = default;
    // Creates the group and subgroup nodes of every contact row.
    virtual void LoadContacts() = 0;
    // Puts every contact of the list into the tree.
    virtual void AddContactsToTree() = 0;
    virtual void AddContactToTree(CUserInfo* contact) = 0;
    // Frees one contact record and drops it from the list.
    virtual void RemoveContactObject(CUserInfo* contact) = 0;
    // Shows the current record query again.
    virtual void ReloadCurrentPage() = 0;
    // Appends a new record at the end of the contact list, which owns it from then on.
    virtual void AppendContact(CUserInfo* contact) = 0;
    // The contact editor, modal; mode 0 new contact, 1 edit. IDOK when confirmed.
    virtual INT_PTR ShowContactEditor(CListTreeBox* tree, CUserInfo* contact, int mode) = 0;
};

class CListTreeBox : public CWnd, public CScrollRightBar {
  public:
    // Menu resource of the context menus: sub-menu 0 for groups, 1 for persons.
    static constexpr UINT kMenuId = 131;
    enum : UINT {
        ID_DELETE_GROUP = 32774,
        ID_EDIT_CONTACT = 32775,
        ID_DELETE_CONTACT = 32776,
        ID_ADD_GROUP = 32777,
        ID_ADD_CONTACT = 32778,
    };

    explicit CListTreeBox(CListTreeOwner* owner);
    ~CListTreeBox() override;

    // kind 0 group, 1 person, 2 file, anything else a plain node; appended under parent (null:
    // the roots). No relayout: the caller runs RecalcLayout and invalidates.
    CTreeBasicObject* InsertItem(CTreeBasicObject* parent, const CString& name, int kind, uintptr_t data);
    CTreeBasicObject* FindItem(CTreeBasicObject* parent, const CString& name, int kind) const;
    void DeleteAllItems();
    int GetChildCount(CTreeBasicObject* node) const;
    CTreeBasicObject* GetChild(CTreeBasicObject* node, int index) const;
    void RecalcLayout(BOOL toEnd);
    void ShowItem(CTreeBasicObject* node);
    void FindFirst(const CString& text);
    void FindNext(const CString& text);
    void BeginEdit(CTreeBasicObject* node);

    // The vertical bar's hook.
    void OnVertPosChanged(int pos) override;

    CTreeBasicObject* GetSelectedItem() const { return m_tree.m_pSelected; }
    CTreeBasicObject* GetSearchItem() const { return m_pSearchNode; }
    int GetScrollPos() const { return CScrollRightBar::m_pos; }
    int GetScrollRange() const { return m_scrollRange; }
    const CListTree& Tree() const { return m_tree; }
    const CScrollRightBar& VertBar() const { return *this; }
    CEditQ* GetEditor() const { return m_tree.m_pEdit; }

    CListTreeOwner* m_pOwner;
    CListTree m_tree;
    DWORD m_lastPressTick = 0;
    CTreeBasicObject* m_pLastClicked = nullptr;
    CTreeBasicObject* m_pRightClicked = nullptr;
    int m_dirty = 1;
    int m_scrollRange = 0;
    int m_viewHeight = 0;
    int m_contentHeight = 0;
    CTreeBasicObject* m_pSearchNode = nullptr;

  protected:
    int OnCreate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

  private:
    static std::unique_ptr<CDC> s_memDC;
    static std::unique_ptr<CBitmap> s_memBitmap;

    void OnEndEdit();
    void Toggle(CTreeBasicObject* node);
    void Reload(bool reloadPage);
    void ShowContextMenu(CTreeBasicObject* node, CPoint point);
    void DeleteGroup(CTreeBasicObject* group);
    void AddGroup(CTreeBasicObject* group);
    void AddContact(CTreeBasicObject* group);
    void EditContact(CTreeBasicObject* person);
    void DeleteContact(CTreeBasicObject* person);
    // The first person (pre-order, all groups) that the test accepts; after: only those met
    // after that node.
    CTreeBasicObject* FindPerson(const std::function<bool(const CString&)>& match,
                                 const CTreeBasicObject* after = nullptr) const;
    int MessageBoxText(int text, UINT type);
};
