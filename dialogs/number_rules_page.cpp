#include "dialogs/number_rules_page.h"

#include "resources/dialogs/settings_dialog_ids.h"
#include "store/config.h"
#include "store/language.h"

using namespace NumberRulesPageIds;

CDlgDail::CDlgDail(CWnd* parent)
    : CDialog(Template, parent),
      m_strCallinRemote(m_Config.m_callin_remote.Get()),
      m_strLocalQuhao(m_Config.m_local_quhao.Get()),
      m_bPrefixEnabled(m_strCallinRemote.IsEmpty() ? 0 : 1) {}

BOOL CDlgDail::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(LocalAreaCodeLabel, GetLangText(218));
    SetDlgItemText(IncomingPrefixLabel, GetLangText(219));
    SetDlgItemText(PrefixEnabled, GetLangText(235));
    if (m_bPrefixEnabled) GetDlgItem(IncomingPrefix)->EnableWindow(TRUE);
    return TRUE;
}

void CDlgDail::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IncomingPrefix, m_strCallinRemote);
    DDX_Text(dx, LocalAreaCode, m_strLocalQuhao);
    DDX_Check(dx, PrefixEnabled, m_bPrefixEnabled);
}

BOOL CDlgDail::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == PrefixEnabled) {
        OnPrefixEnabled();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgDail::OnPrefixEnabled() {
    // Take what was typed first, so ticking the box never throws away an area code or prefix
    // entered since the page opened. The box does not tick itself: its state is the member's.
    const int enabled = m_bPrefixEnabled;
    UpdateData(TRUE);
    m_bPrefixEnabled = enabled ? 0 : 1;
    UpdateData(FALSE);
    // Unticked, the prefix stays in force: only the edit is disabled.
    GetDlgItem(IncomingPrefix)->EnableWindow(m_bPrefixEnabled ? TRUE : FALSE);
}

void CDlgDail::Save() {
    UpdateData(TRUE);
    m_Config.m_callin_remote = m_strCallinRemote;
    m_Config.m_local_quhao = m_strLocalQuhao;
    m_Config.SaveConfig();
}
