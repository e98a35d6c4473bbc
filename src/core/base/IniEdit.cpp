// IniEdit: the writes of keys, collected and saved into the file in one durable replace.
#include "core/base/IniFile.h"
#include "core/base/IniDoc.h"

#include <algorithm>

using namespace IniText;

namespace {
// Mirrors unquoted() on reading, so values round-trip: " a" is stored as "" a"" and reads back as
// " a"; "x" in quotes is stored with a second pair of quotes and reads back with one pair.
QByteArray quotedIfNeeded(QByteArray v)
{
    if (blankAtAnEnd(v.constData(), Offset(v.size())) || wrappedInQuotes(v.constData(), Offset(v.size())))
        return '"' + v + '"';
    return v;
}

// A key line ends at its line break, so breaks become spaces. The "\r\n" pair is replaced first so
// that "a\r\nb" becomes "a b" with one space, not two.
QString oneLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}
} // namespace

// ---- writing ----------------------------------------------------------------------------------

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Each IniFile write is its own load, edit and durable replace of the whole file. m_doc is
    // replaced by the document Save parsed from the bytes it wrote.
    IniEdit edit(m_path, m_calls);
    edit.WriteString(section, key, value);
    m_doc = edit.Save();
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, FormatFloat(value));
}

IniEdit::IniEdit(QString path, FileCalls calls) : m_path(std::move(path)), m_calls(std::move(calls)) {}

void IniEdit::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (section != m_section) { // a run of keys of one section shares its name
        m_section = section;
        m_sectionBytes = section.toUtf8();
    }
    // Nothing reaches the disk until Save. The value is flattened and quoted here, so Save copies
    // it as it is.
    m_changes.push_back({m_sectionBytes, key.toUtf8(), quotedIfNeeded(oneLine(value).toUtf8())});
}

void IniEdit::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniEdit::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniEdit::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, IniFile::FormatFloat(value));
}

std::shared_ptr<const IniFile::Doc> IniEdit::Save() const
{
    using Doc = IniFile::Doc;
    // Start from the file as it is now, so that nothing but these keys changes.
    const std::shared_ptr<Doc> disk = loadDoc(m_path);
    // Writing back a partly read file would lose its unread part, so Save throws before anything
    // is written.
    if (!disk->whole)
        throw FileWriteError(m_path, QStringLiteral("the file cannot be read in full"));
    const char* p = disk->bytes();
    // Inserted lines use the line break the file already uses.
    const QByteArray& nl = disk->newline;

    // Keys the file has: their line is rewritten with the last value given.
    std::vector<int> rewrite(disk->keys.size(), -1);
    // The sections written to: of the file, or new ones, added at the end in the order given.
    struct Target {
        bool inFile;
        Offset insertAt;
        QByteArray name;
    };
    std::vector<Target> targets;
    // Sections match without regard to case, so "Main" and "MAIN" are one target. Its name keeps
    // the first spelling given, which is also the header written for a new section.
    QHash<QByteArray, int> targetOf; // lower-case name -> target
    // Keys the file has not: added in the order they were first given, with the last value given.
    struct Added {
        int first, last;
        int target;
    };
    std::vector<Added> added;
    SlotTable addedTable;

    const auto span = [](const QByteArray& b) { return Span{0, Offset(b.size())}; };
    int target = -1;
    for (int i = 0; i < int(m_changes.size()); ++i) {
        const Change& c = m_changes[size_t(i)];
        // Consecutive changes with the same section bytes reuse the target directly; any other
        // spelling goes through the lower-case map.
        if (target < 0 || c.section != targets[size_t(target)].name) {
            const QByteArray lower = c.section.toLower();
            if (const auto it = targetOf.constFind(lower); it != targetOf.constEnd())
                target = *it;
            else {
                const Doc::Section* s = disk->FindSection(c.section);
                target = int(targets.size());
                targets.push_back({s != nullptr, s ? s->insertAt : 0, c.section});
                targetOf.insert(lower, target);
            }
        }
        if (targets[size_t(target)].inFile) {
            // FindKey gives the key's last line, the one that reads. A later change to the same
            // key overwrites rewrite[k], so the last value wins.
            const int k = disk->FindKey(c.section, c.key);
            if (k >= 0) {
                rewrite[size_t(k)] = i;
                continue;
            }
        }
        // Mixing the target into the hash keeps the same key in two sections apart, and same
        // checks both the target and the key without regard to case.
        const quint32 h = hashNoCase(kHashSeed ^ quint32(target) * 2654435761u, c.key.constData(), span(c.key));
        const auto same = [&](int a) {
            const Change& o = m_changes[size_t(added[size_t(a)].first)];
            return added[size_t(a)].target == target && equalNoCase(o.key.constData(), span(o.key), c.key.constData(), span(c.key));
        };
        // A repeated new key keeps its first position but takes its latest value: x=1, y=2, x=3
        // adds x=3 and then y=2.
        if (int* at = addedTable.Find(h, same))
            added[size_t(*at)].last = i;
        else {
            addedTable.Insert(h, int(added.size()));
            added.push_back({i, i, target});
        }
    }

    // The edits in file order: a rewritten line is replaced, added keys are inserted at the end
    // of their section's last key line (before its line break).
    struct Edit {
        Offset at, end;
        int order;
        QByteArray text;
    };
    std::vector<Edit> edits;
    for (size_t k = 0; k < rewrite.size(); ++k) {
        if (rewrite[k] < 0)
            continue;
        const Doc::Key& key = disk->keys[k];
        // The line keeps the file's spelling of the key but becomes plain "key=value", dropping
        // indentation and blanks around "=". Order -1 sorts it before insertions at the same
        // offset.
        edits.push_back({key.lineBegin, key.lineEnd, -1,
                         QByteArray(p + key.key.begin, key.key.size()) + '=' + m_changes[size_t(rewrite[k])].value});
    }
    for (const Added& a : added)
        if (const Target& t = targets[size_t(a.target)]; t.inFile)
            edits.push_back({t.insertAt, t.insertAt, a.first,
                             nl + m_changes[size_t(a.first)].key + '=' + m_changes[size_t(a.last)].value});
    // Added keys of one section share one offset and keep the order in which they were first
    // given.
    std::sort(edits.begin(), edits.end(), [](const Edit& x, const Edit& y) {
        return x.at != y.at ? x.at < y.at : x.order < y.order;
    });

    QByteArray out;
    out.reserve(disk->data.size() + 64);
    Offset pos = 0;
    // Copies the untouched bytes before each edit; a rewrite moves pos past its old line.
    for (const Edit& e : edits) {
        out.append(p + pos, e.at - pos);
        out.append(e.text);
        pos = e.end;
    }
    out.append(p + pos, Offset(disk->data.size()) - pos);
    std::vector<std::vector<int>> addedTo(targets.size());
    for (int a = 0; a < int(added.size()); ++a)
        addedTo[size_t(added[size_t(a)].target)].push_back(a);
    for (int t = 0; t < int(targets.size()); ++t) {
        if (targets[size_t(t)].inFile)
            continue;
        // Makes sure the file ends with a line break, then leaves a blank line before the header.
        // For example, "a=1" becomes "a=1\n\n[New]\nk=v\n".
        if (!out.isEmpty() && !out.endsWith('\n'))
            out.append(nl);
        if (!out.isEmpty())
            out.append(nl);
        out.append('[' + targets[size_t(t)].name + ']' + nl);
        for (int a : addedTo[size_t(t)])
            out.append(m_changes[size_t(added[size_t(a)].first)].key + '=' + m_changes[size_t(added[size_t(a)].last)].value + nl);
    }

    // On failure this throws and the file stays as it was. The returned document is parsed from
    // the bytes written, not read back from disk.
    WriteFileDurably(m_path, out, m_calls);
    auto written = std::make_shared<Doc>();
    written->data = out;
    written->Parse();
    return written;
}
