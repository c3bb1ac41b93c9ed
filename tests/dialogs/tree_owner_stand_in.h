#pragma once
// The main window's side of the contact tree, for the dialogs that only read the tree's groups:
// a window holding the tree; none of the owner's calls acts.

#include "controls/list_tree_box.h"

class TreeOwnerStandIn : public CWnd, public CListTreeOwner {
  public:
    explicit TreeOwnerStandIn(LPCTSTR title = u"owner", DWORD style = WS_OVERLAPPED,
                              const CRect& frame = CRect(0, 0, 400, 300)) {
        Create(nullptr, title, style, frame, nullptr, 0);
        tree.Create(AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), nullptr, WS_CHILD | WS_VISIBLE,
                    CRect(0, 0, 200, 260), this, 0x10002);
    }
    ~TreeOwnerStandIn() override { tree.DestroyWindow(); }
    void LoadContacts() override {}
    void AddContactsToTree() override {}
    void AddContactToTree(CUserInfo*) override {}
    void RemoveContactObject(CUserInfo*) override {}
    void ReloadCurrentPage() override {}
    void AppendContact(CUserInfo*) override {}
    INT_PTR ShowContactEditor(CListTreeBox*, CUserInfo*, int) override { return IDCANCEL; }

    CListTreeBox tree{this};
};
