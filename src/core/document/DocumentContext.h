#pragma once
#include "core/document/Amounts.h"
#include "core/document/Sheet.h"
#include "core/ticket/TicketContext.h"

#include <QImage>
#include <array>

// The document's row plan: where each block of the ticket sheet starts.
struct RowPlan {
    int descriptionRows = 0, typesRow = 0, weekRow = 0, usedPartsRow = 0;
    int neededPartsRow = 0, remarksRow = 0, signatureRow = 0, footerRow = 0;
};

// The document layer of a session (see BaseContext): the ticket sheet with its row plan and
// logo, and the totals of its last fill.
class DocumentContext : public TicketContext {
public:
    using TicketContext::TicketContext;

    RowPlan rowPlan;
    QImage logo; // the image-list item "logo"
    Sheet sheet; // the ticket document, built at start-up and kept for the life of the session

    // The totals of the current ticket as the last fill showed them.
    TicketTotals totals;

    // The preview shows the sheet zoomed in rather than fitted; every fill fits it again.
    bool previewZoomed = false;

protected:
    ~DocumentContext() = default;
};
