#pragma once
// The tool bar: a vertical list of clickable items (bitmap and text) that tells its parent which
// one was pressed.

#include <vector>

#include "platform/ui/wnd.h"

// Sent to the parent when an item's text is pressed: wParam the item, lParam its index.
constexpr unsigned WM_TOOL_ITEM_PRESSED = WM_APP + 1002;

struct ToolItem {
    CString text;
    HBITMAP bitmap = nullptr;  // not owned
    RECT rect{};
    int hover = 0;
    RECT textRect{};  // where the text was drawn last: the item's hit area
    int index = -1;
};

class CToolCtrl : public CWnd {
  public:
    CToolCtrl();
    ~CToolCtrl() override;

    ToolItem* AddItem(const CString& text, HBITMAP bitmap);
    // Replaces an item's text and redraws it at once; out-of-range indices do nothing.
    void SetItemText(int index, const CString& text);
    void RecalcLayout();

    std::vector<ToolItem*> m_items;
    int m_itemsBottom = 0;
    ToolItem* m_pHoverItem = nullptr;
    HCURSOR m_handCursor = nullptr;

  protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

  private:
    void DrawItem(CDC* dc, ToolItem& item);
    void RedrawItem(ToolItem& item);
    ToolItem* ItemAt(CPoint point) const;
};
