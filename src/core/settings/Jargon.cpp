/*
 * Keeps every caption's shown text in one map, in step with the bundled language lists and the
 * user's terms file. The constructor loads the lists, registers the term captions with their Dutch
 * design texts, then copies the derived captions from their sources. SetLanguageCode recomputes
 * auto-translated captions from their base text, while SetCaption and LoadTerms replace the base
 * itself. Every change of a shown text emits CaptionChanged.
 */
#include "core/settings/Jargon.h"

#include "core/base/IniFile.h"
#include "core/base/Resources.h"

#include <QFile>

namespace {
// The fallback of a term read: a key the terms file lacks yields it, and LoadTerms then leaves
// that caption unchanged.
const QString kNoTerm = QStringLiteral("<->");
const QString kSection = QStringLiteral("Jargon");

// name is the caption, key the term's key in the Jargon section of the terms file, design the
// Dutch text the caption starts with.
struct TermCaption {
    const char* name;
    const char* key;
    const char* design;
};

// The captions that carry a term key, in the order LoadTerms walks them.
const TermCaption kTermCaptions[] = {
    {"ListBoxItemKolvarn", "Kolvarn", "Kolvarn"},
    {"ListBoxItemMonteur", "Monteur", "Monteur"},
    {"ListBoxItemWerktijd", "Werktijd", "Werktijd"},
    {"ListBoxItemOverwerk", "Overwerk", "Overwerk"},
    {"ListBoxItemReistijd", "Reistijd", "Reistijd"},
    {"ListBoxItemBTW", "BTW", "BTW %"},
    {"ListBoxItemProjectNr", "Projectnr", "Projectnr"},
    {"ListBoxItemOpdrachtNr", "Opdrachtnr", "Opdrachtnr"},
    {"ListBoxItemCode", "Code", "Code"},
    {"ListBoxItemOpdrachtgever", "Opdrachtgever", "Opdrachtgever"},
    {"ListBoxItemWerkLocatie", "Werklocatie", "Werklocatie"},
    {"ListBoxItemWerkzaamheden", "Werkzaamheden", "Werkzaamheden"},
    {"ListBoxItemRegie", "Regie", "Regie"},
    {"ListBoxItemProject", "Project", "Project"},
    {"ListBoxItemInspectie", "Inspectie", "Inspectie"},
    {"ListBoxItemMeerwerk", "Meerwerk", "Meerwerk"},
    {"ListBoxItemGereed", "Gereed", "Gereed"},
    {"ListBoxItemWaakdienst", "Waakdienst", "Waakdienst"},
    {"ListBoxItemContact", "Contact", "Contact"},
};

// Captions copied from a term caption after every load of the terms.
const std::pair<const char*, const char*> kDerived[] = {
    {"ListBoxItemDagWerktijd", "ListBoxItemWerktijd"},
    {"ListBoxItemOGWerkTijd", "ListBoxItemWerktijd"},
    {"ListBoxItemDagOverwerk", "ListBoxItemOverwerk"},
    {"ListBoxItemOGOverwerk", "ListBoxItemOverwerk"},
    {"ListBoxItemDagReistijd", "ListBoxItemReistijd"},
    {"ListBoxItemOGReistijd", "ListBoxItemReistijd"},
};
}

Jargon::Jargon(QObject* parent) : QObject(parent)
{
    InitCoreResources();
    // Tables load before any caption is registered so Register can look a design text up; m_code
    // is still empty, so each caption first shows its design text.
    LoadTables();
    for (const TermCaption& t : kTermCaptions) {
        Register(QLatin1String(t.name), QString::fromUtf8(t.design));
        m_captions[QLatin1String(t.name)].termKey = QString::fromUtf8(t.key);
    }
    // Derived captions follow the term captions because Caption of a name not yet registered
    // returns an empty text.
    for (const auto& [derived, source] : kDerived)
        Register(QLatin1String(derived), Caption(QLatin1String(source)));
}

const QStringList& Jargon::TermCaptionNames()
{
    static const QStringList names = [] {
        QStringList l;
        for (const TermCaption& t : kTermCaptions)
            l << QLatin1String(t.name);
        return l;
    }();
    return names;
}

void Jargon::LoadTables()
{
    for (const QString& code : LanguageCodes()) {
        QFile f(QStringLiteral(":/lang/%1.txt").arg(code));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // m_sources is filled only from a file read while it is still empty, so the source texts
        // come from the first file that yields any.
        const bool fillSources = m_sources.isEmpty();
        QString text = QString::fromUtf8(f.readAll());
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1); // a byte-order mark is no part of the first source text
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (QString line : lines) {
            line.remove(QLatin1Char('\r'));
            const int eq = line.indexOf(QLatin1Char('='));
            // A line without '=' or with an empty source is skipped, and the translation is
            // everything after the first '='. A repeated source keeps its last translation.
            // Example: "Prijs=Price" stores "prijs"->"Price" in m_tables and "Prijs"->"Price" in
            // m_exact.
            if (eq <= 0)
                continue;
            const QString source = line.left(eq);
            const QString translation = line.mid(eq + 1);
            m_tables[code].insert(source.toLower(), translation);
            m_exact[code].insert(source, translation);
            if (fillSources)
                m_sources << source;
        }
    }
}

QStringList Jargon::LanguageCodes() const
{
    return {QStringLiteral("de"), QStringLiteral("us"), QStringLiteral("es"), QStringLiteral("fr")};
}

// Index 4 gives "en", which has no list, so applying it only reverts the captions.
QString Jargon::CodeForIndex(int index)
{
    switch (index) {
    case 0: return QStringLiteral("de");
    case 1: return QStringLiteral("us");
    case 2: return QStringLiteral("es");
    case 3: return QStringLiteral("fr");
    case 4: return QStringLiteral("en");
    default: return {};
    }
}

// The lookup ignores case; an empty code, "en", or a text without a non-empty translation returns
// the text as given.
QString Jargon::Translate(const QString& text) const
{
    const auto table = m_tables.constFind(m_code);
    if (table == m_tables.constEnd())
        return text;
    const QString t = table->value(text.toLower());
    return t.isEmpty() ? text : t;
}

void Jargon::SetLanguageCode(const QString& code)
{
    const bool hasList = m_exact.contains(code);
    if (!hasList && code != QLatin1String("en"))
        return; // a code without a list changes nothing
    m_code = code;
    const QHash<QString, QString> exact = hasList ? m_exact.value(code) : QHash<QString, QString>();
    // Each auto-translated caption is recomputed from its base with case kept; one without a
    // translation goes back to its base, which is how earlier translations are reverted.
    for (auto it = m_captions.begin(); it != m_captions.end(); ++it) {
        CaptionEntry& e = it.value();
        if (!e.autoTranslate)
            continue;
        const QString t = exact.value(e.base);
        setShown(it.key(), e, t.isEmpty() ? e.base : t);
    }
}

void Jargon::Register(const QString& name, const QString& designText, bool autoTranslate)
{
    // A repeated Register leaves the entry, its term key and its autoTranslate flag untouched.
    if (m_captions.contains(name))
        return;
    CaptionEntry e;
    e.base = designText;
    e.autoTranslate = autoTranslate;
    const QString t = autoTranslate ? m_exact.value(m_code).value(designText) : QString();
    e.shown = t.isEmpty() ? designText : t;
    m_captions.insert(name, e);
}

QString Jargon::Caption(const QString& name) const
{
    const auto it = m_captions.constFind(name);
    return it == m_captions.constEnd() ? QString() : it->shown;
}

void Jargon::SetCaption(const QString& name, const QString& text)
{
    auto it = m_captions.find(name);
    // An unknown name is added as a caption that never auto-translates; Register emits nothing, so
    // the signal is sent here.
    if (it == m_captions.end()) {
        Register(name, text, false);
        emit CaptionChanged(name, text);
        return;
    }
    // The new text becomes the base and is shown as given; a later language switch translates it
    // from there if the caption auto-translates.
    it->base = text;
    setShown(name, *it, text);
}

void Jargon::setShown(const QString& name, CaptionEntry& e, const QString& text)
{
    if (e.shown == text)
        return;
    e.shown = text;
    emit CaptionChanged(name, text);
}

QString Jargon::TermKey(const QString& name) const
{
    const auto it = m_captions.constFind(name);
    return it == m_captions.constEnd() ? QString() : it->termKey;
}

void Jargon::LoadTerms(const QString& termsPath)
{
    const IniFile ini(termsPath);
    for (const TermCaption& t : kTermCaptions) {
        const QString name = QLatin1String(t.name);
        // operator[] adds an entry for a name not yet registered; the term key is set again on
        // every load.
        m_captions[name].termKey = QString::fromUtf8(t.key);
        const QString value = ini.ReadString(kSection, QString::fromUtf8(t.key), kNoTerm);
        if (value != kNoTerm)
            SetCaption(name, value);
    }
    // The derived captions are copied after all terms are applied, so they follow the user's
    // terms.
    for (const auto& [derived, source] : kDerived)
        SetCaption(QLatin1String(derived), Caption(QLatin1String(source)));
}

void Jargon::SaveTerm(const QString& termsPath, const QString& itemName, const QString& text)
{
    IniFile ini(termsPath);
    QString key = TermKey(itemName);
    if (key.isEmpty())
        key = itemName; // captions without a term key: stored under their own name, read by none
    ini.WriteString(kSection, key, text);
    // Reloading applies every term in the file, not only this one, and refreshes the derived
    // captions.
    LoadTerms(termsPath);
}
