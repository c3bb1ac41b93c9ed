#include "app/RecordList.h"

#include <algorithm>

#include "app/RecordRow.h"
#include "controls/draw_list.h"
#include "platform/ui/msgbox.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {

// The main window's own trace line: source, method and line.
#define LOG_PLACE(method) WriteLog("%s,%s,%d\n", ".\\PellithDlg", method, __LINE__)

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

CString Ordinal(int value) {
    CString text;
    text.Format(u"%d", value);
    return text;
}

// A whole decimal id, as the list's id column holds it; false for anything else.
bool ParseRecordId(const CString& text, long long& id) {
    if (text.IsEmpty() || text.GetLength() > 18) return false;
    long long value = 0;
    int i = text[0] == u'-' ? 1 : 0;
    if (i == text.GetLength()) return false;
    for (; i < text.GetLength(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        value = value * 10 + (text[i] - u'0');
    }
    id = text[0] == u'-' ? -value : value;
    return true;
}

}  // namespace

CRecordList::CRecordList(CRecordListOwner* owner) : m_owner(owner), m_recordSet(&g_dbRecord) {}

int CRecordList::PageSize() const {
    return m_Config.m_PageCount < 1 ? 100 : m_Config.m_PageCount;
}

SqlQuery CRecordList::TodayQuery(const plat::LocalTime& t) {
    SqlQuery query;
    query.sql.Format(
        u"select * from Record where record_time_start >= #%d-%d-%d 0:0:0# and "
        u"record_time_start <= #%d-%d-%d 23:59:59# order by record_time_start desc ",
        t.year, t.month, t.day, t.year, t.month, t.day);
    return query;
}

SqlQuery CRecordList::RecentQuery(int count) {
    SqlQuery query;
    query.sql.Format(u"select top %d * from Record order by record_time_start desc ", count < 1 ? 30 : count);
    return query;
}

void CRecordList::OnQuery(const SqlQuery& query, int flag) {
    m_strQuery = query;
    m_queryFlag = flag;
    m_recordSet.Attach(&g_dbRecord);
    m_recordSet.Close();
    m_setOpen = m_recordSet.Open(query) != nullptr;
    const int count = m_recordSet.GetRecordCount();
    WriteLog("count = %d\n", count);
    m_owner->EnableButton(RecordListIds::kExport, count > 0 ? TRUE : FALSE);
    if (count > 0) m_recordSet.MoveFirst();
    LOG_PLACE("CPellithDlg::OnQuery");
    RefreshCurrentList(flag);
    LOG_PLACE("CPellithDlg::OnQuery");
    if (flag != 1) m_owner->SetRadioCheck(RecordListIds::kRadioRecent, 0);
}

void CRecordList::RefreshCurrentList(int flag) {
    CDrawListCtrl& list = *m_owner->GetRecordList();
    list.DeleteAllItem();
    LOG_PLACE("CPellithDlg::RefreshCurrentList");
    const int count = m_recordSet.GetRecordCount();
    if (count < 1) {
        m_strPageText.Empty();
        m_owner->DrawPageText();
        list.RecalcLayout(FALSE);
        list.Invalidate();
        return;
    }
    const int first = m_recordSet.GetPosition();
    for (int i = 0; i < PageSize() && m_recordSet.HasRow(); ++i) {
        CRecordObject record;  // fresh per row: Get keeps fields it cannot read
        m_recordSet.Get(record);
        AppendRecordRow(list, record, m_recordSet.GetPosition() + 1);
        m_recordSet.MoveNext();
    }
    if (flag == 1)
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemText(i, 1, Ordinal(count - first - i));
    list.RecalcLayout(FALSE);
    list.Invalidate();
    UpdatePageButtons();
}

int CRecordList::TotalPages() {
    return CeilDiv(m_recordSet.GetRecordCount(), PageSize());
}

int CRecordList::CurrentPageEnd() {
    return CeilDiv(m_recordSet.GetPosition(), PageSize());
}

void CRecordList::UpdatePageButtons() {
    const int total = TotalPages();
    const int current = CurrentPageEnd();
    m_currentPage = m_recordSet.GetPosition() / PageSize();
    const BOOL back = current > 1 ? TRUE : FALSE;
    const BOOL forward = current < total ? TRUE : FALSE;
    m_owner->EnableButton(RecordListIds::kFirst, back);
    m_owner->EnableButton(RecordListIds::kPrevious, back);
    m_owner->EnableButton(RecordListIds::kNext, forward);
    m_owner->EnableButton(RecordListIds::kLast, forward);
    m_bMultiPage = back || forward ? 1 : 0;
    m_strPageText.Format(u"Page %d / %d", current, total);
    m_owner->DrawPageText();
}

void CRecordList::ShowPageAt(int row) {
    if (m_strQuery.IsEmpty()) {  // no query ran: nothing to page through
        RefreshCurrentList(m_queryFlag);
        return;
    }
    m_setOpen = m_recordSet.Open(m_strQuery) != nullptr;
    const int count = m_recordSet.GetRecordCount();
    if (count > 0) {
        m_recordSet.MoveFirst();
        const int lastPageStart = (count - 1) / PageSize() * PageSize();
        for (int i = std::min(row, lastPageStart); i > 0 && m_recordSet.HasRow(); --i) m_recordSet.MoveNext();
    }
    RefreshCurrentList(m_queryFlag);
}

bool CRecordList::OnPageButton(UINT id) {
    if (id < RecordListIds::kFirst || id > RecordListIds::kLast) return false;
    // The live view's rows are channels: there is no page to turn.
    if (m_owner->GetListViewMode() != 0) return true;
    const int size = PageSize();
    const int current = CurrentPageEnd();
    switch (id) {
        case RecordListIds::kFirst:
            ShowPageAt(0);
            break;
        case RecordListIds::kPrevious:
            ShowPageAt(std::max(0, (current - 2) * size));
            break;
        case RecordListIds::kNext:
            ShowPageAt(m_recordSet.GetPosition());
            break;
        case RecordListIds::kLast:
            ShowPageAt((TotalPages() - 1) * size);
            break;
        default:
            return false;
    }
    return true;
}

void CRecordList::ReloadCurrentPage() {
    if (m_owner->GetListViewMode() != 0) return;  // the list holds the channels now
    if (m_recordSet.GetRecordCount() < 1 && m_strQuery.IsEmpty()) {
        RefreshCurrentList(0);
        return;
    }
    ShowPageAt(std::max(0, (CurrentPageEnd() - 1) * PageSize()));
}

bool CRecordList::OnFilterRadio(UINT id) {
    switch (id) {
        case RecordListIds::kRadioToday:
        case RecordListIds::kRadioRecent:
            if (m_owner->GetListViewMode() != 0) return true;
            // One filter is shown at a time, so only its radio button stays checked.
            m_owner->SetRadioCheck(RecordListIds::kRadioToday, id == RecordListIds::kRadioToday);
            m_owner->SetRadioCheck(RecordListIds::kRadioRecent, id == RecordListIds::kRadioRecent);
            OnQuery(id == RecordListIds::kRadioToday ? TodayQuery(plat::local_time())
                                                     : RecentQuery(m_Config.m_RecentRecordCount),
                    1);
            return true;
        case RecordListIds::kRadioLocal:
            ShowRecordView();
            return true;
        case RecordListIds::kRadioMonitor:
            ShowMonitorView();
            return true;
        default:
            return false;
    }
}

void CRecordList::ShowRecordView() {
    CDrawListCtrl& list = *m_owner->GetRecordList();
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemText(row, 7, CString());
    list.DeleteAllItem();
    list.DeleteAllColumns();
    SetUpRecordColumns(list);
    m_owner->SetListViewMode(0);
    list.RecalcLayout(FALSE);
    list.Invalidate();
    m_owner->EnableButton(RecordListIds::kAdvanced, TRUE);
    m_owner->EnableButton(RecordListIds::kExport, TRUE);
    m_owner->ShowRadio(RecordListIds::kRadioToday, TRUE);
    m_owner->ShowRadio(RecordListIds::kRadioRecent, TRUE);
    m_owner->SetRadioCheck(RecordListIds::kRadioToday, 1);
    m_owner->SetRadioCheck(RecordListIds::kRadioRecent, 0);
    OnQuery(TodayQuery(plat::local_time()), 1);
    m_owner->SetRadioCheck(RecordListIds::kRadioMonitor, 0);
}

void CRecordList::ShowMonitorView() {
    CDrawListCtrl& list = *m_owner->GetRecordList();
    list.DeleteAllItem();
    list.DeleteAllColumns();
    for (int i = 0; i < 8; ++i) list.InsertColumn(GetColumnName(i), 0, kChannelColumnWidths[i]);
    list.AppendFillColumn();
    m_owner->SetListViewMode(1);
    // The channels are not paged: the buttons and the text of the last query go with its rows.
    for (UINT id :
         {RecordListIds::kFirst, RecordListIds::kPrevious, RecordListIds::kNext, RecordListIds::kLast})
        m_owner->EnableButton(id, FALSE);
    m_strPageText.Empty();
    m_owner->DrawPageText();
    m_owner->RebuildChannelRows();
    m_owner->SetRadioCheck(RecordListIds::kRadioLocal, 0);
    m_owner->ShowRadio(RecordListIds::kRadioToday, FALSE);
    m_owner->ShowRadio(RecordListIds::kRadioRecent, FALSE);
    m_owner->EnableButton(RecordListIds::kAdvanced, FALSE);
    m_owner->EnableButton(RecordListIds::kExport, FALSE);
}

bool CRecordList::AskYesNo(int text, int caption) {
    CWnd* wnd = m_owner->GetOwnerWindow();
    const CString body = GetLangText(text);
    const CString title = GetLangText(caption);
    return MessageBox(wnd ? wnd->GetSafeHwnd() : nullptr, body.GetString(), title.GetString(),
                      MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CRecordList::EmptyRecordView() {
    FillRecordRow(1, 0);
}

void CRecordList::OnDeleteRecords() {
    if (!AskYesNo(168, 33)) return;
    CDrawListCtrl& list = *m_owner->GetRecordList();
    for (int row = list.GetItemCount() - 1; row >= 0; --row)
        if (list.GetItemText(row, 0) == CString(u"是")) DeleteRecordRow(row);
    if (!m_setOpen)
        EmptyRecordView();
    else
        OnQuery(m_strQuery, m_queryFlag);
    list.RecalcLayout(FALSE);
    list.Invalidate();
}

int CRecordList::DeleteRecordRow(int row) {
    CDrawListCtrl& list = *m_owner->GetRecordList();
    const CString idText = list.GetItemText(row, kRecordIdColumn);
    if (idText == CString(u"Temp")) {
        list.DeleteItem(row, FALSE);
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemText(i, 1, Ordinal(i + 1));
        list.RecalcLayout(FALSE);
        list.Invalidate();
        return 0;
    }
    long long id = 0;
    if (ParseRecordId(idText, id) &&
        g_dbRecord.SqlExecute(u"delete from record where id = ?", {SqlParam(id)}))
        list.DeleteItem(row, FALSE);
    else
        WriteLog("m_list delete item %d exception\n", row);
    return 1;
}

int CRecordList::HasCheckedRow() const {
    CDrawListCtrl& list = *m_owner->GetRecordList();
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == CString(u"是")) return 1;
    return 0;
}

bool CRecordList::OnRecordListCommand(UINT command, int row) {
    if (m_owner->GetListViewMode() != 0 || command != RecordListIds::kMenuDelete) return false;
    if (HasCheckedRow()) {
        OnDeleteRecords();
        return true;
    }
    if (!AskYesNo(160, 82)) return true;
    if (DeleteRecordRow(row) == 1) {
        if (m_recordSet.GetRecordCount() < 1)
            EmptyRecordView();
        else
            OnQuery(m_strQuery, m_queryFlag);
    }
    return true;
}

void CRecordList::FillRecordRow(int redraw, int numbering) {
    m_buffer.FillRecordRow(*m_owner, redraw, numbering);
}
