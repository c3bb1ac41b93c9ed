#include "dialogs/query_dialog.h"

#include "controls/res_group.h"
#include "dialogs/dialog_font.h"
#include "dialogs/window_placement.h"
#include "resources/dialogs/find_dialogs_ids.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"

using namespace QueryDialogIds;

namespace {
// Date pickers exchange whole dates; the time of day is not part of the query.
void DDX_Date(CDataExchange* dx, int id, COleDateTime& value) {
    auto* picker = dynamic_cast<CDateTimeCtrl*>(dx->m_pDlgWnd->GetDlgItem(id));
    if (!picker || dx->m_bFailed) return;
    SYSTEMTIME time;
    if (dx->m_bSaveAndValidate) {
        if (picker->GetTime(&time) == 0) value = COleDateTime(time.wYear, time.wMonth, time.wDay, 0, 0, 0);
        return;
    }
    if (value.GetStatus() != COleDateTime::valid) return;
    time.wYear = static_cast<WORD>(value.GetYear());
    time.wMonth = static_cast<WORD>(value.GetMonth());
    time.wDay = static_cast<WORD>(value.GetDay());
    picker->SetTime(&time);
}

// A date's parts; -1 each for a date that is not valid.
void DateParts(const COleDateTime& date, int& year, int& month, int& day) {
    const bool valid = date.GetStatus() == COleDateTime::valid;
    year = valid ? date.GetYear() : -1;
    month = valid ? date.GetMonth() : -1;
    day = valid ? date.GetDay() : -1;
}

SqlParam DayBound(const COleDateTime& date, int hour, int minute, int second) {
    int year, month, day;
    DateParts(date, year, month, day);
    COleDateTime bound(year, month, day, hour, minute, second);
    return SqlParam(bound);  // not valid: null, which matches no record
}

// A LIKE pattern that finds the text as typed: its own '%', '_' and the escape character are
// matched literally (every LIKE of this form carries the clause kEscape).
CString Substring(const CString& text) {
    CString pattern(u"%");
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c == u'%' || c == u'_' || c == u'\\') pattern += CString(u"\\");
        pattern += CString(std::u16string(1, c));
    }
    return pattern + CString(u"%");
}
const char16_t kEscape[] = u" ESCAPE '\\'";
}  // namespace

CDlgQuery::CDlgQuery(CQueryOwner* owner, CWnd* parent)
    : CDialog(Template, parent),
      m_dtFrom(COleDateTime::GetCurrentTime()),
      m_dtTo(COleDateTime::GetCurrentTime()),
      m_pOwner(owner) {}

BOOL CDlgQuery::OnInitDialog() {
    CDialog::OnInitDialog();
    m_btnFind.SetIcon(FindIcon, 0);
    for (BYTE slot : {1, 3, 5}) m_btnFind.SetColor(slot, GetResGroup().m_clrText);
    ApplyLanguage();
    ApplyDialogFont(this);
    return TRUE;
}

void CDlgQuery::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, Find, m_btnFind);
    DDX_Control(dx, Kind, m_comboType);
    DDX_Control(dx, Contact, m_comboName);
    DDX_CBIndex(dx, Kind, m_nType);
    DDX_CBIndex(dx, Contact, m_nName);
    DDX_Check(dx, DateRange, m_bDateRange);
    DDX_Date(dx, FromDate, m_dtFrom);
    DDX_Date(dx, ToDate, m_dtTo);
    DDX_Text(dx, Note, m_strContext);
    DDX_Text(dx, Number, m_strPhone);
}

void CDlgQuery::ApplyLanguage() {
    SetDlgItemText(KindLabel, GetLangText(41));
    SetDlgItemText(ToDateLabel, GetLangText(42));
    SetDlgItemText(ContactLabel, GetLangText(43));
    SetDlgItemText(NumberLabel, GetLangText(44));
    SetDlgItemText(NoteLabel, GetLangText(45));
    SetDlgItemText(DateRange, GetLangText(46));
    SetDlgItemText(Find, GetLangText(47));
    SetWindowText(GetLangText(48).GetString());
    m_comboType.ResetContent();
    for (int text : {9, 10, 8, 11}) m_comboType.AddString(GetLangText(text).GetString());
    m_comboType.SetCurSel(0);
    FillNameCombo();
}

void CDlgQuery::FillNameCombo() {
    const int selected = m_comboName.GetCurSel();
    m_comboName.ResetContent();
    m_comboName.AddString(GetLangText(49).GetString());
    if (m_pOwner)
        for (const CUserInfo* contact : m_pOwner->GetContactList())
            if (contact) m_comboName.AddString(contact->name.GetString());
    m_comboName.SetCurSel(selected >= 0 && selected < m_comboName.GetCount() ? selected : 0);
}

BOOL CDlgQuery::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == Find) {
        OnFind();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == DateRange) {
        OnDateRange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgQuery::OnDateRange() {
    UpdateData(TRUE);
    GetDlgItem(FromDate)->EnableWindow(m_bDateRange ? TRUE : FALSE);
    GetDlgItem(ToDate)->EnableWindow(m_bDateRange ? TRUE : FALSE);
}

void CDlgQuery::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (m_Config.m_rtQueryleft || m_Config.m_rtQuerytop || m_Config.m_rtQueryright ||
        m_Config.m_rtQuerybottom)
        MoveWindow(m_Config.m_rtQueryleft, m_Config.m_rtQuerytop,
                   m_Config.m_rtQueryright - m_Config.m_rtQueryleft,
                   m_Config.m_rtQuerybottom - m_Config.m_rtQuerytop, TRUE);
    else
        CenterWindowOver(this, nullptr);
    m_bPlaced = 1;
}

LRESULT CDlgQuery::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (message == WM_MOVE && m_bPlaced) {
        CRect rc;
        GetWindowRect(&rc);
        m_Config.StoreQueryRect({rc.left, rc.top, rc.right, rc.bottom});
    }
    return result;
}

SqlQuery CDlgQuery::BuildQuery() {
    SqlQuery query{CString(u"select * from Record where"), {}};
    CString conditions;
    SqlParams& params = query.params;

    if (!m_strPhone.IsEmpty()) {
        conditions += CString(u" and fsk LIKE ?") + CString(kEscape);
        params.push_back(Substring(m_strPhone));
    }

    CString contactName;
    m_comboName.GetWindowText(contactName);
    if (m_nName > 0 || contactName != GetLangText(49)) {
        conditions += CString(u" and (");
        int numbers = 0;
        CAdoRecordUP phones(&g_dbUser);
        phones.Open(CString(u"select * from UserP where name = ?"), {SqlParam(contactName)});
        for (; phones.HasRow(); phones.MoveNext()) {
            PhoneRecord phone;
            phones.Get(phone);
            const bool partial = phone.phone.GetLength() > 5;
            if (numbers++) conditions += CString(u" or");
            conditions += partial ? CString(u" fsk like ?") + CString(kEscape) : CString(u" fsk = ?");
            params.push_back(partial ? Substring(phone.phone) : phone.phone);
        }
        // A contact without numbers has no calls; an empty group would be refused as a whole.
        if (!numbers) conditions += CString(u"0 = 1");
        conditions += CString(u")");
    }

    if (!m_strContext.IsEmpty()) {
        conditions += CString(u" and context LIKE ?") + CString(kEscape);
        params.push_back(Substring(m_strContext));
    }

    switch (m_nType) {
        case 0:
            conditions += CString(u" and call_direction = 0");
            break;
        case 1:
            conditions += CString(u" and call_direction = 1");
            break;
        case 3:
            conditions += CString(u" and talked_time = 0 and call_direction = 0");
            break;
        default:
            break;
    }

    if (m_bDateRange) {
        conditions += CString(u" and record_time_start >= ? and record_time_start <= ?");
        params.push_back(DayBound(m_dtFrom, 0, 0, 0));
        params.push_back(DayBound(m_dtTo, 23, 59, 59));
    }

    if (!conditions.IsEmpty()) {
        conditions.TrimLeft();
        conditions.TrimLeft(CString(u"and"));
        query.sql += conditions;
    } else {
        query.sql = query.sql.Left(query.sql.GetLength() - 5);
    }
    query.sql += CString(u" order by record_time_start");
    return query;
}

void CDlgQuery::OnFind() {
    UpdateData(TRUE);
    const SqlQuery query = BuildQuery();
    if (m_pOwner) m_pOwner->OnQuery(query, 0);
}
