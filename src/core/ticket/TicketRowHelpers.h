#pragma once
// Private to the ticket's storage: what its row read and write and its new, copy and delete share.
#include "core/store/Table.h"
#include "core/ticket/Ticket.h"

#include <QString>

namespace TicketRowHelpers {

constexpr int kPhotos = 4;

inline QString col(const char* stem, int k) { return QLatin1String(stem) + QString::number(k); }

inline void clearLine(PartLine& line) { line = PartLine(); }

// Runs fn on a cursor in Edit or Insert state; a failure cancels the change before it goes on,
// so the cursor is never left half-edited.
template <class F> void changing(Table& t, F&& fn)
{
    try {
        fn();
    } catch (...) {
        t.Cancel();
        throw;
    }
}

} // namespace TicketRowHelpers
