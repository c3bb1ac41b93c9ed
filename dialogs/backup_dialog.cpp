#include "dialogs/backup_dialog.h"

#include "dialogs/dialog_font.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"
#include "platform/ui/shell.h"
#include "resources/dialogs/backup_dialog_ids.h"
#include "store/config.h"
#include "store/language.h"
#include "store/text_convert.h"

using namespace BackupDialogIds;

namespace {

SYSTEMTIME ToSystemTime(const COleDateTime& t) {
    SYSTEMTIME s;
    if (t.GetStatus() != COleDateTime::valid) return s;
    s.wYear = static_cast<WORD>(t.GetYear());
    s.wMonth = static_cast<WORD>(t.GetMonth());
    s.wDay = static_cast<WORD>(t.GetDay());
    s.wHour = static_cast<WORD>(t.GetHour());
    s.wMinute = static_cast<WORD>(t.GetMinute());
    s.wSecond = static_cast<WORD>(t.GetSecond());
    return s;
}

void DDX_Date(CDataExchange* dx, int id, COleDateTime& value) {
    if (dx->m_bFailed) return;
    auto* picker = dynamic_cast<CDateTimeCtrl*>(dx->m_pDlgWnd->GetDlgItem(id));
    if (!picker) return;
    if (!dx->m_bSaveAndValidate) {
        const SYSTEMTIME s = ToSystemTime(value);
        picker->SetTime(&s);
        return;
    }
    SYSTEMTIME s;
    if (picker->GetTime(&s) == 0)
        value = COleDateTime(s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute, s.wSecond);
}

// "%d-%d-%d"; empty for a date that was missing or unreadable.
CString FormatDay(const COleDateTime& t) {
    CString text;
    if (t.GetStatus() == COleDateTime::valid) text.Format(u"%d-%d-%d", t.GetYear(), t.GetMonth(), t.GetDay());
    return text;
}

COleDateTime ReadDate(const std::string& configFile, const char* key) {
    const std::string text = plat::profile_get_string("base", key, "", configFile, 255);
    const COleDateTime date = COleDateTime::FromSqlText(text);
    return date.GetStatus() == COleDateTime::valid ? date : BackupSetRecord::Unread();
}

}  // namespace

CDlgBackup::CDlgBackup(CWnd* parent)
    : CDialog(IDD, parent),
      m_strBackupFolder(m_Config.m_BackDir.Get()),
      m_dtFrom(COleDateTime::GetCurrentTime()),
      m_dtTo(COleDateTime::GetCurrentTime()) {}

CDlgBackup::~CDlgBackup() {
    m_worker.join();
}

void CDlgBackup::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, ExistingBackups, m_comboBackups);
    DDX_Control(dx, SetList, m_listSets);
    DDX_Control(dx, Progress, m_progress);
    DDX_Text(dx, BackupFolder, m_strBackupFolder);
    DDX_Date(dx, From, m_dtFrom);
    DDX_Date(dx, To, m_dtTo);
    DDX_Check(dx, KeepContactNames, m_bKeepNames);
    DDX_Check(dx, AddToEarlier, m_bAddToEarlier);
}

BOOL CDlgBackup::OnInitDialog() {
    CDialog::OnInitDialog();
    m_listSets.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    const int widths[] = {100, 200, 130, 130, 160};
    for (int i = 0; i < 5; ++i) m_listSets.InsertColumn(i, GetColumnName(10 + i).GetString(), 0, widths[i]);
    SetWindowText(GetLangText(94).GetString());
    SetDlgItemText(FromLabel, GetLangText(95));
    SetDlgItemText(AddToEarlier, GetLangText(96));
    SetDlgItemText(ChooseFolder, GetLangText(97));
    SetDlgItemText(ExistingBackupsButton, GetLangText(98));
    SetDlgItemText(StartBackup, GetLangText(99));
    SetDlgItemText(ToLabel, GetLangText(42));
    SetDlgItemText(KeepContactNames, GetLangText(309));
    SetDlgItemText(IDOK, GetLangText(33));
    SetDlgItemText(IDCANCEL, GetLangText(34));
    // Hidden by its template; said again so that showing the dialog does not show it.
    if (CWnd* keep = GetDlgItem(KeepContactNames)) keep->ShowWindow(SW_HIDE);
    ApplyDialogFont(this);
    RefreshBackupSets();
    return TRUE;
}

void CDlgBackup::FreeBackupSets() {
    if (m_comboBackups.m_hWnd) m_comboBackups.ResetContent();
    m_sets.clear();
}

void CDlgBackup::RefreshBackupSets() {
    FreeBackupSets();
    if (!m_strBackupFolder.IsEmpty() && m_strBackupFolder[0] == u'.')
        m_strBackupFolder = JoinPath(CString::FromUtf8(m_Config.Folder()), m_strBackupFolder.Mid(1));
    ScanBackupSets(m_strBackupFolder);
    const int count = m_comboBackups.GetCount();
    if (count > 0) m_comboBackups.SetCurSel(count - 1);
    if (CWnd* box = GetDlgItem(AddToEarlier)) box->EnableWindow(count > 0);
    m_bAddToEarlier = count > 0 ? 1 : 0;
    UpdateData(FALSE);
}

void CDlgBackup::ScanBackupSets(const CString& folder) {
    const std::string root = folder.ToUtf8();
    std::vector<std::string> candidates{root};
    for (const plat::DirEntry& entry : plat::list_dir(root))
        if (entry.is_dir) candidates.push_back(JoinPath(root, entry.name));
    for (const std::string& dir : candidates) {
        const std::string config = JoinPath(dir, "config.ini");
        const std::string database = JoinPath(dir, "dbR.mdb");
        if (!plat::file_exists(config) || !plat::file_exists(database)) continue;
        auto set = std::make_unique<BackupSetRecord>();
        set->folder = CString::FromUtf8(dir);
        set->configFile = CString::FromUtf8(config);
        set->databaseFile = CString::FromUtf8(database);
        set->number = static_cast<int>(m_sets.size()) + 1;
        set->start = ReadDate(config, "dt_start");
        set->stop = ReadDate(config, "dt_stop");
        set->text.Format(u"%d. %s:  %s - %s    %s: %s", set->number, GetLangText(117), FormatDay(set->start),
                         FormatDay(set->stop), GetLangText(118), set->folder);
        const int index = m_comboBackups.AddString(set->text.GetString());
        if (index >= 0) m_comboBackups.SetItemData(index, reinterpret_cast<uintptr_t>(set.get()));
        m_sets.push_back(std::move(set));
    }
}

BOOL CDlgBackup::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case ChooseFolder:
                OnChooseFolder();
                return TRUE;
            case AddToEarlier:
                OnAddToEarlier();
                return TRUE;
            case StartBackup:
                OnStartBackup();
                return TRUE;
            case ExistingBackupsButton:
                return TRUE;
            default:
                break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgBackup::OnChooseFolder() {
    UpdateData(TRUE);
    const CString chosen = BrowseForFolder(this, GetLangText(97));
    if (chosen.IsEmpty()) return;
    m_strBackupFolder = chosen;
    UpdateData(FALSE);
    RefreshBackupSets();
}

void CDlgBackup::OnAddToEarlier() {
    UpdateData(TRUE);
    m_comboBackups.EnableWindow(m_bAddToEarlier ? TRUE : FALSE);
}

void CDlgBackup::OnStartBackup() {
    if (CWnd* b = GetDlgItem(ChooseFolder)) b->EnableWindow(FALSE);
    if (CWnd* b = GetDlgItem(StartBackup)) b->EnableWindow(FALSE);
    UpdateData(TRUE);
    m_listSets.DeleteAllItems();
    const int length = m_strBackupFolder.GetLength();
    if (length == 0 || (m_strBackupFolder[length - 1] != u'/' && m_strBackupFolder[length - 1] != u'\\'))
        m_strBackupFolder += CString(u"/");
    m_Config.m_BackDir = m_strBackupFolder;
    m_Config.SaveConfig();
    // Not reported when it fails (no tool beside the program, or a copy already there).
    const std::string folder = m_strBackupFolder.ToUtf8();
    plat::copy_file(plat::program_dir() + "Vosk.exe", folder + "Vosk.exe", true);
    // The copying itself is the sibling tool's; the worker has nothing to do.
    if (!m_worker.joinable()) m_worker = plat::Thread([] {});
}

void CDlgBackup::OnTimer(UINT_PTR id) {
    if (id == 1) {
        RefreshBackupSets();
        KillTimer(1);
    }
    CDialog::OnTimer(id);
}

void CDlgBackup::OnOK() {
    FreeBackupSets();
    CDialog::OnOK();
}

void CDlgBackup::OnCancel() {
    FreeBackupSets();
    CDialog::OnCancel();
}
