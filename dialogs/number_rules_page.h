#pragma once
// The number-rules page of the settings dialog: the local area code and the prefix stripped from
// incoming numbers (m_Config's section "dail").

#include "platform/ui/dialog.h"

class CDlgDail : public CDialog {
  public:
    explicit CDlgDail(CWnd* parent = nullptr);

    // Into m_Config, then config.ini.
    void Save();

    CString m_strCallinRemote;
    CString m_strLocalQuhao;
    int m_bPrefixEnabled;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    void OnPrefixEnabled();
};
