#pragma once
// The program's one main window: the phone-book and settings panes on the left, the column list
// with its filter and page rows on the right (wide form only), the status strip and the tray icon.
// It owns the device-event model and answers what the model and the list ask of it.

#include <string>

#include "app/ContactList.h"
#include "app/LiveMonitor.h"
#include "app/LocationRepair.h"
#include "app/PhoneBookBackup.h"
#include "app/PhoneBookExcel.h"
#include "app/PhoneBookHost.h"
#include "app/Phonic.h"
#include "app/PhonicOwner.h"
#include "app/PopupRequest.h"
#include "app/RecordExport.h"
#include "app/RecordList.h"
#include "app/RecordListOwner.h"
#include "controls/button_st.h"
#include "controls/contact_search.h"
#include "controls/custom_button.h"
#include "controls/draw_list.h"
#include "controls/list_tree_box.h"
#include "controls/radio_button.h"
#include "controls/status_ctrl.h"
#include "controls/tool_ctrl.h"
#include "controls/tray_icon.h"
#include "dialogs/device_entry.h"
#include "dialogs/find_owners.h"
#include "dialogs/login_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/popup_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/query_dialog.h"
#include "dialogs/search_dialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "store/ado_db.h"
#include "store/ini_file.h"

// The tray icon's callback message.
constexpr unsigned WM_TRAY_NOTIFY = WM_APP + 2001;
// The record list's menu at a right press (wParam the row, lParam the list's client point).
constexpr unsigned WM_RECORD_MENU = WM_APP + 2002;

class CPellithDlg : public CDialog,
                    public CPhonicOwner,
                    public CDrawListOwner,
                    public CRecordListOwner,
                    public CLiveMonitorOwner,
                    public CContactSearch,
                    public CContactListOwner,
                    public CPopupContactTarget,
                    public CApplicationExit,
                    public CQueryOwner,
                    public CRecordExportOwner,
                    public CPhoneBookHost,
                    public CDeviceListOwner {
  public:
    static constexpr UINT kAliveTimer = 1001;
    static constexpr UINT kAliveTimerMs = 10000;
    static constexpr UINT kExitRetryTimer = 102;
    static constexpr UINT kExitRetryMs = 100;

    explicit CPellithDlg(CWnd* parent = nullptr);
    ~CPellithDlg() override;

    INT_PTR DoModal() override { return CDialog::DoModal(); }

    void RecalcWindowLayout();
    void ReadMulticastSettings();
    void LoadLocalAreaName();
    // Closes the device link at once; the window ends when no record export runs any more.
    void ExitApplication() override;
    // Key releases handed on by the application's input filter.
    void OnKeyUp(UINT key);
    void RestoreWindow();
    // Menu 129 anew as the window's menu, in the loaded language, with the auto-login item's state.
    void LoadMainMenu();
    // The Language menu's four commands; each runs the switch with its language.
    void OnLanguageChinese();
    void OnLanguageEnglish();
    void OnLanguageTraditional();
    void OnLanguageTurkish();
    // Stores the language (0-3), loads its file and rewrites every text of the window and of its
    // modeless children; other numbers do nothing.
    void SwitchLanguage(int language);

    // CPhonicOwner
    CString GetMulticastAddress() const override { return m_strMulticastGroup; }
    CString GetMulticastPort() const override { return CString::FromUtf8(m_strMulticastPort); }
    CDrawListCtrl* GetChannelList() override { return &m_list; }
    int GetListViewMode() const override { return m_viewMode; }
    void ShowCallerPopup(const CString& box, const CString& number, const CString& area, int line,
                         CString& name, int flag) override;
    void SetAliveCount(int count) override;
    void ShowRecordStoreFault(plat::ado::WriteFault fault, size_t waiting, bool first) override;
    void ClearRecordStoreFault() override;
    void BeginDeviceEvents() override;
    void EndDeviceEvents() override;
    // CDrawListOwner
    void StartChannelMonitor(int row, int start) override;
    void OnRecordListMenu(int x, int y, int row) override;
    void ShowRecordListMenu(int x, int y, int row);
    // CLiveMonitorOwner
    std::vector<DeviceEntry>& GetDeviceList() override { return m_deviceList; }
    CPhonic& GetPhonic() override { return m_phonic; }
    // CDeviceListOwner: after the box list changed, every box is connected anew.
    void ConnectMonitors() override { m_monitor.ConnectMonitors(); }
    // CRecordListOwner
    CDrawListCtrl* GetRecordList() override { return &m_list; }
    CWnd* GetOwnerWindow() override { return this; }
    void SetListViewMode(int mode) override { m_viewMode = mode; }
    void EnableButton(UINT id, BOOL enable) override;
    void SetRadioCheck(UINT id, int check) override;
    void ShowRadio(UINT id, BOOL show) override;
    void DrawPageText() override;
    void RebuildChannelRows() override;

    // The call-record view, kept by m_recordList.
    void OnQuery(const SqlQuery& query, int flag) override { m_recordList.OnQuery(query, flag); }
    void RefreshCurrentList(int flag) { m_recordList.RefreshCurrentList(flag); }
    void ReloadCurrentPage() override { m_recordList.ReloadCurrentPage(); }
    void UpdatePageButtons() { m_recordList.UpdatePageButtons(); }
    void ShowRecordView() { m_recordList.ShowRecordView(); }
    void ShowMonitorView() { m_recordList.ShowMonitorView(); }
    void OnDeleteRecords() { m_recordList.OnDeleteRecords(); }
    int DeleteRecordRow(int row) { return m_recordList.DeleteRecordRow(row); }
    int HasCheckedRow() const { return m_recordList.HasCheckedRow(); }
    void FillRecordRow(int redraw, int numbering) { m_recordList.FillRecordRow(redraw, numbering); }

    // The phone book, kept by m_contactList.
    void FindContact(const CString& name, int next) override { m_contactList.FindContact(name, next); }
    void RefreshContact(const CString& name, const CString&) override { m_contactList.RefreshContact(name); }
    void ShowContactRecords(const CString& name) { m_contactList.ShowContactRecords(name); }
    CUserInfo* FindContactObject(const CString& name) const { return m_contactList.FindContactObject(name); }
    // CContactListOwner
    INT_PTR ShowContactEditor(CListTreeBox* tree, CUserInfo* contact, int mode) override;
    void ShowWideForm() override;
    // CQueryOwner
    const std::vector<CUserInfo*>& GetContactList() const override { return m_contactList.GetContacts(); }
    // CRecordExportOwner
    CWnd* GetExportWindow() override { return this; }
    int IsMultiPage() const override { return m_recordList.GetMultiPage(); }
    SqlQuery GetRecordQuery() const override { return m_recordList.GetQuery(); }
    CDlgProgress* GetProgressDialog() override { return &m_dlgProgress; }
    void HideQueryDialog() override;
    // CPhoneBookHost and the tree's owner: the contact list does the work.
    CWnd* GetWindow() override { return this; }
    CListTreeBox* GetContactTree() override { return &m_tree; }
    CImageList* GetContactImages() override;
    const std::vector<CUserInfo*>& GetContacts() const override { return m_contactList.GetContacts(); }
    void FreeContacts() override { m_contactList.FreeContacts(); }
    void LoadPersons() override { m_contactList.LoadPersons(); }
    int GetRecordMenuRow() const override { return m_recordMenuRow; }
    CString GetRecordCell(int row, int column) const override;
    void LoadContacts() override { m_contactList.LoadContacts(); }
    void AddContactsToTree() override { m_contactList.AddContactsToTree(); }
    void AddContactToTree(CUserInfo* contact) override { m_contactList.AddContactToTree(contact); }
    void RemoveContactObject(CUserInfo* contact) override { m_contactList.RemoveContactObject(contact); }
    void AppendContact(CUserInfo* contact) override { m_contactList.AppendContact(contact); }

    // Commands of the menu, the tool bar and the buttons.
    void OnToolItem(int index);
    void OnPaneHeader(UINT id, LPARAM state);
    void OnCollapse();
    void OnAdvancedQuery();
    void OnSiblingTool();
    void OnHelp();
    void OnAbout();
    void OnUserManagement();
    void OnSettings();
    // The program folder's help page of the language, empty for a language without one.
    CString HelpPagePath() const;
    // "<program folder>/Vosk".
    CString SiblingToolPath() const;

    CRadioButton m_radioToday, m_radioRecent, m_radioLocal, m_radioMonitor;
    CButtonST m_btnExport, m_btnAdvanced, m_btnDelete, m_btnPrev, m_btnNext, m_btnLast, m_btnFirst;
    CButton m_btnCollapse;
    std::string m_strProgramDir;
    CCustomButton m_btnPhoneBook, m_btnSettings;
    CPhonic m_phonic;
    CToolCtrl m_tool;
    CDrawListCtrl m_list;
    CRecordList m_recordList{this};
    CContactList m_contactList{this, &m_tree, &m_recordList};
    CListTreeBox m_tree{&m_contactList};
    // The box list of the last ConnectMonitors.
    std::vector<DeviceEntry> m_deviceList;
    CLiveMonitor m_monitor{this};
    CStatusCtrl m_status;
    CDlgQuery m_dlgQuery{this};
    CTrayIcon m_tray;
    CDlgPopup m_popup[2] = {CDlgPopup(0), CDlgPopup(1)};
    BYTE m_bInTray = 0;
    IniFile m_popupDevIni;
    CString m_strMulticastGroup = CString(u"233.0.0.190");
    std::string m_strMulticastPort = "6636";
    int m_viewMode = 1;
    HICON m_hIcon = nullptr;
    CMenu m_mainMenu;
    int m_bWasShown = 0;
    // The modal loop shows the window whatever the start-up decided; a window meant to start
    // hidden hides at its first non-client paint, before it appears.
    int m_bNcPainted = 0;
    int m_bExiting = 0;
    // Modeless children, created hidden at start-up.
    CDlgProgress m_dlgProgress;
    CDlgMsg m_dlgMsg;
    CDlgSearch m_dlgSearch{this};
    // The file commands.
    CRecordExport m_recordExport{*this};
    CPhoneBookBackup m_phoneBookBackup{this};
    CPhoneBookExcel m_phoneBookExcel{this};
    CLocationRepair m_locationRepair{&g_dbLocation, this};
    // The record-list row of the last context menu, -1 for none.
    int m_recordMenuRow = -1;
    CPopupRequest m_popupRequest{&m_popup[0], &m_popup[1]};
    CRect m_rcBottomPanel, m_rcPageText, m_rcRadioBand, m_rcSeparator;
    // The place name of the configured local area code, empty when the table has none.
    CString m_strLocalAreaName;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

  private:
    void EnsureAccountFile();
    bool LogIn();
    void CreatePopupWindows();
    void CreateChildControls();
    void SetUpToolBar();
    void InsertChannelColumns();
    // Parts of the language switch.
    void ApplyLanguageTexts();
    void ApplyColumnTitles();
    void ApplyLanguageToQueryWindow();
    void ApplyLanguageToChildWindows();
    void SetUpPageButtons();
    void PlaceTrayIcon();
    void PlaceWindow();
    void LayOutListPane(const CRect& client, int bottom, int& paneRight);
    void LayOutLeftPane(const CRect& client, int bottom, int paneRight);
    void StoreWindowState();
    void StoreWindowRect();
    void PaintPageText(CDC* dc);
    void OnTrayNotify(LPARAM mouseMessage);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnMove();
    void SetAutoLoginItem(bool on);
    void RenameQueryPanelItem();
    void OnAutoLoginOff();
    CButtonST* PageButtons(int index);
    CWnd* ControlById(UINT id);
};
