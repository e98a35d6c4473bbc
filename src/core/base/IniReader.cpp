// IniFile's reading: the parse of the file into its index, and the reads of its values.
#include "core/base/IniFile.h"
#include "core/base/IniDoc.h"

#include <QFile>
#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>

using namespace IniText;

namespace {
// A read gives at most this many characters of a text value.
constexpr int kMaxTextRead = 2047;
// A larger file is no settings file any more; it is treated as one that cannot be read whole,
// which keeps every write from replacing it.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
} // namespace

void IniFile::Doc::Parse()
{
    const char* p = data.constData();
    const Offset n = Offset(data.size());
    // A UTF-8 byte order mark is skipped so that it does not become part of the first key or
    // header; every offset still counts from the start of data.
    Offset pos = n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    // The line break style comes from the first line break alone, "\r\n" when a CR stands before
    // it; Save adds new lines with it. The nl != p test keeps the look-back inside the buffer.
    if (const void* nl = std::memchr(p, '\n', size_t(n)); nl && nl != p && static_cast<const char*>(nl)[-1] == '\r')
        newline = "\r\n";

    // Room for a key or a header on every line, so the arrays are filled without moving; the
    // pages that stay unused are never touched.
    size_t lines = 1;
    // The number of '\n' plus one bounds the number of lines, hence of key lines; blocks gets one
    // more for the block pushed first.
    for (const char* at = p; (at = static_cast<const char*>(std::memchr(at, '\n', size_t(p + n - at)))); ++at)
        ++lines;
    keys.reserve(lines);
    keyLengths.reserve(lines);
    blocks.reserve(lines + 1);

    // Block 0 always exists, so a key line's block, blocks.size() - 1, is never negative.
    blocks.push_back({}); // the keys before any header
    while (pos < n) {
        const void* found = std::memchr(p + pos, '\n', size_t(n - pos));
        const Offset next = found ? Offset(static_cast<const char*>(found) - p) : n;
        Offset end = next;
        // Only a CR right before the LF is dropped, so end is the line without its break; a CR
        // elsewhere stays in the line.
        if (end > pos && p[end - 1] == '\r')
            --end;

        Span key, value;
        const Span line = trimmed(p, pos, end);
        // A line starting with '[' is never a key line; one without ']' is ignored, and the keys
        // after it stay in the block before.
        if (!line.empty() && p[line.begin] == '[') {
            if (const void* close = std::memchr(p + line.begin, ']', size_t(line.size()))) {
                // The name runs to the first ']'; what follows is ignored, so "[ a ]x" names "a".
                const Span name = trimmed(p, line.begin + 1, Offset(static_cast<const char*>(close) - p));
                const int first = int(keys.size());
                // headerEnd is the header's end before its line break, where Save inserts keys
                // into a section with no key lines; firstKey equals endKey until a key line
                // follows.
                blocks.push_back({name, end, first, first});
            }
        } else if (splitKeyLine(p, pos, end, key, value)) {
            keys.push_back({pos, end, key, int(blocks.size()) - 1});
            keyLengths.push_back(key.size());
            // Key lines are pushed in file order, so each block's keys are the range [firstKey,
            // endKey).
            blocks.back().endKey = int(keys.size());
        }
        pos = next + 1;
    }
}

namespace IniText {
std::shared_ptr<IniFile::Doc> loadDoc(const QString& path)
{
    auto doc = std::make_shared<IniFile::Doc>();
    QFile f(path);
    // A missing file gives an empty document that is still whole, so a later Save may create it.
    if (!f.exists())
        return doc;
    // An unopenable or oversized file reads as empty, and whole = false makes Save throw.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileSize) {
        doc->whole = false;
        return doc;
    }
    doc->data = f.readAll();
    // Data from a failed read is dropped so that no read sees part of the file.
    if (f.error() != QFileDevice::NoError) {
        doc->data.clear();
        doc->whole = false;
        return doc;
    }
    doc->Parse();
    return doc;
}
} // namespace IniText

// ---- reading ----------------------------------------------------------------------------------

IniFile::IniFile(QString path, FileCalls calls) : m_path(std::move(path)), m_calls(std::move(calls)) {}

IniFile::~IniFile() = default;

const IniFile::Doc& IniFile::doc() const
{
    // Loaded at the first read; later reads use this copy, and IniFile's writes replace it with
    // the document Save returns.
    if (!m_doc)
        m_doc = loadDoc(m_path);
    return *m_doc;
}

bool IniFile::raw(const QString& section, const QString& key, QString& value) const
{
    const int k = doc().FindKey(section.toUtf8(), key.toUtf8());
    if (k < 0)
        return false;
    value = doc().Value(k);
    return true;
}

bool IniFile::ParseInteger(const QString& text, int& value)
{
    const int n = int(text.size());
    // "0x" needs a digit after it: "0x" alone takes the decimal path and fails at 'x'.
    if (n > 2 && text[0] == QLatin1Char('0') && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'))) {
        // Hexadecimal: up to 32 bits, taken as the two's complement integer they spell.
        quint64 v = 0;
        for (int i = 2; i < n; ++i) {
            const int d = hexValue(text[i]);
            if (d < 0)
                return false;
            v = v * 16 + quint64(d);
            // Leading zeros are allowed; only the value must fit 32 bits.
            if (v > 0xFFFFFFFFull)
                return false;
        }
        // "0xFFFFFFFF" gives -1 and "0x80000000" gives the smallest int.
        value = int(qint32(quint32(v)));
        return true;
    }
    int i = 0;
    bool negative = false;
    // The sign belongs to decimals only: "-0x10" fails at 'x'.
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // An empty text or a sign alone fails.
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + (c.unicode() - '0');
        // One above the int maximum is let through so that "-2147483648" parses; the check also
        // keeps v from overflowing on long digit runs, and "2147483648" fails below.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

bool IniFile::ParseFloat(const QString& text, double& value)
{
    QLocale locale;
    // With group separators rejected, "1,000" under an English locale fails rather than reading
    // 1000; infinity and NaN are refused below.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString IniFile::FormatFloat(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // With 15 significant digits, 0.1 gives "0.1" and 1e20 gives "1e+20".
    return locale.toString(value, 'g', 15);
}

void IniFile::ForEachKey(const QString& section, const std::function<void(const QString&, const QString&)>& fn) const
{
    const Doc& d = doc();
    const Doc::Section* s = d.FindSection(section.toUtf8());
    if (!s)
        return;
    for (int b : s->blocks)
        for (int k = d.blocks[size_t(b)].firstKey; k < d.blocks[size_t(b)].endKey; ++k) {
            const Span key = d.keys[size_t(k)].key;
            QString text = d.Value(k);
            if (text.size() > kMaxTextRead)
                text = text.left(text[kMaxTextRead - 1].isHighSurrogate() ? kMaxTextRead - 1 : kMaxTextRead);
            fn(QString::fromUtf8(d.bytes() + key.begin, key.size()), text);
        }
}

int IniFile::KeyCount(const QString& section) const
{
    const Doc::Section* s = doc().FindSection(section.toUtf8());
    // Lines that repeat a key each count, so this can exceed the number of distinct keys.
    return s ? s->keyCount : 0;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    QString v;
    if (!raw(section, key, v))
        return def;
    if (v.size() > kMaxTextRead) {
        v.truncate(kMaxTextRead);
        if (v.back().isHighSurrogate())
            v.chop(1); // never hand on half a character
    }
    return v;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    QString text;
    int v = 0;
    return raw(section, key, text) && ParseInteger(text, v) ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    QString text;
    int v = 0;
    // "0x0" is false, "2" is true, "yes" gives def.
    return raw(section, key, text) && ParseInteger(text, v) ? v != 0 : def;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    QString text;
    double v = 0;
    return raw(section, key, text) && ParseFloat(text, v) ? v : def;
}
