#include "app/RecordBuffer.h"

#include "app/RecordListOwner.h"
#include "app/RecordRow.h"
#include "controls/draw_list.h"

void CRecordBuffer::Clear() {
    m_records.clear();
    m_firstIndex = 0;
}

void CRecordBuffer::FillRecordRow(CRecordListOwner& owner, int redraw, int numbering) const {
    if (owner.GetListViewMode() != 0) return;
    CDrawListCtrl& list = *owner.GetRecordList();
    list.DeleteAllItem();
    for (int i = m_firstIndex; i < GetCount(); ++i) AppendRecordRow(list, m_records[i], i - m_firstIndex + 1);
    if (numbering == 1) {
        const int rows = list.GetItemCount();
        for (int row = 0; row < rows; ++row) {
            CString text;
            text.Format(u"%d", rows - row);
            list.SetItemText(row, 1, text);
        }
    }
    owner.EnableButton(RecordListIds::kExport, GetCount() > 0 ? TRUE : FALSE);
    if (redraw) {
        list.RecalcLayout(FALSE);
        list.Invalidate();
    }
}
