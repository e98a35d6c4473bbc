#pragma once
#include "core/base/Edition.h"
#include "core/base/Seams.h"

#include <QString>

// The state of a running program is one Session per documents folder, built in layers that
// match the core's folders: each layer adds what its subsystem owns to the one below it
// (BaseContext, SettingsContext, StoreContext, TicketContext, DocumentContext,
// CatalogueContext, Session). A function takes the context of its own layer, so it can reach
// what its folder owns and what the folders below it own, and nothing above.
//
// The bottom layer: the edition, the documents folder with the files the program keeps there,
// and the seams through which the core reaches the user and the desktop.
class BaseContext {
public:
    BaseContext(Edition edition, QString documentsFolder);
    BaseContext(const BaseContext&) = delete;
    BaseContext& operator=(const BaseContext&) = delete;

    const Edition edition;
    bool EnglishEdition() const { return edition == Edition::English; }

    // The folder of every file of the system, always ending in "/".
    const QString& DocumentsFolder() const { return m_documents; }
    QString SettingsPath() const { return m_documents + QStringLiteral("kvrn.ini"); }
    QString TermsPath() const { return m_documents + QStringLiteral("jargon.ini"); }
    QString DatabasePath() const { return m_documents + QStringLiteral("kolvarn.db3"); }

    // Plays DocumentsFolder + name through the sound seam.
    void PlaySound(const QString& name) const { seams.PlaySound(m_documents + name); }

    Seams seams;

protected:
    ~BaseContext() = default;

private:
    QString m_documents;
};
