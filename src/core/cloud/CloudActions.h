#pragma once
#include <QString>
#include <functional>

// What the pages and the settings forms ask of the cloud link beyond sharing a record (which
// goes through RecordSharing). The cloud link fills them in; until then they do nothing. kind is
// the table code: "kv" tickets, "og" clients, "od" parts. Database errors of the cloud
// connection end the calling action silently (SilentAbort).
struct CloudActions {
    // The company page was confirmed and settings.cloud holds its values: the connection takes
    // the account (prefixed name, password, server) on its next use; sets cloudSyncEnabled.
    std::function<void()> applyAccount;
    // The connection test of the company page's "Synchronisatie" row, with settings.cloud
    // holding the page's three edits (the user normalised): connects, counts the units and
    // shows "Verbinding met server OK. Units: N" or "Geen verbinding met server.".
    std::function<void()> connectionTest;
    // The overview's upload: pushes the tickets at positions startRow..endRow of Tickets (its
    // current order, 0-based), each followed by "woosh.mp3".
    std::function<void(int startRow, int endRow)> uploadTickets;
    // A download button: moves the own inbox of the kind into the local table, then "pop.mp3"
    // when something came, "nono.mp3" when nothing did.
    std::function<void(const QString& kind)> download;

    void ApplyAccount() const { if (applyAccount) applyAccount(); }
    void ConnectionTest() const { if (connectionTest) connectionTest(); }
    void UploadTickets(int startRow, int endRow) const { if (uploadTickets) uploadTickets(startRow, endRow); }
    void Download(const QString& kind) const { if (download) download(kind); }
};
