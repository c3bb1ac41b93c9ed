#include "dialogs/search_dialog.h"

#include "dialogs/dialog_font.h"
#include "dialogs/window_placement.h"
#include "resources/dialogs/find_dialogs_ids.h"
#include "store/language.h"

using namespace SearchDialogIds;

CDlgSearch::CDlgSearch(CContactSearch* finder, CWnd* parent) : CDialog(Template, parent), m_pFinder(finder) {}

BOOL CDlgSearch::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyDialogFont(this);
    CenterWindowOver(this, m_pParentWnd);
    ApplyLanguage();
    return TRUE;
}

void CDlgSearch::ApplyLanguage() {
    if (!m_hWnd) return;
    SetDlgItemText(Find, GetLangText(47));
    SetDlgItemText(NameLabel, GetLangText(119));
    SetWindowText(GetLangText(229).GetString());
}

void CDlgSearch::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, Name, m_strName);
}

BOOL CDlgSearch::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const unsigned code = HIWORD(wParam);
    if ((id == Find && code == BN_CLICKED) || (id == Name && code == EN_CHANGE)) {
        OnFind();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgSearch::OnFind() {
    UpdateData(TRUE);
    if (m_pFinder) m_pFinder->FindContact(m_strName, 0);
}
