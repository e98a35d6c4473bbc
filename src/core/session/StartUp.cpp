/*
 * Reads the settings file, holds the part-line maxima in range, takes the ticket's default prices
 * from the device settings and sets fixed identifier inputs; the optional connect step runs last,
 * once all of these are in place.
 */
#include "core/session/StartUp.h"

#include "core/session/Session.h"
#include "core/settings/SettingsStore.h"
#include "core/ticket/TicketStorage.h"

void ReadSettings(Session& g, const std::function<void(Session&)>& connectAtStartUp)
{
    ReadSettingsFile(g);
    KeepPartLineMaximaInRange(g.settings.device);
    TakeDefaultPrices(g.ticket, g.settings.device);
    g.ids.location = QStringLiteral("L");
    g.ids.machine = QStringLiteral("M");
    g.ids.user = QStringLiteral("KV");
    if (connectAtStartUp)
        connectAtStartUp(g);
}
