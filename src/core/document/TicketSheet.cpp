/*
 * Lays out, labels and fills the ticket document on g.sheet. PlanDocumentRows turns the two
 * parts-section sizes into a RowPlan of row positions. BuildDocument reads that plan to size the
 * sheet and write its merges, shades and captions. FillDocument then writes the current ticket
 * into the cells the build laid out, and RelabelDocument rewrites only the caption cells through
 * the same write* helpers. A change of plan needs clear, re-plan and rebuild in that order, as
 * AdjustDocumentPlanToTicket does, because every row index below the header comes from g.rowPlan.
 */
#include "core/document/TicketSheet.h"
#include "core/ticket/Ticket.h"

#include "core/document/Amounts.h"
#include "core/document/DocumentContext.h"
#include "core/base/Resources.h"
#include "core/ticket/TicketStorage.h"

#include <QLocale>
#include <algorithm>

namespace {

// Width of the sheet; the week table uses every column: Week, seven days, Totaal and Bedrag.
constexpr int kColumns = 10;

// Reads the current text of a registered caption from g.jargon. capCaption and lowerCaption below
// only change its case, lowerCaption by the rules of the default locale.
QString caption(const DocumentContext& g, const char* name)
{
    return g.jargon.Caption(QLatin1String(name));
}

QString capCaption(const DocumentContext& g, const char* name)
{
    return CapitalizeFirst(caption(g, name));
}

QString lowerCaption(const DocumentContext& g, const char* name)
{
    return QLocale().toLower(caption(g, name));
}

// A fixed Dutch source text passed through g.Translate, unlike the caption names above, which are
// looked up in g.jargon.
QString term(const DocumentContext& g, const char* source)
{
    return g.Translate(QString::fromUtf8(source));
}

void shade(Sheet& s, int col, int row)
{
    s.SetColor(col, row, DocumentShade);
}

// Merges and shades a label block.
void labelBlock(Sheet& s, int col, int row, int colSpan)
{
    s.Merge(col, row, colSpan, 1);
    shade(s, col, row);
}

// The checkbox images are only added when missing, so entries already in the list are kept, while
// the logo entry is overwritten on every call. A null g.logo is first replaced by the bundled
// logo, which then stays in g.logo for later calls.
void ensureImages(DocumentContext& g)
{
    SheetImages& images = g.sheet.images;
    if (!images.Contains(QStringLiteral("ItemChecked")))
        images.Set(QStringLiteral("ItemChecked"), ResourceImage(QStringLiteral(":/images/ItemChecked.png")));
    if (!images.Contains(QStringLiteral("ItemUnchecked")))
        images.Set(QStringLiteral("ItemUnchecked"), ResourceImage(QStringLiteral(":/images/ItemUnchecked.png")));
    if (g.logo.isNull())
        g.logo = ResourceImage(QStringLiteral(":/images/logo.png"));
    images.Set(QStringLiteral("logo"), g.logo);
}

// ---- captions, shared by the build and the relabel ----

void writeTitle(DocumentContext& g)
{
    g.sheet.SetText(7, 0, caption(g, "ListBoxItemKolvarn"));
}

void writeHeaderLabels(DocumentContext& g)
{
    Sheet& s = g.sheet;
    s.SetText(0, 5, capCaption(g, "ListBoxItemProjectNr"));
    s.SetText(5, 5, capCaption(g, "ListBoxItemOpdrachtgever"));
    s.SetText(0, 6, capCaption(g, "ListBoxItemOpdrachtNr"));
    s.SetText(5, 6, capCaption(g, "ListBoxItemContact"));
    s.SetText(0, 7, capCaption(g, "ListBoxItemCode"));
    s.SetText(5, 7, capCaption(g, "ListBoxItemAdres"));
    s.SetText(0, 8, capCaption(g, "ListBoxItemWerkLocatie"));
    s.SetText(5, 8, capCaption(g, "ListBoxItemPlaats"));
}

void writeDescriptionLabel(DocumentContext& g)
{
    g.sheet.SetText(0, 9, capCaption(g, "ListBoxItemWerkzaamheden"));
}

// Row weekRow holds the ten column headings. The five rows below carry their labels in column 0,
// and the last of these is the distance unit from the regional settings rather than a caption.
void writeWeekLabels(DocumentContext& g)
{
    static const char* const headings[] = {"Week", "Maandag", "Dinsdag", "Woensdag", "Donderdag",
                                           "Vrijdag", "Zaterdag", "Zondag", "Totaal", "Bedrag"};
    Sheet& s = g.sheet;
    const int w = g.rowPlan.weekRow;
    for (int c = 0; c < kColumns; ++c)
        s.SetText(c, w, term(g, headings[c]));
    s.SetText(0, w + 1, term(g, "Datum"));
    s.SetText(0, w + 2, capCaption(g, "ListBoxItemWerktijd"));
    s.SetText(0, w + 3, capCaption(g, "ListBoxItemOverwerk"));
    s.SetText(0, w + 4, capCaption(g, "ListBoxItemReistijd"));
    s.SetText(0, w + 5, g.settings.regional.distanceUnit);
}

void writePartsLabels(DocumentContext& g, int titleRow, const char* title)
{
    Sheet& s = g.sheet;
    s.SetText(0, titleRow, term(g, title));
    s.SetText(0, titleRow + 1, term(g, "Bestelnr"));
    s.SetText(1, titleRow + 1, term(g, "Aantal"));
    s.SetText(2, titleRow + 1, term(g, "Omschrijving"));
    s.SetText(8, titleRow + 1, term(g, "Prijs"));
}

void writeRemarksLabels(DocumentContext& g)
{
    Sheet& s = g.sheet;
    const int r = g.rowPlan.remarksRow;
    s.SetText(0, r, term(g, "Opmerkingen"));
    s.SetText(8, r + 1, term(g, "Totaal") + QStringLiteral(" Ex"));
    s.SetText(8, r + 2, caption(g, "ListBoxItemBTW"));
    s.SetText(8, r + 3, term(g, "Totaal") + QStringLiteral(" Inc"));
}

// relabel chooses the mechanic label: the build writes the capitalised caption, while the relabel
// writes the translated "Naam" followed by the lowercase caption.
void writeSignatureLabels(DocumentContext& g, bool relabel)
{
    Sheet& s = g.sheet;
    const int r = g.rowPlan.signatureRow;
    s.SetText(0, r, term(g, "Handtekening") + QLatin1Char(' ') + lowerCaption(g, "ListBoxItemOpdrachtgever"));
    s.SetText(5, r, relabel ? term(g, "Naam") + QLatin1Char(' ') + lowerCaption(g, "ListBoxItemMonteur")
                            : capCaption(g, "ListBoxItemMonteur"));
}

// The title and heading rows of a parts section, and the description block of its lines.
void buildPartsSection(DocumentContext& g, int titleRow, int lines, const char* title)
{
    Sheet& s = g.sheet;
    labelBlock(s, 0, titleRow, 10);
    // Columns 2-7 are merged for the heading row and for each line row below it, so the loop
    // covers lines + 1 rows. For example, titleRow 32 with 3 lines merges rows 33 to 36, and the
    // lines themselves start at titleRow + 2.
    for (int r = titleRow + 1; r <= titleRow + 1 + lines; ++r)
        s.Merge(2, r, 6, 1);
    // Only the heading cells are shaded; columns 3-7 lie inside the merged description cell.
    for (int c : {0, 1, 2, 8, 9})
        shade(s, c, titleRow + 1);
    writePartsLabels(g, titleRow, title);
}

// ---- fill ----

void clearPartsLines(Sheet& s, int firstRow, int count)
{
    // Blanks the five text columns of count rows; a count of zero or less writes nothing.
    for (int r = firstRow; r < firstRow + count; ++r)
        for (int c : {0, 1, 2, 8, 9})
            s.SetText(c, r, QString());
}

// Writes one row per part line from firstRow on, then blanks the rest of the section's maxRows
// rows, so a shorter ticket leaves no lines of the previous one on the sheet. needed marks the
// needed-parts section, which never shows a line amount. Prices and amounts only appear when the
// rates compute them (autoComp).
void fillPartsLines(DocumentContext& g, const std::array<PartLine, 14>& lines, int count, int maxRows,
                    int firstRow, bool needed)
{
    Sheet& s = g.sheet;
    const bool amounts = g.ticket.rates.autoComp;
    // Never more lines than the section has rows: the rest of the sheet is not theirs.
    count = std::clamp(count, 0, std::min(maxRows, MaxPartLines));
    for (int i = 0; i < count; ++i) {
        // The parts array is read from slot 1 on, so slot 0 is never shown.
        const PartLine& line = lines[i + 1];
        const int r = firstRow + i;
        s.SetText(0, r, line.partNumber);
        s.SetText(1, r, QString::number(line.quantity));
        s.SetText(2, r, line.description);
        s.SetText(8, r, amounts ? AmountText(line.price) : QString());
        s.SetText(9, r, amounts && !needed ? AmountText(line.amount) : QString());
    }
    // After the clamp, count is at most maxRows, so this blanks the remaining maxRows - count
    // rows. For example, maxRows 5 and count 3 clear rows firstRow + 3 and firstRow + 4.
    clearPartsLines(s, firstRow + count, maxRows - count);
}

QString hoursText(double hours)
{
    // Zero or negative hours leave the cell empty instead of showing a zero time.
    return hours > 0 ? TimeText(hours) : QString();
}

} // namespace

// Called at the start of BuildDocument, RelabelDocument and FillDocument, so every caption these
// read is registered before its first lookup.
void RegisterDocumentCaptions(DocumentContext& g)
{
    static const std::pair<const char*, const char*> captions[] = {
        {"ListBoxItemKolvarn", "Kolvarn"},
        {"ListBoxItemProjectNr", "Projectnr"},
        {"ListBoxItemOpdrachtgever", "Opdrachtgever"},
        {"ListBoxItemOpdrachtNr", "Opdrachtnr"},
        {"ListBoxItemContact", "Contact"},
        {"ListBoxItemCode", "Code"},
        {"ListBoxItemAdres", "Adres"},
        {"ListBoxItemWerkLocatie", "Werklocatie"},
        {"ListBoxItemPlaats", "Plaats"},
        {"ListBoxItemWerkzaamheden", "Werkzaamheden"},
        {"ListBoxItemWerktijd", "Werktijd"},
        {"ListBoxItemOverwerk", "Overwerk"},
        {"ListBoxItemReistijd", "Reistijd"},
        {"ListBoxItemBTW", "BTW %"},
        {"ListBoxItemMonteur", "Monteur"},
        {"ListBoxItemRegie", "Regie"},
        {"ListBoxItemProject", "Project"},
        {"ListBoxItemInspectie", "Inspectie"},
        {"ListBoxItemMeerwerk", "Meerwerk"},
        {"ListBoxItemGereed", "Gereed"},
        {"ListBoxItemWaakdienst", "Waakdienst"},
    };
    for (const auto& [name, design] : captions)
        g.jargon.Register(QLatin1String(name), QString::fromUtf8(design));
}

void PlanDocumentRows(DocumentContext& g)
{
    // The clamps write back through these references into the context: used ends up within
    // 0..MaxPartLines, and used plus needed never exceeds MaxPartLines. The rows then stack
    // downward. With used 3 and needed 2 the plan is: descriptionRows 11, typesRow 21, weekRow 26,
    // usedPartsRow 32, neededPartsRow 37, remarksRow 41, signatureRow 45, footerRow 50.
    int& used = g.MaxUsedRows();
    int& needed = g.MaxNeededRows();
    used = std::clamp(used, 0, MaxPartLines);
    needed = std::clamp(needed, 0, MaxPartLines - used);

    RowPlan& p = g.rowPlan;
    // Parts lines are taken out of the description block, and each present section adds only its
    // title and heading rows. So footerRow stays 50 whenever both sections exist. With neither
    // section it is 46, and the description then has 16 rows.
    p.descriptionRows = 16 - used - needed;
    p.typesRow = p.descriptionRows + 10;
    p.weekRow = p.typesRow + 5;
    p.usedPartsRow = p.weekRow + 6;
    // An empty section takes no rows: the next section starts where it would have started.
    p.neededPartsRow = used != 0 ? p.usedPartsRow + used + 2 : p.usedPartsRow;
    p.remarksRow = needed != 0 ? p.neededPartsRow + needed + 2 : p.neededPartsRow;
    p.signatureRow = p.remarksRow + 4;
    p.footerRow = p.signatureRow + 5;
}

void ClearDocument(DocumentContext& g)
{
    g.sheet.BeginUpdate();
    g.sheet.Clear();
    g.sheet.EndUpdate();
}

void BuildDocument(DocumentContext& g)
{
    RegisterDocumentCaptions(g);
    ensureImages(g);
    Sheet& s = g.sheet;
    const RowPlan& p = g.rowPlan;
    s.BeginUpdate();
    // The callback captures the address of g.rowPlan, not a copy, so the alignment sees a later
    // PlanDocumentRows without the callback being set again.
    s.onGetCellLayout = [plan = &g.rowPlan](int col, int row, SheetAlign stored) {
        return DocumentCellAlignment(*plan, col, row, stored);
    };

    // 1-3: size, fonts, printing and wrapping.
    s.Resize(kColumns, p.footerRow + 3);
    for (int r = 0; r < s.RowCount(); ++r)
        for (int c = 0; c < kColumns; ++c)
            s.SetFontSize(c, r, Sheet::DefaultFontSize);
    s.printCellBackground = PrintCellBackground::Full;
    // Only column 0, which holds the labels and the start of the long texts, wraps its text.
    for (int c = 0; c < kColumns; ++c)
        s.SetWordWrap(c, c == 0);

    // 4: title block.
    s.Merge(7, 0, 3, 3);
    s.SetFontSize(7, 0, 22);
    s.SetBold(7, 0, true);
    s.SetAlignment(7, 0, SheetAlign::Center);
    writeTitle(g);

    // 5: ticket number and date, office address, logo.
    s.Merge(8, 3, 2, 1);
    s.Merge(7, 4, 3, 1);
    s.Merge(0, 0, 7, 5);
    s.SetImage(0, 0, QStringLiteral("logo"), SheetAlign::Leading);

    // 6: header label and value blocks.
    for (int r = 5; r <= 8; ++r) {
        labelBlock(s, 0, r, 2);
        s.Merge(2, r, 3, 1);
        labelBlock(s, 5, r, 2);
        s.Merge(7, r, 3, 1);
    }
    writeHeaderLabels(g);

    // 7: work description.
    labelBlock(s, 0, 9, 10);
    writeDescriptionLabel(g);
    // From row 10, descriptionRows rows form one cell, the one that FillDocument and
    // DescriptionFit address at (0, 10).
    s.Merge(0, 10, 10, p.descriptionRows);

    // 8: job types.
    labelBlock(s, 0, p.typesRow, 10);
    // Three rows of three job-type cells, each three columns wide, start at columns 1, 4 and 7,
    // with column 0 shaded. The row after them is an empty shaded band.
    for (int r = p.typesRow + 1; r <= p.typesRow + 3; ++r) {
        shade(s, 0, r);
        s.Merge(1, r, 3, 1);
        s.Merge(4, r, 3, 1);
        s.Merge(7, r, 3, 1);
    }
    labelBlock(s, 0, p.typesRow + 4, 10);

    // 9: week table.
    for (int c = 0; c < kColumns; ++c)
        shade(s, c, p.weekRow);
    for (int r = p.weekRow + 1; r <= p.weekRow + 5; ++r)
        shade(s, 0, r);
    writeWeekLabels(g);

    // 10-11: parts sections.
    if (g.MaxUsedRows() > 0)
        buildPartsSection(g, p.usedPartsRow, g.MaxUsedRows(), "Gebruikte onderdelen");
    // A needed-parts section is only laid out when its plan size is positive, which matches the
    // zero-row section in PlanDocumentRows.
    if (g.MaxNeededRows() > 0)
        buildPartsSection(g, p.neededPartsRow, g.MaxNeededRows(), "Benodigde onderdelen");

    // 12: remarks and totals.
    s.Merge(0, p.remarksRow, 8, 1);
    for (int c : {0, 8, 9})
        shade(s, c, p.remarksRow);
    // The remarks text spans columns 0-7 of the three total rows. Beside it sit the Ex, BTW and
    // Inc labels in column 8 and their amounts in column 9.
    s.Merge(0, p.remarksRow + 1, 8, 3);
    for (int r = p.remarksRow + 1; r <= p.remarksRow + 3; ++r)
        shade(s, 8, r);
    writeRemarksLabels(g);

    // 13: signatures.
    labelBlock(s, 0, p.signatureRow, 5);
    // The four rows under each signature label take the signature bitmaps; IsSignatureBlockRow
    // tests these same rows.
    s.Merge(0, p.signatureRow + 1, 5, 4);
    labelBlock(s, 5, p.signatureRow, 2);
    s.Merge(7, p.signatureRow, 3, 1);
    s.Merge(5, p.signatureRow + 1, 5, 4);
    writeSignatureLabels(g, false);

    // 14: footers.
    for (int r = p.footerRow; r <= p.footerRow + 2; ++r) {
        s.SetFontSize(0, r, 8);
        s.SetAlignment(0, r, SheetAlign::Center);
        labelBlock(s, 0, r, 10);
    }
    s.EndUpdate();
}

// Writes the same caption cells as the build and leaves merges, shading and filled values as they
// are.
void RelabelDocument(DocumentContext& g)
{
    RegisterDocumentCaptions(g);
    const RowPlan& p = g.rowPlan;
    g.sheet.BeginUpdate();
    writeTitle(g);
    writeHeaderLabels(g);
    writeDescriptionLabel(g);
    writeWeekLabels(g);
    if (g.MaxUsedRows() > 0)
        writePartsLabels(g, p.usedPartsRow, "Gebruikte onderdelen");
    if (g.MaxNeededRows() > 0)
        writePartsLabels(g, p.neededPartsRow, "Benodigde onderdelen");
    writeRemarksLabels(g);
    writeSignatureLabels(g, true);
    g.sheet.EndUpdate();
}

void ShowDocumentLogo(DocumentContext& g)
{
    ensureImages(g);
    g.sheet.BeginUpdate();
    g.sheet.SetImage(0, 0, QStringLiteral("logo"), SheetAlign::Leading);
    g.sheet.EndUpdate();
}

// The counts are clamped before AdjustMaxima decides. The sheet is only rebuilt when the maxima
// changed, and a rebuild leaves it without ticket values, so FillDocument must write them again.
bool AdjustDocumentPlanToTicket(DocumentContext& g, int usedCount, int neededCount)
{
    const bool changed =
        AdjustMaxima(g.settings, std::clamp(usedCount, 0, MaxPartLines), std::clamp(neededCount, 0, MaxPartLines));
    if (changed) {
        // The clear comes first so that no merge of the old plan survives. The plan comes before
        // the build because BuildDocument sizes and places everything from g.rowPlan.
        ClearDocument(g);
        PlanDocumentRows(g);
        BuildDocument(g);
    }
    return changed;
}

LoadResult LoadTicket(DocumentContext& g, const QString& id)
{
    // maximaChanged is only set for a found ticket; otherwise it keeps what ReadTicket returned.
    LoadResult result = ReadTicket(g, id);
    // The document reserves rows for at least the lines of the loaded ticket.
    if (result.found)
        result.maximaChanged = AdjustDocumentPlanToTicket(g, g.ticket.usedCount, g.ticket.neededCount);
    return result;
}

TicketTotals FillDocument(DocumentContext& g)
{
    RegisterDocumentCaptions(g);
    Sheet& s = g.sheet;
    const RowPlan& p = g.rowPlan;
    const Ticket& b = g.ticket;
    s.BeginUpdate();

    // 1: the preview goes back to the width-fitted scale.
    g.previewZoomed = false;

    // 2-3: clear the week values, the totals and the parts lines.
    for (int r = p.weekRow + 1; r <= p.weekRow + 5; ++r)
        for (int c = 1; c <= 7; ++c)
            s.SetText(c, r, QString());
    // Columns 8 and 9 of the date row are left alone, because that row has no total or amount.
    for (int r = p.weekRow + 2; r <= p.weekRow + 5; ++r) {
        s.SetText(8, r, QString());
        s.SetText(9, r, QString());
    }
    for (int r = p.remarksRow + 1; r <= p.remarksRow + 3; ++r)
        s.SetText(9, r, QString());
    if (g.MaxUsedRows() > 0)
        clearPartsLines(s, p.usedPartsRow + 2, g.MaxUsedRows());
    if (g.MaxNeededRows() > 0)
        clearPartsLines(s, p.neededPartsRow + 2, g.MaxNeededRows());

    // 4: footers.
    s.SetText(0, p.footerRow, g.settings.company.footer1);
    s.SetText(0, p.footerRow + 1, g.settings.company.footer2);
    s.SetText(0, p.footerRow + 2, g.settings.company.footer3);

    // 5: amounts.
    const TicketTotals totals = ComputeTicketTotals(b, g.MaxUsedRows() > 0);
    g.totals = totals;

    // 6: the two long texts.
    s.SetText(0, 10, b.workLines.join(QLatin1Char('\n')));
    // Each long text is a single cell: its lines are joined by newlines into the merged
    // description cell at (0, 10) and into the remarks cell below the remarks heading.
    s.SetText(0, p.remarksRow + 1, b.remarks.join(QLatin1Char('\n')));

    // 7: header.
    s.SetText(0, p.weekRow, term(g, "Week") + QLatin1Char(' ') + QString::number(b.week));
    // The week heading cell above has just been replaced by "Week" and the week number. The header
    // values go into the value blocks at columns 2 and 7 of rows 5-8.
    s.SetText(2, 5, b.projectNumber);
    s.SetText(2, 6, b.orderNumber);
    s.SetText(2, 7, b.code);
    s.SetText(2, 8, b.workLocation);
    s.SetText(7, 5, b.client);
    s.SetText(7, 6, b.contactPerson);
    s.SetText(7, 7, b.address);
    s.SetText(7, 8, b.postcodePlace);
    // Row 4, columns 7-9, takes the device's e-mail address. Row 3 takes the ticket number in
    // column 7 and its date in the merged columns 8-9.
    s.SetText(7, 4, g.settings.device.email);
    s.SetText(7, 3, b.number);
    s.SetText(8, 3, b.date);

    // 8: job types, three per row.
    static const char* const typeCaptions[] = {"ListBoxItemRegie", "ListBoxItemProject", "ListBoxItemInspectie",
                                               "ListBoxItemMeerwerk", "ListBoxItemGereed", "ListBoxItemWaakdienst"};
    // Slots 1-6 take the fixed job-type captions and slots 7-9 the ticket's own names. Slot k goes
    // to column 1 + 3 × ((k − 1) mod 3) and row typesRow + 1 + (k − 1) / 3. So k 5 lands in column
    // 4 of the second row, and k 9 in column 7 of the third. The box image is put in front of the
    // name as an img tag.
    for (int k = 1; k <= 9; ++k) {
        const QString name = k <= 6 ? capCaption(g, typeCaptions[k - 1]) : b.workTypeNames[k];
        const QString box = b.workTypes[k] ? QStringLiteral("<img src=\"Itemchecked\"/>") : QStringLiteral("<img src=\"ItemUnchecked\"/>");
        s.SetText(1 + 3 * ((k - 1) % 3), p.typesRow + 1 + (k - 1) / 3, box + name);
    }

    // 9: week table.
    for (int d = 1; d <= 7; ++d) {
        // Only the first five characters of each day's date are shown.
        s.SetText(d, p.weekRow + 1, b.dayDates[d].left(5));
        s.SetText(d, p.weekRow + 2, hoursText(b.workHours[d]));
        s.SetText(d, p.weekRow + 3, hoursText(b.overtimeHours[d]));
        s.SetText(d, p.weekRow + 4, hoursText(b.travelHours[d]));
        s.SetText(d, p.weekRow + 5, b.distance[d] > 0 ? QString::number(b.distance[d]) : QString());
    }
    for (int k = 1; k <= 3; ++k)
        s.SetText(8, p.weekRow + 1 + k, TimeText(totals.weekTotals[k]));
    // weekTotals 1-3 are hours, shown as times in rows +2 to +4. Slot 4 is the distance, written
    // as a number in the distance row.
    s.SetFloat(8, p.weekRow + 5, totals.weekTotals[4]);
    if (b.rates.autoComp)
        for (int k = 1; k <= 4; ++k)
            s.SetText(9, p.weekRow + 1 + k, AmountText(totals.weekAmounts[k]));

    // 10: parts lines.
    if (g.MaxUsedRows() > 0)
        fillPartsLines(g, b.usedParts, b.usedCount, g.MaxUsedRows(), p.usedPartsRow + 2, false);
    // needed is true for this section, so its lines show a price but never a line amount.
    if (g.MaxNeededRows() > 0)
        fillPartsLines(g, b.neededParts, b.neededCount, g.MaxNeededRows(), p.neededPartsRow + 2, true);

    // 11: totals.
    if (b.rates.autoComp) {
        s.SetText(9, p.remarksRow + 1, AmountText(totals.totalEx));
        s.SetText(9, p.remarksRow + 2, AmountText(totals.vatAmount));
        s.SetText(9, p.remarksRow + 3, AmountText(totals.totalInc));
    }

    // 12: mechanic and signatures.
    s.SetText(7, p.signatureRow, g.settings.device.mechanic);
    s.SetBitmap(0, p.signatureRow + 1, b.clientSignature);
    s.SetBitmap(5, p.signatureRow + 1, b.mechanicSignature);
    s.EndUpdate();
    return totals;
}

SheetAlign DocumentCellAlignment(const RowPlan& plan, int col, int row, SheetAlign stored)
{
    // Amounts stay right-aligned whatever the cell stores: column 9 in every row below the week
    // headings, and column 8 from the used-parts heading row to the row above the signatures. With
    // used 3 and needed 2 that is column 9 from row 27, and column 8 in rows 33 to 44.
    if (col == 9 && row > plan.weekRow)
        return SheetAlign::Trailing;
    if (col == 8 && row >= plan.usedPartsRow + 1 && row <= plan.signatureRow - 1)
        return SheetAlign::Trailing;
    return stored;
}

bool IsSignatureBlockRow(const RowPlan& plan, int row)
{
    // True only for the four rows below the signature labels, for example rows 46 to 49 when
    // signatureRow is 45; the label row itself is excluded.
    return row > plan.signatureRow && row <= plan.signatureRow + 4;
}

TextFit DescriptionFit(const DocumentContext& g, const QStringList& lines)
{
    // Measures against the sheet's current layout, so the result follows the description block's
    // present size. The lines are joined with newlines, as FillDocument writes the text.
    return SheetPainter(g.sheet).FitText(0, 10, lines.join(QLatin1Char('\n')));
}

TextFit RemarksFit(const DocumentContext& g, const QStringList& lines)
{
    // The same measurement for the remarks cell, whose row moves with the plan.
    return SheetPainter(g.sheet).FitText(0, g.rowPlan.remarksRow + 1, lines.join(QLatin1Char('\n')));
}

QString TextFitCaption(const DocumentContext& g, const TextFit& fit)
{
    // fit.lines comes first and fit.shown second.
    return QStringLiteral("%1 / %2 ").arg(fit.lines).arg(fit.shown) + g.Translate(QStringLiteral("regels"));
}
