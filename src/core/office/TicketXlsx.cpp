// The export's XLSX writer: a workbook of typed cells built by libxlsxwriter.
#include "core/office/TicketExport.h"

#include "core/base/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include <xlsxwriter.h>

namespace TicketExport {
namespace {

// ---- XLSX ----------------------------------------------------------------------------------

constexpr int kMaxCellText = 32767; // the most characters a cell of a workbook holds
// The widest a column is set to, in character widths, however long its values.
constexpr double kMaxWidth = 60;

// Turns any libxlsxwriter error code into a UserError naming the step and giving the library's
// message.
void check(lxw_error e, const char* what)
{
    if (e != LXW_NO_ERROR)
        throw UserError(QStringLiteral("XLSX: %1: %2").arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(e))));
}

// A sheet name a workbook accepts: at most 31 characters, none of []:*?/\, and not the name
// of the sheet before it.
QString sheetName(QString name, const QStringList& taken)
{
    // Every forbidden or control character becomes a space: "Q1/Q2" becomes "Q1 Q2".
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char(' ');
    // Trimmed both before and after the cut to 31, so the cut leaves no trailing space.
    name = name.trimmed().left(31).trimmed();
    // A name that is empty after cleaning, or that starts with an apostrophe, becomes SheetN, with
    // N one more than the number of sheets so far.
    if (name.isEmpty() || name.startsWith(QLatin1Char('\'')))
        name = QStringLiteral("Sheet%1").arg(taken.size() + 1);
    QString unique = name;
    // A name already taken (case ignored) gets " 2", " 3" and so on after its base is cut to 28
    // characters, which keeps it within 31 for suffixes of up to two digits: a second "Tickets"
    // becomes "Tickets 2".
    for (int n = 2; taken.contains(unique, Qt::CaseInsensitive); ++n)
        unique = name.left(28) + QLatin1Char(' ') + QString::number(n);
    return unique;
}

// How wide a column must be for the value, in the workbook's character widths.
double widthOf(const QVariant& v, CellKind kind)
{
    if (v.isNull())
        return 0;
    switch (kind) {
    case CellKind::Date: return 11;
    case CellKind::Boolean: return 6;
    case CellKind::Hours:
    // Hours and amounts are measured as written with two decimals: 1234.5 counts as the 7
    // characters of "1234.50".
    case CellKind::Amount: return QString::number(v.toDouble(), 'f', 2).size();
    case CellKind::Integer: return QString::number(v.toLongLong()).size();
    case CellKind::Text: return v.toString().size();
    }
    return 0;
}

struct Formats {
    lxw_format* header = nullptr;
    lxw_format* date = nullptr;
    lxw_format* twoDecimals = nullptr;
};

void writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t column, const QVariant& v, CellKind kind, const Formats& f)
{
    // A null value leaves the cell empty.
    if (v.isNull())
        return;
    switch (kind) {
    case CellKind::Text:
        // Text longer than a cell holds is cut before it is written.
        check(worksheet_write_string(ws, row, column, v.toString().left(kMaxCellText).toUtf8().constData(), nullptr),
              "text cell");
        return;
    case CellKind::Date:
        // Only a real QDate is written as a date serial in the date format; any other value is
        // written as text.
        if (v.typeId() == QMetaType::QDate) {
            const QDate d = v.toDate();
            lxw_datetime when = {d.year(), d.month(), d.day(), 0, 0, 0};
            check(worksheet_write_datetime(ws, row, column, &when, f.date), "date cell");
        } else {
            check(worksheet_write_string(ws, row, column, v.toString().left(kMaxCellText).toUtf8().constData(), nullptr),
                  "date cell");
        }
        return;
    case CellKind::Hours:
    case CellKind::Amount:
        check(worksheet_write_number(ws, row, column, v.toDouble(), f.twoDecimals), "number cell");
        return;
    case CellKind::Integer:
        check(worksheet_write_number(ws, row, column, double(v.toLongLong()), nullptr), "number cell");
        return;
    case CellKind::Boolean:
        check(worksheet_write_boolean(ws, row, column, v.toBool() ? 1 : 0, nullptr), "boolean cell");
        return;
    }
}

void writeSheet(lxw_workbook* wb, const ExportTable& table, QStringList& taken, const Formats& f)
{
    const QString name = sheetName(table.name, taken);
    taken << name;
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.toUtf8().constData());
    if (!ws)
        throw UserError(QStringLiteral("XLSX: no sheet \"%1\"").arg(name));
    // Each width starts at its header's length and grows to fit the widest value in the column.
    QVector<double> widths(table.columns.size());
    for (int c = 0; c < table.columns.size(); ++c) {
        check(worksheet_write_string(ws, 0, lxw_col_t(c), table.columns[c].header.toUtf8().constData(), f.header),
              "header");
        widths[c] = table.columns[c].header.size();
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVector<QVariant>& row = table.rows[r];
        // Cells of a row that lie beyond the columns are skipped, and a short row simply leaves
        // its last cells empty.
        for (int c = 0; c < table.columns.size() && c < row.size(); ++c) {
            writeCell(ws, lxw_row_t(r + 1), lxw_col_t(c), row[c], table.columns[c].kind, f);
            widths[c] = std::max(widths[c], widthOf(row[c], table.columns[c].kind));
        }
    }
    for (int c = 0; c < table.columns.size(); ++c)
        check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::min(widths[c] + 2, kMaxWidth), nullptr),
              "column width");
    // Freezes the header row and the first column.
    worksheet_freeze_panes(ws, 1, 1);
}

} // namespace

QByteArray XlsxDocument(const QList<ExportTable>& tables)
{
    // The library writes to a file of its own choosing; it is built in a private folder and
    // read back, so the final file is only ever replaced whole.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw UserError(QStringLiteral("XLSX: no temporary folder (%1)").arg(dir.errorString()));
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    const QByteArray tmp = QFile::encodeName(dir.path());
    lxw_workbook_options options = {};
    options.tmpdir = const_cast<char*>(tmp.constData());
    // tmpdir sends the library's own scratch files into the same temporary folder; tmp is a local,
    // so it outlives wb.
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!wb)
        throw UserError(QStringLiteral("XLSX: the workbook cannot be made"));
    // On a failure the workbook is still closed before the exception goes on, and any error from
    // that close is ignored.
    try {
        Formats f;
        f.header = workbook_add_format(wb);
        format_set_bold(f.header);
        format_set_bg_color(f.header, 0xF5F5F5);
        format_set_bottom(f.header, LXW_BORDER_THIN);
        f.date = workbook_add_format(wb);
        format_set_num_format_index(f.date, 14); // the short date of the reader's own locale
        f.twoDecimals = workbook_add_format(wb);
        format_set_num_format_index(f.twoDecimals, 2); // 0.00
        QStringList taken;
        for (const ExportTable& t : tables)
            writeSheet(wb, t, taken, f);
    } catch (...) {
        workbook_close(wb);
        throw;
    }
    // Closing writes the file; only on this path is its error checked.
    check(workbook_close(wb), "close");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("XLSX: %1").arg(file.errorString()));
    // The folder and the file in it are removed when dir goes out of scope, after readAll has
    // taken the bytes.
    return file.readAll();
}

} // namespace TicketExport
