#pragma once
#include "core/catalogue/CursorModel.h"

class CatalogueContext;

// The list of stored tickets. The ticket operations themselves belong to the ticket code;
// this routes the overview's buttons to them on the overview's current row and selection.
namespace TicketOverview {

QList<GridColumn> GridColumns();

// The id of the overview's current ticket, empty on an empty list.
QString CurrentId(CatalogueContext& g);

// Copies the current ticket into a new row with the next number.
void Copy(CatalogueContext& g);
// Deletes the tickets of rows first..last (0-based, inclusive), locally and without asking.
// (The upload of rows is the cloud link's: CloudActions::UploadTickets.)
void DeleteRows(CatalogueContext& g, int first, int last);

} // namespace TicketOverview
