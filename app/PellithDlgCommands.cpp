// The main window's message map: menu and button commands, the pane headers, the tool bar, help,
// the sibling tool, the About box and the size limits of the two forms.
#include "app/PellithDlg.h"

#include "dialogs/about_dialog.h"
#include "dialogs/backup_dialog.h"
#include "dialogs/password_dialog.h"
#include "dialogs/settings_dialog.h"
#include "platform/base/detached_process.h"
#include "platform/base/files.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "resources/dialogs/find_dialogs_ids.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "store/account_file.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

using namespace MainDialogIds;

namespace {
constexpr UINT kQueryTemplate = QueryDialogIds::Template;
}  // namespace

LRESULT CPellithDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_RECORD_MENU:
            ShowRecordListMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                               static_cast<int>(wParam));
            return 0;
        case WM_TRAY_NOTIFY:
            OnTrayNotify(lParam);
            return 0;
        case WM_CUSTOM_BUTTON_CLICKED:
            OnPaneHeader(static_cast<UINT>(wParam), lParam);
            return 0;
        case WM_TOOL_ITEM_PRESSED:
            OnToolItem(static_cast<int>(lParam));
            return 0;
        case WM_RADIO_PRESSED:
            m_recordList.OnFilterRadio(static_cast<UINT>(wParam));
            return 0;
        case WM_SYSCOMMAND:
            // The system menu's About entry; the desktop gives windows no such menu here.
            if ((wParam & 0xFFF0) == 0x10) {
                OnAbout();
                return 0;
            }
            return CDialog::WindowProc(message, wParam, lParam);
        case WM_HELP:
            OnHelp();
            return TRUE;
        case WM_GETMINMAXINFO:
            OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_MOVE:
            CDialog::WindowProc(message, wParam, lParam);
            OnMove();
            return 0;
        case WM_NCPAINT:
            if (!m_bNcPainted) {
                m_bNcPainted = 1;
                if (m_Config.m_bVisible == 0) {
                    OnCancel();
                    return 0;
                }
            }
            return CDialog::WindowProc(message, wParam, lParam);
        case WM_QUERYENDSESSION:
            if (CDialog::WindowProc(message, wParam, lParam) == FALSE) return FALSE;
            WriteLog("system shutdown \n");
            ExitApplication();
            return TRUE;
        default:
            return CDialog::WindowProc(message, wParam, lParam);
    }
}

BOOL CPellithDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case CommandExit:
            ExitApplication();
            return TRUE;
        case CommandRestore:
            RestoreWindow();
            return TRUE;
        case CommandAddContact:
            OnToolItem(1);
            return TRUE;
        case CommandQueryPanel:
            OnToolItem(0);
            return TRUE;
        case CommandSettings:
            OnToolItem(2);
            return TRUE;
        case 32790:
        case 32791:
        case 32792:
        case 32793:
            OnOK();
            return TRUE;
        case CommandSiblingTool:
            OnSiblingTool();
            return TRUE;
        case CommandBackUpPhoneBook:
            m_phoneBookBackup.OnBackupPhoneBook();
            return TRUE;
        case CommandRestorePhoneBook:
            m_phoneBookBackup.OnRestorePhoneBook();
            return TRUE;
        case CommandMergePhoneBook:
            m_phoneBookBackup.OnImportPhoneBook();
            return TRUE;
        case CommandBackupDialog:
            CDlgBackup(this).DoModal();
            return TRUE;
        case CommandRecordAsContact:
            m_phoneBookBackup.OnAddAsNewContact();
            return TRUE;
        case CommandRecordToContact:
            m_phoneBookBackup.OnAppendToContact();
            return TRUE;
        case CommandPhoneBookToExcel:
            m_phoneBookExcel.OnExportPhoneBookExcel();
            return TRUE;
        case CommandPhoneBookFromExcel:
            m_phoneBookExcel.OnImportPhoneBookExcel();
            return TRUE;
        case CommandRepairLocations:
            m_locationRepair.OnRepairNumberLocation();
            return TRUE;
        case CommandUsers:
            OnUserManagement();
            return TRUE;
        case CommandAutoLogin:
            OnAutoLoginOff();
            return TRUE;
        case CommandHelp:
            OnHelp();
            return TRUE;
        case CommandChinese:
            OnLanguageChinese();
            return TRUE;
        case CommandEnglish:
            OnLanguageEnglish();
            return TRUE;
        case CommandTraditional:
            OnLanguageTraditional();
            return TRUE;
        case CommandTurkish:
            OnLanguageTurkish();
            return TRUE;
        case CommandAbout:
            OnAbout();
            return TRUE;
        case Collapse:
            OnCollapse();
            return TRUE;
        case Advanced:
            OnAdvancedQuery();
            return TRUE;
        case Export:
            m_recordExport.OnExportXls();
            return TRUE;
        case First:
        case Previous:
        case Next:
        case Last:
            m_recordList.OnPageButton(LOWORD(wParam));
            return TRUE;
        case Delete:
            OnDeleteRecords();
            return TRUE;
        default:
            return CDialog::OnCommand(wParam, lParam);
    }
}

void CPellithDlg::OnToolItem(int index) {
    switch (index) {
        case 0: {
            if (IsZoomed()) ShowWindow(SW_SHOWNORMAL);
            m_Config.m_bShowQuery = m_Config.m_bShowQuery == 1 ? 0 : 1;
            const int* r = m_Config.m_bShowQuery == 1 ? &m_Config.m_rtBigleft : &m_Config.m_rtNormalleft;
            // The WM_SIZE that follows relays out and renames the item.
            MoveWindow(r[0], r[1], r[2] - r[0], r[3] - r[1], TRUE);
            break;
        }
        case 1:
            m_contactList.AddNewContact();
            break;
        case 2:
            OnSettings();
            break;
        default:
            break;
    }
}

void CPellithDlg::OnSettings() {
    CDialogSet dialog(this, &m_phonic.GetPhoneIni(), this);
    if (dialog.DoModal() == IDOK) LoadLocalAreaName();
}

// The phone book's search box reports 3 and 4; only a click on the header folds it.
void CPellithDlg::OnPaneHeader(UINT id, LPARAM state) {
    if (id == PhoneBook && state != 3 && state != 4) {
        m_Config.m_bShowPhoneBook = m_Config.m_bShowPhoneBook == 1 ? 0 : 1;
        m_btnPhoneBook.SetExpanded(m_Config.m_bShowPhoneBook);
    } else if (id == Settings) {
        m_Config.m_bShowSet = m_Config.m_bShowSet == 1 ? 0 : 1;
        m_btnSettings.SetExpanded(m_Config.m_bShowSet);
    }
    RecalcWindowLayout();
}

void CPellithDlg::OnCollapse() {
    if (IsZoomed()) ShowWindow(SW_SHOWNORMAL);
    if (m_Config.m_bShowQuery != 1) return;
    m_Config.m_bShowQuery = 0;
    const int* r = &m_Config.m_rtNormalleft;
    MoveWindow(r[0], r[1], r[2] - r[0], r[3] - r[1], TRUE);
}

void CPellithDlg::OnAdvancedQuery() {
    if (!m_dlgQuery.GetSafeHwnd()) m_dlgQuery.Create(kQueryTemplate, nullptr);
    if (!m_dlgQuery.GetSafeHwnd()) return;
    m_dlgQuery.ShowWindow(SW_SHOW);
    CentreWindow(&m_dlgQuery, this);
    m_dlgQuery.FillNameCombo();
}

void CPellithDlg::HideQueryDialog() {
    if (m_dlgQuery.GetSafeHwnd()) m_dlgQuery.ShowWindow(SW_HIDE);
}

CString CPellithDlg::GetRecordCell(int row, int column) const {
    return const_cast<CDrawListCtrl&>(m_list).GetItemText(row, column);
}

void CPellithDlg::OnUserManagement() {
    Dlg_Modifypasswd dialog(this);
    dialog.m_strAuthFile = DefaultAccountFilePath();
    dialog.DoModal();
}

void CPellithDlg::OnAbout() {
    CAboutDlg(this).DoModal();
}

CString CPellithDlg::SiblingToolPath() const {
    return CString::FromUtf8(plat::program_dir() + "Vosk");
}

// Started as a program of its own, without a shell; it outlives us if it likes.
void CPellithDlg::OnSiblingTool() {
    const CString path = SiblingToolPath();
    const std::string file = path.ToUtf8();
    if (plat::file_exists(file) && plat::spawn_detached({file}, false)) return;
    CString text;
    text.Format(u"%s %s", GetLangText(176).GetString(), path.GetString());
    MessageBox(m_hWnd, text.GetString(), GetLangText(86).GetString(), MB_OK | MB_ICONERROR);
}

CString CPellithDlg::HelpPagePath() const {
    static const char* const pages[] = {"Help.htm", "Help_en.htm", "Help_traCN.htm", "Help_turkish.htm"};
    const int language = m_Config.m_language;
    if (language < 0 || language > 3) return {};
    return CString::FromUtf8(plat::program_dir() + pages[language]);
}

void CPellithDlg::OnHelp() {
    const CString path = HelpPagePath();
    if (!path.IsEmpty() && plat::file_exists(path.ToUtf8())) {
        ShellExecute(m_hWnd, u"open", path.GetString(), nullptr, nullptr, SW_SHOW);
        return;
    }
    CString text;
    text.Format(u"%s Is not Found", path.GetString());
    MessageBox(m_hWnd, text.GetString(), nullptr, MB_OK);
}

// The narrow form is a pane of its own width; the wide one needs room for the list.
void CPellithDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    info->ptMinTrackSize.y = 600;
    if (m_Config.m_bShowQuery == 1) {
        info->ptMinTrackSize.x = 800;
    } else {
        info->ptMinTrackSize.x = 220;
        info->ptMaxTrackSize.x = 270;
    }
}

void CPellithDlg::OnMove() {
    if (m_tool.GetSafeHwnd()) StoreWindowRect();
}
