/*
 * Runs a user action, turning what it throws into a log line and, for all but a SilentAbort, a
 * message through the seam; the handlers are tried in the order written.
 */
#include "ui/app/UserAction.h"

#include "core/base/Errors.h"
#include "core/base/Log.h"

void RunUserAction(const Seams& seams, const std::function<void()>& action)
{
    try {
        action();
    } catch (const SilentAbort& e) {
        // silent by design, but not unrecorded
        qCInfo(logApp).noquote() << "action ended quietly:" << QString::fromUtf8(e.what());
    } catch (const UserError& e) {
        qCWarning(logApp).noquote() << "action failed:" << e.text();
        seams.ShowMessage(e.text());
    } catch (const std::exception& e) {
        qCWarning(logApp).noquote() << "action failed:" << QString::fromUtf8(e.what());
        seams.ShowMessage(QString::fromUtf8(e.what()));
    }
}
