#include "app/RecordRow.h"

#include "app/NumberRules.h"
#include "controls/draw_list.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"
#include "store/language.h"

namespace {

CString Number(int value) {
    CString text;
    text.Format(u"%d", value);
    return text;
}

// Group and note of the contact the 6-digit lookup finds; untouched when none.
void FindContactDetails(const CString& number, CString& group, CString& note) {
    CString name;
    if (!FindPhoneBookName(number, name)) return;
    CAdoRecordU rs(&g_dbUser);
    rs.Open(u"select * from UserB where name = ?", {name});
    CUserInfo contact;
    if (rs.Get(contact)) {
        group = contact.pgroup;
        note = contact.context;
    }
}

}  // namespace

void SetUpRecordColumns(CDrawListCtrl& list) {
    for (int width : kRecordColumnWidths) list.InsertColumn(CString(u" "), 0, width);
    list.AppendFillColumn();
    SetRecordColumnTitles(list);
}

void SetRecordColumnTitles(CDrawListCtrl& list) {
    // Column 0's title is no text: the list draws the check mark for it.
    list.SetColumn(0, CString(u"选择"), 0, kRecordColumnWidths[0]);
    for (int i = 1; i < 12; ++i) list.SetColumn(i, GetColumnName(i + 7), 0, kRecordColumnWidths[i]);
}

void SetChannelColumnTitles(CDrawListCtrl& list) {
    for (int i = 0; i < 8; ++i) list.SetColumn(i, GetColumnName(i), 0, kChannelColumnWidths[i]);
}

int AppendRecordRow(CDrawListCtrl& list, const CRecordObject& record, int ordinal) {
    const int row = list.InsertItem(CString());
    if (row < 0) return row;
    const COleDateTime& start = record.record_time_start;
    CString time;
    time.Format(u"%0.2d-%0.2d-%0.2d %0.2d:%0.2d:%0.2d", start.GetYear(), start.GetMonth(), start.GetDay(),
                start.GetHour(), start.GetMinute(), start.GetSecond());
    list.SetItemText(row, 2, Number(record.line_id));
    list.SetItemText(row, 5, GetLangText(record.call_direction == 0 ? 9 : 10));
    list.SetItemText(row, 8, time);
    list.SetItemText(row, 6, record.fsk);
    list.SetItemText(row, 7, record.address);
    list.SetItemText(row, 0, CString(u"否"));
    list.SetItemText(row, 1, Number(ordinal));
    list.SetItemText(row, 3, record.dtmf);
    list.SetItemText(row, kRecordIdColumn, Number(record.id));
    if (!record.fsk.IsEmpty()) {
        CString group, note, name;
        FindContactDetails(record.fsk, group, note);
        list.SetItemText(row, 9, group);
        list.SetItemText(row, 10, note);
        if (FindPhoneBookName(record.fsk, name, 5, 5)) list.SetItemText(row, 4, name);
    }
    return row;
}
