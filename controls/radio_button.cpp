#include "controls/radio_button.h"

#include "controls/res_group.h"

namespace {
constexpr COLORREF kKey = 0x808000;
}

void CRadioButton::SetCheck(int check) {
    if (check == m_nCheck) return;
    m_nCheck = check;
    RedrawNow();
}

void CRadioButton::Draw(CDC* dc) {
    CResGroup& skin = GetResGroup();
    CRect rc;
    GetClientRect(&rc);
    dc->FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
    DrawTransparentBitmap(dc->GetSafeHdc(), m_nCheck ? skin.m_bmpRadioYes : skin.m_bmpRadioNo, rc.left,
                          rc.top, kKey);
    CString text;
    GetWindowText(text);
    CFont* old = dc->SelectObject(&skin.m_fontNormal);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(skin.m_clrText);
    CRect textRect(rc.left + 20, rc.top, rc.right, rc.bottom);
    dc->DrawText(text, &textRect, DT_LEFT | DT_TOP);
    dc->SelectObject(old);
}

void CRadioButton::RedrawNow() {
    if (!m_hWnd) return;
    CClientDC dc(this);
    Draw(&dc);
}

void CRadioButton::OnPaint() {
    CPaintDC dc(this);
    Draw(&dc);
}

BOOL CRadioButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CRadioButton::OnLButtonDown(UINT, CPoint) {
    if (!m_nCheck)
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_RADIO_PRESSED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    if (!m_hWnd) return;
    m_nCheck = 1;
    RedrawNow();
}
