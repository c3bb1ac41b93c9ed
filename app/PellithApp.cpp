#include "app/PellithApp.h"

#include "app/LayerTexts.h"
#include "app/PellithDlg.h"
#include "controls/res_group.h"
#include "platform/base/files.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/ui_language.h"
#include "store/ado_db.h"
#include "store/ado_record_addr.h"
#include "store/ado_record_r.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

namespace {
// The shipped number-location data: a copy under the data root wins over the program folder's.
std::string LocationDatabasePath() {
    const std::string own = plat::data_root() + "data.dat";
    return plat::file_exists(own) ? own : plat::program_dir() + "data.dat";
}
}  // namespace

CPellithApp::CPellithApp() : CWinApp(u"Pellith") {
    InstallLayerTexts();
}

void CPellithApp::CreateImageList() {
    m_imageList.DeleteImageList();
    m_imageList.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3);
    const CResGroup& skin = GetResGroup();
    for (HBITMAP bitmap : {skin.m_bmpGroup1Copy, skin.m_bmpGroup2Copy, skin.m_bmpUserCopy})
        m_imageList.Add(CBitmap::FromHandle(bitmap), 0x808000);
}

void CPellithApp::LoadLanguage() {
    static const char* const files[] = {"language/Menu_Chinese.xml", "language/Menu_English.xml",
                                        "language/Menu_ChineseTraditional.xml", "language/Menu_Turkish.xml"};
    if (m_Config.m_language >= 0 && m_Config.m_language < 4) {
        g_LanguageFile.Load(files[m_Config.m_language]);
        SetThreadUILanguage(LanguageLocaleId(m_Config.m_language));
    }
}

BOOL CPellithApp::InitInstance() {
    m_Config.LoadConfig();
    LoadLanguage();
    if (!m_instance.acquire(kInstanceName)) {
        AfxMessageBox(GetLangText(224));
        return FALSE;
    }
    CreateDataFolders();
    TidyDataRoot();
    SetAsideOversizeSettings();
    WriteLog("This software build on %s,%s\n", "May  4 2018", "09:21:40");
    PurgeOldLogs();
    CheckAccessFile();
    CopyLocationDatabase(plat::program_dir(), plat::data_root());
    // A database that opens only for reading says so, instead of losing every row written to it.
    CAdoDb::SetNoticeHandler([](const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); });
    if (!OpenDatabases()) return FALSE;
    m_Config.m_TransferFlag = 0;
    m_Config.SaveConfig();
    WriteLog("m_Config.m_TransferFlag = %d\n", m_Config.m_TransferFlag);
    CAdoRecordR(&g_dbRecord).CreateTable();
    CAdoRecordU(&g_dbUser).CreateTable();
    CAdoRecordUP(&g_dbUser).CreateTable();
    GetResGroup().LoadSkin();
    CreateImageList();
    if (m_Config.m_AutoRun)
        EnableAutoStart();
    else
        DisableAutoStart();
    {
        CPellithDlg dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        GetResGroup().FreeSkin();
        m_Config.SaveConfig();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}

bool CPellithApp::OpenDatabases() {
    const std::string folder = plat::data_root() + "database/";
    // Every call report appends a row. Only this file: the phone book is copied as a file by its
    // backup and restore, which a write-ahead log beside it would not follow.
    g_dbRecord.SetWriteAheadLog(true);
    if (!g_dbRecord.OpenAccessDatabase(CString::FromUtf8(folder + "dbR.mdb"), {}, {})) {
        AfxMessageBox(GetLangText(303));
        WriteLog("path: %s :%s \n", plat::data_root().c_str(), "dbR.mdb");
        return false;
    }
    if (!g_dbUser.OpenAccessDatabase(CString::FromUtf8(folder + "dbU.mdb"), {}, {})) {
        AfxMessageBox(GetLangText(304));
        return false;
    }
    // Number locations only name the caller's area: a file that does not open, or opens but is no
    // number-location database (empty, cut short, without the lists), is left untouched, logged and
    // told once, and the program goes on without number locations.
    const std::string location = LocationDatabasePath();
    std::string broken = "does not open";
    if (g_dbLocation.OpenAccessDatabase(CString::FromUtf8(location), {},
                                        CString::FromUtf8(m_Config.LocationDbPassword())))
        broken = CAdoRecordAddr::CheckTables(&g_dbLocation);
    if (!broken.empty()) {
        WriteLog("number-location database %s is unusable [%s]: number locations are unavailable\n",
                 location.c_str(), broken.c_str());
        g_dbLocation.Close();
        AfxMessageBox(GetLangText(305));
    }
    return true;
}

BOOL CPellithApp::PreTranslateMessage(MSG* msg) {
    // F1 asks the main window for help, as the system does for a window with the focus.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
        if (auto* main = dynamic_cast<CPellithDlg*>(m_pMainWnd); main && main->m_hWnd) {
            // Help may say its page is missing: asked once the key is done.
            main->PostMessage(WM_HELP, 0, 0);
            return TRUE;
        }
    }
    if (msg->message == WM_KEYUP) {
        if (auto* main = dynamic_cast<CPellithDlg*>(m_pMainWnd))
            main->OnKeyUp(static_cast<UINT>(msg->wParam));
    }
    return CWinApp::PreTranslateMessage(msg);
}

int CPellithApp::Run() {
    try {
        return CWinApp::Run();
    } catch (...) {
        WriteLog("app run exception\n");
        return 0;
    }
}
