#pragma once
// The About box: the program's name, build date, maker, web page, telephone and mail address.

#include "controls/hyper_link.h"
#include "platform/ui/dialog.h"

class CAboutDlg : public CDialog {
  public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    // The address behind the mail link.
    static constexpr const char16_t* kContactAddress = u"mailto:support@pellith.example";

    CHyperLink m_linkHomePage;
    CHyperLink m_linkMail;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
