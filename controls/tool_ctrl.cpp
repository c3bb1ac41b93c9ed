#include "controls/tool_ctrl.h"

#include "controls/res_group.h"

namespace {
constexpr COLORREF kKey = 0x808000;
constexpr COLORREF kHoverText = 0xff0000;
}  // namespace

CToolCtrl::CToolCtrl() {
    m_handCursor = LoadCursor(nullptr, IDC_HAND);
    if (!m_handCursor) m_handCursor = LoadCursor(nullptr, IDC_ARROW);
}

CToolCtrl::~CToolCtrl() {
    for (ToolItem* item : m_items) delete item;
    m_items.clear();
    m_pHoverItem = nullptr;
    DestroyWindow();
}

ToolItem* CToolCtrl::AddItem(const CString& text, HBITMAP bitmap) {
    auto* item = new ToolItem;
    item->text = text;
    item->bitmap = bitmap;
    item->hover = 0;
    item->index = static_cast<int>(m_items.size());
    m_items.push_back(item);
    return item;
}

void CToolCtrl::SetItemText(int index, const CString& text) {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return;
    m_items[index]->text = text;
    RedrawItem(*m_items[index]);
}

void CToolCtrl::RecalcLayout() {
    CRect rc;
    GetClientRect(&rc);
    rc.right -= 1;
    rc.bottom -= 1;
    const int height = GetResGroup().m_toolItemHeight;
    int y = rc.top + 1;
    // Neighbouring items share one border row.
    for (ToolItem* item : m_items) {
        item->rect = CRect(rc.left + 1, y, rc.right - 1, y + height);
        y += height - 1;
    }
    m_itemsBottom = y;
}

void CToolCtrl::DrawItem(CDC* dc, ToolItem& item) {
    const CResGroup& skin = GetResGroup();
    const CRect r(item.rect);
    dc->FillSolidRect(&r, skin.m_clrListBack);
    dc->SetTextColor(item.hover ? kHoverText : skin.m_clrText);
    dc->SetBkMode(TRANSPARENT);
    if (item.bitmap)
        DrawTransparentBitmap(dc->GetSafeHdc(), item.bitmap, r.left + 8, r.top + (skin.m_rowHeight - 16) / 2,
                              kKey);
    CFont* old = dc->SelectObject(const_cast<CFont*>(&skin.m_fontNormal));
    CString text;
    text.Format(u"%s", item.text);
    const CSize size = dc->GetTextExtent(text);
    CRect textRect(r.left + 28, r.top, r.left + 28 + size.cx, r.bottom);
    dc->DrawText(text, &textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    item.textRect = textRect;
    dc->SelectObject(old);
}

void CToolCtrl::RedrawItem(ToolItem& item) {
    if (!m_hWnd) return;
    CClientDC dc(this);
    DrawItem(&dc, item);
}

void CToolCtrl::OnPaint() {
    CPaintDC dc(this);
    const CResGroup& skin = GetResGroup();
    CRect rc;
    GetClientRect(&rc);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    // The items leave the column just inside the right frame uncovered: start from the background.
    mem.FillSolidRect(&rc, skin.m_clrListBack);
    for (ToolItem* item : m_items) DrawItem(&mem, *item);
    mem.Draw3dRect(&rc, skin.m_clrFrame, skin.m_clrLine);
    const CRect rest(rc.left + 1, m_itemsBottom, rc.right - 1, rc.bottom - 1);
    mem.FillSolidRect(&rest, skin.m_clrListBack);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBitmap);
}

BOOL CToolCtrl::OnEraseBkgnd(CDC*) {
    return TRUE;
}

ToolItem* CToolCtrl::ItemAt(CPoint point) const {
    for (ToolItem* item : m_items)
        if (CRect(item->textRect).PtInRect(point)) return item;
    return nullptr;
}

void CToolCtrl::OnMouseMove(UINT, CPoint point) {
    ToolItem* item = ItemAt(point);
    if (item == m_pHoverItem) return;
    if (m_pHoverItem) {
        m_pHoverItem->hover = 0;
        RedrawItem(*m_pHoverItem);
    }
    m_pHoverItem = item;
    if (item) {
        item->hover = 1;
        RedrawItem(*item);
        SetCursor(m_handCursor);
    }
}

void CToolCtrl::OnLButtonDown(UINT, CPoint point) {
    ToolItem* item = ItemAt(point);
    if (!item) return;
    if (CWnd* parent = GetParent())
        // Items open dialogs: posted, so no modal loop runs inside the press Qt is delivering.
        parent->PostMessage(WM_TOOL_ITEM_PRESSED, reinterpret_cast<WPARAM>(item), item->index);
}

BOOL CToolCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    if (m_pHoverItem) {
        SetCursor(m_handCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}
