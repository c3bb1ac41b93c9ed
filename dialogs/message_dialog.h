#pragma once
// The self-closing message window of the main window (modeless, created once, hidden).

#include "platform/ui/dialog.h"

class CDlgMsg : public CDialog {
  public:
    enum { IDD = 1395 };
    explicit CDlgMsg(CWnd* parent = nullptr);

    // Shows the text, centred, and hides it again after `milliseconds` (timer 1); a second call
    // while it is shown replaces the text and restarts the timer.
    void ShowMessage(const CString& text, UINT milliseconds);
    // Sets the texts again in the current language, when the window exists.
    void ApplyLanguage();

  protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
};

// Centres a top-level window over its parent, else over the screen's work area.
void CentreWindow(CWnd* wnd, CWnd* over);
