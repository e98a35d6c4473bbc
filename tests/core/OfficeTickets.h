#pragma once
// Stored tickets for the tests of the export and the report, and the independent reader.
#include "TestSupport.h"
#include "core/document/TicketSheet.h"
#include "core/session/StartUp.h"
#include "core/settings/SettingsStore.h"
#include "core/document/Amounts.h"
#include "core/schema/LocalStore.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <initializer_list>

namespace office {

// A state with the installed database opened and the document built, as after start-up.
struct StoreApp : TestApp {
    explicit StoreApp(Edition edition = Edition::Dutch) : TestApp(edition)
    {
        ReadSettings(*g);
        EXPECT_TRUE(OpenDatabase(*g));
    }
};

// What a test ticket holds; everything else stays as "+" leaves it.
struct TicketSpec {
    QString date, client, location;
    double work = 0, overtime = 0, travel = 0; // per day, on Monday and Tuesday
    int distance = 0;                                // per day, on Monday and Tuesday
    QList<PartLine> used, needed;
    double rate = 45, overtimeRate = 60, travelRate = 40, kmRate = 0.35, vat = 21;
    bool vatIncluded = false, autoComp = true, signed_ = false;
};

inline PartLine Part(const QString& nr, int aantal, double prijs, const QString& omschr = {})
{
    PartLine l;
    l.partNumber = nr;
    l.quantity = aantal;
    l.description = omschr.isEmpty() ? QStringLiteral("Onderdeel ") + nr : omschr;
    l.price = prijs;
    l.amount = aantal * prijs;
    return l;
}

// Starts, fills and stores a ticket; returns its id.
inline QString StoreTicket(Session& g, const TicketSpec& s)
{
    NewTicket(g);
    Ticket& b = g.ticket;
    b.date = s.date;
    b.client = s.client;
    b.workLocation = s.location;
    for (int d : {1, 2}) {
        b.workHours[d] = s.work;
        b.overtimeHours[d] = s.overtime;
        b.travelHours[d] = s.travel;
        b.distance[d] = s.distance;
    }
    b.usedCount = int(s.used.size());
    for (int k = 0; k < s.used.size(); ++k)
        b.usedParts[k + 1] = s.used[k];
    b.neededCount = int(s.needed.size());
    for (int k = 0; k < s.needed.size(); ++k)
        b.neededParts[k + 1] = s.needed[k];
    b.rates.work = s.rate;
    b.rates.overtime = s.overtimeRate;
    b.rates.travel = s.travelRate;
    b.rates.distance = s.kmRate;
    b.rates.vatPercentage = s.vat;
    b.rates.vatIncluded = s.vatIncluded;
    b.rates.autoComp = s.autoComp;
    b.isSigned = s.signed_;
    ::StoreTicket(g);
    return b.id;
}

// The totals the ticket's own document shows, from the stored row.
struct DocumentTotals {
    double ex = 0, vat = 0, inc = 0, work = 0, overtime = 0, travel = 0, distance = 0;
};
inline DocumentTotals TotalsOf(Session& g, const QString& id)
{
    EXPECT_TRUE(LoadTicket(g, id).found);
    const TicketTotals t = ComputeTicketTotals(g.ticket, g.MaxUsedRows() > 0);
    return {t.totalEx, t.vatAmount, t.totalInc, t.weekTotals[1], t.weekTotals[2], t.weekTotals[3], t.weekTotals[4]};
}

// Runs a Python program with Debian's own interpreter (which has csv and openpyxl) on a file
// (its arguments after the program) and returns what it prints as JSON.
inline QJsonDocument ReadWithPython(const char* program, const QStringList& args)
{
    QTemporaryFile script;
    EXPECT_TRUE(script.open());
    script.write(program);
    script.flush();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{script.fileName()} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << err.toStdString();
    return doc;
}

} // namespace office
