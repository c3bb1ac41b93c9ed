#pragma once
// The progress window of the phone-book import: its bar and Cancel (shown modally; what Cancel
// does is the import's).

#include "platform/ui/dialog.h"

class CDlgImportProgress : public CDialog {
  public:
    enum { IDD = 151 };
    explicit CDlgImportProgress(CWnd* parent = nullptr);

    CProgressCtrl m_progress;

  protected:
    // The caption and the button in the current language.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
