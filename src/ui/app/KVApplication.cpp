/*
 * Application object that catches any exception thrown while an event is delivered, records it in
 * the log, shows the text of real errors and keeps the event loop running. Error display goes
 * through one function held in a function-local static: empty by default, so ShowError uses a
 * message box, or a replacement set with SetErrorDisplay.
 */
#include "ui/app/KVApplication.h"

#include "core/base/KVError.h"
#include "core/base/Log.h"

#include <QMessageBox>

KVApplication::KVApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kolvarn"));
    setApplicationVersion(QStringLiteral(KV_APP_VERSION));
}

bool KVApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const KVAbort& e) {
        // silent by design, but not unrecorded
        qCInfo(logApp).noquote() << "action ended quietly:" << QString::fromUtf8(e.what());
    } catch (const KVError& e) {
        qCWarning(logApp).noquote() << "action failed:" << e.text();
        ShowError(e.text());
    } catch (const std::exception& e) {
        qCWarning(logApp).noquote() << "action failed:" << QString::fromUtf8(e.what());
        ShowError(QString::fromUtf8(e.what()));
    }
    // Reached only after a caught exception; true marks the event as handled.
    return true;
}

namespace {
std::function<void(const QString&)>& errorDisplay()
{
    // The static is created on the first call and stays empty until SetErrorDisplay stores a
    // display.
    static std::function<void(const QString&)> display;
    return display;
}
}

void KVApplication::SetErrorDisplay(std::function<void(const QString&)> display) { errorDisplay() = std::move(display); }

void KVApplication::ShowError(const QString& text)
{
    // Without a display set, a critical message box opens over the active window, or with no
    // parent when no window is active.
    if (errorDisplay())
        errorDisplay()(text);
    else
        QMessageBox::critical(activeWindow(), QString(), text);
}
