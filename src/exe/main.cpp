#include "ui/app/CommandLine.h"
#include "ui/app/Application.h"
#include "core/base/Log.h"
#include "core/session/Session.h"
#include "ui/app/MainWindow.h"
#include "ui/app/TerminationSignals.h"

// EnglishEdition is a compile-time constant of each executable.
static constexpr bool EnglishEdition = KV_ENGLISH_EDITION;

int main(int argc, char* argv[])
{
    const Edition edition = EnglishEdition ? Edition::English : Edition::Dutch;
    const CommandLineOptions options = ParseCommandLine(argc, argv, edition);
    Application app(argc, argv);
    Log::Install(Log::DefaultFolder(), options.verbose);
    // The state outlives the window that shows it.
    Session session(edition, options.documentsFolder);
    MainWindow window(session);
    // Another program runs on this documents folder: it said so, and this one does not open.
    if (!window.Started())
        return 1;
    TerminationSignals closeOnSignal(window);
    window.PlaceOnScreen();
    window.show();
    qCInfo(logApp).noquote() << EditionInfo::ProductName(edition) << EditionInfo::Version() << "started on"
                             << session.DocumentsFolder();
    const int code = app.exec();
    qCInfo(logApp) << "ended";
    return code;
}
