#pragma once
// A static text that looks and behaves like a web link: underlined, coloured by state, a hand
// cursor, a tooltip with its address, and a click that opens the address.

#include "platform/ui/common_controls.h"
#include "platform/ui/controls.h"

class CHyperLink : public CStatic {
  public:
    CHyperLink();
    ~CHyperLink() override;

    void SetURL(const CString& url);
    CString GetURL() const { return m_strURL; }
    void SetVisited(BOOL visited = TRUE);
    BOOL GetVisited() const { return m_bVisited; }

    // Opens the address; above 32 on success (the link becomes visited), else a beep and a
    // message box with the reason. Works without a window too (the contact editor uses it).
    INT_PTR GotoURL(const CString& url, int showCommand);
    // The reason shown for a failed opening.
    static CString ErrorText(INT_PTR code);

    COLORREF m_crLinkColour;
    COLORREF m_crVisitedColour;
    COLORREF m_crHoverColour;
    BOOL m_bOverControl = FALSE;
    BOOL m_bVisited = FALSE;
    BOOL m_bUnderline = TRUE;
    BOOL m_bAdjustToFit = TRUE;
    CString m_strURL;
    CFont m_Font;
    HCURSOR m_hLinkCursor = nullptr;
    CToolTipCtrl m_ToolTip;

  protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

  private:
    void PositionWindow();
    void SetDefaultCursor();
    void OnClicked();
};
