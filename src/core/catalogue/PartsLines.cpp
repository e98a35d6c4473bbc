/*
 * Keeps the parts lines of the current ticket in step with the list view on the parts-list page
 * and with the part page. PartsLineModel holds display items only. PartsLines copies ticket lines
 * into it with FillPartsList and lets AddLine, DeleteLine and the pending empty item change the
 * view first. It writes the view's item count back into the ticket through TakeCount and
 * ConfirmPart. FillPartsList sets currentList, AddLine or OpenLine set lineIndex, and ConfirmPart
 * or a leave call ends the round. m_origin holds the opened line's values so ConfirmPart can find
 * the catalogue part it came from.
 */
#include "core/catalogue/PartsLines.h"

#include "core/catalogue/CatalogueContext.h"

#include <cmath>

// ---- list view model ----------------------------------------------------------------------

int PartsLineModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant PartsLineModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end, and any role other than the three, give an empty value.
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const Item& it = m_items.at(index.row());
    switch (role) {
    case CaptionRole: return it.caption;
    case DescriptionRole: return it.description;
    case BadgeRole: return it.badge;
    default: return {};
    }
}

void PartsLineModel::Fill(const QList<Item>& items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

void PartsLineModel::Append(const Item& item)
{
    beginInsertRows({}, count(), count());
    m_items.append(item);
    endInsertRows();
}

void PartsLineModel::RemoveAt(int index)
{
    // An out-of-range index is ignored, including the -1 that dropPendingLine passes for an empty
    // view.
    if (index < 0 || index >= count())
        return;
    beginRemoveRows({}, index, index);
    m_items.removeAt(index);
    endRemoveRows();
}

PartsLineModel::Item PartsLineModel::ItemOf(const PartLine& line)
{
    // Example: a line with quantity 3 gets the badge "3 x". The part number goes to the
    // description role.
    return {line.description, line.partNumber, QString::number(line.quantity) + QStringLiteral(" x")};
}

// ---- parts lines --------------------------------------------------------------------------

namespace {
// Number of line slots in each ticket list; counts and indexes are clamped to it.
constexpr int kLines = 13;
}

QString PartsLines::Title(int list) const
{
    // List 2 selects one caption; every other value selects the other.
    return m_g.Translate(list == 2 ? QStringLiteral("Benodigd") : QStringLiteral("Gebruikt"));
}

int PartsLines::Maximum(int list) const
{
    return list == 2 ? m_g.settings.device.maxNeededLines : m_g.settings.device.maxUsedLines;
}

PartLine& PartsLines::line(int list, int index)
{
    // The ticket's arrays are numbered from 1, as the columns are.
    auto& lines = list == 2 ? m_g.ticket.neededParts : m_g.ticket.usedParts;
    // Index 0..12 maps to array slots 1..13. An index out of range goes to the nearest end slot,
    // so index 15 reaches slot 13.
    return lines[std::clamp(index, 0, kLines - 1) + 1];
}

int& PartsLines::count(int list)
{
    return list == 2 ? m_g.ticket.neededCount : m_g.ticket.usedCount;
}

void PartsLines::FillPartsList(int list)
{
    // Any list other than 2 becomes 1, so currentList is always 1 or 2.
    m_g.currentList = list == 2 ? 2 : 1;
    QList<PartsLineModel::Item> items;
    // A stored count outside 0..13 is clamped: a count of 20 shows 13 items.
    const int n = std::clamp(count(m_g.currentList), 0, kLines);
    for (int i = 0; i < n; ++i)
        items << PartsLineModel::ItemOf(line(m_g.currentList, i));
    m_model.Fill(items);
}

bool PartsLines::AddLine()
{
    const int list = m_g.currentList;
    // The limit is checked against the view's items, which include deletions and additions not yet
    // written back by TakeCount.
    if (m_model.count() >= Maximum(list)) {
        m_g.seams.ShowMessage(m_g.Translate(list == 2 ? QStringLiteral("Maximum aantal benodigde onderdelen op kolvarn.")
                                                      : QStringLiteral("Maximum aantal gebruikte onderdelen op kolvarn.")));
        return false;
    }
    m_model.Append({});
    // addingLine marks the new last item as pending, so a leave call removes it. lineIndex points
    // ConfirmPart at its slot, and catalogueMode false makes the confirm write a ticket line.
    m_g.addingLine[list] = true;
    m_g.lineIndex[list] = m_model.count() - 1;
    m_g.catalogueMode = false;
    // A part chosen from the catalogue has no origin, so ConfirmPart writes it with Store.
    m_origin.reset();
    return true;
}

std::optional<PartForm> PartsLines::OpenLine(int index)
{
    const int list = m_g.currentList;
    if (index < 0 || index >= m_model.count())
        return std::nullopt;
    m_g.lineIndex[list] = index;
    const PartLine& l = line(list, index);
    // The values are taken before any editing, so changing the number or description on the page
    // still finds the original catalogue part.
    m_origin = Origin{l.partNumber, l.description};
    return PartForm{l.partNumber, l.description, double(l.quantity), l.price};
}

void PartsLines::DeleteLine(int index)
{
    const int list = m_g.currentList;
    if (index < 0 || index >= m_model.count())
        return;
    // Lines after the deleted one move up; the 13th keeps its content, beyond the count.
    for (int i = index; i < kLines - 1; ++i)
        line(list, i) = line(list, i + 1);
    m_model.RemoveAt(index);
}

void PartsLines::TakeCount()
{
    // The view count includes deletions and any pending item that was added.
    count(m_g.currentList) = m_model.count();
}

PartForm PartsLines::LoadFromCatalogue()
{
    // Clearing the origin keeps a later confirm from updating the line's former catalogue part.
    m_origin.reset();
    return PartCatalogue::Load(m_g);
}

PartForm PartsLines::NewCataloguePart()
{
    m_origin.reset();
    return PartCatalogue::Add(m_g);
}

PartPageExit PartsLines::ConfirmPart(const PartForm& form)
{
    const int list = m_g.currentList;
    if (!m_g.catalogueMode) {
        m_g.addingLine[list] = false;
        // The slot is the one AddLine or OpenLine recorded.
        PartLine& l = line(list, m_g.lineIndex[list]);
        l.partNumber = form.partNumber;
        l.description = form.description;
        // std::nearbyint rounds halves to the even number in the default rounding mode.
        l.quantity = qint32(std::nearbyint(std::clamp(form.quantity, 0.0, PartCatalogue::MaxQuantity)));
        l.price = form.price;
        // The count now includes the confirmed item that was pending.
        count(list) = m_model.count();
        // The amount uses the rounded quantity: 3 × 12.50 gives 37.5.
        l.amount = l.quantity * l.price;
    }

    // The catalogue learns the part. A line opened from the list updates the part it came
    // from (or adds it), never whatever part the catalogue happens to be on.
    if (m_origin && !m_g.catalogueMode) {
        // The add flag is cleared only when the catalogue was written. For a composed description
        // it keeps its value.
        if (PartCatalogue::StoreMatching(m_g, m_origin->partNumber, m_origin->description, form))
            m_g.newCataloguePart = false;
    } else {
        PartCatalogue::Store(m_g, form);
    }
    m_origin.reset();

    if (m_g.catalogueMode)
        return PartPageExit::Catalogue;
    // The view is refilled from the ticket, so it shows exactly what was written.
    FillPartsList(list);
    return PartPageExit::PartsList;
}

void PartsLines::dropPendingLine()
{
    const int list = m_g.currentList;
    if (m_g.addingLine[list]) {
        // The pending item is always the last one, because AddLine appends it.
        m_model.RemoveAt(m_model.count() - 1);
        m_g.addingLine[list] = false;
    }
}

PartPageExit PartsLines::LeavePartPage()
{
    m_origin.reset();
    if (m_g.catalogueMode)
        return PartPageExit::Catalogue;
    dropPendingLine();
    return PartPageExit::PartsList;
}

bool PartsLines::LeaveCatalogue()
{
    // In catalogue maintenance no line is pending, so only the mode is left.
    if (m_g.catalogueMode) {
        m_g.catalogueMode = false;
        return true;
    }
    dropPendingLine();
    return false;
}
