#pragma once
// The program's owner-drawn push button: flat, an icon above its caption, a raised border while
// the mouse is over it, sunk while pressed, its caption in configurable colours.

#include "controls/bc_menu.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/controls.h"

class CButtonST : public CButton {
  public:
    CButtonST();
    ~CButtonST() override;

    // Creates the button as an owner-drawn one, keeping what the given style asked for.
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void PreSubclassWindow() override;

    // Icons from the program's resources: the hover one, and the normal one (0: none of its
    // own, -2: a grey copy of the hover icon). 0, or 1 when an icon cannot be read.
    int SetIcon(int hoverIconId, int normalIconId);
    int SetIcon(HICON hoverIcon, HICON normalIcon);
    static constexpr int kAutoGray = -2;
    // Colour slots: 0 background hovered or pressed, 1 its text, 2 background, 3 its text,
    // 4 background focused, 5 its text. 0, or 3 for a slot that does not exist.
    int SetColor(BYTE index, COLORREF colour, BOOL repaint = TRUE);
    COLORREF GetColor(BYTE index) const { return index < 6 ? m_colors[index] : 0; }
    // 0 icon left of the caption, 1 above it, 2 right of it.
    void SetAlign(BYTE align, BOOL repaint = TRUE);
    int GetCheck() const { return m_checkState; }
    void SetCheck(int check);

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    struct IconSlot {
        HICON icon = nullptr;
        DWORD width = 0;
        DWORD height = 0;
    };
    struct BitmapSlot {
        HBITMAP bitmap = nullptr;
        DWORD width = 0;
        DWORD height = 0;
        HBITMAP mask = nullptr;
    };

    int m_showDisabledBitmap = 1;
    int m_flat = 1;
    int m_mouseOver = 0;
    int m_transparent = 0;
    int m_pressed = 0;
    int m_focused = 0;
    int m_disabled = 0;
    int m_default = 0;
    int m_checkBox = 0;
    BYTE m_align = 0;
    int m_drawBorder = 1;
    int m_drawFlatFocus = 0;
    COLORREF m_colors[6];
    HWND m_menuOwner = nullptr;
    int m_menuShown = 0;
    BCMenu m_menu;
    HCURSOR m_cursor = nullptr;
    CToolTipCtrl m_toolTip;
    int m_alwaysTrack = 1;
    int m_checkState = 0;
    UINT m_buttonType = 31;
    char16_t m_url[260] = {};
    IconSlot m_icons[2];  // hover (mouse over or pressed), normal
    BitmapSlot m_bitmaps[2];

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

  private:
    void CancelHover();
    void FreeResources();
    void OnClicked();
    void PlaceIcon(bool hasCaption, const CRect& item, CRect& caption, CRect& image) const;
    static HICON CreateGrayIcon(HICON icon);
    bool m_toolTipMade = false;
};
