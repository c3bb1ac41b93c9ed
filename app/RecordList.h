#pragma once
// The main window's call-record view: the current query, shown one page at a time with the
// caller's contact looked up for every row; the page buttons, the today and recent filters, the
// two view switches and the deletion of checked records. The main window owns one and forwards
// its methods of the same names here.
#include "app/RecordBuffer.h"
#include "app/RecordListOwner.h"
#include "platform/base/clock.h"
#include "store/ado_record_r.h"

class CRecordList {
  public:
    explicit CRecordList(CRecordListOwner* owner);

    // Runs a query on the call records and shows its first page; numbering 1 counts the rows
    // down to 1 at the last row of the result (the filters sort newest first), else up from 1.
    void OnQuery(const SqlQuery& query, int flag);
    // Fills the list with the page that begins at the query's current position.
    void RefreshCurrentList(int flag);
    // Shows the current page again after a change elsewhere (a contact edited or a record added).
    void ReloadCurrentPage();
    void UpdatePageButtons();
    // The first, previous, next and last page buttons (RecordListIds); false for another id.
    bool OnPageButton(UINT id);
    // A radio button of the filter row was pressed; false for another id.
    bool OnFilterRadio(UINT id);
    void ShowRecordView();
    void ShowMonitorView();

    // Asks, then deletes every checked record and shows the query again.
    void OnDeleteRecords();
    // 1 when it tried to delete the row's database record, 0 for a row without one.
    int DeleteRecordRow(int row);
    int HasCheckedRow() const;
    // A command of the record view's menu on a row; false when it is not one handled here.
    bool OnRecordListCommand(UINT command, int row);
    // Refills the record view from the record buffer.
    void FillRecordRow(int redraw, int numbering);

    static SqlQuery TodayQuery(const plat::LocalTime& today);
    static SqlQuery RecentQuery(int count);

    const CString& GetPageText() const { return m_strPageText; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetMultiPage() const { return m_bMultiPage; }
    const SqlQuery& GetQuery() const { return m_strQuery; }
    int GetQueryFlag() const { return m_queryFlag; }
    // Rows of the current query (0 when none ran or it failed).
    int GetRecordCount() { return m_recordSet.GetRecordCount(); }
    CRecordBuffer& GetRecordBuffer() { return m_buffer; }

  private:
    int PageSize() const;
    int TotalPages();
    int CurrentPageEnd();  // the page C of the shown page, 1-based
    // Opens the query again and moves to `row` (at most the last page's first row), so that the
    // count and the rows agree after records were added or removed; then shows that page.
    void ShowPageAt(int row);
    bool AskYesNo(int text, int caption);
    void EmptyRecordView();

    CRecordListOwner* m_owner;
    CAdoRecordR m_recordSet;
    bool m_setOpen = false;
    SqlQuery m_strQuery;
    int m_queryFlag = 0;
    CString m_strPageText;
    int m_currentPage = 0;
    int m_bMultiPage = 0;
    CRecordBuffer m_buffer;
};
