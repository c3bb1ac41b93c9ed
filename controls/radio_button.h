#pragma once
// A skinned radio button whose group logic lives in its owner: pressing an unchecked button
// tells the parent, which checks it and clears its siblings.

#include "platform/ui/wnd.h"

// Sent to the parent when an unchecked radio button is pressed: wParam its control id.
constexpr unsigned WM_RADIO_PRESSED = WM_APP + 1003;

class CRadioButton : public CWnd {
  public:
    int GetCheck() const { return m_nCheck; }
    // A change is stored and drawn at once.
    void SetCheck(int check);

    int m_nCheck = 0;

  protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

  private:
    void Draw(CDC* dc);
    void RedrawNow();
};
