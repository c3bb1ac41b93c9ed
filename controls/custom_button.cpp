#include "controls/custom_button.h"

#include "controls/contact_search.h"
#include "controls/res_group.h"
#include "platform/ui/app.h"
#include "store/config.h"
#include "store/language.h"

namespace {
constexpr COLORREF kKey = 0x808000;
}

CCustomButton::CCustomButton() {
    m_hIcon = LoadIcon(AfxGetInstanceHandle(), kSearchIconId);
}

CCustomButton::~CCustomButton() {
    DestroyWindow();
}

bool CCustomButton::HasSearch() const {
    CString caption;
    GetWindowText(caption);
    return caption == GetLangText(1);
}

void CCustomButton::RecalcLayout() {
    if (!HasSearch()) {
        // A caption that lost the search part keeps no stale areas to press.
        m_rcEdit.SetRectEmpty();
        m_rcSearchIcon.SetRectEmpty();
        return;
    }
    const int m = GetResGroup().m_sampleWidth;
    CRect rc;
    GetClientRect(&rc);
    const int language = m_Config.m_language;
    if (language == kLangChinese || language == kLangChineseTraditional) {
        m_rcSearchIcon.SetRect(rc.left + 7 * m / 2, rc.top + 2, rc.left + 7 * m / 2 + 3 * m / 2 + 16,
                               rc.bottom - 2);
        m_rcEdit.SetRect(rc.left + 3 * m / 2 + 26 + 7 * m / 2, rc.top + 2, rc.right - 2, rc.bottom - 2);
    } else {
        m_rcSearchIcon.SetRect(rc.left + 9 * m / 2, rc.top + 2, rc.left + 9 * m / 2 + 7 * m / 3 + 16,
                               rc.bottom - 2);
        m_rcEdit.SetRect(rc.left + 7 * m / 3 + 16 + 9 * m / 2, rc.top + 2, rc.right - 2, rc.bottom - 2);
    }
}

void CCustomButton::SetExpanded(int expanded) {
    m_expanded = expanded;
    RedrawNow();
}

void CCustomButton::FindContact(const CString& text, int next) {
    if (auto* search = dynamic_cast<CContactSearch*>(AfxGetMainWnd())) search->FindContact(text, next);
}

void CCustomButton::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key != VK_RETURN) {
        CWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    if (m_edit.GetSafeHwnd()) m_edit.GetWindowText(m_strSearch);
    FindContact(m_strSearch, 1);
}

void CCustomButton::CloseEdit() {
    if (!m_edit.GetSafeHwnd()) return;
    m_edit.GetWindowText(m_strSearch);
    m_edit.DestroyWindow();
}

void CCustomButton::OpenEdit() {
    if (m_edit.GetSafeHwnd()) m_edit.DestroyWindow();
    if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_CENTER | ES_AUTOHSCROLL, m_rcEdit, this,
                       kEditId))
        return;
    m_edit.SetFont(&GetResGroup().m_fontNormal);
    m_edit.SetWindowText(m_strSearch.GetString());
    m_edit.SetSel(0, -1);
    m_edit.SetFocus();
}

void CCustomButton::OnLButtonDown(UINT, CPoint point) {
    if (m_rcEdit.PtInRect(point)) {
        OpenEdit();
        return;
    }
    if (m_rcSearchIcon.PtInRect(point)) {
        CloseEdit();
        FindContact(m_strSearch, 1);
        return;
    }
    CloseEdit();
    SetCapture();
    m_pressState = 1;
    RedrawNow();
}

void CCustomButton::OnLButtonUp(UINT, CPoint point) {
    if (GetCapture() != this) return;
    ReleaseCapture();
    if (m_pressState != 1) return;
    m_pressState = 0;
    RedrawNow();
    CRect rc;
    GetClientRect(&rc);
    if (rc.PtInRect(point))
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_CUSTOM_BUTTON_CLICKED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CCustomButton::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

BOOL CCustomButton::OnCommand(WPARAM wParam, LPARAM) {
    if (LOWORD(wParam) != kEditId || !m_edit.GetSafeHwnd()) return FALSE;
    switch (HIWORD(wParam)) {
        case EN_CHANGE: {
            CString text;
            m_edit.GetWindowText(text);
            FindContact(text, 0);
            return TRUE;
        }
        case EN_KILLFOCUS:
            CloseEdit();
            Invalidate();
            return TRUE;
        default:
            return FALSE;
    }
}

void CCustomButton::Draw(CDC* dc) {
    CResGroup& skin = GetResGroup();
    CRect rc;
    GetClientRect(&rc);
    dc->Draw3dRect(&rc, skin.m_clrFrame, skin.m_clrLine);
    CRect inner(rc);
    inner.DeflateRect(1, 1);
    const COLORREF a = m_pressState ? skin.m_clrButton1 : skin.m_clrHeaderA;
    const COLORREF b = m_pressState ? skin.m_clrButton2 : skin.m_clrHeaderB;
    const int middle = inner.top + inner.Height() / 2;
    FillVerticalGradient(dc, CRect(inner.left, inner.top, inner.right, middle), a, b);
    FillVerticalGradient(dc, CRect(inner.left, middle, inner.right, inner.bottom), b, a);
    DrawTransparentBitmap(dc->GetSafeHdc(), m_expanded ? skin.m_bmpUpArrow : skin.m_bmpDownArrow,
                          inner.left + 4, inner.top + (skin.m_rowHeight - 16) / 2, kKey);
    CString caption, text;
    GetWindowText(caption);
    text.Format(u"%s", caption);
    CFont* old = dc->SelectObject(&skin.m_fontBold);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(skin.m_clrText);
    CRect captionRect(inner.left + 24, inner.top, inner.right, inner.bottom);
    if (m_pressState) captionRect.OffsetRect(1, 1);
    dc->DrawText(text, &captionRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    if (caption == GetLangText(1)) {
        if (m_hIcon)
            dc->DrawIconEx(m_rcSearchIcon.left + 40, m_rcSearchIcon.top + (m_rcEdit.Height() - 16) / 2,
                           m_hIcon, 16, 16);
        CBrush frame(skin.m_clrText);
        dc->FrameRect(&m_rcEdit, &frame);
        CRect box(m_rcEdit);
        dc->DrawText(m_strSearch, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc->SelectObject(old);
}

void CCustomButton::RedrawNow() {
    if (!m_hWnd) return;
    CClientDC dc(this);
    Draw(&dc);
}

void CCustomButton::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    Draw(&mem);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBitmap);
}

BOOL CCustomButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}
