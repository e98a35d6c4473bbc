#pragma once
#include "core/base/Edition.h"
#include "core/settings/Settings.h"

#include <QString>
#include <functional>

class SettingsContext;
struct Ticket;

namespace SettingsStore {
// The in-memory settings of a fresh installation of this edition (no kvrn.ini yet).
Settings Defaults(Edition edition);
}

// A cloud account name as the account uses it: a leading "qurimsa_" is dropped, a name that
// holds it anywhere else stays as it is.
QString NormaliseCloudUser(const QString& user);

// Start-up: removes the temporary files that killed writers of kvrn.ini and jargon.ini left,
// reads kvrn.ini into g.settings, every key in the order of the file's key list, and sets
// cloudSyncEnabled from the account. (ReadSettings of the session does this and what follows
// from it for the other layers.)
void ReadSettingsFile(SettingsContext& g);

// Start-up, after the terms and the language are applied: the three footers, the name of the
// office slot (slot 0 is always active), and the captions built from translated terms: both
// signature pads and the two distance rows.
void ReadFootersAndCaptions(SettingsContext& g);

// The writers. Each writes its keys in one save (a durable replace of the file). When the file
// cannot be written, the file keeps what it had, the user is told so through
// g.seams.ShowMessage, and the writer ends the action with SilentAbort.
void WriteMainSettings(const SettingsContext& g);     // INST, MAIL and mailtekst
void WriteRegionalSettings(const SettingsContext& g); // BRANCHE
void WriteCompanySettings(const SettingsContext& g);  // PRO and CLOUD
void WriteSyncSettings(const SettingsContext& g);     // SYNC, slots 0 to 10
void WriteTicketCounter(const SettingsContext& g);    // INST/bon only
