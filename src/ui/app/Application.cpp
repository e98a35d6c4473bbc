#include "ui/app/Application.h"

#include "core/base/Errors.h"
#include "core/base/Log.h"

#include <QMessageBox>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kolvarn"));
    setApplicationVersion(QStringLiteral(KV_APP_VERSION));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Every user action catches its own errors (RunUserAction); one that still gets here has
    // escaped its boundary, which is a fault: it is logged as one, shown, and the loop goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort& e) {
        qCWarning(logApp).noquote() << "an action's quiet end escaped its boundary:" << QString::fromUtf8(e.what());
    } catch (const UserError& e) {
        qCWarning(logApp).noquote() << "an action's error escaped its boundary:" << e.text();
        ShowError(e.text());
    } catch (const std::exception& e) {
        qCWarning(logApp).noquote() << "an action's error escaped its boundary:" << QString::fromUtf8(e.what());
        ShowError(QString::fromUtf8(e.what()));
    }
    return true;
}

namespace {
std::function<void(const QString&)>& errorDisplay()
{
    static std::function<void(const QString&)> display;
    return display;
}
}

void Application::SetErrorDisplay(std::function<void(const QString&)> display) { errorDisplay() = std::move(display); }

void Application::ShowError(const QString& text)
{
    if (errorDisplay())
        errorDisplay()(text);
    else
        QMessageBox::critical(activeWindow(), QString(), text);
}
