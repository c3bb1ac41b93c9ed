#include "platform/ui/app.h"

#include <QApplication>

#include "platform/ui/wnd_impl.h"

namespace {
CWinApp* g_app = nullptr;

BOOL app_filter(MSG* msg) {
    return g_app ? g_app->PreTranslateMessage(msg) : FALSE;
}
}  // namespace

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName ? appName : u"Pellith") {
    g_app = this;
    uiq::pretranslate_hook = &app_filter;
    m_hInstance = reinterpret_cast<HINSTANCE>(this);
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
        uiq::pretranslate_hook = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::ExitInstance() {
    return 0;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    if (WalkPreTranslateTree(msg->hwnd, msg)) return TRUE;
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd != msg->hwnd) {
        // The main window sees input of windows outside its own tree (as on Windows).
        bool inTree = false;
        for (CWnd* w = CWnd::FromHandle(msg->hwnd); w; w = w->GetParent()) inTree |= w == main;
        if (!inTree) return main->PreTranslateMessage(msg);
    }
    return FALSE;
}

int CWinApp::Run() {
    uiq::ensure_application();
    AfxInstallSessionEnd();
    if (!InitInstance()) return ExitInstance();
    QApplication::exec();
    return ExitInstance();
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    return g_app ? g_app->m_hInstance : nullptr;
}

void AfxPostQuitMessage(int exitCode) {
    uiq::ensure_application();
    QCoreApplication::exit(exitCode);
}
