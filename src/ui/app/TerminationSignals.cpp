/*
 * Turns SIGTERM, SIGINT and SIGHUP into an orderly close of the window. The handler only writes
 * the signal number as one byte into one end of a socket pair. A notifier on the other end runs
 * inside Qt's event loop, where the open dialogs are rejected, the window closed and the
 * application quit. The destructor restores the default actions before it closes the sockets.
 */
#include "ui/app/TerminationSignals.h"

#include "core/base/Log.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int signal)
{
    // errno is kept and restored so the interrupted code sees it as it was.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}
} // namespace

TerminationSignals::TerminationSignals(QWidget& window) : QObject(&window), m_window(window)
{
    // If the pair cannot be made, no handler is installed and the signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    for (int fd : g_pipe)
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        int signal = 0;
        // Drains every queued byte, and only the last signal is logged.
        for (ssize_t n; (n = ::read(g_pipe[1], buffer, sizeof buffer)) > 0;)
            signal = buffer[n - 1];
        qCInfo(logApp) << "closing the window on signal" << signal;
        closeWindow();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::closeWindow()
{
    // A question box waits in an event loop of its own: answer it "no" first, so the action
    // that asked ends the way a cancel would end it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
    m_window.close();
    QCoreApplication::quit();
}
