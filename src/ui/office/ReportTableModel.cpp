/*
 * Turns a TicketReportData into the cells of a table view. SetReport keeps a copy of the report
 * and rebuilds the header captions inside a model reset. rowCount adds one row after the report's
 * rows for the totals. data picks either a report row or the totals record, then formats the
 * column through text. headerData serves the captions cached by SetReport, so a change of language
 * or terms shows only after the next SetReport.
 */
#include "ui/office/ReportTableModel.h"

#include "core/session/Session.h"
#include "core/settings/Language.h"
#include "core/document/Amounts.h"
#include "ui/app/SettingsPageNames.h"
#include "ui/ticket/TicketPageNames.h"

#include <QColor>
#include <QFont>

ReportTableModel::ReportTableModel(const Session& g, QObject* parent) : QAbstractTableModel(parent), m_g(g) {}

void ReportTableModel::SetReport(const TicketReportData& report)
{
    auto caption = [this](const QString& name) { return CapitalizeFirst(m_g.jargon.Caption(name)); };
    // The reset brackets both the new rows and the new headers, so an attached view drops its
    // cached rows and captions together.
    beginResetModel();
    m_report = report;
    // "Totaal" is kept because it is both the month cell of the last row and the prefix of the two
    // total-amount headers.
    m_total = m_g.Translate(QStringLiteral("Totaal"));
    m_headers = {m_g.Translate(QStringLiteral("Maand")), caption(TicketPageNames::ClientItem),
                 m_g.Translate(QStringLiteral("Bonnen")), caption(SettingsPageNames::WorkTimeItem),
                 caption(SettingsPageNames::OvertimeItem), caption(SettingsPageNames::TravelTimeItem),
                 m_g.settings.regional.distanceUnit, m_total + QStringLiteral(" Ex"),
                 m_g.Translate(QStringLiteral("BTW")), m_total + QStringLiteral(" Inc")};
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    // The extra row is the totals row, so an empty report still has one row: the totals alone.
    return parent.isValid() ? 0 : int(m_report.rows.size()) + 1;
}

int ReportTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QString ReportTableModel::text(const ReportRow& r, bool total, int column) const
{
    switch (column) {
    // On the totals row the month column says "Totaal" and the client column stays empty; the
    // other columns read the totals record like any row.
    case Month: return total ? m_total : TicketReport::MonthText(m_g, r.month);
    case Client: return total ? QString() : r.client;
    case Tickets: return QString::number(r.tickets);
    case Work: return TimeText(r.work);
    case Overtime: return TimeText(r.overtime);
    case Travel: return TimeText(r.travel);
    case Distance: return QString::number(r.distance);
    case TotalEx: return AmountText(r.totalEx);
    case Vat: return AmountText(r.vat);
    case TotalInc: return AmountText(r.totalInc);
    }
    return QString();
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    // Rows 0 to size-1 are report rows and row size is the totals. With 3 rows, rows 0 to 2 show
    // data, row 3 shows totals, and row 4 or more returns nothing.
    if (!index.isValid() || index.row() > m_report.rows.size())
        return {};
    const bool total = index.row() == m_report.rows.size();
    switch (role) {
    case Qt::DisplayRole:
        return text(total ? m_report.totals : m_report.rows[index.row()], total, index.column());
    case Qt::TextAlignmentRole:
        // Columns from Tickets onward hold numbers and are right-aligned; month and client are
        // left-aligned.
        return int(Qt::AlignVCenter | (index.column() >= Tickets ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole:
        if (total) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        return total ? QVariant(QColor(0xF5, 0xF5, 0xF5)) : QVariant();
    }
    return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display captions come from m_headers; vertical headers and other roles fall
    // back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
