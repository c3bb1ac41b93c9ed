// The end of a session reaches the main window as the end-of-session query, on the UI thread:
// the desktop's (Qt's commit-data request) and SIGTERM or SIGINT, which a process manager or a
// terminal sends where no desktop session exists.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>

#include "platform/ui/app.h"
#include "platform/ui/wnd_impl.h"

namespace uiq {
void end_modal_loops();
}

namespace {
int g_wake[2] = {-1, -1};

// Only a write to the pipe: the rest runs on the UI thread.
void on_signal(int) {
    const int saved = errno;
    const char byte = 1;
    ssize_t n = write(g_wake[1], &byte, 1);
    (void)n;
    errno = saved;
}

void end_session() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) {
        QCoreApplication::exit(0);
        return;
    }
    if (main->SendMessage(WM_QUERYENDSESSION, 0, 0) == FALSE) return;
    if (main->m_hWnd) main->SendMessage(WM_ENDSESSION, TRUE, 0);
    // Whatever dialog, message box or file chooser is open above the main window ends too, so
    // that the main window's own loop can return.
    uiq::end_modal_loops();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
}
}  // namespace

void AfxInstallSessionEnd() {
    uiq::ensure_application();
    static bool installed = false;
    if (installed) return;
    installed = true;
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [](QSessionManager&) { end_session(); });
    if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_wake[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char buffer[16];
        while (read(g_wake[0], buffer, sizeof buffer) > 0) {
        }
        end_session();
    });
    struct sigaction action {};
    action.sa_handler = &on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
