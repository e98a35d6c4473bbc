#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "core/settings/Settings.h"

class TicketContext;
class Table;
struct Ticket;

// The operations that move the current ticket (Session::ticket) between memory and its bon row.
// They change no widget: what the menus show afterwards comes back as TicketDetails, and
// paging is left to the window.

// The detail texts a new or loaded ticket puts on the main menu and the Specificatie page.
struct TicketDetails {
    QString general;       // ListBoxItemAlgemeen
    QString type;           // ListBoxItemType
    QString signing;  // ListBoxItemOndertekening
    std::array<QString, 8> days; // ListBoxItemDag1 .. ListBoxItemDag7 (index 0 unused)
};

struct LoadResult {
    bool found = false;          // false: no row had the id, nothing changed
    bool maximaChanged = false;  // INST/maxgebruikt or maxnodig changed and the document was rebuilt (LoadTicket)
    TicketDetails details;
};

// The ticket's prices, VAT and the two switches from the settings' defaults.
void TakeDefaultPrices(Ticket& ticket, const Settings::Device& device);

// A hand-edited or damaged settings file must not break the document's invariant: each maximum
// lies in 0..MaxPartLines and together they reserve at most MaxPartLines lines.
void KeepPartLineMaximaInRange(Settings::Device& device);

// The rates of a row: the columns uurprijswerk, uurprijsover, uurprijsreis, kmprijs, percob,
// autocomp and prijsinc, which the tickets, the clients and the ticket templates share.
Rates ReadRates(const Table& t);
void WriteRates(Table& t, const Rates& rates);

// The detail of a menu item with nothing to show.
QString NoDetail();

// The next ticket number, unit "-" counter; the counter is raised and written to kvrn.ini at
// once, so the number is used up whether or not the ticket is ever stored. A unit outside
// 0..1000 or a counter that is negative or cannot be raised gives no number: the user is told
// so and the action ends (SilentAbort).
QString UseTicketNumber(TicketContext& g);

// OfferNewTicket without its paging: a new current ticket with the next number.
TicketDetails NewTicket(TicketContext& g);
// Makes the bon row with this id the current ticket. (LoadTicket of the document does this and
// makes room on the document for the ticket's parts lines.)
LoadResult ReadTicket(TicketContext& g, const QString& id);
// Writes the current ticket into its row, appending one when its id is not found.
void StoreTicket(TicketContext& g);
// StoreTicket, then the push of a signed ticket to the other units, with its sound once it went
// out (it waits in the outbox while it cannot). Returns whether it was handed on for sending.
// The window shows the main page afterwards.
bool FinishTicket(TicketContext& g);
// Appends a duplicate of the row with this id under a new number; the current ticket stays.
// Returns false (and uses no number) when there is no such row.
bool CopyTicket(TicketContext& g, const QString& id);
// Deletes the rows at positions first .. last of the bon cursor (0-based, in its order).
void DeleteTicketRows(TicketContext& g, int first, int last);

// Start-up: the two signature images of the ticket, blank, of the pads' size.
void CreateSignatureImages(TicketContext& g);

// "DD-MM-YYYY": day from characters 1-2, month 4-5, year 7-10. Throws UserError for any text
// that does not give a date that way.
QDate ParseDate(const QString& text);
QString FormatDate(const QDate& date);

// The name of kind of work k (1..10): the captions of the kind items for 1..6, twd for 7..10.
QString TypeText(const TicketContext& g, int k);
// TypeText of every ticked kind, each followed by one blank.
QString TypeSummary(const TicketContext& g);
// A day item's detail after a load: its date when the day has any hours or kilometres.
QString DayDetail(const Ticket& ticket, int day);

// The parts lines of a ticket in the 13 column groups of a bon row (or of a row with the same
// columns): numodd and numnodig, the used lines from group 1, the needed lines after them,
// null in the groups left over. The read holds the counts inside the 13 groups, sets bedrag
// of the used lines and clears the lines past the counts.
void WritePartsLines(Table& t, const Ticket& b);
void ReadPartsLines(const Table& t, Ticket& b);

// Lines as stored (each followed by CR LF) and back.
QString JoinLines(const QStringList& lines);
QStringList SplitLines(const QString& text);

// Widens INST/maxgebruikt and maxnodig (sum 13) so that a ticket with these counts fits.
// Returns whether they changed.
bool AdjustMaxima(Settings& settings, int usedCount, int neededCount);
