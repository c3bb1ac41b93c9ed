#pragma once
// The backup dialog: the backup folder, the backup sets already in it, and the start of a backup
// (which hands the work to the sibling tool copied into the folder).

#include <memory>
#include <vector>

#include "platform/base/threads.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dialog.h"
#include "store/ole_date_time.h"

// One backup set found on disk; owned by the dialog, carried by its combo entry.
struct BackupSetRecord {
    CString folder;
    CString configFile;
    CString databaseFile;
    CString text;  // the combo entry
    int number = 0;
    // -1.0 and not valid until read from the set's config.ini.
    static COleDateTime Unread() {
        COleDateTime date(-1.0);
        date.SetStatus(COleDateTime::invalid);
        return date;
    }
    COleDateTime start = Unread();
    COleDateTime stop = Unread();
};

class CDlgBackup : public CDialog {
  public:
    enum { IDD = 143 };
    explicit CDlgBackup(CWnd* parent = nullptr);
    ~CDlgBackup() override;

    // Lists the sets of the backup folder (a leading "." stands for the data folder).
    void RefreshBackupSets();
    // The folder itself, then each sub-folder, holding both "config.ini" and "dbR.mdb".
    void ScanBackupSets(const CString& folder);

    CComboBox m_comboBackups;
    CListCtrl m_listSets;
    CProgressCtrl m_progress;
    CString m_strBackupFolder;
    COleDateTime m_dtFrom;
    COleDateTime m_dtTo;
    int m_bKeepNames = 0;
    int m_bAddToEarlier = 0;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

  private:
    void OnChooseFolder();
    void OnAddToEarlier();
    void OnStartBackup();
    void FreeBackupSets();
    std::vector<std::unique_ptr<BackupSetRecord>> m_sets;
    plat::Thread m_worker;
};
