#pragma once
// Exporting call records into a new spreadsheet workbook, which is then shown in the desktop's
// spreadsheet program. The export runs on a worker thread of its own; what it needs of the
// window (list texts, language texts, the query) is copied on the UI thread before it starts, and
// everything it does to windows goes back to the UI thread as posted messages. The window that
// owns it must not end while IsExporting() holds; the destructor stops and joins the worker.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/threads.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/wnd.h"
#include "store/ado_db.h"

class CDrawListCtrl;
class CDlgProgress;

// What the export needs of the main window. Every call comes on the UI thread.
class CRecordExportOwner {
  public:
    virtual ~CRecordExportOwner() = default;
    // The main window: owner of the message boxes and of the buttons 1021 (export) and 1020
    // (advanced query), over which the progress window is centred.
    virtual CWnd* GetExportWindow() = 0;
    virtual CDrawListCtrl* GetRecordList() = 0;
    virtual int GetListViewMode() const = 0;  // 1 live channels, 0 records
    virtual int IsMultiPage() const = 0;      // the current query makes more than one page
    virtual SqlQuery GetRecordQuery() const = 0;
    virtual CDlgProgress* GetProgressDialog() = 0;  // created, hidden
    virtual void HideQueryDialog() = 0;             // when its window exists
};

class CRecordExport : public CWnd {
  public:
    static constexpr int kExportButton = 1021;
    static constexpr int kAdvancedButton = 1020;

    // folder: where the workbook is saved before it is shown (the data root when empty).
    explicit CRecordExport(CRecordExportOwner& owner, std::shared_ptr<plat::sheet::Opener> opener = nullptr,
                           std::string folder = {});
    ~CRecordExport() override;

    // The export button's handler; the main window's OnExportXls forwards here.
    void OnExportXls();
    // The export itself, on the worker thread.
    void ExportRecordsToExcel();

    // Set while an export runs, from the start handler until its end has been handled on the UI
    // thread (buttons enabled again, worker joined).
    bool IsExporting() const { return m_bExporting.load(); }
    // The exit has begun: a running export stops after its current row.
    void SetExiting(bool exiting) { m_bExiting.store(exiting); }

    int m_nExportMode = 0;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    struct Job {
        int viewMode = 0;
        int mode = 0;
        std::vector<CString> header;                 // columns 1 to 10 (mode 0), 1 to 5 (mode 1)
        std::vector<std::vector<CString>> pageRows;  // mode 0: the list's columns 0 to 10
        SqlQuery query;                              // mode 1
        CString outgoing, incoming;                  // direction texts of mode 1
    };
    void EnsureWindow();
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void FillPage(plat::sheet::Range& cells);
    void FillAllRecords(plat::sheet::Range& cells);
    void Finish();
    static CString FindContactName(const CString& number);

    CRecordExportOwner& m_owner;
    std::shared_ptr<plat::sheet::Opener> m_opener;
    std::string m_folder;
    Job m_job;
    std::unique_ptr<plat::Thread> m_worker;
    std::atomic<bool> m_bExporting{false};
    std::atomic<bool> m_bExiting{false};
    std::mutex m_errorLock;
    CString m_error;
};

// The worker thread's body: runs the export and returns 0.
unsigned ExportRecordsThreadProc(CRecordExport* exporter);
