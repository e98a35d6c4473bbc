/*
 * Finds the template database and sounds that an installation ships, and on request copies them
 * into the documents folder. InstalledDataFolder returns the first of two candidate folders that
 * holds kolvarn.db3. OfferInstalledDataFiles takes such a folder, asks the user, creates the
 * documents folder and copies the database, then the sounds. Every copy goes through copyWhole,
 * which commits a QSaveFile only after all bytes are written.
 */
#include "core/store/DataFiles.h"

#include "core/store/StoreContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kDatabase = QStringLiteral("kolvarn.db3");
const char* const kSounds[] = {"woosh.mp3", "pop.mp3", "nono.mp3"};

// Appends a slash only when it is missing, so "a" and "a/" both give "a/" and file names can be
// joined directly.
QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Copies through a temporary file that is renamed only once every byte is on disk, so a full disk
// never leaves a truncated database that the next start would take for a damaged one.
bool copyWhole(const QString& from, const QString& to, QString* error)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    // A short write or a failed commit cancels the pending file, so the target keeps whatever it
    // had before.
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        *error = out.errorString();
        out.cancelWriting();
        return false;
    }
    return true;
}
} // namespace

QString InstalledDataFolder()
{
    const QString besideProgram =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kolvarn"));
    // The folder beside the program is tried first. An empty configured folder is skipped, and a
    // folder counts only when the database in it is a regular file.
    for (const QString& folder : {besideProgram, QStringLiteral(KV_DATA_DIR)})
        if (!folder.isEmpty() && QFileInfo(folder + QLatin1Char('/') + kDatabase).isFile())
            return withSlash(folder);
    return {};
}

bool OfferInstalledDataFiles(StoreContext& g, const QString& dataFolder)
{
    // Nothing is offered when the caller found no data folder or anything already exists at the
    // database path, so an existing database is never overwritten.
    if (dataFolder.isEmpty() || QFileInfo::exists(g.DatabasePath()))
        return false;
    const QString data = withSlash(dataFolder);
    if (!QFileInfo(data + kDatabase).isFile())
        return false;
    const QString question =
        g.Translate(QStringLiteral("Er staat nog geen database in de documentenmap. Een lege database en de geluiden daar neerzetten?"));
    if (!g.seams.Confirm(question + QStringLiteral("\n") + g.DocumentsFolder()))
        return false;
    QString error;
    // If the folder cannot be made, error stays empty and the message carries no reason after the
    // path.
    if (!QDir().mkpath(g.DocumentsFolder()) || !copyWhole(data + kDatabase, g.DatabasePath(), &error)) {
        g.seams.ShowMessage(QStringLiteral("Unable to write to %1").arg(g.DatabasePath()) +
                            (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
        return false;
    }
    // Sounds are copied only after the database succeeded, and an existing sound is kept. A failed
    // sound copy does not change the result.
    for (const char* sound : kSounds) {
        const QString name = QLatin1String(sound);
        if (!QFileInfo::exists(g.DocumentsFolder() + name) && QFileInfo(data + name).isFile())
            copyWhole(data + name, g.DocumentsFolder() + name, &error); // a missing sound only stays silent
    }
    return true;
}
