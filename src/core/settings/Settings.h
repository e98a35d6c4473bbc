#pragma once
#include <QString>
#include <QStringList>
#include <array>

// What a ticket's work is charged at, and how its amounts are shown: the default of the settings,
// a client's own rates, and the ticket's, each taken over whole from the one before.
struct Rates {
    double work = 0, overtime = 0, travel = 0; // per hour
    double distance = 0;                       // per unit of distance
    double vatPercentage = 0;
    bool autoComp = true;     // the document shows the amounts
    bool vatIncluded = false; // the rates include VAT

    bool operator==(const Rates&) const = default;
};

// One sync slot: 0 is the office, 1..10 the units.
struct SyncSlot {
    QString name;
    bool active = false;
};

// Every key of kvrn.ini held in memory, named after its section and key.
// Defaults are those of a fresh installation; the edition-dependent ones are filled in by
// SettingsStore::Defaults().
struct Settings {
    struct Device {
        float scale = 0;
        int unit = 1;
        QString mechanic;
        QString email;
        int ticketCounter = 20200001;
        Rates rates{.vatPercentage = 21};
        int maxUsedLines = 13; // all of a ticket's parts lines (MaxPartLines)
        int maxNeededLines = 0;
        bool renumberTickets = false;
    } device;
    struct Mail {
        int port = 0;
        QString smtp, user, password, reply;
        bool useMailApp = true;
        bool tlsRequired = false; // key "starttls": off, STARTTLS is used whenever it is offered
    } mail;
    struct Cloud {
        QString user, password, server;
        bool tlsRequired = false; // key "TLS": off, TLS is used whenever it is offered
        QString ca;               // key "CA": the authorities' file; empty, the system's trust store
    } cloud;
    struct Company {
        QString logo, companyName;
        QString footer1, footer2, footer3;
    } company;
    struct Regional {
        int language = 4;
        QString currency = QStringLiteral("\u20AC");
        QString distanceUnit = QStringLiteral("Km");
    } regional;
    // The window's last place on the screen (its inside, without the frame); a width or height
    // of 0 means none was stored and the window takes its default place.
    struct Window {
        int x = 0, y = 0;
        int width = 0, height = 0;
    } window;
    std::array<SyncSlot, 11> syncSlots;
    QStringList mailText; // the lines of MemoMail
};
