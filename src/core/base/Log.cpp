/*
 * Installs a process-wide Qt message handler that masks registered secrets and turns each message
 * into a line "time category level: text". Each line is appended to a log file, which is rotated
 * when the line would push it past a size cap. A line is also copied to standard error when
 * verbose, when no file is open, or when the message is fatal. One lazily built state object,
 * guarded by its mutex, is shared by the handler, Install, Uninstall, AddSecret and FilePath.
 * Until Install opens the file, lines reach standard error only.
 */
#include "core/base/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <cstdio>

Q_LOGGING_CATEGORY(logApp, "kolvarn.app", QtInfoMsg)
Q_LOGGING_CATEGORY(logStore, "kolvarn.store", QtInfoMsg)
Q_LOGGING_CATEGORY(logSettings, "kolvarn.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(logCloud, "kolvarn.cloud", QtInfoMsg)
Q_LOGGING_CATEGORY(logMail, "kolvarn.mail", QtInfoMsg)
Q_LOGGING_CATEGORY(logDocument, "kolvarn.document", QtInfoMsg)

namespace {
// Number of rotated copies kept beside the live file: with 3 they are ".1", ".2" and ".3".
constexpr int kKeptFiles = 3;

struct LogState {
    QMutex mutex;
    QFile file;
    QString path;
    // Zero until Install, which raises it to at least 4096.
    qint64 maxBytes = 0;
    bool verbose = false;
    QStringList secrets;
    // The handler found at Install, put back by Uninstall; a null value there restores Qt's
    // default handler.
    QtMessageHandler previous = nullptr;
};

LogState& state()
{
    // Function-local static: built on first use, with initialisation that C++ makes thread-safe.
    static LogState s;
    return s;
}

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    // Reached only for a value outside the five listed message types.
    return "message";
}

// kolvarn.log -> .1 -> .2 -> .3; the oldest goes.
void rotate(LogState& s)
{
    // The file is closed and not reopened here; callers follow with openFile.
    s.file.close();
    // Oldest copy goes first, then renames run from the highest number down so no target still
    // exists: .2→.3, .1→.2, live→.1.
    QFile::remove(s.path + QStringLiteral(".%1").arg(kKeptFiles));
    for (int i = kKeptFiles - 1; i >= 1; --i)
        QFile::rename(s.path + QStringLiteral(".%1").arg(i), s.path + QStringLiteral(".%1").arg(i + 1));
    QFile::rename(s.path, s.path + QStringLiteral(".1"));
}

bool openFile(LogState& s)
{
    s.file.setFileName(s.path);
    if (!s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    // Set after opening so an existing file is narrowed to owner read/write too.
    s.file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    LogState& s = state();
    QString text = message;
    QByteArray line;
    {
        QMutexLocker lock(&s.mutex);
        // Done under the lock because AddSecret may change the list from another thread.
        for (const QString& secret : std::as_const(s.secrets))
            text.replace(secret, QStringLiteral("***"));
        const char* category = context.category ? context.category : "default";
        line = QStringLiteral("%1 %2 %3: %4\n")
                   .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), QLatin1String(category),
                        QLatin1String(levelName(type)), text)
                   .toUtf8();
        if (s.file.isOpen()) {
            // Example: cap 4096, file at 4000 bytes, a 120-byte line gives 4120 > 4096, so the
            // file rotates and the line starts the fresh file.
            if (s.file.size() + line.size() > s.maxBytes) {
                rotate(s);
                openFile(s);
            }
            // Checked again because openFile may fail after a rotation; the line then goes to
            // standard error below.
            if (s.file.isOpen()) {
                s.file.write(line);
                s.file.flush();
            }
        }
    }
    if (s.verbose || !s.file.isOpen() || type == QtFatalMsg) {
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
    }
}
} // namespace

QString Log::DefaultFolder()
{
    // A relative XDG_STATE_HOME is ignored, as the XDG rules require.
    QString base = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"));
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/kolvarn/");
}

void Log::Install(const QString& folder, bool verbose, qint64 maxBytes)
{
    LogState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        if (s.file.isOpen())
            s.file.close();
        s.verbose = verbose;
        s.maxBytes = std::max<qint64>(maxBytes, 4096);
        QString dir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        s.path = dir + QStringLiteral("kolvarn.log");
        // If the folder cannot be made, no file is opened and every line goes to standard error.
        if (QDir().mkpath(dir)) {
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            // An oversized file from an earlier run is rotated before appending to it.
            if (QFileInfo(s.path).size() > s.maxBytes)
                rotate(s);
            openFile(s);
        }
    }
    // Empty rules when not verbose, so debug output follows the categories' own defaults.
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("kolvarn.*.debug=true") : QString());
    QtMessageHandler previous = qInstallMessageHandler(handler);
    // A second Install would otherwise store our own handler, and Uninstall would then keep it.
    if (previous != handler)
        s.previous = previous;
}

void Log::Uninstall()
{
    LogState& s = state();
    // The handler is swapped before the lock is taken, because the handler takes the same lock.
    qInstallMessageHandler(s.previous);
    QMutexLocker lock(&s.mutex);
    s.file.close();
    s.path.clear();
    s.secrets.clear();
}

void Log::AddSecret(const QString& secret)
{
    // Texts under four characters are ignored.
    if (secret.size() < 4)
        return;
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.secrets.contains(secret))
        s.secrets << secret;
}

QString Log::FilePath()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.path;
}
