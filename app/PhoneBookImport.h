#pragma once
// The phone-book import from a workbook, run off the UI thread: a worker reads the file and
// stores its rows in transactions of kBatchRows rows, while the UI thread shows the import's
// progress dialog and puts each committed batch of new contacts into the main window's contact
// list and tree. Cancel, and the program's exit, stop the worker after its current row; what it
// stored until then is committed and kept.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dialogs/import_progress_dialog.h"
#include "platform/base/threads.h"
#include "platform/sheet/sheet.h"
#include "store/ado_record_u.h"

class CPhoneBookHost;

class CPhoneBookImport : public CDlgImportProgress {
  public:
    // Rows stored in one transaction: large enough that a commit's sync costs little per row,
    // small enough that the list and the progress follow closely.
    static constexpr int kBatchRows = 2000;

    // How the import ended, for the message the command shows afterwards.
    enum class Outcome {
        Done,         // every row up to the first without a name (or the user's cancel)
        Unreadable,   // the workbook could not be read: nothing stored
        TooLarge,     // the workbook holds more than a reader hands out: nothing stored
        NameError,    // a row's name could not be read
        RowError,     // another error on a row
        WriteFailed,  // a commit failed: the batches before it are kept
    };

    CPhoneBookImport(CPhoneBookHost* host, std::string path);
    ~CPhoneBookImport() override;

    // Runs the import with its progress dialog; returns when the worker has ended.
    Outcome Run();
    // Asks the worker to end after its current row (any thread).
    void Stop() { m_stop.store(true); }

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Work();
    // Reads one row into the phone book (in the open transaction); false when the import ends.
    bool ImportRow(const plat::sheet::Range& cells, int row, std::vector<CUserInfo>& stored);
    // Commits the open transaction; false (rolled back, the outcome set) when it fails.
    bool Commit();
    // Passes stored rows to the UI thread, `rows` rows of the sheet read so far.
    void HandOver(std::vector<CUserInfo>& stored, int rows);
    void TakeBatches();

    CPhoneBookHost* m_pHost;
    std::string m_path;
    HWND m_target = nullptr;  // the dialog, for the worker's posts
    std::unique_ptr<plat::Thread> m_worker;
    std::atomic<bool> m_stop{false};
    Outcome m_outcome = Outcome::Done;  // the worker's; read after it is joined
    std::mutex m_lock;                  // guards the three below
    std::vector<CUserInfo> m_pending;   // committed, not yet in the list
    int m_rowsDone = 0;
    int m_rowsTotal = 0;
};
