#pragma once
#include <QApplication>
#include <functional>

// The application object. Each user action catches its own errors (UserAction.h); an error that
// escapes one all the same is logged as a fault, shows its text in a message box, and the event
// loop goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Shows the text of an error that reached the event loop: a message box, unless a test
    // replaced the display.
    static void ShowError(const QString& text);
    static void SetErrorDisplay(std::function<void(const QString&)> display);
};
