#pragma once
#include "core/base/BaseContext.h"
#include "core/settings/Jargon.h"
#include "core/settings/Settings.h"

#include <array>

// The settings layer of a session (see BaseContext): every key of kvrn.ini in memory, the words
// the user sees, and whether records are shared with the company's cloud database.
class SettingsContext : public BaseContext {
public:
    SettingsContext(Edition edition, QString documentsFolder);

    // Translate of the current language.
    QString Translate(const QString& text) const { return jargon.Translate(text); }

    Jargon jargon;
    Settings settings;

    // In-memory aliases of settings keys that the system names on their own.
    int& OwnUnit() { return settings.device.unit; }
    int& MaxUsedRows() { return settings.device.maxUsedLines; }
    int& MaxNeededRows() { return settings.device.maxNeededLines; }
    std::array<SyncSlot, 11>& SyncSlots() { return settings.syncSlots; }

    // An account for the company's cloud database is set: stored records are shared.
    bool cloudSyncEnabled = false;
    // The units of the company, counted in the cloud database when connected.
    int syncUnits = 0;

protected:
    ~SettingsContext() = default;
};
