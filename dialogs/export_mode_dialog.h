#pragma once
// The choice between exporting the current page and all pages.

#include "platform/ui/dialog.h"

class CDlgExports : public CDialog {
  public:
    enum { IDD = 1394 };
    explicit CDlgExports(CWnd* parent = nullptr);

    // 0 the current page only, 1 all pages; read after IDOK.
    int m_nExportMode = 0;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
