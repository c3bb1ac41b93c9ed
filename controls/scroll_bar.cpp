#include "controls/scroll_bar.h"

#include <algorithm>

#include "controls/draw_list.h"
#include "controls/res_group.h"

namespace {
constexpr COLORREF kKey = 0x808000;

void transparent(CDC* dc, HBITMAP bmp, int x, int y) {
    if (bmp) DrawTransparentBitmap(dc->GetSafeHdc(), bmp, x, y, kKey);
}

// Copies a slice of a skin bitmap, stretched to the destination size; nothing for a null bitmap.
void slice(CDC* dc, HBITMAP bmp, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    if (!bmp || w <= 0 || h <= 0) return;
    CDC src;
    src.CreateCompatibleDC(dc);
    src.SelectObject(CBitmap::FromHandle(bmp));
    dc->StretchBlt(x, y, w, h, &src, sx, sy, sw, sh, SRCCOPY);
}
}  // namespace

// ---- base: the vertical behaviour

BASESCROLLBAR::BASESCROLLBAR(CWnd* host) : m_pHost(host) {}
BASESCROLLBAR::~BASESCROLLBAR() = default;

void BASESCROLLBAR::Draw(CDC* dc) {
    if (!dc || m_rect.IsRectEmpty()) return;
    if (!m_visible) {
        dc->FillSolidRect(&m_rect, GetResGroup().m_clrListBack);
        return;
    }
    DrawTrack(dc);
    DrawArrows(dc);
    DrawThumb(dc);
}

void BASESCROLLBAR::SetRect(int left, int top, int right, int bottom) {
    m_rect.SetRect(left, top, right, bottom);
    LayoutThumb();
}

int BASESCROLLBAR::ClampedThumbLength(int trackLength, int barLength) const {
    const double t = trackLength;
    int length = static_cast<int>(t * t / (barLength + m_max));
    length = std::max(length, 16);
    // A track shorter than the minimum thumb: the thumb fills it (never a negative length).
    return std::max(0, std::min(length, trackLength));
}

int BASESCROLLBAR::ThumbNearEdge(int pos, int trackStart, int trackLength) const {
    if (m_max == 0) return trackStart;
    const int travel = std::max(0, trackLength - m_thumbLength);
    return trackStart + static_cast<int>(static_cast<double>(travel) * pos / m_max);
}

int BASESCROLLBAR::PosFromThumb(int nearEdge, int trackStart, int trackLength) const {
    const int travel = trackLength - m_thumbLength;
    if (travel <= 0) return 0;
    return static_cast<int>(static_cast<double>(nearEdge - trackStart) * m_max / travel);
}

void BASESCROLLBAR::SetPos(int pos) {
    m_pos = pos;
    const int near = ThumbNearEdge(pos, m_rcTrack.top, m_rcTrack.Height());
    m_rcThumb.SetRect(m_rcTrack.left, near, m_rcTrack.right, near + m_thumbLength);
}

void BASESCROLLBAR::SetRange(int min, int max) {
    m_min = min;
    m_max = max;
    LayoutThumb();
}

void BASESCROLLBAR::SetVisible(BOOL visible) {
    if ((visible != 0) == (m_visible != 0)) return;
    m_visible = visible;
    if (m_pHost && m_pHost->GetSafeHwnd()) {
        CClientDC dc(m_pHost);
        Draw(&dc);
    }
}

int BASESCROLLBAR::HitTest(int x, int y) const {
    const CPoint p(x, y);
    if (m_rcFirstArrow.PtInRect(p)) return 0;
    if (m_rcSecondArrow.PtInRect(p)) return 2;
    if (m_rcThumb.PtInRect(p)) return 1;
    if (m_rect.PtInRect(p)) return 3;
    return 4;
}

bool BASESCROLLBAR::NextLinePos(int& pos) const {
    const int step = GetResGroup().m_rowHeight;
    pos = m_pos;
    if (m_firstArrowDown) {
        pos -= step;
        if (pos < m_min) pos = 0;
        return true;
    }
    if (m_secondArrowDown) {
        pos = std::min(pos + step, m_max);
        return true;
    }
    return false;
}

void BASESCROLLBAR::LineStep() {
    int pos = 0;
    if (!NextLinePos(pos)) return;
    SetPos(pos);
    OnVertPosChanged(pos);
}

bool BASESCROLLBAR::StartPress(int part, int x, int y, UINT_PTR timer) {
    if (part == 1) {
        m_rcThumbAtPress = m_rcThumb;
        m_pressPoint = CPoint(x, y);
        m_pressPart = 1;
        if (m_pHost) m_pHost->SetCapture();
        m_pressed = TRUE;
        return true;
    }
    if (part == 0 || part == 2) {
        m_pressPart = part;
        if (m_pHost) m_pHost->SetCapture();
        m_pressed = TRUE;
        (part == 0 ? m_firstArrowDown : m_secondArrowDown) = TRUE;
        if (m_pHost) m_pHost->SetTimer(timer, 100);
        LineStep();
        return true;
    }
    return false;
}

void BASESCROLLBAR::EndPress(UINT_PTR timer) {
    if (m_pressPart == 1) {
        m_pressPart = 4;
        ReleaseCapture();
        m_pressed = FALSE;
    } else if (m_pressPart == 0 || m_pressPart == 2) {
        m_pressPart = 4;
        ReleaseCapture();
        m_pressed = FALSE;
        if (m_pHost) m_pHost->KillTimer(timer);
        m_firstArrowDown = m_secondArrowDown = FALSE;
        if (m_pHost) m_pHost->Invalidate(TRUE);
    }
}

void BASESCROLLBAR::OnHorzPosChanged(int) {}
void BASESCROLLBAR::OnVertPosChanged(int) {}

void BASESCROLLBAR::OnLButtonDown(int x, int y) {
    const int part = HitTest(x, y);
    if (StartPress(part, x, y, kVertTimer) || part != 3) return;
    const int length = m_rcThumb.Height();
    int near = y - length / 2;
    near = std::max<int>(m_rcTrack.top, std::min<int>(near, m_rcTrack.bottom - length));
    m_rcThumb.MoveToY(near);
    OnVertPosChanged(PosFromThumb(near, m_rcTrack.top, m_rcTrack.Height()));
}

void BASESCROLLBAR::OnMouseMove(int, int y) {
    if (m_pressPart != 1 || !m_pressed) return;
    const int length = m_rcThumbAtPress.Height();
    int near = m_rcThumbAtPress.top + (y - m_pressPoint.y);
    near = std::max(m_rcTrack.top, std::min(near, m_rcTrack.bottom - length));
    m_rcThumb.MoveToY(near);
    OnVertPosChanged(PosFromThumb(near, m_rcTrack.top, m_rcTrack.Height()));
}

void BASESCROLLBAR::OnLButtonUp(int, int) {
    EndPress(kVertTimer);
}

// ---- vertical skin

void CScrollRightBar::SetRect(int left, int top, int right, int bottom) {
    BASESCROLLBAR::SetRect(left, top, right, bottom);
    const CRect& r = m_rect;
    m_rcFirstArrow.SetRect(r.left + 1, r.top + 1, r.right - 1, r.top + 17);
    m_rcSecondArrow.SetRect(r.left + 1, r.bottom - 17, r.right - 1, r.bottom - 1);
    m_rcTrack.SetRect(r.left + 1, r.top + 17, r.right - 1, r.bottom - 17);
}

void CScrollRightBar::LayoutThumb() {
    if (m_max == 0 || m_rect.IsRectEmpty()) return;
    m_thumbLength = ClampedThumbLength(m_rcTrack.Height(), m_rect.Height());
    m_rcThumb.left = m_rcTrack.left;
    m_rcThumb.right = m_rcTrack.right;
    m_rcThumb.bottom = m_rcThumb.top + m_thumbLength;
}

void CScrollRightBar::DrawTrack(CDC* dc) {
    CRect r = m_rcTrack;
    r.OffsetRect(0, m_pos);
    slice(dc, GetResGroup().m_bmpScrollBk, r.left, r.top, r.Width(), r.Height(), 0, 0, 16, 2);
}

void CScrollRightBar::DrawArrows(CDC* dc) {
    const CResGroup& skin = GetResGroup();
    transparent(dc, m_firstArrowDown ? skin.m_bmpScrollUp2 : skin.m_bmpScrollUp1, m_rcFirstArrow.left,
                m_rcFirstArrow.top + m_pos);
    transparent(dc, m_secondArrowDown ? skin.m_bmpScrollDown2 : skin.m_bmpScrollDown1, m_rcSecondArrow.left,
                m_rcSecondArrow.top + m_pos);
}

void CScrollRightBar::DrawThumb(CDC* dc) {
    HBITMAP bmp = GetResGroup().m_bmpScrollSlider;
    CRect t = m_rcThumb;
    t.OffsetRect(0, m_pos);
    const int len = t.Height(), w = t.Width();
    if (len <= 0) return;
    if (len > 16) slice(dc, bmp, t.left, t.top + 4, w, len - 8, 0, 4, 16, 4);
    slice(dc, bmp, t.left, t.top, w, 4, 0, 0, 16, 4);
    slice(dc, bmp, t.left, t.top + (len - 8) / 2, w, 8, 0, 20, 16, 8);
    slice(dc, bmp, t.left, t.bottom - 4, w, 4, 0, 44, 16, 4);
}

// ---- horizontal skin and behaviour

CScrollBottomBar::CScrollBottomBar(CDrawListCtrl* hostList)
    : BASESCROLLBAR(hostList), m_pHostList(hostList) {}

void CScrollBottomBar::SetRect(int left, int top, int right, int bottom) {
    BASESCROLLBAR::SetRect(left, top, right, bottom);
    const CRect& r = m_rect;
    m_rcFirstArrow.SetRect(r.left + 1, r.top + 1, r.left + 17, r.bottom - 1);
    m_rcSecondArrow.SetRect(r.right - 17, r.top + 1, r.right - 1, r.bottom - 1);
    m_rcTrack.SetRect(r.left + 17, r.top + 1, r.right - 17, r.bottom - 1);
}

void CScrollBottomBar::LayoutThumb() {
    if (m_max == 0 || m_rect.IsRectEmpty()) return;
    m_thumbLength = ClampedThumbLength(m_rcTrack.Width(), m_rect.Width());
    m_rcThumb.top = m_rcTrack.top;
    m_rcThumb.bottom = m_rcTrack.bottom;
    m_rcThumb.right = m_rcThumb.left + m_thumbLength;
}

void CScrollBottomBar::SetPos(int pos) {
    m_pos = pos;
    const int near = ThumbNearEdge(pos, m_rcTrack.left, m_rcTrack.Width());
    m_rcThumb.SetRect(near, m_rcTrack.top, near + m_thumbLength, m_rcTrack.bottom);
}

void CScrollBottomBar::LineStep() {
    int pos = 0;
    if (!NextLinePos(pos)) return;
    SetPos(pos);
    OnHorzPosChanged(pos);
}

void CScrollBottomBar::OnHorzPosChanged(int pos) {
    if (m_pHostList) m_pHostList->OnHorzPosChanged(pos);
}

void CScrollBottomBar::OnLButtonDown(int x, int y) {
    const int part = HitTest(x, y);
    if (StartPress(part, x, y, kHorzTimer) || part != 3) return;
    const int length = m_rcThumb.Width();
    int near = x - length / 2;
    near = std::max<int>(m_rcTrack.left, std::min<int>(near, m_rcTrack.right - length));
    m_rcThumb.MoveToX(near);
    OnHorzPosChanged(PosFromThumb(near, m_rcTrack.left, m_rcTrack.Width()));
}

void CScrollBottomBar::OnMouseMove(int x, int) {
    if (m_pressPart != 1 || !m_pressed) return;
    const int length = m_rcThumbAtPress.Width();
    int near = m_rcThumbAtPress.left + (x - m_pressPoint.x);
    near = std::max(m_rcTrack.left, std::min(near, m_rcTrack.right - length));
    m_rcThumb.MoveToX(near);
    OnHorzPosChanged(PosFromThumb(near, m_rcTrack.left, m_rcTrack.Width()));
}

void CScrollBottomBar::OnLButtonUp(int, int) {
    EndPress(kHorzTimer);
}

void CScrollBottomBar::DrawTrack(CDC* dc) {
    CRect r = m_rcTrack;
    r.OffsetRect(m_pos, 0);
    slice(dc, GetResGroup().m_bmpHScrollBk, r.left, r.top, r.Width(), r.Height(), 0, 0, 2, 16);
}

void CScrollBottomBar::DrawArrows(CDC* dc) {
    const CResGroup& skin = GetResGroup();
    transparent(dc, m_firstArrowDown ? skin.m_bmpHScrollUp2 : skin.m_bmpHScrollUp1,
                m_rcFirstArrow.left + m_pos, m_rcFirstArrow.top);
    transparent(dc, m_secondArrowDown ? skin.m_bmpHScrollDown2 : skin.m_bmpHScrollDown1,
                m_rcSecondArrow.left + m_pos, m_rcSecondArrow.top);
}

void CScrollBottomBar::DrawThumb(CDC* dc) {
    HBITMAP bmp = GetResGroup().m_bmpHScrollSlider;
    CRect t = m_rcThumb;
    t.OffsetRect(m_pos, 0);
    const int len = t.Width(), h = t.Height();
    if (len <= 0) return;
    if (len > 16) slice(dc, bmp, t.left + 4, t.top, len - 8, h, 4, 0, 4, 16);
    slice(dc, bmp, t.left, t.top, 4, h, 0, 0, 4, 16);
    slice(dc, bmp, t.left + (len - 8) / 2, t.top, 8, h, 20, 0, 8, 16);
    slice(dc, bmp, t.right - 4, t.top, 4, h, 44, 0, 4, 16);
}
