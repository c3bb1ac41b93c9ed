#include "controls/draw_list.h"

#include <algorithm>

#include "controls/res_group.h"
#include "platform/base/clock.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {

constexpr COLORREF kKey = 0x808000;
constexpr COLORREF kMarked = 0xffd6d6;
constexpr COLORREF kSelected = 0xffeaea;
constexpr int kBar = 18;
constexpr int kDeleteButton = 1019;
constexpr DWORD kDoubleClickMs = 250;

const CString& Yes() {
    static const CString s(u"是");
    return s;
}
const CString& No() {
    static const CString s(u"否");
    return s;
}
bool ReadsChecked(const CString& t) {
    return t == Yes() || t == CString(u"Yes");
}
bool ReadsUnchecked(const CString& t) {
    return t == No() || t == CString(u"No");
}

}  // namespace

int CDrawListCtrl::s_sortColumn = -1;
int CDrawListCtrl::s_sortDescending = -1;
std::unique_ptr<CDC> CDrawListCtrl::s_memDC;
std::unique_ptr<CBitmap> CDrawListCtrl::s_memBitmap;

CDrawListCtrl::CDrawListCtrl(CWnd* owner)
    : CScrollRightBar(this), m_pOwner(owner), m_header(this), m_bottomBar(this) {
    s_sortColumn = -1;
    s_sortDescending = -1;
    m_sizeCursor = LoadCursor(nullptr, IDC_SIZEWE);
    if (!m_sizeCursor) m_sizeCursor = LoadCursor(nullptr, IDC_ARROW);
}

CDrawListCtrl::~CDrawListCtrl() {
    DeleteAllItem();
    DeleteAllColumns();
    DestroyWindow();
}

int CDrawListCtrl::ViewMode() const {
    auto* owner = dynamic_cast<CDrawListOwner*>(m_pOwner);
    return owner ? owner->GetListViewMode() : 0;
}

bool CDrawListCtrl::ValidCell(int row, int column) const {
    // A column appended while rows exist has no cells: its own count decides.
    return column >= 0 && column < GetColumnCount() && row >= 0 &&
           row < static_cast<int>(m_columns[column]->cells.size());
}

void CDrawListCtrl::EnableDeleteButton(BOOL enable) {
    if (!m_pOwner) return;
    if (CWnd* button = m_pOwner->GetDlgItem(kDeleteButton)) button->EnableWindow(enable);
}

// ---- columns and rows

int CDrawListCtrl::InsertColumn(const CString& title, int format, int width) {
    auto* column = new DrawListColumn;
    column->title = title;
    column->format = format;
    column->width = width;
    m_columns.push_back(column);
    return GetColumnCount() - 1;
}

void CDrawListCtrl::AppendFillColumn() {
    InsertColumn(CString(), 0, -1);
}

int CDrawListCtrl::SetColumn(int index, const CString& title, int format, int width) {
    if (m_columns.empty()) return -1;
    if (index < 0 || index >= GetColumnCount()) {
        WriteLog("CDrawListCtrl::SetColumn bad column %d\n", index);
        return -1;
    }
    m_columns[index]->title = title;
    m_columns[index]->format = format;
    m_columns[index]->width = width;
    return 0;
}

int CDrawListCtrl::InsertItem(const CString& text) {
    if (m_columns.empty()) return -1;
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c]->cells.push_back(new CDrawListObject(this, static_cast<int>(c)));
    m_columns[0]->cells.back()->text = text;
    s_sortColumn = -1;
    s_sortDescending = -1;
    return GetItemCount() - 1;
}

int CDrawListCtrl::SetItemText(int row, int column, const CString& text) {
    if (!ValidCell(row, column)) {
        WriteLog("CDrawListCtrl::SetItemText bad cell %d,%d\n", row, column);
        return 0;
    }
    m_columns[column]->cells[row]->text = text;
    return 1;
}

CString CDrawListCtrl::GetItemText(int row, int column) const {
    if (!ValidCell(row, column)) {
        WriteLog("CDrawListCtrl::GetItemText bad cell %d,%d\n", row, column);
        return CString();
    }
    return m_columns[column]->cells[row]->text;
}

int CDrawListCtrl::GetItemCount() const {
    return m_columns.empty() ? 0 : static_cast<int>(m_columns[0]->cells.size());
}

int CDrawListCtrl::GetColumnCount() const {
    return static_cast<int>(m_columns.size());
}

int CDrawListCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[column]->width : -1;
}

int CDrawListCtrl::GetColumnFormat(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[column]->format : -1;
}

CString CDrawListCtrl::GetColumnTitle(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[column]->title : CString();
}

void CDrawListCtrl::DeleteItem(int row, BOOL relayout) {
    try {
        if (m_columns.empty() || row < 0 || row >= GetItemCount()) return;
        const int markColumn = MarkColumn();
        if (markColumn < GetColumnCount() && !(m_columns[markColumn]->cells[row]->text == No())) {
            // Rows the owner marked itself were never counted: the count stops at zero.
            if (m_checkedCount > 0) --m_checkedCount;
            if (m_checkedCount < 1) EnableDeleteButton(FALSE);
        }
        for (DrawListColumn* column : m_columns) {
            delete column->cells[row];
            column->cells.erase(column->cells.begin() + row);
        }
        // Indices after the deleted row move up with their rows.
        auto shift = [row](int& index) {
            if (index == row)
                index = -1;
            else if (index > row)
                --index;
        };
        shift(m_hoverRow);
        shift(m_selectedRow);
        shift(m_monitoredRow);
        m_dirty = TRUE;
        if (relayout) {
            RecalcLayout(FALSE);
            Invalidate();
        }
    } catch (...) {
        WriteLog("CDrawList::DeleteItem exception\n");
    }
}

void CDrawListCtrl::DeleteAllItem() {
    try {
        for (DrawListColumn* column : m_columns) {
            for (CDrawListObject* cell : column->cells) delete cell;
            column->cells.clear();
        }
        m_hoverRow = -1;
        m_selectedRow = -1;
        m_monitoredRow = -1;
        // The checked rows went with the others: the delete button follows the count.
        if (m_checkedCount > 0 && ViewMode() == 0) EnableDeleteButton(FALSE);
        m_checkedCount = 0;
        m_dirty = TRUE;
    } catch (...) {
        WriteLog("CDrawListCtrl::DeleteAllItem exception \n");
    }
}

void CDrawListCtrl::DeleteAllColumns() {
    for (DrawListColumn* column : m_columns) {
        for (CDrawListObject* cell : column->cells) delete cell;
        delete column;
    }
    m_columns.clear();
    m_dirty = TRUE;
}

// ---- layout

void CDrawListCtrl::RecalcLayout(BOOL keepBars) {
    const CResGroup& skin = GetResGroup();
    m_dirty = TRUE;
    CRect rc;
    GetClientRect(&rc);
    int W = 0;
    for (const DrawListColumn* c : m_columns) W += c->width;
    const int H = skin.m_headerHeight - 1 + GetItemCount() * skin.m_rowHeight;
    int usableRight = rc.right;
    if (!keepBars) {
        const int available = rc.Height() - (W > rc.Width() ? kBar : 0);
        if (H >= available) {
            CScrollRightBar::SetRect(rc.right - kBar, rc.top, rc.right, rc.bottom);
            SetVisible(TRUE);
            usableRight -= kBar;
        } else {
            CScrollRightBar::SetRect(0, 0, 0, 0);
            SetVisible(FALSE);
        }
        if (W >= usableRight - rc.left) {
            m_bottomBar.SetRect(rc.left, rc.bottom - kBar, usableRight, rc.bottom);
            m_bottomBar.SetVisible(TRUE);
            if (!CScrollRightBar::m_rect.IsRectEmpty())
                CScrollRightBar::SetRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom - kBar);
        } else {
            m_bottomBar.SetRect(0, 0, 0, 0);
            m_bottomBar.SetVisible(FALSE);
        }
    } else if (!CScrollRightBar::m_rect.IsRectEmpty()) {
        usableRight -= kBar;
    }

    m_header.rect.SetRect(rc.left, rc.top, usableRight, rc.top + skin.m_headerHeight - 1);

    int y = rc.top + skin.m_headerHeight - 1;
    const int rows = GetItemCount();
    for (int r = 0; r < rows; ++r) {
        int x = rc.left;
        for (DrawListColumn* c : m_columns) {
            const int right = c->width == -1 ? usableRight : x + c->width;
            c->cells[r]->rect.SetRect(x, y, right, y + skin.m_rowHeight);
            x += c->width;
        }
        y += skin.m_rowHeight;
    }
    m_contentBottom = y;

    if (!keepBars) {
        const int vRange = m_contentBottom - rc.Height() + (m_bottomBar.m_visible ? kBar : 0);
        if (vRange >= 1) {
            SetVisible(TRUE);
            SetRange(0, vRange);
            SetPos(CScrollRightBar::m_pos <= vRange ? CScrollRightBar::m_pos : 0);
        } else {
            SetVisible(FALSE);
            SetRange(0, 0);
            SetPos(0);
        }
        const int hRange = W - (usableRight - rc.left);
        if (hRange >= 1) {
            m_bottomBar.SetVisible(TRUE);
            m_bottomBar.SetRange(0, hRange);
            m_bottomBar.SetPos(m_bottomBar.m_pos <= hRange ? m_bottomBar.m_pos : 0);
        } else {
            m_bottomBar.SetVisible(FALSE);
            m_bottomBar.SetRange(0, 0);
            m_bottomBar.SetPos(0);
        }
    }
}

// ---- painting

BOOL CDrawListCtrl::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CDrawListCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (m_dirty) {
        s_memDC = std::make_unique<CDC>();
        s_memBitmap = std::make_unique<CBitmap>();
        s_memDC->CreateCompatibleDC(&dc);
        s_memBitmap->CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
        s_memDC->SelectObject(s_memBitmap.get());
        s_memDC->SetViewportOrg(-GetHorzPos(), -GetVertPos());
        Draw(s_memDC.get());
        m_dirty = FALSE;
    }
    if (s_memDC) dc.BitBlt(0, 0, rc.Width(), rc.Height(), s_memDC.get(), GetHorzPos(), GetVertPos(), SRCCOPY);
}

CRect CDrawListCtrl::VisibleContentRect() const {
    CRect rc;
    GetClientRect(&rc);
    if (m_visible) rc.right -= kBar;
    if (m_bottomBar.m_visible) rc.bottom -= kBar;
    rc.OffsetRect(GetHorzPos(), GetVertPos());
    return rc;
}

void CDrawListCtrl::Draw(CDC* dc) {
    const CResGroup& skin = GetResGroup();
    const int h = GetHorzPos(), v = GetVertPos();
    CRect rc;
    GetClientRect(&rc);
    CFont* oldFont = dc->SelectObject(const_cast<CFont*>(&skin.m_fontList));

    CRect vis = rc;
    vis.OffsetRect(0, -(skin.m_headerHeight - 1));
    if (m_bottomBar.m_visible) vis.bottom -= kBar;
    vis.OffsetRect(h, v);
    const int rows = GetItemCount();
    if (skin.m_rowHeight > 0) {
        const int first = std::max(0, vis.top / skin.m_rowHeight);
        const int last = std::min(vis.bottom / skin.m_rowHeight + 1, rows);
        for (int r = first; r < last; ++r)
            for (const DrawListColumn* c : m_columns) DrawCell(dc, *c->cells[r]);
    }
    if (m_contentBottom < rc.bottom + v)
        dc->FillSolidRect(CRect(rc.left + h, m_contentBottom, rc.right + h, rc.bottom + v),
                          skin.m_clrListBack);

    dc->OffsetViewportOrg(0, v);
    DrawHeader(dc);
    dc->OffsetViewportOrg(0, -v);

    dc->OffsetViewportOrg(h, 0);
    BASESCROLLBAR::Draw(dc);
    dc->OffsetViewportOrg(-h, 0);
    dc->OffsetViewportOrg(0, v);
    m_bottomBar.Draw(dc);
    dc->OffsetViewportOrg(0, -v);

    if (m_visible && m_bottomBar.m_visible)
        dc->FillSolidRect(CRect(rc.right - kBar + h, rc.bottom - kBar + v, rc.right + h, rc.bottom + v),
                          skin.m_clrListBack);
    dc->SelectObject(oldFont);
}

void CDrawListCtrl::DrawHeader(CDC* dc) {
    const CResGroup& skin = GetResGroup();
    // The header is drawn in content coordinates: scrolled right, it must still reach the
    // shown right edge, past the last column.
    CRect hr = m_header.rect;
    hr.right = std::max<LONG>(hr.right, hr.left + GetHorzPos() + m_header.rect.Width());
    const int half = hr.Height() / 2;
    FillVerticalGradient(dc, CRect(hr.left, hr.top, hr.right, hr.top + half), skin.m_clrHeaderA,
                         skin.m_clrHeaderB);
    FillVerticalGradient(dc, CRect(hr.left, hr.top + half, hr.right, hr.bottom), skin.m_clrHeaderB,
                         skin.m_clrHeaderA);
    dc->FillSolidRect(hr.left, hr.bottom - 1, hr.Width(), 1, skin.m_clrLine);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(skin.m_clrText);
    CFont* oldFont = dc->SelectObject(const_cast<CFont*>(&skin.m_fontList));
    const int bmpTop = hr.top + (hr.Height() - 16) / 2;
    int x = 1;
    for (int i = 0; i < GetColumnCount(); ++i) {
        const DrawListColumn& c = *m_columns[i];
        int titleRight = x + 4;
        if (c.title == CString(u"选择")) {
            HBITMAP bmp = c.format ? skin.m_bmpCheckYes : skin.m_bmpCheckNo;
            if (bmp) DrawTransparentBitmap(dc->GetSafeHdc(), bmp, x + 2, bmpTop, kKey);
            titleRight = x + 2 + 16;
        } else {
            const CSize ext = dc->GetTextExtent(c.title);
            dc->TextOut(x + 4, hr.top + (hr.Height() - ext.cy) / 2, c.title);
            titleRight = x + 4 + ext.cx;
        }
        if (c.width > 0) {
            CRect edge(x, hr.top, x + c.width, hr.bottom);
            dc->DrawEdge(&edge, BDR_RAISEDINNER, BF_RIGHT);
        }
        if (i == s_sortColumn && s_sortDescending != -1) {
            HBITMAP mark = s_sortDescending == 0 ? skin.m_bmpGroup3 : skin.m_bmpGroup1;
            if (mark) DrawTransparentBitmap(dc->GetSafeHdc(), mark, titleRight + 4, bmpTop, kKey);
        }
        x += c.width;
    }
    dc->SelectObject(oldFont);
}

void CDrawListCtrl::DrawCell(CDC* dc, const CDrawListObject& cell) {
    if (cell.rect.IsRectEmpty()) return;
    CRect shown;
    if (!shown.IntersectRect(cell.rect, VisibleContentRect())) return;
    const CResGroup& skin = GetResGroup();
    CRect rc;
    GetClientRect(&rc);
    CRect back = cell.rect;
    back.right = std::min<int>(back.right, rc.right + GetHorzPos());
    const COLORREF fill = cell.marked     ? kMarked
                          : cell.selected ? kSelected
                          : cell.hover    ? skin.m_clrHover
                                          : skin.m_clrListBack;
    dc->FillSolidRect(&back, fill);
    const int bmpTop = cell.rect.top + (cell.rect.Height() - 16) / 2;
    if (ReadsChecked(cell.text) || ReadsUnchecked(cell.text)) {
        HBITMAP bmp = ReadsChecked(cell.text) ? skin.m_bmpCheckYes : skin.m_bmpCheckNo;
        if (bmp) DrawTransparentBitmap(dc->GetSafeHdc(), bmp, cell.rect.left + 2, bmpTop, kKey);
        return;
    }
    COLORREF colour = skin.m_clrText;
    if (cell.text == GetLangText(9))
        colour = 0xff0000;
    else if (cell.text == GetLangText(10))
        colour = 0x008000;
    else if (cell.text == GetLangText(11))
        colour = 0x0000ff;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(colour);
    CFont* oldFont = dc->SelectObject(const_cast<CFont*>(&skin.m_fontList));
    CRect textRect = cell.rect;
    textRect.left += 4;
    dc->DrawText(cell.text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc->SelectObject(oldFont);
}

void CDrawListCtrl::RedrawRow(int row) {
    if (!GetSafeHwnd() || row < 0 || row >= GetItemCount()) return;
    CClientDC dc(this);
    dc.SetViewportOrg(-GetHorzPos(), -GetVertPos());
    // Only the rows' own area: a row running on under a bar or up under the header must not
    // paint over them, as nothing repaints them until the next change.
    CRect rows = VisibleContentRect();
    rows.top += GetResGroup().m_headerHeight - 1;
    dc.IntersectClipRect(&rows);
    for (const DrawListColumn* c : m_columns) DrawCell(&dc, *c->cells[row]);
}

// ---- state of rows

void CDrawListCtrl::SetHoverRow(int row) {
    if (row == m_hoverRow) return;
    m_dirty = TRUE;
    const int old = m_hoverRow;
    m_hoverRow = row;
    if (old >= 0 && old < GetItemCount()) {
        for (DrawListColumn* c : m_columns) c->cells[old]->hover = 0;
        RedrawRow(old);
    }
    if (row >= 0 && row < GetItemCount()) {
        for (DrawListColumn* c : m_columns) c->cells[row]->hover = 1;
        RedrawRow(row);
    }
}

void CDrawListCtrl::SetSelectedRow(int row) {
    if (row == m_selectedRow) return;
    m_dirty = TRUE;
    const int old = m_selectedRow;
    m_selectedRow = row;
    if (old >= 0 && old < GetItemCount()) {
        for (DrawListColumn* c : m_columns) c->cells[old]->selected = 0;
        RedrawRow(old);
    }
    if (row >= 0 && row < GetItemCount()) {
        for (DrawListColumn* c : m_columns) c->cells[row]->selected = 1;
        RedrawRow(row);
    }
}

void CDrawListCtrl::SetMark(int row, BOOL redraw) {
    const int markColumn = MarkColumn();
    if (!ValidCell(row, markColumn)) return;
    CDrawListObject* cell = m_columns[markColumn]->cells[row];
    if (cell->text == Yes()) return;
    cell->text = Yes();
    for (DrawListColumn* c : m_columns) c->cells[row]->marked = 1;
    // The prepared picture must show the mark at the next paint too.
    m_dirty = TRUE;
    if (redraw) RedrawRow(row);
    ++m_checkedCount;
    if (ViewMode() == 0) EnableDeleteButton(TRUE);
}

void CDrawListCtrl::ClearMark(int row, BOOL redraw) {
    const int markColumn = MarkColumn();
    if (!ValidCell(row, markColumn)) return;
    CDrawListObject* cell = m_columns[markColumn]->cells[row];
    if (cell->text == No()) return;
    cell->text = No();
    for (DrawListColumn* c : m_columns) c->cells[row]->marked = 0;
    m_dirty = TRUE;
    if (redraw) RedrawRow(row);
    // Rows the owner marked itself were never counted: the count stops at zero.
    if (m_checkedCount > 0) --m_checkedCount;
    if (ViewMode() == 0 && m_checkedCount < 1) EnableDeleteButton(FALSE);
}

// ---- hit testing and the mouse

int CDrawListCtrl::HitTest(CPoint point, int* row, int* column) const {
    *row = -1;
    *column = -1;
    if (m_columns.empty()) return -1;
    const CResGroup& skin = GetResGroup();
    const int h = GetHorzPos(), v = GetVertPos();
    if (point.y <= skin.m_headerHeight - 1) {
        const int x = point.x + h;
        int R = m_columns[0]->width;
        if (x <= R) {
            *row = -1000;
            *column = 0;
            return 0;
        }
        for (int i = 1; i < GetColumnCount(); ++i) {
            R += m_columns[i]->width;
            if (x <= R) {
                *column = i;
                *row = R - x > 4 ? -1 : -1 - i;
                return 0;
            }
        }
        return 0;
    }
    if (CScrollRightBar::m_visible && CScrollRightBar::m_rect.PtInRect(point)) return 0;
    if (m_bottomBar.m_visible && m_bottomBar.m_rect.PtInRect(point)) return 0;
    if (skin.m_rowHeight <= 0) return 0;
    const int r = (point.y + v + 1 - skin.m_headerHeight) / skin.m_rowHeight;
    if (r < 0 || r >= GetItemCount()) return 0;
    const int x = point.x + h;
    int right = 0, c = -1;
    for (int i = 0; i < GetColumnCount(); ++i) {
        right += m_columns[i]->width;
        if (right >= x) {
            c = i;
            break;
        }
    }
    if (c < 0) return 0;
    CRect cell = m_columns[c]->cells[r]->rect;
    cell.OffsetRect(-h, -v);
    CRect rc;
    GetClientRect(&rc);
    if (cell.top < skin.m_headerHeight - 1) return 0;
    if (m_bottomBar.m_visible && cell.bottom > rc.bottom - kBar) return 0;
    *row = r;
    *column = c;
    return 0;
}

void CDrawListCtrl::ToggleAllMarks() {
    if (m_columns.empty()) return;
    DrawListColumn& first = *m_columns[0];
    first.format = first.format ? 0 : 1;
    {
        CClientDC dc(this);
        dc.SetViewportOrg(-GetHorzPos(), 0);
        DrawHeader(&dc);
    }
    for (int r = 0; r < GetItemCount(); ++r) {
        if (first.format)
            SetMark(r, FALSE);
        else
            ClearMark(r, FALSE);
    }
    m_dirty = TRUE;
    Invalidate();
}

void CDrawListCtrl::ClickRow(int row, int column) {
    SetSelectedRow(row);
    const int view = ViewMode();
    auto* owner = dynamic_cast<CDrawListOwner*>(m_pOwner);
    if (view == 1 && column == 7) {
        if (ReadsChecked(GetItemText(row, 7))) {
            ClearMark(row, TRUE);
            if (owner) owner->StartChannelMonitor(row, 0);
        } else {
            // One monitored channel at a time: clear the last one and any mark the owner wrote.
            if (m_monitoredRow >= 0 && m_monitoredRow < GetItemCount() && m_monitoredRow != row)
                ClearMark(m_monitoredRow, TRUE);
            for (int r = 0; r < GetItemCount(); ++r)
                if (r != row && ReadsChecked(m_columns[7]->cells[r]->text)) ClearMark(r, TRUE);
            m_monitoredRow = row;
            SetMark(row, TRUE);
            if (owner) owner->StartChannelMonitor(row, 1);
        }
    } else if (view == 0 && column == 0) {
        if (ReadsChecked(GetItemText(row, 0)))
            ClearMark(row, TRUE);
        else
            SetMark(row, TRUE);
    }
}

void CDrawListCtrl::OnLButtonDown(UINT, CPoint point) {
    try {
        const DWORD now = plat::tick_count();
        const DWORD previous = m_lastClickTick;
        m_lastClickTick = now;
        SetFocus();
        if (CScrollRightBar::m_pressed) {
            CScrollRightBar::OnLButtonDown(point.x, point.y);
            return;
        }
        if (m_bottomBar.m_pressed) {
            m_bottomBar.OnLButtonDown(point.x, point.y);
            return;
        }
        int row = -1, column = -1;
        if (HitTest(point, &row, &column) != 0) return;
        if (now - previous < kDoubleClickMs) {
            if (row >= 0 && row == m_selectedRow) return;
            if (row == -1000) {
                if (ViewMode() == 0) ToggleAllMarks();
                return;
            }
            if (row < 0) {
                CScrollRightBar::OnLButtonDown(point.x, point.y);
                m_bottomBar.OnLButtonDown(point.x, point.y);
                return;
            }
        }
        WriteLog("itemID:%d, subID:%d\n", row, column);
        if (row >= 0) {
            ClickRow(row, column);
        } else if (row == -1000) {
            if (ViewMode() == 0) ToggleAllMarks();
        } else if (row <= -2) {
            m_resizing = true;
            SetCapture();
            SetCursor(m_sizeCursor);
            m_dragStart = point;
            m_dragColumn = -1 - row;
            m_dragStartWidth = GetColumnWidth(m_dragColumn);
        } else {
            WriteLog("subID = %d \n", column);
            SortByColumn(column);
            SetSelectedRow(-1);
            CScrollRightBar::OnLButtonDown(point.x, point.y);
            m_bottomBar.OnLButtonDown(point.x, point.y);
        }
    } catch (...) {
        WriteLog("CDrawListCtrl::OnLButtonDown exception \n");
    }
}

void CDrawListCtrl::OnMouseMove(UINT, CPoint point) {
    try {
        if (m_resizing) {
            SetCursor(m_sizeCursor);
            const int width = std::max(20, m_dragStartWidth + (point.x - m_dragStart.x));
            if (m_dragColumn >= 0 && m_dragColumn < GetColumnCount()) m_columns[m_dragColumn]->width = width;
            RecalcLayout(TRUE);
            Invalidate();
            return;
        }
    } catch (...) {
        WriteLog("CDrawListCtrl::OnMouseMove exception 0\n");
        return;
    }
    try {
        if (CScrollRightBar::m_pressed) {
            CScrollRightBar::OnMouseMove(point.x, point.y);
            return;
        }
        if (m_bottomBar.m_pressed) {
            m_bottomBar.OnMouseMove(point.x, point.y);
            return;
        }
    } catch (...) {
        WriteLog("CDrawListCtrl::OnMouseMove exception 1\n");
        return;
    }
    try {
        int row = -1, column = -1;
        HitTest(point, &row, &column);
        if (row >= 0) {
            SetHoverRow(row);
        } else if (row <= -2 && row >= -49) {
            SetCursor(m_sizeCursor);
        } else {
            SetHoverRow(-1);
            CScrollRightBar::OnMouseMove(point.x, point.y);
            m_bottomBar.OnMouseMove(point.x, point.y);
        }
    } catch (...) {
        WriteLog("CDrawListCtrl::OnMouseMove exception 2\n");
    }
}

void CDrawListCtrl::OnLButtonUp(UINT, CPoint point) {
    try {
        if (m_resizing) {
            m_resizing = false;
            ReleaseCapture();
            RecalcLayout(FALSE);
            Invalidate();
        } else if (CScrollRightBar::m_pressed) {
            CScrollRightBar::OnLButtonUp(point.x, point.y);
        } else if (m_bottomBar.m_pressed) {
            m_bottomBar.OnLButtonUp(point.x, point.y);
        } else {
            CScrollRightBar::OnLButtonUp(point.x, point.y);
        }
    } catch (...) {
        WriteLog("CDrawListCtrl::OnLButtonUp exception 0\n");
    }
}

void CDrawListCtrl::OnRButtonDown(UINT, CPoint point) {
    try {
        int row = -1, column = -1;
        HitTest(point, &row, &column);
        if (row < 0) return;
        SetSelectedRow(row);
        if (auto* owner = dynamic_cast<CDrawListOwner*>(m_pOwner))
            owner->OnRecordListMenu(point.x, point.y, row);
    } catch (...) {
        WriteLog("CDrawListCtrl::OnRButtonDown exception\n");
    }
}

BOOL CDrawListCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    BASESCROLLBAR* bar = CScrollRightBar::m_visible ? static_cast<BASESCROLLBAR*>(this)
                         : m_bottomBar.m_visible    ? static_cast<BASESCROLLBAR*>(&m_bottomBar)
                                                    : nullptr;
    if (!bar) return TRUE;
    const int pos = std::clamp(bar->m_pos - delta, 0, std::max(bar->m_max, 0));
    bar->SetPos(pos);
    m_dirty = TRUE;
    Invalidate();
    return TRUE;
}

void CDrawListCtrl::OnTimer(UINT_PTR id) {
    if (id == kVertTimer)
        CScrollRightBar::LineStep();
    else if (id == kHorzTimer)
        m_bottomBar.LineStep();
}

void CDrawListCtrl::OnHorzPosChanged(int pos) {
    m_bottomBar.m_pos = pos;
    m_dirty = TRUE;
    Invalidate(TRUE);
}

void CDrawListCtrl::OnVertPosChanged(int pos) {
    CScrollRightBar::m_pos = pos;
    m_dirty = TRUE;
    Invalidate(TRUE);
}

// ---- sorting

void CDrawListCtrl::SortByColumn(int column) {
    if (column == s_sortColumn) {
        s_sortDescending = s_sortDescending == 0 ? 1 : 0;
    } else {
        s_sortColumn = column;
        s_sortDescending = 0;
    }
    if (ViewMode() != 0 || column < 0 || column >= GetColumnCount()) return;
    if (column >= 1 && column <= 8) {
        const int rows = GetItemCount();
        std::vector<CDrawListObject*>& key = m_columns[column]->cells;
        for (int pass = 0; pass < rows - 1; ++pass) {
            for (int i = 0; i < rows - 1; ++i) {
                const int cmp = key[i]->text.Compare(key[i + 1]->text);
                if (s_sortDescending == 0 ? cmp > 0 : cmp < 0)
                    for (DrawListColumn* c : m_columns) std::swap(c->cells[i], c->cells[i + 1]);
            }
        }
        // Hover and selection are row indices: keep the cells' flags on those rows.
        for (int r = 0; r < rows; ++r)
            for (DrawListColumn* c : m_columns) {
                c->cells[r]->hover = r == m_hoverRow;
                c->cells[r]->selected = r == m_selectedRow;
            }
    }
    RecalcLayout(FALSE);
    Invalidate();
}
