#pragma once
// The entry of a mobile number prefix with its area code.

#include "platform/ui/dialog.h"

class CDlgMobileSet : public CDialog {
  public:
    enum { IDD = 1398 };
    explicit CDlgMobileSet(CWnd* parent = nullptr);

    // Read after IDOK.
    CString m_strMobile;
    CString m_strAreaCode;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
