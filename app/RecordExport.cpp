#include "app/RecordExport.h"

#include <algorithm>

#include "controls/draw_list.h"
#include "dialogs/export_mode_dialog.h"
#include "dialogs/progress_dialog.h"
#include "platform/base/files.h"
#include "platform/ui/msgbox.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {
// The worker's requests to the UI thread.
constexpr UINT kMsgShowProgress = WM_APP + 1;
constexpr UINT kMsgProgressRange = WM_APP + 2;
constexpr UINT kMsgProgressPos = WM_APP + 3;
constexpr UINT kMsgNotInstalled = WM_APP + 4;
constexpr UINT kMsgFailed = WM_APP + 5;
constexpr UINT kMsgDone = WM_APP + 6;

// The record view's columns that the current-page export reads (1 to 10).
constexpr int kPageColumns = 11;
// Excel column c (1-based) of the current-page export takes list column kPageSource[c - 1].
constexpr int kPageSource[10] = {1, 2, 3, 4, 5, 6, 8, 7, 9, 10};

std::string Utf8(const CString& text) {
    return text.ToUtf8();
}
}  // namespace

unsigned ExportRecordsThreadProc(CRecordExport* exporter) {
    exporter->ExportRecordsToExcel();
    return 0;
}

CRecordExport::CRecordExport(CRecordExportOwner& owner, std::shared_ptr<plat::sheet::Opener> opener,
                             std::string folder)
    : m_owner(owner),
      m_opener(opener ? std::move(opener) : plat::sheet::desktop_opener()),
      m_folder(folder.empty() ? plat::data_root() : std::move(folder)) {}

CRecordExport::~CRecordExport() {
    m_bExiting = true;
    if (m_worker && m_worker->joinable()) m_worker->join();
}

void CRecordExport::EnsureWindow() {
    if (!m_hWnd) Create(nullptr, u"", WS_CHILD, CRect(0, 0, 0, 0), m_owner.GetExportWindow(), 0);
}

void CRecordExport::Post(UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing to tell when the window went first; the destructor still joins.
    ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CRecordExport::OnExportXls() {
    if (m_bExporting) return;  // the buttons are disabled meanwhile; one export at a time
    if (m_worker && m_worker->joinable()) m_worker->join();
    CWnd* window = m_owner.GetExportWindow();
    if (m_owner.IsMultiPage()) {
        CDlgExports dialog(window);
        if (dialog.DoModal() != IDOK) return;
        m_nExportMode = dialog.m_nExportMode;
    } else {
        m_nExportMode = 0;
    }
    EnsureWindow();
    if (!m_hWnd) return;  // without it the end could never be told, and the exit would wait forever

    // What the worker reads is taken here: the list and the texts belong to the UI thread.
    m_job = Job{};
    m_job.viewMode = m_owner.GetListViewMode();
    m_job.mode = m_nExportMode;
    if (m_job.mode == 0)
        m_job.header = {GetLangText(169),  GetColumnName(1), GetColumnName(2), GetLangText(170),
                        GetLangText(171),  GetLangText(172), GetLangText(173), GetColumnName(5),
                        GetColumnName(16), GetColumnName(17)};
    else  // the all-records export fills five columns of its own order, titled as they are
        m_job.header = {GetLangText(169), GetLangText(170), GetLangText(171), GetLangText(172),
                        GetLangText(173)};
    m_job.outgoing = GetLangText(9);
    m_job.incoming = GetLangText(10);
    if (m_job.mode == 0) {
        CDrawListCtrl* list = m_owner.GetRecordList();
        const int columns = std::min(kPageColumns, list->GetColumnCount());
        for (int r = 0; r < list->GetItemCount(); ++r) {
            std::vector<CString> row(kPageColumns);
            for (int c = 0; c < columns; ++c) row[c] = list->GetItemText(r, c);
            m_job.pageRows.push_back(std::move(row));
        }
    } else {
        m_job.query = m_owner.GetRecordQuery();
    }

    m_bExporting = true;
    m_bExiting = false;
    for (int id : {kExportButton, kAdvancedButton})
        if (CWnd* button = window->GetDlgItem(id)) button->EnableWindow(FALSE);
    m_owner.HideQueryDialog();
    m_worker = std::make_unique<plat::Thread>([this] { ExportRecordsThreadProc(this); });
}

void CRecordExport::ExportRecordsToExcel() {
    if (m_job.viewMode != 1) {
        try {
            plat::sheet::Application app(m_folder, m_opener);
            if (!app.CreateDispatch()) {
                Post(kMsgNotInstalled);
            } else {
                Post(kMsgShowProgress);
                app.SetVisible(false);
                // Built directly: there is no template file to start from.
                plat::sheet::Workbook& book = app.GetWorkbooks().AddNew("sample");
                plat::sheet::Range& cells = book.GetWorksheets().GetItem("sheet1").GetCells();
                for (size_t c = 0; c < m_job.header.size(); ++c)
                    cells.SetItem(1, static_cast<int>(c) + 1, Utf8(m_job.header[c]));
                if (m_job.mode == 0)
                    FillPage(cells);
                else
                    FillAllRecords(cells);
                app.SetVisible(true);  // also after a stop for the exit, and with no rows
            }
        } catch (const std::exception& e) {
            WriteLog("CPellithDlg::ExportRecordsToExcel() error: %s\n", e.what());
            std::lock_guard<std::mutex> guard(m_errorLock);
            m_error = CString::FromUtf8(e.what());
            Post(kMsgFailed);
        }
    }
    Post(kMsgDone);
}

void CRecordExport::FillPage(plat::sheet::Range& cells) {
    const int n = static_cast<int>(m_job.pageRows.size());
    Post(kMsgProgressRange, static_cast<WPARAM>(n));
    for (int r = 0; r < n; ++r) {
        const std::vector<CString>& row = m_job.pageRows[r];
        for (int c = 0; c < 10; ++c) {
            const CString& text = row[kPageSource[c]];
            cells.SetItem(r + 2, c + 1, c == 5 ? "'" + Utf8(text) : Utf8(text));  // the number stays text
        }
        Post(kMsgProgressPos, static_cast<WPARAM>(r + 1));
        if (m_bExiting) break;
    }
}

void CRecordExport::FillAllRecords(plat::sheet::Range& cells) {
    CAdoRecordR rs(&g_dbRecord);
    if (!rs.Open(m_job.query)) throw plat::sheet::Error("the record query failed");
    const int n = rs.GetRecordCount();
    Post(kMsgProgressRange, static_cast<WPARAM>(n > 0 ? n : 0));
    rs.MoveFirst();
    CRecordObject record;
    for (int k = 1; k <= n && rs.HasRow(); ++k) {
        rs.Get(record);
        const int row = k + 1;
        cells.SetItem(row, 1, plat::sheet::Variant(k));
        cells.SetItem(row, 2, Utf8(FindContactName(record.fsk)));
        cells.SetItem(row, 3, Utf8(record.call_direction == 0 ? m_job.outgoing : m_job.incoming));
        cells.SetItem(row, 4, "'" + Utf8(record.fsk));
        const COleDateTime& t = record.record_time_start;
        CString when;
        when.Format(u"%0.2d-%0.2d-%0.2d %0.2d:%0.2d:%0.2d", t.GetYear(), t.GetMonth(), t.GetDay(),
                    t.GetHour(), t.GetMinute(), t.GetSecond());
        cells.SetItem(row, 5, Utf8(when));
        Post(kMsgProgressPos, static_cast<WPARAM>(k));
        rs.MoveNext();
        if (m_bExiting) break;
    }
}

CString CRecordExport::FindContactName(const CString& number) {
    if (number.IsEmpty()) return {};
    CAdoRecordUP rs(&g_dbUser);
    if (number.GetLength() < 5)
        rs.Open(u"select * from UserP where phone = ? order by id desc", {number});
    else
        rs.Open(u"select * from UserP where right(phone, 5) = ? order by len(phone) asc,id desc",
                {number.Right(5)});
    PhoneRecord phone;
    for (; rs.HasRow(); rs.MoveNext()) {
        rs.Get(phone);
        // The number ends with the stored one.
        if (!phone.phone.IsEmpty() && number.Right(phone.phone.GetLength()) == phone.phone) return phone.name;
    }
    return {};
}

void CRecordExport::Finish() {
    if (m_worker && m_worker->joinable()) m_worker->join();
    if (CDlgProgress* progress = m_owner.GetProgressDialog(); progress && progress->m_hWnd)
        progress->ShowWindow(SW_HIDE);
    if (CWnd* window = m_owner.GetExportWindow())
        for (int id : {kExportButton, kAdvancedButton})
            if (CWnd* button = window->GetDlgItem(id)) button->EnableWindow(TRUE);
    m_bExporting = false;
}

LRESULT CRecordExport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CDlgProgress* progress = m_owner.GetProgressDialog();
    const bool haveProgress = progress && progress->m_hWnd && progress->m_progress.m_hWnd;
    switch (message) {
        case kMsgShowProgress:
            if (haveProgress) {
                progress->m_progress.SetRange32(0, 1);
                progress->m_progress.SetPos(0);
                // Centred over the main window.
                CRect outer, own;
                m_owner.GetExportWindow()->GetWindowRect(&outer);
                progress->GetWindowRect(&own);
                progress->MoveWindow(outer.left + (outer.Width() - own.Width()) / 2,
                                     outer.top + (outer.Height() - own.Height()) / 2, own.Width(),
                                     own.Height());
                progress->ShowWindow(SW_SHOW);
            }
            return 0;
        case kMsgProgressRange:
            if (haveProgress) progress->m_progress.SetRange32(0, static_cast<int>(wParam));
            return 0;
        case kMsgProgressPos:
            if (haveProgress) progress->m_progress.SetPos(static_cast<int>(wParam));
            return 0;
        case kMsgNotInstalled:
            AfxMessageBox(CString(u"Please Install Excel First"), MB_ICONERROR);
            return 0;
        case kMsgFailed: {
            CString text;
            {
                std::lock_guard<std::mutex> guard(m_errorLock);
                text = m_error;
            }
            AfxMessageBox(text, MB_ICONERROR);
            return 0;
        }
        case kMsgDone:
            Finish();
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
    }
}
