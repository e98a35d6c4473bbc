#pragma once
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

    // Computed totals of the current ticket (document fill).
    std::array<double, 5> weekTotals{};  // 1 work, 2 overtime, 3 travel (hours), 4 distance; index 0 unused
    std::array<double, 5> weekAmounts{}; // the same four times their rates
    double totalEx = 0, vatAmount = 0, totalInc = 0;

    // The preview shows the sheet zoomed in rather than fitted; every fill fits it again.
    bool previewZoomed = false;

protected:
    ~DocumentContext() = default;
};
