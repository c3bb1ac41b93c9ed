#pragma once
// A skinned pane header of the main window's side panel. The one captioned with UI text 1 also
// carries an in-place search box that searches the contact tree as the user types.

#include "platform/ui/controls.h"

// Sent to the parent when the body was pressed and released inside: wParam the control id.
constexpr unsigned WM_CUSTOM_BUTTON_CLICKED = WM_APP + 1001;

class CCustomButton : public CWnd {
  public:
    CCustomButton();
    ~CCustomButton() override;

    // Lays out the search part; it exists only while the caption is UI text 1.
    void RecalcLayout();
    // 0 shows the down arrow, anything else the up arrow; drawn at once.
    void SetExpanded(int expanded);
    // Enter searches for the next match; the main window forwards its own key presses here.
    void OnKeyDown(UINT key, UINT repeat = 1, UINT flags = 0) override;

    static constexpr UINT kEditId = 1005;
    static constexpr UINT kSearchIconId = 144;

    CRect m_rcEdit;
    CRect m_rcSearchIcon;
    CString m_strSearch;
    HICON m_hIcon = nullptr;
    CEdit m_edit;
    int m_pressState = 0;
    int m_expanded = 1;

  protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    bool HasSearch() const;
    // Keeps the edit's text and destroys the edit, when there is one.
    void CloseEdit();
    void OpenEdit();
    void FindContact(const CString& text, int next);
    void Draw(CDC* dc);
    void RedrawNow();
};
