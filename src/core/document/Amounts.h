#pragma once
#include <QString>
#include <array>

struct Ticket;

// The totals of a ticket as its document shows them.
struct TicketTotals {
    std::array<double, 5> weekTotals{};  // 1 work, 2 overtime, 3 travel (hours), 4 distance; index 0 unused
    std::array<double, 5> weekAmounts{}; // the same four times their rates
    double totalEx = 0, vatAmount = 0, totalInc = 0;
};

// The totals of the ticket: its hours and distance times their rates, with the used parts
// when the document shows them (usedPartsShown), and the VAT. Nothing is rounded here; the
// values are rounded only when they become text.
TicketTotals ComputeTicketTotals(const Ticket& ticket, bool usedPartsShown);

// Decimal hours as a time: "07:30" below 24 hours, "40:30" or "24:06" from 24 hours on.
// Minutes that round up to 60 are carried into the next hour.
QString TimeText(double hours);

// An amount with exactly two decimals, after rounding to 8 significant digits, with the
// locale's decimal separator and no thousands separator; scientific from 10^8 on.
QString AmountText(double value);
