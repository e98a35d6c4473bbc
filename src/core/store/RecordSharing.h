#pragma once
#include <QString>

class Table;

// What the ticket and catalogue code asks of the company's cloud: to share a record it stored
// with the other units. The cloud link implements it; without one, nothing is shared.
class RecordSharing {
public:
    // Sends the current row of table to the inboxes of the other active units; what cannot be
    // sent now (no connection, a server error) waits in the outbox for the next check. kind is
    // the table code: "kv" tickets, "og" clients, "od" parts. Returns true when every unit has
    // it now.
    virtual bool Share(const QString& kind, Table& table) = 0;

protected:
    ~RecordSharing() = default;
};
