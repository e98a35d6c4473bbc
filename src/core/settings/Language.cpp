/*
 * Applies a language by code or by BRANCHE/taal index and builds the captions that combine it with
 * the user's terms and the distance unit. ApplyLanguage sets the language first, so the client
 * caption and the Translate results it reads are already in the new language.
 */
#include "core/settings/Language.h"

#include "core/settings/SettingsContext.h"

#include <QLocale>

void LoadTerms(SettingsContext& g) { g.jargon.LoadTerms(g.TermsPath()); }

QString CapitalizeFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QLocale locale;
    // A character outside the basic plane takes two UTF-16 units, and both go to toUpper together.
    const qsizetype first = text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return locale.toUpper(text.left(first)) + locale.toLower(text.mid(first));
}

void SetDistanceCaptions(SettingsContext& g)
{
    const QString& distanceUnit = g.settings.regional.distanceUnit;
    g.jargon.SetCaption(QStringLiteral("ListBoxItemAfstand"), CapitalizeFirst(distanceUnit));
    // With no table for the current code and unit "Km", this gives "Km" and "Prijs per km".
    g.jargon.SetCaption(QStringLiteral("ListBoxItemAfstandPrijs"),
                        g.Translate(QStringLiteral("Prijs")) + QLatin1Char(' ')
                            + g.Translate(QStringLiteral("Per")).toLower() + QLatin1Char(' ') + distanceUnit.toLower());
}

void ApplyLanguage(SettingsContext& g, const QString& code)
{
    g.jargon.SetLanguageCode(code);
    const QString client = g.jargon.Caption(QStringLiteral("ListBoxItemOpdrachtgever"));
    g.jargon.SetCaption(QStringLiteral("TMSFMXSignatureCapture1"),
                        g.Translate(QStringLiteral("Indien akkoord handtekening")) + QLatin1Char(' ') + client.toLower());
    g.jargon.SetCaption(QStringLiteral("LabelOpdrachtgever"), client);
    SetDistanceCaptions(g);
}

void ApplyLanguageIndex(SettingsContext& g, int index)
{
    const QString code = Jargon::CodeForIndex(index);
    if (!code.isEmpty())
        ApplyLanguage(g, code);
}
