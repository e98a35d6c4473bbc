/*
 * Provides test helpers. TempDocs owns a temporary folder and creates or reads files in it: a
 * SQLite database built from the schema script, copies of the sound files, and arbitrary test
 * files. SeamRecorder replaces each Session seam with a lambda that records its arguments into the
 * recorder's lists and returns its preset answers. TestApp puts the files in place, then creates a
 * Session on that folder and attaches its recorder to it. RequiredEnv reads an environment
 * variable and reports a test failure when it is empty.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

TempDocs::TempDocs()
{
    // Without a valid folder every path below would be meaningless, so construction fails
    // outright.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDocs::path() const { return m_dir.path() + QLatin1Char('/'); }

void TempDocs::InstallTemplateDatabase() const
{
    QFile schema(QStringLiteral(KV_SOURCE_DIR "/resources/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema.sql not found");
    const QString sql = QString::fromUtf8(schema.readAll());
    // A fresh UUID connection name avoids clashing with the default connection or with another
    // call.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file(QStringLiteral("kolvarn.db3")));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QString statement;
        // The script is split into statements only where a trimmed line ends in ';'. Lines
        // starting with "--" are skipped, a ';' in mid-line does not end a statement, and trailing
        // text without a ';' is never run.
        for (const QString& line : sql.split(QLatin1Char('\n'))) {
            if (line.trimmed().startsWith(QLatin1String("--")))
                continue;
            statement += line + QLatin1Char('\n');
            if (line.trimmed().endsWith(QLatin1Char(';'))) {
                QSqlQuery q(db);
                if (!q.exec(statement))
                    throw std::runtime_error(q.lastError().text().toStdString());
                statement.clear();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void TempDocs::InstallSounds() const
{
    // QFile::copy does not overwrite a file that is already there.
    for (const char* s : {"woosh.mp3", "pop.mp3", "nono.mp3"})
        QFile::copy(QStringLiteral(KV_SOURCE_DIR "/resources/sounds/") + QLatin1String(s), file(QLatin1String(s)));
}

void TempDocs::WriteFile(const QString& name, const QByteArray& content) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file");
    f.write(content);
}

QByteArray TempDocs::ReadFile(const QString& name) const
{
    QFile f(file(name));
    // A missing or unreadable file gives an empty array, the same result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void SeamRecorder::Attach(Session& g)
{
    // Every lambda captures this, so the recorder must outlive g's use of the seams. In TestApp, g
    // is declared after rec and is therefore destroyed first.
    g.seams.showMessage = [this](const QString& t) { messages << t; };
    g.seams.confirm = [this](const QString& t) { confirmations << t; return confirmAnswer; };
    g.seams.playSound = [this](const QString& p) { sounds << QFileInfo(p).fileName(); };
    // Each read returns the current clock and then advances it. With a step of 1000, the second
    // read gives 13:45:31.123. With the default step of 0, every read gives the same time.
    g.seams.now = [this]() { const QDateTime t = clock; clock = clock.addMSecs(clockStepMs); return t; };
    g.seams.runMailApp = [this](const QString& program, const QStringList& args) {
        mailAppCalls.append({program, args});
        return mailAppResult;
    };
    g.seams.openUrl = [this](const QUrl& u) { openedUrls << u; return true; };
    g.seams.installedDataFolder = [this] { return installedDataFolder; };
}

TestApp::TestApp(Edition edition, bool withDatabase)
{
    // The database and sounds are written before the Session is created on the folder.
    if (withDatabase)
        docs.InstallTemplateDatabase();
    docs.InstallSounds();
    g = std::make_unique<Session>(edition, docs.path());
    rec.Attach(*g);
}

QString RequiredEnv(const char* name)
{
    const QByteArray v = qgetenv(name);
    if (v.isEmpty())
        ADD_FAILURE() << name << " is not set: run the tests through the test command, which starts the servers";
    return QString::fromUtf8(v);
}
