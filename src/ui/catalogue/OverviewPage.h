/*
 * Declares the object that builds the ticket overview page and owns its cursor model and grid.
 * Each public method is wired to a button or a double-click in the constructor and can also be
 * called directly.
 */
#pragma once
#include <QObject>

class PageHost;
class Session;
class AppPage;
class CursorModel;
class CursorGrid;

// The ticket overview TabItemOverzicht.
class OverviewPage : public QObject {
    Q_OBJECT
public:
    explicit OverviewPage(PageHost& w);
    AppPage* page() const { return m_page; }
    CursorModel* model() const { return m_model; }
    CursorGrid* grid() const { return m_grid; }

    void OpenOverview();
    void LeaveOverview();
    void LoadSelectedTicket();
    void DeleteSelectedTickets();
    void SelectAllTickets();
    void DownloadTickets();
    void UploadSelectedTickets();
    void CopyTicket();
    void AddTicket();

private:
    PageHost& m_w;
    Session& m_g;
    AppPage* m_page = nullptr;
    CursorModel* m_model = nullptr;
    CursorGrid* m_grid = nullptr;
};
