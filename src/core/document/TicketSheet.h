#pragma once
#include "core/document/Amounts.h"
#include "core/document/Sheet.h"
#include "core/document/SheetPainter.h"
#include "core/ticket/TicketStorage.h"

#include <QString>
#include <QStringList>

class DocumentContext;
struct RowPlan;

// The ticket document on g.sheet: its row plan, the static layout, the captions and the fill
// from the current ticket. Every writer brackets its changes in one update of the sheet.

// The shade of label cells and bands (ARGB).
constexpr QRgb DocumentShade = 0xFFF5F5F5;

// Registers, with their Dutch design texts, the captions the document reads that no other
// page has registered yet. Captions already registered keep their current text.
void RegisterDocumentCaptions(DocumentContext& g);

// Recomputes g.rowPlan from MaxUsedRows and MaxNeededRows. Plan sizes outside the invariant
// (negative, or summing to more than 13) are first brought back into it.
void PlanDocumentRows(DocumentContext& g);
// Removes every cell's text, merge, colour, font, alignment and image.
void ClearDocument(DocumentContext& g);
// Writes the static sheet for the current row plan, captions and terms.
void BuildDocument(DocumentContext& g);
// Rewrites the caption cells from the current captions and terms.
void RelabelDocument(DocumentContext& g);
// Refreshes the image-list item "logo" from g.logo and places it in cell (0, 0) again.
void ShowDocumentLogo(DocumentContext& g);
// Writes the current ticket into the sheet and returns its totals (kept as g.totals too). The
// fill resets the preview to the fitted scale, so it also clears previewZoomed.
TicketTotals FillDocument(DocumentContext& g);

// How the lines of a work description or of the remarks fill their block of the document, and
// that as the editors show it while typing: "7 / 9 regels" (translated).
TextFit DescriptionFit(const DocumentContext& g, const QStringList& lines);
TextFit RemarksFit(const DocumentContext& g, const QStringList& lines);
QString TextFitCaption(const DocumentContext& g, const TextFit& fit);

// On ticket load: raises the plan size a list of the ticket needs and lowers the other one,
// then clears, re-plans and rebuilds the sheet. Returns whether the plan changed.
bool AdjustDocumentPlanToTicket(DocumentContext& g, int usedCount, int neededCount);
// Makes the bon row with this id the current ticket (ReadTicket), with room on the document
// for its parts lines (AdjustDocumentPlanToTicket).
LoadResult LoadTicket(DocumentContext& g, const QString& id);

// CapitalizeFirst lives with the other caption helpers.
#include "core/settings/Language.h"

// The alignment a cell is drawn with: amounts in column 9 below the week heading and column
// 8 from the parts headings down to the totals are right-aligned; others keep their own.
SheetAlign DocumentCellAlignment(const RowPlan& plan, int col, int row, SheetAlign stored);

// A tap on this row opens the signing page: the four rows of the signature images.
bool IsSignatureBlockRow(const RowPlan& plan, int row);
