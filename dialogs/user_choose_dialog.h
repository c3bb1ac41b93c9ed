#pragma once
// Picks one contact from a tree of groups and contacts.

#include <vector>

#include "platform/ui/common_controls.h"
#include "platform/ui/dialog.h"

struct CUserInfo;

class CDlgUserChoose : public CDialog {
  public:
    // contacts: the main window's contact list, which owns them; images: the program's image
    // list for the tree (none: no pictures).
    CDlgUserChoose(const std::vector<CUserInfo*>* contacts, CImageList* images, CWnd* parent = nullptr);

    // The contact chosen when OK was pressed; none when no contact node was selected.
    CUserInfo* GetSelectedContact() const { return m_pSelected; }

    CTreeCtrl m_tree;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

  private:
    const std::vector<CUserInfo*>* m_pContacts;
    CImageList* m_pImages;
    CUserInfo* m_pSelected = nullptr;
};
