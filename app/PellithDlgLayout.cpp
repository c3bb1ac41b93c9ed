// The main window's layout pass, its background and what it remembers of its own placement.
#include "app/PellithDlg.h"

#include "controls/res_group.h"
#include "platform/ui/gdi.h"
#include "store/config.h"
#include "store/language.h"

void CPellithDlg::RecalcWindowLayout() {
    if (!m_tree.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const int bottom = client.bottom - GetResGroup().m_layout1;
    int paneRight = client.right;
    LayOutListPane(client, bottom, paneRight);
    LayOutLeftPane(client, bottom, paneRight);
    DrawPageText();
    m_status.MoveWindow(client.left, client.bottom - GetResGroup().m_layout1, client.Width(),
                        GetResGroup().m_layout1);
}

void CPellithDlg::LayOutListPane(const CRect& client, int bottom, int& paneRight) {
    const CResGroup& skin = GetResGroup();
    CWnd* radios[] = {&m_radioToday, &m_radioRecent, &m_radioLocal, &m_radioMonitor};
    if (m_Config.m_bShowQuery != 1) {
        m_rcBottomPanel.SetRectEmpty();
        m_list.ShowWindow(SW_HIDE);
        m_btnCollapse.ShowWindow(SW_HIDE);
        for (int i = 0; i < 7; ++i) PageButtons(i)->ShowWindow(SW_HIDE);
        for (CWnd* radio : radios) radio->ShowWindow(SW_HIDE);
        return;
    }
    const int w = skin.m_sampleWidth;
    const int t = skin.m_toolItemHeight;
    paneRight = client.left + m_Config.m_LeftWidth;
    const int x = paneRight + 7;
    const int y = bottom - skin.m_layout4 - 1;
    m_list.MoveWindow(x, client.top + 1, client.right - 1 - x, y - client.top - 1);
    m_list.RecalcLayout(0);
    m_btnCollapse.MoveWindow(paneRight, client.top + (bottom - client.top - 50) / 2, 6, 50);

    m_list.ShowWindow(SW_SHOW);
    m_btnCollapse.ShowWindow(SW_SHOW);
    for (int i = 0; i < 7; ++i) PageButtons(i)->ShowWindow(SW_SHOW);
    m_radioLocal.ShowWindow(SW_SHOW);
    m_radioMonitor.ShowWindow(SW_SHOW);
    // The filters belong to the record view: hidden by the narrow form, back with the wide one.
    const int filters = m_viewMode == 0 ? SW_SHOW : SW_HIDE;
    m_radioToday.ShowWindow(filters);
    m_radioRecent.ShowWindow(filters);
    if (m_viewMode == 1) {
        m_btnAdvanced.EnableWindow(FALSE);
        m_btnExport.EnableWindow(FALSE);
    }

    m_rcRadioBand.SetRect(x + 4, y + 6, x + 4 * w + 27, y + t - 2);
    const int top = m_rcRadioBand.top;
    const int height = m_rcRadioBand.Height();
    const int radioWidth = static_cast<int>(3.5 * w);
    const int todayLeft = x + 10;
    m_radioToday.MoveWindow(todayLeft, top, radioWidth, height);
    const int recentLeft = todayLeft + radioWidth + 4;
    m_radioRecent.MoveWindow(recentLeft, top, radioWidth, height);
    const int gap = recentLeft + radioWidth + 9;
    m_rcSeparator.SetRect(gap + 1, top + 2, gap + 3, m_rcRadioBand.bottom - 2);
    const int localLeft = gap + radioWidth;
    const int localWidth = radioWidth + w + 60;
    m_radioLocal.MoveWindow(localLeft, top, localWidth, height);
    m_radioMonitor.MoveWindow(localLeft + localWidth, top, radioWidth + 2 * w + 160, height);

    const int rowTop = y + t + 2;
    const int rowBottom = bottom - 2;
    const int buttonWidth = (m_Config.m_language == 1 || m_Config.m_language == 3) ? 3 * w : 2 * w;
    int left = x;
    for (int i = 0; i < 7; ++i, left += buttonWidth)
        PageButtons(i)->MoveWindow(left, rowTop, buttonWidth, rowBottom - rowTop);
    m_rcPageText.SetRect(left + buttonWidth, rowTop, client.right - 1, rowBottom);
    m_rcBottomPanel.SetRect(x, y, client.right - 1, bottom);
}

void CPellithDlg::LayOutLeftPane(const CRect& client, int bottom, int paneRight) {
    const CResGroup& skin = GetResGroup();
    const int left = client.left + skin.m_layoutZero;
    const int h = skin.m_headerHeight;
    const int headerTop = 2 * client.top;
    m_btnPhoneBook.MoveWindow(left, headerTop, paneRight - left, h);
    // The contact tree fills the space between the two headers when the phone book is open.
    int settingsTop = headerTop + h;
    if (m_Config.m_bShowPhoneBook == 1) {
        settingsTop = bottom - (m_Config.m_bShowSet == 1 ? skin.m_layout3 : skin.m_layout2) - h;
        m_tree.MoveWindow(left, headerTop + h, paneRight - left, settingsTop - headerTop - h);
        m_tree.RecalcLayout(FALSE);
    } else {
        m_tree.MoveWindow(0, 0, 0, 0);
    }
    m_btnSettings.MoveWindow(left, settingsTop, paneRight - left, h);
    m_tool.MoveWindow(left, settingsTop + h, paneRight - left, bottom - settingsTop - h);
    m_tool.RecalcLayout();
}

BOOL CPellithDlg::OnEraseBkgnd(CDC* dc) {
    if (m_Config.m_bShowQuery != 1) return TRUE;
    const CResGroup& skin = GetResGroup();
    CRect client;
    GetClientRect(&client);
    const int paneRight = client.left + m_Config.m_LeftWidth;
    const int bandBottom = client.bottom - skin.m_layout1;
    const CRect frame(paneRight + 6, client.top, client.right, bandBottom - skin.m_layout4);
    dc->Draw3dRect(&frame, skin.m_clrFrame, skin.m_clrFrame);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const CRect strip(paneRight, client.top, paneRight + 6, bandBottom);
    dc->FillSolidRect(&strip, face);
    const CRect band(paneRight + 6, frame.bottom, client.right, bandBottom);
    dc->FillSolidRect(&band, face);
    PaintPageText(dc);
    return TRUE;
}

void CPellithDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    RecalcWindowLayout();
    if (!m_tool.GetSafeHwnd()) return;
    const bool wide = m_Config.m_bShowQuery == 1;
    CString text = wide ? GetLangText(4) + CString(u" <<") : GetLangText(3) + CString(u" >>");
    m_tool.SetItemText(0, text);
    RenameQueryPanelItem();
    StoreWindowRect();
}

void CPellithDlg::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    m_bWasShown = 1;
}

// Once the window has been shown, its placement is kept for the next run.
void CPellithDlg::StoreWindowRect() {
    if (!m_bWasShown) return;
    CRect r;
    GetWindowRect(&r);
    m_Config.StoreWindowRect({r.left, r.top, r.right, r.bottom}, IsZoomed() != FALSE);
}

void CPellithDlg::StoreWindowState() {
    m_Config.m_bVisible = IsWindowVisible() ? 1 : 0;
    m_Config.m_bZoom = IsZoomed() ? 1 : 0;
}
