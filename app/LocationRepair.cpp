#include "app/LocationRepair.h"

#include "dialogs/mobile_prefix_dialog.h"
#include "platform/ui/msgbox.h"
#include "store/ado_record_addr.h"
#include "store/language.h"

namespace {
const int kPrefixLength = 7;

int Ask(HWND owner, int text, UINT type) {
    return MessageBox(owner, GetLangText(text).GetString(), GetLangText(82).GetString(), type);
}
}  // namespace

CLocationRepair::CLocationRepair(CAdoDb* database, CWnd* parent) : m_pDatabase(database), m_pParent(parent) {}

void CLocationRepair::OnRepairNumberLocation() {
    CDlgMobileSet dlg(m_pParent);
    if (dlg.DoModal() != IDOK) return;
    const CString mobile = dlg.m_strMobile;
    const CString areaCode = dlg.m_strAreaCode;
    if (mobile.IsEmpty() || areaCode.IsEmpty()) return;

    const HWND owner = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;

    CString codeNum, area;
    {
        CAdoRecordAddr code(m_pDatabase);
        code.Open(u"select * from list2 where num = ?", {areaCode});
        if (!code.HasRow()) {
            Ask(owner, 239, MB_OK | MB_ICONERROR);
            return;
        }
        code.Get(codeNum, area);
    }

    const CString prefix = mobile.Left(kPrefixLength);
    {
        CAdoRecordAddr old(m_pDatabase);
        old.Open(u"select * from list1 where num = ?", {prefix});
        if (old.HasRow()) {
            old.Close();
            if (Ask(owner, 253, MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
            if (!m_pDatabase->SqlExecute(u"delete from list1 where num = ?", {prefix})) {
                Ask(owner, 86, MB_OK | MB_ICONERROR);
                return;
            }
        }
    }

    CAdoRecordAddr added(m_pDatabase);
    const int stored = added.Add(prefix, area);
    Ask(owner, stored ? 240 : 241, MB_OK);
}
