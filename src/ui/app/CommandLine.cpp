/*
 * Turns the process's arguments into CommandLineOptions before any application object exists. Qt's
 * own options are removed from the list first, with their values, so that QCommandLineParser does
 * not reject them as unknown. The parser then knows only help, version, documents and verbose;
 * help, version and every error print their text and end the process. A call that returns has
 * passed every check and carries an absolute documents folder or the standard documents location.
 */
#include "ui/app/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

CommandLineOptions ParseCommandLine(int argc, char* argv[], Edition edition)
{
    // Qt's own options (-platform, -style, ...) are left to the application object.
    static const QStringList qtWithValue = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                            "-style", "-stylesheet", "-session", "-display", "-geometry",
                                            "-qwindowgeometry", "-qwindowtitle", "-qwindowicon", "-name", "-title"};
    static const QStringList qtFlags = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // The i > 0 test keeps argv[0], the program path, in every case. A Qt option that takes a
        // value drops the next word too, so "-style fusion" removes both; if it is the last word,
        // ++i reaches argc and the loop ends.
        if (i > 0 && qtWithValue.contains(a)) {
            ++i;
            continue;
        }
        if (i > 0 && qtFlags.contains(a))
            continue;
        arguments << a;
    }
    // Only the file name of argv[0] is used in messages; value(0) yields an empty string when
    // there are no arguments at all.
    const QString program = QFileInfo(arguments.value(0)).fileName();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        EditionInfo::ProductName(edition) +
        QStringLiteral(": job tickets for service mechanics, laid out as a one-page PDF, mailed and shared "
                       "with the office."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    const QCommandLineOption documents(
        QStringLiteral("documents"),
        QStringLiteral("Works on the files in <folder> (database, settings, photos, PDFs) instead of the documents folder."),
        QStringLiteral("folder"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Writes the log to standard error too, with debug lines."));
    parser.addOption(documents);
    parser.addOption(verbose);
    // Parsing fails on an unknown option or on --documents without a value; either one ends with
    // exit code 2.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(parser.errorText()));
        std::exit(2);
    }
    if (parser.isSet(help)) {
        // The "<executable_name>" placeholder in the help text is replaced by the program's file
        // name.
        std::printf("%s", qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), program)));
        std::exit(0);
    }
    // Help is checked first, so giving both --help and --version prints only the help.
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(EditionInfo::ProductName(edition)), qPrintable(EditionInfo::Version()));
        std::exit(0);
    }

    CommandLineOptions options;
    options.verbose = parser.isSet(verbose);
    // No positional arguments are accepted; only the first is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s: unexpected argument '%s'\n", qPrintable(program),
                     qPrintable(parser.positionalArguments().first()));
        std::exit(2);
    }
    if (parser.isSet(documents)) {
        const QFileInfo folder(parser.value(documents));
        // The path must exist and be a directory; a relative one is made absolute against the
        // current working directory.
        if (!folder.isDir()) {
            std::fprintf(stderr, "%s: the folder '%s' does not exist\n", qPrintable(program),
                         qPrintable(parser.value(documents)));
            std::exit(2);
        }
        options.documentsFolder = folder.absoluteFilePath();
    } else {
        options.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return options;
}
