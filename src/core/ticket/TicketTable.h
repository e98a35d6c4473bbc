#pragma once

class Session;
class Table;

// Row initialisation of the ticket table: every new bon row gets a fresh record identifier and
// no signatures.
void InitTicketRow(Session& g, Table& t);
