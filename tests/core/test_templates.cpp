/*
 * Tests ticket templates: saving the current ticket under a name, listing, finding, renaming and
 * removing templates, and starting a new ticket from one. Each test builds a MaintenanceTicket, a
 * stored ticket with values both in fields a template keeps and in fields it drops, and keeps a
 * copy in source to compare against. A ticket started from a template takes a fresh number from
 * the device counter and the date from the recorder's clock. It is not stored until StoreTicket,
 * and it widens the document's line plan when the template holds more lines than the plan allows.
 */
#include "OfficeTickets.h"
#include "core/session/StartUp.h"
#include "core/base/Errors.h"
#include "core/settings/Language.h"
#include "core/document/TicketSheet.h"
#include "core/store/Database.h"
#include "core/office/TicketTemplates.h"

#include <QSqlQuery>

using namespace office;

namespace {

// A maintenance ticket with everything a template keeps and everything it does not.
struct MaintenanceTicket : StoreApp {
    // Sets the language, then plans and builds the document before the first store. It stores the
    // spec, adds the fields the spec does not carry, and stores again. source copies the ticket as
    // it is at that point.
    MaintenanceTicket()
    {
        ApplyLanguageIndex(*g, g->settings.regional.language);
        RegisterDocumentCaptions(*g);
        PlanDocumentRows(*g);
        BuildDocument(*g);
        TicketSpec s;
        s.date = QStringLiteral("12-01-2021");
        s.client = QString::fromUtf8("Zorgcentrum Ëikenhof");
        s.location = QStringLiteral("Ketelhuis B");
        s.work = 2;
        s.distance = 30;
        s.used = {Part(QStringLiteral("F-100"), 2, 14.95, QString::fromUtf8("Filter € 15 – ß"))};
        s.needed = {Part(QStringLiteral("V-7"), 1, 89)};
        s.rate = 52.5;
        s.vatIncluded = true;
        s.signed_ = true;
        StoreTicket(*g, s);
        Ticket& b = g->ticket;
        b.workLines = {QStringLiteral("Jaarlijks onderhoud ketel"), QString::fromUtf8("Filters vervangen, ë ü")};
        b.remarks = {QStringLiteral("Opmerking van deze keer")};
        b.workTypes[3] = b.workTypes[7] = true;
        b.workTypeNames[7] = QStringLiteral("Onderhoud");
        b.email = QStringLiteral("beheer@eikenhof.nl");
        b.address = QStringLiteral("Dorpsstraat 1");
        b.postcodePlace = QStringLiteral("6711 AA Ede");
        b.contactPerson = QStringLiteral("J. Jansen");
        b.code = QStringLiteral("K-17");
        b.projectNumber = QStringLiteral("P-2021");
        b.photoCount = 1;
        b.photos[1] = QStringLiteral("foto-1-1.jpg");
        StoreTicket(*g);
        source = b;
    }
    int storedTickets() { return g->Tickets().RecordCount(); }
    Ticket source;
};

} // namespace

TEST(TicketTemplates, ANewTicketFromATemplateTakesItsContentsAFreshNumberAndToday)
{
    MaintenanceTicket app;
    Session& g = *app.g;
    // The name is trimmed before it is kept, as List shows.
    const QString id = TicketTemplates::SaveCurrentTicket(g, QStringLiteral("  Onderhoud Eikenhof "));
    ASSERT_EQ(TicketTemplates::List(g).size(), 1);
    EXPECT_EQ(TicketTemplates::List(g)[0].name, "Onderhoud Eikenhof");
    EXPECT_EQ(TicketTemplates::List(g)[0].client, app.source.client);

    const int counter = g.settings.device.ticketCounter;
    const int stored = app.storedTickets();
    // The template's contents replace the ticket, which gets the placeholder id NEWNEW and the
    // number unit-counter with unit 1. The counter then moves one higher.
    const std::optional<TicketDetails> details = TicketTemplates::NewTicketFromTemplate(g, id);
    ASSERT_TRUE(details);
    const Ticket& b = g.ticket;
    EXPECT_EQ(b.id, "NEWNEW");
    EXPECT_EQ(b.number, QStringLiteral("1-%1").arg(counter));
    EXPECT_EQ(g.settings.device.ticketCounter, counter + 1);
    EXPECT_EQ(b.date, "15-02-2021"); // the recorder's clock
    EXPECT_EQ(b.week, 7);
    EXPECT_EQ(details->general, "15-02-2021");
    // The type text lists the caption of each checked work type, each followed by a space. Type 7
    // shows its own name.
    EXPECT_EQ(details->type, "Inspectie Onderhoud ");
    // What the template keeps.
    for (QString Ticket::*f : {&Ticket::client, &Ticket::workLocation, &Ticket::email, &Ticket::address, &Ticket::postcodePlace,
                             &Ticket::contactPerson})
        EXPECT_EQ(b.*f, app.source.*f);
    EXPECT_EQ(b.workLines, app.source.workLines);
    EXPECT_EQ(b.workTypes, app.source.workTypes);
    EXPECT_EQ(b.workTypeNames[7], "Onderhoud");
    ASSERT_EQ(b.usedCount, 1);
    EXPECT_EQ(b.usedParts[1].description, app.source.usedParts[1].description);
    // A used line's amount is quantity times price: 2 × 14.95.
    EXPECT_DOUBLE_EQ(b.usedParts[1].amount, 2 * 14.95);
    ASSERT_EQ(b.neededCount, 1);
    EXPECT_EQ(b.neededParts[1].partNumber, "V-7");
    EXPECT_DOUBLE_EQ(b.rates.work, 52.5);
    EXPECT_TRUE(b.rates.vatIncluded);
    // What a new ticket starts without.
    EXPECT_TRUE(b.remarks.isEmpty());
    EXPECT_TRUE(b.code.isEmpty());
    EXPECT_TRUE(b.projectNumber.isEmpty());
    EXPECT_DOUBLE_EQ(b.workHours[1], 0);
    EXPECT_EQ(b.distance[1], 0);
    EXPECT_EQ(b.photoCount, 0);
    EXPECT_FALSE(b.isSigned);
    EXPECT_EQ(details->signing, NoDetail());

    // Nothing is stored until a page is confirmed; then it is a row of its own.
    EXPECT_EQ(app.storedTickets(), stored);
    StoreTicket(g);
    EXPECT_EQ(app.storedTickets(), stored + 1);
    EXPECT_NE(g.ticket.id, "NEWNEW");
}

// Saving under a name that differs only in letter case replaces that template and returns its id,
// and the stored name takes the newest spelling, KETEL. List is ordered by name, so Airco comes
// first although it was saved later.
TEST(TicketTemplates, SaveReplacesByNameRenameRefusesATakenNameRemoveDeletes)
{
    MaintenanceTicket app;
    Session& g = *app.g;
    const QString first = TicketTemplates::SaveCurrentTicket(g, QStringLiteral("Ketel"));
    g.ticket.workLines = {QStringLiteral("Alleen de ketel")};
    EXPECT_EQ(TicketTemplates::SaveCurrentTicket(g, QStringLiteral("KETEL")), first); // same name, other case
    const QString second = TicketTemplates::SaveCurrentTicket(g, QStringLiteral("Airco"));
    ASSERT_EQ(TicketTemplates::List(g).size(), 2);
    EXPECT_EQ(TicketTemplates::List(g)[0].name, "Airco");
    EXPECT_EQ(TicketTemplates::List(g)[1].name, "KETEL");
    ASSERT_TRUE(TicketTemplates::NewTicketFromTemplate(g, first));
    EXPECT_EQ(g.ticket.workLines, QStringList({"Alleen de ketel"}));

    // Rename refuses a blank name and a name that another template holds in any case. A template
    // may still change the case of its own name, and Find matches names in any case.
    EXPECT_FALSE(TicketTemplates::Rename(g, second, QStringLiteral("ketel")));
    EXPECT_FALSE(TicketTemplates::Rename(g, second, QStringLiteral("  ")));
    EXPECT_TRUE(TicketTemplates::Rename(g, second, QStringLiteral("Airco groot")));
    EXPECT_TRUE(TicketTemplates::Rename(g, first, QStringLiteral("Ketel"))); // its own name, other case
    EXPECT_EQ(TicketTemplates::Find(g, QStringLiteral("airco GROOT"))->id, second);

    EXPECT_TRUE(TicketTemplates::Remove(g, first));
    // A second Remove of the same id finds nothing and returns false.
    EXPECT_FALSE(TicketTemplates::Remove(g, first));
    ASSERT_EQ(TicketTemplates::List(g).size(), 1);
    EXPECT_THROW(TicketTemplates::SaveCurrentTicket(g, QStringLiteral(" ")), UserError);

    // A template that is gone starts nothing and uses no number.
    const int counter = g.settings.device.ticketCounter;
    const QString before = g.ticket.number;
    EXPECT_FALSE(TicketTemplates::NewTicketFromTemplate(g, first));
    EXPECT_EQ(g.settings.device.ticketCounter, counter);
    EXPECT_EQ(g.ticket.number, before);
}

// Eight used and five needed lines make thirteen. A template with ten used lines raises the used
// maximum to 10 and lowers the needed one to 3, keeping the total. The needed block then starts
// two rows plus ten lines below the used block.
TEST(TicketTemplates, ATemplateWithMoreLinesThanThePlanWidensTheDocument)
{
    MaintenanceTicket app;
    Session& g = *app.g;
    g.ticket.usedCount = 10;
    for (int k = 1; k <= 10; ++k)
        g.ticket.usedParts[k] = Part(QString::number(k), 1, k);
    g.ticket.neededCount = 0;
    const QString id = TicketTemplates::SaveCurrentTicket(g, QStringLiteral("Groot"));
    g.settings.device.maxUsedLines = 8;
    g.settings.device.maxNeededLines = 5;
    PlanDocumentRows(g);
    BuildDocument(g);
    ASSERT_TRUE(TicketTemplates::NewTicketFromTemplate(g, id));
    EXPECT_EQ(g.settings.device.maxUsedLines, 10);
    EXPECT_EQ(g.settings.device.maxNeededLines, 3);
    EXPECT_EQ(g.rowPlan.usedPartsRow + 2 + 10, g.rowPlan.neededPartsRow);
}

// Saving a template with sharing on pushes nothing. A second Session over the same documents
// folder reads the settings, opens the database and finds the one template. The count of three
// matching schema objects shows that this start created none of them a second time.
TEST(TicketTemplates, TheTableIsLocalKeptOverARestartAndNeverPushed)
{
    MaintenanceTicket app;
    Session& g = *app.g;
    int pushes = 0;
    SharingRecorder sharing;
    g.sharing = &sharing;
    sharing.share = [&pushes](const QString&, Table&) { ++pushes; return true; };
    g.cloudSyncEnabled = true;
    TicketTemplates::SaveCurrentTicket(g, QStringLiteral("Ketel"));
    EXPECT_EQ(pushes, 0);

    // The next start finds the table as it was and adds nothing twice.
    Session again(Edition::Dutch, app.docs.path());
    app.rec.Attach(again);
    ReadSettings(again);
    ASSERT_TRUE(OpenDatabase(again));
    ASSERT_EQ(TicketTemplates::List(again).size(), 1);
    EXPECT_EQ(TicketTemplates::List(again)[0].name, "Ketel");
    QSqlQuery q(again.db().connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'kv_sjabloon%' OR name = 'sjabloon'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
}
