#include "dialogs/settings_dialog.h"

#include "dialogs/dialog_font.h"
#include "resources/dialogs/box_list_page_ids.h"
#include "resources/dialogs/settings_dialog_ids.h"
#include "store/language.h"

using namespace SettingsDialogIds;

namespace {
constexpr unsigned kTabChanging = static_cast<unsigned>(-552);  // TCN_SELCHANGING
}

CDialogSet::CDialogSet(CWnd* parent, IniFile* popupTargets, CDeviceListOwner* boxes)
    : CDialog(Template, parent),
      m_pageBoxes(parent, boxes),
      m_pagePopup(popupTargets, parent),
      m_pageDail(parent) {}

void CDialogSet::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, Tabs, m_tab);
}

BOOL CDialogSet::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tab.InsertItem(0, GetLangText(261).GetString());
    m_tab.InsertItem(1, GetLangText(50).GetString());
    m_tab.InsertItem(3, GetLangText(215).GetString());
    m_pageBoxes.Create(BoxListPageIds::Template, &m_tab);
    m_pagePopup.Create(PopupTargetsPageIds::Template, &m_tab);
    m_pageDail.Create(NumberRulesPageIds::Template, &m_tab);
    SetWindowText(GetLangText(52).GetString());

    // The pages fill the tab control's pane below its strip, 4 pixels inside the pane's edges
    // (24 pixels down is where a Win32 strip of the template's font ends).
    CRect area;
    m_tab.GetClientRect(&area);
    m_tab.AdjustRect(FALSE, &area);
    for (CDialog* page : {static_cast<CDialog*>(&m_pageBoxes), static_cast<CDialog*>(&m_pagePopup),
                          static_cast<CDialog*>(&m_pageDail)}) {
        page->MoveWindow(&area, TRUE);
        page->ShowWindow(SW_HIDE);
    }
    m_pageBoxes.ShowWindow(SW_SHOW);
    m_tab.SetCurSel(0);

    ApplyDialogFont(this);
    SetDlgItemText(IDOK, GetLangText(33));
    SetDlgItemText(IDCANCEL, GetLangText(34));
    return TRUE;
}

BOOL CDialogSet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->idFrom == static_cast<UINT_PTR>(Tabs)) {
        if (hdr->code == kTabChanging) {
            if (result) *result = 0;
            return TRUE;
        }
        if (hdr->code == TCN_SELCHANGE) {
            ShowPage(m_tab.GetCurSel());
            if (result) *result = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CDialogSet::ShowPage(int index) {
    m_pageBoxes.ShowWindow(SW_HIDE);
    m_pagePopup.ShowWindow(SW_HIDE);
    m_pageDail.ShowWindow(SW_HIDE);
    if (index == 0)
        m_pageBoxes.ShowWindow(SW_SHOW);
    else if (index == 1)
        m_pagePopup.ShowWindow(SW_SHOW);
    else
        m_pageDail.ShowWindow(SW_SHOW);
}

void CDialogSet::OnOK() {
    m_pagePopup.Save();
    m_pageDail.Save();
    EndDialog(IDOK);
}
