#pragma once

class StoreContext;
class Table;

// Row initialisation of the ticket table: every new bon row gets a fresh record identifier and
// no signatures.
void InitTicketRow(StoreContext& g, Table& t);
