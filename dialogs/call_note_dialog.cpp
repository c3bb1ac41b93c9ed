#include "dialogs/call_note_dialog.h"

#include "dialogs/dialog_font.h"
#include "dialogs/phone_owner.h"
#include "platform/base/files.h"
#include "resources/dialogs/call_note_dialog_ids.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"

using namespace CallNoteDialogIds;

namespace {
constexpr int kSuffixLength = 5;
}

CDlgEdit::CDlgEdit(CRecordObject* record, int line, CWnd* parent)
    : CDialog(IDD, parent), m_pRecord(record), m_nLine(line) {}

CDlgEdit::~CDlgEdit() = default;

void CDlgEdit::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, StartTime, m_strStartTime);
    DDX_Text(dx, Name, m_strName);
    DDX_Text(dx, Number, m_strNumber);
    DDX_Text(dx, State, m_strState);
    DDX_Text(dx, Note, m_strNote);
}

BOOL CDlgEdit::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyDialogFont(this);
    SetDlgItemText(StartTimeLabel, GetLangText(130));
    SetDlgItemText(NameLabel, GetLangText(131));
    SetDlgItemText(NumberLabel, GetLangText(132));
    SetDlgItemText(StateLabel, GetLangText(133));
    SetDlgItemText(NoteLabel, GetLangText(134));
    SetDlgItemText(IDOK, GetLangText(33));
    SetDlgItemText(IDCANCEL, GetLangText(34));
    SetWindowText(GetLangText(135).GetString());
    SetTimer(kRefreshTimer, kRefreshIntervalMs);
    FillFromRecord(true);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgEdit::FillFromRecord(bool first) {
    if (!m_pRecord) return;
    const CRecordObject& record = *m_pRecord;
    m_strState = GetLangText(record.call_direction == 0 ? 136 : 137);
    m_strState += GetLangText(record.extra_int1 == 0 ? 138 : 139);

    if (first) {
        const COleDateTime& t = record.record_time_start;
        m_strStartTime.Format(u"%0.2d-%0.2d-%0.2d %0.2d:%0.2d:%0.2d", t.GetYear(), t.GetMonth(), t.GetDay(),
                              t.GetHour(), t.GetMinute(), t.GetSecond());
    }

    if (record.fsk != m_strNumber) {
        m_strNumber = record.fsk;
        // The name belonged to the previous number.
        m_strName.Empty();
        if (!m_strNumber.IsEmpty()) LookUpName();
        CString caption;
        caption.Format(u"%s (%s)", GetLangText(135), m_strNumber);
        SetWindowText(caption.GetString());
    }
}

void CDlgEdit::LookUpName() {
    CAdoRecordUP rows(&g_dbUser);
    if (m_strNumber.GetLength() < kSuffixLength)
        rows.Open(CString(u"select * from UserP where phone = ?"), {m_strNumber});
    else
        rows.Open(CString(u"select * from UserP where right(phone, 5) = ? order by len(phone)"),
                  {m_strNumber.Right(kSuffixLength)});
    FindPhoneOwner(rows, m_strNumber, m_strName);
}

void CDlgEdit::OnTimer(UINT_PTR id) {
    if (id != kRefreshTimer) {
        CDialog::OnTimer(id);
        return;
    }
    UpdateData(TRUE);
    FillFromRecord(false);
    UpdateData(FALSE);
}

void CDlgEdit::OnOK() {
    // The note is kept in the window; OK only stops the refresh.
    KillTimer(kRefreshTimer);
    UpdateData(TRUE);
}

LRESULT CDlgEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CALL_NOTE_END) return OnCallEnd();
    return CDialog::WindowProc(message, wParam, lParam);
}

LRESULT CDlgEdit::OnCallEnd() {
    UpdateData(TRUE);
    if (m_strStartTime.IsEmpty()) {
        OnCancel();
        return 0;
    }
    KillTimer(kRefreshTimer);
    FillFromRecord(false);
    UpdateData(FALSE);

    if (!m_pRecord) return 1;
    m_pRecordCopy = std::make_unique<CRecordObject>(*m_pRecord);
    const int limit = m_Config.m_AutoDeleteTime;
    if (limit > 0 && m_pRecordCopy->talked_time > 0 && m_pRecordCopy->talked_time <= limit) {
        m_pRecordCopy->record_file = CString(u"DEL");
        if (!m_pRecordCopy->extra_text.IsEmpty()) plat::remove_file(m_pRecordCopy->extra_text.ToUtf8());
    }
    return 1;
}
