#pragma once
#include "core/base/Edition.h"
#include "core/settings/Jargon.h"
#include "core/base/Seams.h"
#include "core/settings/Settings.h"
#include "core/ticket/SignatureCapture.h"
#include "core/document/Sheet.h"
#include "core/ticket/Ticket.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class Database;
class CloudSync;
class Table;

// The synchronisation's entry points that other subsystems call. The cloud code fills them in;
// until then (and whenever cloudSyncEnabled is false) they do nothing. kind is the table code:
// "kv" tickets, "og" clients, "od" parts. Database errors of the cloud connection end the
// calling action silently (SilentAbort).
struct CloudSeam {
    // Sends the current row of table to the inboxes of the other active units; what cannot be
    // sent now (no connection, a server error) waits in the outbox for the next check. Returns
    // true when every unit has it now.
    std::function<bool(const QString& kind, Table& table)> fanOut;
    // The company page was confirmed and settings.cloud holds its values: the connection takes
    // the account (prefixed name, password, server) on its next use; sets cloudSyncEnabled.
    std::function<void()> applyAccount;
    // The connection test of the company page's "Synchronisatie" row, with settings.cloud
    // holding the page's three edits (the user normalised): connects, counts the units and
    // shows "Verbinding met server OK. Units: N" or "Geen verbinding met server.".
    std::function<void()> connectionTest;
    // SBUploadKV: pushes the tickets at positions startRow..endRow of Tickets (its current
    // order, 0-based), each followed by "woosh.mp3".
    std::function<void(int startRow, int endRow)> uploadTickets;
    // SBDownloadKV / SBDownloadOG / SBDownloadOD: moves the own inbox of the kind into the
    // local table, then "pop.mp3" when something came, "nono.mp3" when nothing did.
    std::function<void(const QString& kind)> download;

    bool FanOut(const QString& kind, Table& table) const { return fanOut ? fanOut(kind, table) : true; }
    void ApplyAccount() const { if (applyAccount) applyAccount(); }
    void ConnectionTest() const { if (connectionTest) connectionTest(); }
    void UploadTickets(int startRow, int endRow) const { if (uploadTickets) uploadTickets(startRow, endRow); }
    void Download(const QString& kind) const { if (download) download(kind); }
};

// The document's row plan (see the document layout code).
struct RowPlan {
    int descriptionRows = 0, typesRow = 0, weekRow = 0, usedPartsRow = 0;
    int neededPartsRow = 0, remarksRow = 0, signatureRow = 0, footerRow = 0;
};

// Record identifier inputs and the per-run counter.
struct IdState {
    QString location, machine, user;
    qint32 counter = 0;
};

// The application state for one documents folder. The executable (or a test) creates it before
// the window and destroys it after; the window and its pages hold references to it and own no
// state. There are no hidden globals: a test may make as many sessions as it likes.
class Session {
public:
    Session(Edition edition, QString documentsFolder);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const Edition edition;
    bool EnglishEdition() const { return edition == Edition::English; }

    // The folder of every file of the system, always ending in "/".
    const QString& DocumentsFolder() const { return m_documents; }
    QString SettingsPath() const { return m_documents + QStringLiteral("kvrn.ini"); }
    QString TermsPath() const { return m_documents + QStringLiteral("jargon.ini"); }
    QString DatabasePath() const { return m_documents + QStringLiteral("kolvarn.db3"); }

    // Plays DocumentsFolder + name through the sound seam.
    void PlaySound(const QString& name) const;
    // Translate of the current language.
    QString Translate(const QString& text) const { return jargon.Translate(text); }

    Seams seams;
    CloudSeam cloud;
    Jargon jargon;
    Settings settings;

    // In-memory aliases of settings keys that the system names on their own.
    int& OwnUnit() { return settings.device.unit; }
    int& MaxUsedRows() { return settings.device.maxUsedLines; }
    int& MaxNeededRows() { return settings.device.maxNeededLines; }
    std::array<SyncSlot, 11>& SyncSlots() { return settings.syncSlots; }

    bool cloudSyncEnabled = false;
    int syncUnits = 0;
    IdState ids;

    Ticket ticket;
    SignaturePads pads; // the pads of the signing page
    RowPlan rowPlan;
    QImage logo; // the image-list item "logo"
    Sheet sheet; // the ticket document, built at start-up and kept for the life of the process

    // Computed totals of the current ticket (document fill).
    std::array<double, 5> weekTotals{};  // 1 work, 2 overtime, 3 travel (hours), 4 distance; index 0 unused
    std::array<double, 5> weekAmounts{}; // the same four times their rates
    double totalEx = 0, vatAmount = 0, totalInc = 0;

    // Page-mode flags.
    int currentDay = 1;
    int currentList = 1;
    std::array<int, 3> lineIndex{};     // 1..2
    std::array<bool, 3> addingLine{};   // 1..2
    bool signedThisVisit = false;
    bool signFromPreview = false;
    bool catalogueMode = false;
    bool newCataloguePart = false;
    bool clientCatalogueMode = false;
    bool newCatalogueClient = false;
    // The catalogue rows (rowids) that "Laden" put on the client page and the part page, -1 when
    // the catalogue was empty: their confirmation edits that row, wherever the cursor is by then.
    qint64 loadedClientRow = -1;
    qint64 loadedPartRow = -1;
    bool previewZoomed = false;
    bool logoPickPending = false;

    // The local store: opened at start-up, closed when it failed to open.
    Database& db() { return *m_db; }
    Table& Tickets() { return *m_ticketTable; }
    Table& Clients() { return *m_clientTable; }
    Table& Parts() { return *m_partTable; }
    Table& Auxiliary() { return *m_auxiliaryTable; }

    // The link with the company's cloud database: (re)created by StartCloud, as the window does
    // when it opens and a test does to start a device again on the same folder; it fills in
    // `cloud` so that the ticket and catalogue code can share their records through it.
    CloudSync& StartCloud();
    bool HasCloud() const { return m_cloud != nullptr; }
    CloudSync& Cloud() { return *m_cloud; }

private:
    QString m_documents;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Table> m_ticketTable, m_clientTable, m_partTable, m_auxiliaryTable;
    // Declared last: it refers to everything above and goes first.
    std::unique_ptr<CloudSync> m_cloud;
};
