#pragma once
// Private to IniFile and IniEdit: the file as bytes with an index of its sections and keys.
#include "core/base/IniFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The file is held as the bytes it has on disk, with an index of its sections and key lines
// into them. The index is a pair of open-addressing tables of small integers, so a damaged file
// of a million keys costs a few bytes per key rather than an allocation each.
namespace IniText {
using Offset = qint32;

struct Span {
    Offset begin = 0, end = 0;
    Offset size() const { return end - begin; }
    bool empty() const { return end <= begin; }
};

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\0' || c == '\r' || c == '\v' || c == '\f'; }
inline char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

inline Span trimmed(const char* p, Offset b, Offset e)
{
    while (b < e && isBlank(p[b]))
        ++b;
    while (e > b && isBlank(p[e - 1]))
        --e;
    return {b, e};
}

inline quint32 hashNoCase(quint32 h, const char* p, Span s)
{
    for (Offset i = s.begin; i < s.end; ++i) {
        h ^= quint8(lowerAscii(p[i]));
        h *= 16777619u;
    }
    return h;
}
inline constexpr quint32 kHashSeed = 2166136261u;

inline bool equalNoCase(const char* a, Span sa, const char* b, Span sb)
{
    if (sa.size() != sb.size())
        return false;
    for (Offset i = 0; i < sa.size(); ++i)
        if (lowerAscii(a[sa.begin + i]) != lowerAscii(b[sb.begin + i]))
            return false;
    return true;
}

// An open-addressing table of indices with their hashes; the caller's eq tells whether the
// index it is shown is the one looked for.
class SlotTable {
public:
    template <class Eq> int* Find(quint32 hash, Eq&& eq)
    {
        if (m_slots.empty())
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.index < 0)
                return nullptr;
            if (s.hash == hash && eq(s.index))
                return &s.index;
        }
    }
    template <class Eq> const int* Find(quint32 hash, Eq&& eq) const
    {
        return const_cast<SlotTable*>(this)->Find(hash, std::forward<Eq>(eq));
    }
    // Room for n indices without growing.
    void Reserve(size_t n)
    {
        size_t size = 16;
        while (size < n * 2)
            size *= 2;
        if (size > m_slots.size()) {
            std::vector<Slot> old(size);
            old.swap(m_slots);
            for (const Slot& s : old)
                if (s.index >= 0)
                    place(s.hash, s.index);
        }
    }
    // The index must not be in the table yet.
    void Insert(quint32 hash, int index)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        place(hash, index);
        ++m_count;
    }

private:
    struct Slot {
        quint32 hash = 0;
        int index = -1;
    };
    void place(quint32 hash, int index)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        while (m_slots[i].index >= 0)
            i = (i + 1) & mask;
        m_slots[i] = {hash, index};
    }
    void grow()
    {
        std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
        old.swap(m_slots);
        for (const Slot& s : old)
            if (s.index >= 0)
                place(s.hash, s.index);
    }
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

// Splits a line (without its line break) into key and value; false for a line that holds no
// key: a blank line, a comment, a section header, or text without "=".
inline bool splitKeyLine(const char* p, Offset b, Offset e, Span& key, Span& value)
{
    const Span line = trimmed(p, b, e);
    if (line.empty() || p[line.begin] == ';' || p[line.begin] == '#' || p[line.begin] == '[')
        return false;
    const void* eq = std::memchr(p + line.begin, '=', size_t(line.size()));
    if (!eq)
        return false;
    const Offset at = Offset(static_cast<const char*>(eq) - p);
    key = trimmed(p, line.begin, at);
    value = trimmed(p, at + 1, line.end);
    return !key.empty();
}

inline bool wrappedInQuotes(const char* p, Offset size)
{
    return size >= 2 && p[0] == '"' && p[size - 1] == '"';
}

inline bool blankAtAnEnd(const char* p, Offset size) { return size > 0 && (isBlank(p[0]) || isBlank(p[size - 1])); }

// A value in quotes stands for what is between them when that is what the writer puts in
// quotes: a text with blanks at an end, or a text that is in quotes itself. Any other quoted
// value is taken as it is, as earlier versions of the file read it.
inline Span unquoted(const char* p, Span v)
{
    if (!wrappedInQuotes(p + v.begin, v.size()))
        return v;
    const Span inner{v.begin + 1, v.end - 1};
    if (blankAtAnEnd(p + inner.begin, inner.size()) || wrappedInQuotes(p + inner.begin, inner.size()))
        return inner;
    return v;
}

// The file at path, parsed; a file that is not there is an empty one, a file that cannot be
// read whole is marked so (whole false).
std::shared_ptr<IniFile::Doc> loadDoc(const QString& path);
} // namespace IniText

struct IniFile::Doc {
    using Offset = IniText::Offset;
    using Span = IniText::Span;

    QByteArray data;
    bool whole = true; // false: the file is there but could not be read whole
    QByteArray newline = "\n";

    // The file as parsed: its header lines and its key lines, in file order. A section that
    // comes back later in the file is one section; that is worked out when it is asked for.
    struct Block {
        Span name;            // of the header; empty for the keys before any header
        Offset headerEnd = 0;
        int firstKey = 0, endKey = 0;
    };
    struct Key {
        Offset lineBegin = 0, lineEnd = 0; // without the line break
        Span key;
        int block = 0;
    };
    std::vector<Block> blocks;
    std::vector<Key> keys;
    std::vector<Offset> keyLengths; // of each key's name: what a scan compares first

    // A section as the readers and writers see it: every block of its name.
    struct Section {
        std::vector<int> blocks;
        int keyCount = 0;
        Offset insertAt = 0; // new keys go in here: the end of its last key line or of its header
    };

    const char* bytes() const { return data.constData(); }

    // Null when the file has no such section.
    const Section* FindSection(const QByteArray& name) const
    {
        const QByteArray lower = name.toLower();
        auto it = m_sections.constFind(lower);
        if (it == m_sections.constEnd()) {
            Section s;
            const Span wanted{0, Offset(name.size())};
            for (int b = 0; b < int(blocks.size()); ++b)
                if (IniText::equalNoCase(bytes(), blocks[size_t(b)].name, name.constData(), wanted)) {
                    const Block& block = blocks[size_t(b)];
                    s.blocks.push_back(b);
                    s.keyCount += block.endKey - block.firstKey;
                    s.insertAt = block.endKey > block.firstKey ? keys[size_t(block.endKey - 1)].lineEnd : block.headerEnd;
                }
            it = m_sections.insert(lower, std::move(s));
        }
        return it->blocks.empty() ? nullptr : &*it;
    }

    // The key line that reads for (section, key): its last one, or -1. A few look-ups scan the
    // section; once the scans have cost as much as an index of every key would, the index is
    // built and answers the rest.
    int FindKey(const QByteArray& section, const QByteArray& key) const
    {
        const Span wanted{0, Offset(key.size())};
        if (m_indexed || m_scanned > kScanBudget * qint64(keys.size()) + kScanBudget) {
            if (!m_indexed)
                buildIndex();
            const int* at = m_keyTable.Find(keyHash(section.constData(), {0, Offset(section.size())}, key.constData(), wanted),
                                            [&](int i) { return isKey(i, section, key); });
            return at ? *at : -1;
        }
        const Section* s = FindSection(section);
        if (!s)
            return -1;
        m_scanned += s->keyCount;
        const Offset length = wanted.size();
        for (auto b = s->blocks.rbegin(); b != s->blocks.rend(); ++b)
            for (int k = blocks[size_t(*b)].endKey - 1; k >= blocks[size_t(*b)].firstKey; --k)
                if (keyLengths[size_t(k)] == length && IniText::equalNoCase(bytes(), keys[size_t(k)].key, key.constData(), wanted))
                    return k;
        return -1;
    }

    bool Split(const Key& k, Span& key, Span& value) const
    {
        return IniText::splitKeyLine(bytes(), k.lineBegin, k.lineEnd, key, value);
    }

    QString Value(int keyIndex) const
    {
        Span key, value;
        Split(keys[size_t(keyIndex)], key, value);
        const Span v = IniText::unquoted(bytes(), value);
        return QString::fromUtf8(bytes() + v.begin, v.size());
    }

    void Parse();

private:
    // Scanning sequentially costs a fraction of filling a hash table at random: this many
    // scans of the whole file before an index pays.
    static constexpr qint64 kScanBudget = 16;

    static quint32 keyHash(const char* sp, Span section, const char* kp, Span key)
    {
        return IniText::hashNoCase(IniText::hashNoCase(IniText::kHashSeed, sp, section) * 2654435761u, kp, key);
    }
    bool isKey(int k, const QByteArray& section, const QByteArray& key) const
    {
        const Key& entry = keys[size_t(k)];
        return IniText::equalNoCase(bytes(), entry.key, key.constData(), {0, Offset(key.size())})
            && IniText::equalNoCase(bytes(), blocks[size_t(entry.block)].name, section.constData(), {0, Offset(section.size())});
    }
    void buildIndex() const
    {
        m_keyTable.Reserve(keys.size());
        const char* p = bytes();
        for (int k = 0; k < int(keys.size()); ++k) {
            const Key& entry = keys[size_t(k)];
            const Span section = blocks[size_t(entry.block)].name;
            const quint32 h = keyHash(p, section, p, entry.key);
            int* earlier = m_keyTable.Find(h, [&](int i) {
                return IniText::equalNoCase(p, keys[size_t(i)].key, p, entry.key)
                    && IniText::equalNoCase(p, blocks[size_t(keys[size_t(i)].block)].name, p, section);
            });
            if (earlier)
                *earlier = k; // the last line of a key is the one that reads
            else
                m_keyTable.Insert(h, k);
        }
        m_indexed = true;
    }

    mutable QHash<QByteArray, Section> m_sections; // lower-case name -> its blocks
    mutable qint64 m_scanned = 0; // keys compared by scans so far
    mutable bool m_indexed = false;
    mutable IniText::SlotTable m_keyTable;
};
