/*
 * Builds the settings layer holding the edition's default settings.
 */
#include "core/settings/SettingsContext.h"

#include "core/settings/SettingsStore.h"

SettingsContext::SettingsContext(Edition e, QString documentsFolder)
    : BaseContext(e, std::move(documentsFolder)), settings(SettingsStore::Defaults(e))
{
}
