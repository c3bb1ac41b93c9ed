// The main window's construction and start-up.
#include "app/PellithDlg.h"

#include <cstdio>

#include "app/PellithApp.h"
#include "app/StartupNotices.h"
#include "controls/res_group.h"
#include "dialogs/contact_editor.h"
#include "platform/base/files.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/resource.h"
#include "resources/dialogs/find_dialogs_ids.h"
#include "resources/dialogs/main_dialog_ids.h"
#include "store/account_file.h"
#include "store/ado_db.h"
#include "store/ado_record_addr.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

using namespace MainDialogIds;

CPellithDlg::CPellithDlg(CWnd* parent) : CDialog(Template, parent), m_phonic(this), m_list(this) {
    const CString iconPath = GetResGroup().m_strPath + CString(u"skin/default/logo.ico");
    m_hIcon =
        static_cast<HICON>(LoadImage(nullptr, iconPath.GetString(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
    if (!m_hIcon) m_hIcon = LoadIcon(AfxGetInstanceHandle(), 128);
}

CPellithDlg::~CPellithDlg() = default;

void CPellithDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, Export, m_btnExport);
    DDX_Control(dx, Advanced, m_btnAdvanced);
    DDX_Control(dx, Delete, m_btnDelete);
    DDX_Control(dx, Previous, m_btnPrev);
    DDX_Control(dx, Next, m_btnNext);
    DDX_Control(dx, Last, m_btnLast);
    DDX_Control(dx, First, m_btnFirst);
    DDX_Control(dx, Collapse, m_btnCollapse);
}

BOOL CPellithDlg::OnInitDialog() {
    // The window exists now; its placement follows below once the login is through.
    WriteLog("pre create window\n");
    CDialog::OnInitDialog();

    m_strProgramDir = plat::program_dir();
    if (!m_strProgramDir.empty()) m_strProgramDir.pop_back();
    WriteLog("path:%s\n", m_strProgramDir.c_str());
    EnsureAccountFile();
    // Told before the login: a notice may say which account works.
    for (const CString& notice : TakeStartupNotices()) AfxMessageBox(notice, MB_OK | MB_ICONWARNING);
    // The session may have ended while a notice was open: the exit has begun, no login follows.
    if (m_bExiting) return FALSE;
    if (!LogIn()) return FALSE;

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // Linux windows have no system menu: the About box is in the Help menu.
    LoadMainMenu();
    const CString caption = m_Config.m_title.IsEmpty() ? GetLangText(196) : CString(m_Config.m_title);
    SetWindowText(caption.GetString());

    CreateChildControls();
    m_contactList.RefillTree(true);
    SetUpToolBar();
    m_status.SetPhonic(&m_phonic);
    ReadMulticastSettings();
    if (m_phonic.OpenDevice() == 0) MessageBox(m_hWnd, GetLangText(302).GetString(), nullptr, MB_OK);
    InsertChannelColumns();
    SetUpPageButtons();
    PlaceTrayIcon();
    SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    PlaceWindow();
    if (m_Config.m_bVisible == 0)
        ShowWindow(SW_HIDE);
    else if (m_Config.m_bZoom == 1)
        ShowWindow(SW_SHOWMAXIMIZED);
    RecalcWindowLayout();
    SwitchLanguage(m_Config.m_language);
    CreatePopupWindows();

    if (m_viewMode == 0) {
        m_radioToday.SetCheck(1);
        OnQuery(CRecordList::TodayQuery(plat::local_time()), 1);
    } else {
        ConnectMonitors();
        // The live view starts with the local-record filters hidden and the monitor view checked.
        m_radioToday.ShowWindow(SW_HIDE);
        m_radioRecent.ShowWindow(SW_HIDE);
        m_radioMonitor.SetCheck(1);
        m_btnAdvanced.EnableWindow(FALSE);
        m_btnExport.EnableWindow(FALSE);
    }

    m_list.RecalcLayout(0);
    m_list.Invalidate();
    LoadLocalAreaName();
    m_status.Invalidate();
    SetTimer(kAliveTimer, kAliveTimerMs);
    return TRUE;
}

// The account file must exist before anyone logs in; a missing one gets the default account.
void CPellithDlg::EnsureAccountFile() {
    // Beside the other files the program writes, where the login dialog looks for it.
    const std::string path = DefaultAccountFilePath();
    // A file that does not read as accounts would refuse everyone: it is kept for inspection and
    // the default account made again, as for a missing file.
    if (const std::string problem = AccountFileProblem(path); !problem.empty()) {
        const std::string aside = plat::set_aside(path, "damaged");
        if (aside.empty()) {
            WriteLog("account file %s is damaged (%s) and cannot be moved aside\n", path.c_str(),
                     problem.c_str());
            AddStartupNotice(FillLangText(GetLangBlockText("UserDlg6", 73), {CString::FromUtf8(path)}));
            return;
        }
        WriteLog("account file %s is damaged (%s): kept as %s; the default account is made again\n",
                 path.c_str(), problem.c_str(), aside.c_str());
        AddStartupNotice(FillLangText(GetLangBlockText("UserDlg6", 72),
                                      {CString::FromUtf8(path), CString::FromUtf8(aside)}));
    }
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        WriteLog("open auth file success \n");
        std::fclose(file);
        return;
    }
    const int made =
        SetPasswordEntry(kAccountRealm, path, m_Config.DefaultUserName(), m_Config.DefaultPassword());
    WriteLog(made ? "create password  ok \n" : "create password failed \n");
}

// A refused login ends the start-up here: the login dialog's end has already begun the exit.
bool CPellithDlg::LogIn() {
    Dlg_Login login(this);
    login.m_strAuthFile = DefaultAccountFilePath();
    if (m_Config.auto_login && m_Config.remeber_passwd && login.CheckLogin() == 0) return true;
    if (login.DoModal() != IDOK) return false;
    WriteLog("authen right \n");
    return true;
}

void CPellithDlg::CreatePopupWindows() {
    for (CDlgPopup& popup : m_popup) {
        if (!popup.GetSafeHwnd()) popup.CreatePopup(nullptr);
        popup.SetContactTarget(this);
        popup.ShowWindow(SW_HIDE);
    }
    m_dlgSearch.Create(SearchDialogIds::Template, this);
    m_dlgProgress.Create(CDlgProgress::IDD, this);
    m_dlgMsg.Create(CDlgMsg::IDD, this);
    for (CDialog* child : {static_cast<CDialog*>(&m_dlgSearch), static_cast<CDialog*>(&m_dlgProgress),
                           static_cast<CDialog*>(&m_dlgMsg)})
        child->ShowWindow(SW_HIDE);
}

void CPellithDlg::CreateChildControls() {
    const CRect none(0, 0, 0, 0);
    const DWORD style = WS_CHILD | WS_VISIBLE;
    LPCTSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    m_tree.Create(className, nullptr, style, none, this, Tree);
    m_tool.Create(className, nullptr, style, none, this, Tool);
    m_list.Create(className, nullptr, style, none, this, List);
    m_status.Create(className, nullptr, style, none, this, Status);
    m_btnPhoneBook.Create(className, GetLangText(1).GetString(), style, none, this, PhoneBook);
    m_btnPhoneBook.SetExpanded(m_Config.m_bShowPhoneBook);
    m_btnSettings.Create(className, GetLangText(2).GetString(), style, none, this, Settings);
    m_btnSettings.SetExpanded(m_Config.m_bShowSet);
    m_radioToday.Create(className, GetLangText(202).GetString(), style, none, this, RadioToday);
    m_radioRecent.Create(className, GetLangText(7).GetString(), style, none, this, RadioRecent);
    m_radioLocal.Create(className, GetLangText(284).GetString(), style, none, this, RadioLocal);
    m_radioMonitor.Create(className, GetLangText(283).GetString(), style, none, this, RadioMonitor);
}

void CPellithDlg::SetUpToolBar() {
    const CResGroup& skin = GetResGroup();
    m_tool.AddItem(GetLangText(3), skin.m_bmpEdit);
    m_tool.AddItem(GetLangText(5), skin.m_bmpToolAdd);
    m_tool.AddItem(GetLangText(6), skin.m_bmpGroup1);
}

// The live channel view: the titles come with the language.
void CPellithDlg::InsertChannelColumns() {
    for (int width : {120, 50, 80, 100, 100, 100, 100, 80}) m_list.InsertColumn(CString(u" "), 0, width);
    m_list.AppendFillColumn();
}

void CPellithDlg::SetUpPageButtons() {
    const CResGroup& skin = GetResGroup();
    // First, previous, next, last, delete, export, advanced, as PageButtons orders them.
    const int icons[] = {139, 140, 141, 142, 143, 145, 144};
    for (int i = 0; i < 7; ++i) {
        CButtonST* button = PageButtons(i);
        button->SetIcon(icons[i], 0);
        button->SetFont(const_cast<CFont*>(&skin.m_fontNormal));
        for (BYTE slot : {1, 3, 5}) button->SetColor(slot, skin.m_clrText, FALSE);
        // Only the query dialog is there before a query has filled the list.
        if (button != &m_btnAdvanced) button->EnableWindow(FALSE);
    }
}

CButtonST* CPellithDlg::PageButtons(int index) {
    CButtonST* order[] = {&m_btnFirst,  &m_btnPrev,   &m_btnNext,    &m_btnLast,
                          &m_btnDelete, &m_btnExport, &m_btnAdvanced};
    return order[index];
}

void CPellithDlg::PlaceTrayIcon() {
    if (m_bInTray == 0 && m_Config.dlg_hide == 1) {
        m_Config.m_bVisible = 0;
        m_tray.HideIcon();
        ShowWindow(SW_HIDE);
        return;
    }
    CString caption;
    GetWindowText(caption);
    m_tray.Create(this, WM_TRAY_NOTIFY, caption.GetString(), m_hIcon, TrayIconId);
}

// The stored rectangle of the current form, unless it lies off the desktop.
void CPellithDlg::PlaceWindow() {
    const bool wide = m_Config.m_bShowQuery == 1;
    int* r = wide ? &m_Config.m_rtBigleft : &m_Config.m_rtNormalleft;
    int& left = r[0];
    int& top = r[1];
    int& right = r[2];
    int& bottom = r[3];
    if (left == 0 && top == 0 && right == 0 && bottom == 0) return;
    if (right - left <= 0 || bottom - top <= 0) return;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    WriteLog("%d %d \n", width, height);
    if (right < 0 || bottom < 0 || width < left || height < top) {
        left = 0;
        top = 0;
        right = wide ? 800 : 240;
        bottom = 640;
    }
    MoveWindow(left, top, right - left, bottom - top, TRUE);
}

void CPellithDlg::ReadMulticastSettings() {
    m_popupDevIni.SetPath(CString::FromUtf8(plat::data_root() + "popup_dev.ini"));
    const CString section(u"multicast");
    const CString address = m_popupDevIni.GetString(section, u"address");
    if (!address.IsEmpty())
        m_strMulticastGroup = address;
    else
        m_popupDevIni.WriteString(section, u"address", m_strMulticastGroup, true);
    const CString port = m_popupDevIni.GetString(section, u"port");
    if (!port.IsEmpty())
        m_strMulticastPort = port.ToUtf8();
    else
        m_popupDevIni.WriteString(section, u"port", CString::FromUtf8(m_strMulticastPort), true);
}

void CPellithDlg::LoadLocalAreaName() {
    m_strLocalAreaName.Empty();
    CAdoRecordAddr record(&g_dbLocation);
    record.Open(u"select * from list2 where num = ?", {SqlParam(CString(m_Config.m_local_quhao))});
    CString num;
    if (record.HasRow()) record.Get(num, m_strLocalAreaName);
}

INT_PTR CPellithDlg::ShowContactEditor(CListTreeBox* tree, CUserInfo* contact, int mode) {
    return CDlgAddUser(tree, contact, mode, this).DoModal();
}

// The contact chooser shows the contact tree's pictures: the application's image list.
CImageList* CPellithDlg::GetContactImages() {
    auto* app = dynamic_cast<CPellithApp*>(AfxGetApp());
    return app ? app->GetImageList() : nullptr;
}

// A contact's records need the list pane: the narrow window opens its right pane first.
void CPellithDlg::ShowWideForm() {
    if (m_Config.m_bShowQuery == 1) return;
    m_Config.m_bShowQuery = 1;
    RecalcWindowLayout();
    Invalidate();
}
