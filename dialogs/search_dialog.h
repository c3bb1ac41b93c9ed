#pragma once
// The contact search: finds the first contact of the tree whose name matches, while typing.

#include "controls/contact_search.h"
#include "platform/ui/dialog.h"

class CDlgSearch : public CDialog {
  public:
    CDlgSearch(CContactSearch* finder, CWnd* parent = nullptr);

    // Sets the texts again in the current language, when the window exists.
    void ApplyLanguage();

    CString m_strName;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    void OnFind();
    CContactSearch* m_pFinder;
};
