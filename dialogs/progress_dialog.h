#pragma once
// The progress window of the Excel export (modeless, created once, hidden).

#include "platform/ui/dialog.h"

class CDlgProgress : public CDialog {
  public:
    enum { IDD = 150 };
    explicit CDlgProgress(CWnd* parent = nullptr);
    // Sets the caption again in the current language, when the window exists.
    void ApplyLanguage();

    CProgressCtrl m_progress;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
