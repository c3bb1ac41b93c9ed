#pragma once
// The query panel: builds a call-record query from number, contact, note, kind of call and date
// range, and hands it to the main window.

#include "controls/button_st.h"
#include "dialogs/find_owners.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dialog.h"
#include "store/ole_date_time.h"

class CDlgQuery : public CDialog {
  public:
    CDlgQuery(CQueryOwner* owner, CWnd* parent = nullptr);

    // Texts from the current language; the kind list refilled with its first entry selected.
    void ApplyLanguage();
    // The contact list again, keeping the selected entry while it still exists.
    void FillNameCombo();
    // The query of the form as it stands in the members (after UpdateData).
    SqlQuery BuildQuery();

    CButtonST m_btnFind;
    CComboBox m_comboType;
    CComboBox m_comboName;
    int m_nType = 0;
    int m_nName = 0;
    int m_bDateRange = 0;
    COleDateTime m_dtFrom;
    COleDateTime m_dtTo;
    CString m_strContext;
    CString m_strPhone;
    int m_bPlaced = 0;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnShowWindow(BOOL show, UINT status) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void OnFind();
    void OnDateRange();
    CQueryOwner* m_pOwner;
};
