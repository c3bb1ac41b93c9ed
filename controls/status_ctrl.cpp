#include "controls/status_ctrl.h"

#include "controls/res_group.h"

BOOL CStatusCtrl::OnEraseBkgnd(CDC* dc) {
    CRect rc;
    GetClientRect(&rc);
    dc->FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
    CRect frame(rc);
    frame.top += 1;
    dc->Draw3dRect(&frame, 0xa4a4a4, 0xffffff);
    if (m_pPhonic) {
        CRect text(rc.left + 8, rc.top + 2, rc.right - 1, rc.bottom - 1);
        CString line;
        line.Format(u"LAN Alive rova:%d", m_nAliveCount);
        if (!m_strNotice.IsEmpty()) line += CString(u"    ") + m_strNotice;
        CFont* old = dc->SelectObject(&GetResGroup().m_fontNormal);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(0xff0000);
        dc->DrawText(line, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        dc->SelectObject(old);
    }
    return TRUE;
}
