#pragma once
// The application object: start-up in InitInstance, an application-wide input filter, the main
// window, and the UI thread's message loop.

#include "platform/ui/wnd.h"

class CWinApp {
  public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Every input message passes here first; the default offers it to the target window and
    // its parents (so dialogs see Enter and Esc), then to the main window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Runs InitInstance, then the message loop while it returned TRUE; the process's exit code.
    int Run();

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// The desktop session's end, SIGTERM and SIGINT send the main window WM_QUERYENDSESSION on the
// UI thread; when it agrees, WM_ENDSESSION follows and every open modal dialog ends. Run installs it.
void AfxInstallSessionEnd();
// Ends the message loop of Run.
void AfxPostQuitMessage(int exitCode);
