// The export's CSV writer: fields, numbers and yes/no in the style of the language.
#include "core/office/TicketExport.h"

#include "core/document/Amounts.h"
#include "core/document/DocumentContext.h"

#include <QLocale>

namespace TicketExport {
namespace {

QString decimalText(double value, const CsvStyle& style)
{
    // The shortest text that reads back as the same double, e.g. 2.5 gives "2.5". When that form
    // has an exponent, as 0.00001 gives "1e-05", six fixed decimals are written instead
    // ("0.000010"), so no field is in exponent notation.
    QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (s.contains(QLatin1Char('e')))
        s = QString::number(value, 'f', 6);
    // The decimal point of QString::number is always '.', so with the default style 2.5 becomes
    // "2,5".
    s.replace(QLatin1Char('.'), style.decimalMark);
    return s;
}

// AmountText writes with the current QLocale's decimal point. Only that character is swapped for
// the CSV style's mark, so the amount reads the same in every language.
QString amountText(double value, const CsvStyle& style)
{
    QString s = AmountText(value);
    s.replace(QLocale().decimalPoint(), style.decimalMark);
    return s;
}

// A spreadsheet that opens a CSV file evaluates a field that starts like a formula.
bool looksLikeFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
        || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// The apostrophe goes in before the quoting test, so the guarded text is what gets quoted. With
// ';' as separator, "a;b" becomes "\"a;b\"", and say "hi" becomes "\"say \"\"hi\"\"\"".
QString csvField(QString text, const CsvStyle& style, bool guardFormula)
{
    if (guardFormula && looksLikeFormula(text))
        text.prepend(QLatin1Char('\''));
    const bool quote = text.contains(style.separator) || text.contains(QLatin1Char('"'))
                    || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote)
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A null value is an empty field in every column. Hours and Integer are digits and a mark, which
// never match either separator, so they skip csvField. Amounts and yes/no skip the formula guard,
// so "-5,00" keeps its minus sign.
QString csvCell(const QVariant& v, CellKind kind, const CsvStyle& style)
{
    if (v.isNull())
        return QString();
    switch (kind) {
    case CellKind::Text:
        return csvField(v.toString(), style, true);
    case CellKind::Date:
        // ISO dates read as dates in every spreadsheet and every locale, day-first or not.
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : csvField(v.toString(), style, true);
    case CellKind::Hours:
        return decimalText(v.toDouble(), style);
    case CellKind::Integer:
        return QString::number(v.toLongLong());
    case CellKind::Amount:
        return csvField(amountText(v.toDouble(), style), style, false);
    case CellKind::Boolean:
        return csvField(v.toBool() ? style.yes : style.no, style, false);
    }
    // Reached only by a CellKind value outside the listed ones.
    return QString();
}

} // namespace

CsvStyle CsvStyleFor(const DocumentContext& g)
{
    CsvStyle style;
    // Only the language code "us" changes the struct's defaults of ';' and ','. All others keep
    // them.
    if (g.jargon.LanguageCode() == QLatin1String("us")) {
        style.separator = QLatin1Char(',');
        style.decimalMark = QLatin1Char('.');
    }
    style.yes = g.Translate(QStringLiteral("Ja"));
    style.no = g.Translate(QStringLiteral("Nee"));
    return style;
}

// A row shorter than the columns is padded with empty fields. Values past the last column are not
// written, so every record has as many fields as the header.
QByteArray CsvDocument(const ExportTable& table, const CsvStyle& style)
{
    QString text;
    auto record = [&](const QStringList& fields) {
        text += fields.join(style.separator);
        text += QStringLiteral("\r\n");
    };
    QStringList headers;
    for (const ExportColumn& c : table.columns)
        headers << csvField(c.header, style, true);
    record(headers);
    for (const QVector<QVariant>& row : table.rows) {
        QStringList fields;
        for (int c = 0; c < table.columns.size(); ++c)
            fields << (c < row.size() ? csvCell(row[c], table.columns[c].kind, style) : QString());
        record(fields);
    }
    // These three bytes are the UTF-8 byte-order mark, so a spreadsheet reads the text as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace TicketExport
