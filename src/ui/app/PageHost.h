#pragma once
#include <QString>

class ItemList;
class ProgressOverlay;
class QLabel;
class QScrollArea;
class QWidget;
class Session;
class TicketEditor;

// What a page and its owner ask of the window that holds them. The pages know this interface
// and the session, never the main window itself.
class PageHost {
public:
    // The state the pages show and change; it outlives the window.
    virtual Session& session() = 0;
    // The window: the parent of the page owners and of the popups they open.
    virtual QWidget& HostWidget() = 0;

    // ---- navigation ----
    // Puts a page into the window's page stack, found by its object name from then on.
    virtual void AddPage(QWidget* page) = 0;
    // Shows the page with this object name, built first when it is not yet.
    virtual void ShowPage(const QString& name) = 0;
    virtual QString CurrentPageName() const = 0;

    // ---- what the window shares with its pages ----
    // The popup in which the user renames the term of this caption.
    virtual void OpenTermEditor(const QString& itemName) = 0;
    // The band that shows the progress of long work, built on first use.
    virtual ProgressOverlay* Progress() = 0;
    // The editor of the current ticket, with its pages built on first use.
    virtual TicketEditor* Ticket() = 0;
    // The main page's menu of the current ticket, its title, and the window's scroll box.
    virtual ItemList* MainMenu() const = 0;
    virtual QLabel* TitleLabel() const = 0;
    virtual QScrollArea* ScrollArea() const = 0;

protected:
    ~PageHost() = default;
};
