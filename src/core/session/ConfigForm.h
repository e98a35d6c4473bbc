#pragma once
#include "core/ticket/Ticket.h"

#include <QImage>
#include <QString>
#include <QStringList>

class Session;

// The values of the settings page, as its controls hold them. Number boxes hold doubles and
// are rounded (halves to even) where the setting is a whole number.
struct ConfigValues {
    double scale = 1, unit = 1, ticketCounter = 0;
    QString mechanic, email;
    bool renumberTickets = false;
    Rates rates;
    double maxUsedLines = 13, maxNeededLines = 0;
    int language = 4;
    QString currency, distanceUnit;
    double port = 0;
    QString smtp, user, password, reply;
    bool useMailApp = true;
    bool mailTlsRequired = false;
};

// The range of a number box; a step stops at the bounds.
struct NumberRange {
    double min = 0, max = 0;
    double Clamp(double v) const { return v < min ? min : (v > max ? max : v); }
};

// The settings page without its widgets: opening, the steppers, the maxima coupling and the
// confirm sequence.
namespace ConfigForm {

ConfigValues Open(const Session& g);
// The ranges of the two maxima, narrowed by the parts lines of the current ticket.
NumberRange MaxUsedRange(const Session& g);
NumberRange MaxNeededRange(const Session& g);
// Keeps the sum of the maxima at most 13 after one of them changed.
void MaxUsedChanged(ConfigValues& v);
void MaxNeededChanged(ConfigValues& v);
// One step of a stepper from the value as typed: +-1 (or +-0.1 for the scale) within range.
double Step(double typed, double delta, const NumberRange& range);
// Rounds to the nearest whole number, halves to the even neighbour.
int RoundHalfEven(double v);
// The lines of the standard mail text as the memo holds them; an empty memo has none, and a
// line break at the very end starts no extra line.
QStringList MailTextLines(const QString& memoText);
// Confirms the page (everything but the page switch); returns true when a maximum changed and
// the document rows were rebuilt. A refused write throws UserError and skips what follows.
bool Confirm(Session& g, const ConfigValues& v);
}

// The company page without its widgets.
struct CompanyValues {
    QString companyName, footer1, footer2, footer3;
    QString user, password, server;
    bool tlsRequired = false;
    QString ca;
};

namespace CompanyForm {
// The file the company logo is kept in, inside the documents folder.
inline QString LogoFileName() { return QStringLiteral("logokvpro.jpg"); }

CompanyValues Open(const Session& g);
// Confirms the page (everything but the page switch): footers, the logo file, the account,
// the settings file. A refused write throws UserError and skips what follows.
void Confirm(Session& g, const CompanyValues& v);
// The "Synchronisatie" row: the page's account values become the in-memory ones (not written,
// cloudSyncEnabled unchanged), then the cloud's connection test runs.
void ConnectionTest(Session& g, const CompanyValues& v);
// The logo the document draws now: the image-list item "logo", or the built-in one.
QImage CurrentLogo(Session& g);
// Loads an image file as the new logo (the image-list item "logo"). A file that is not a
// picture throws UserError with a clear text and keeps the previous logo.
void LoadLogoFile(Session& g, const QString& path);
// Start-up: loads "logokvpro.jpg" when PRO/logo names it. A missing or unreadable file keeps
// the built-in logo; returns whether the company logo was loaded.
bool LoadLogoAtStartUp(Session& g);
}

// The About page's texts, which follow the edition, not the chosen language.
struct AboutTexts {
    QStringList intro;
    QString productVersion;
    QString review, facebook, site;
};
AboutTexts AboutTextsFor(const Session& g);
