#pragma once
#include "core/catalogue/ClientCatalogue.h"

#include <QObject>

class PageHost;
class Session;
class AppPage;
class CursorModel;
class CursorGrid;
class StepperBox;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

// The client catalogue: the list page TabItemDBOpdrachtgevers and the client page
// TabItemOpdrachtgever with its tabs "Algemeen" and "Financieel".
class ClientPages : public QObject {
    Q_OBJECT
public:
    explicit ClientPages(PageHost& w);
    AppPage* listPage() const { return m_list; }
    AppPage* clientPage() const { return m_client; }
    CursorModel* model() const { return m_model; }
    CursorGrid* grid() const { return m_grid; }

    // Entry from the side menu or the badge: catalogue maintenance.
    void OpenClients();
    // Entry from the ticket's client field: picking a client for the ticket.
    void PickClient();

    void LeaveClientList();
    void OpenSelectedClient();
    void AddClient();
    void DeleteSelectedClients();
    void SelectAllClients();
    void DownloadClients();
    void ConfirmClient();
    void LeaveClient();

    ClientForm FormValues() const;
    void SetFormValues(const ClientForm& f);

private:
    void buildListPage();
    void buildClientPage();
    void showAfterClientPage();

    PageHost& m_w;
    Session& m_g;
    AppPage* m_list = nullptr;
    AppPage* m_client = nullptr;
    CursorModel* m_model = nullptr;
    CursorGrid* m_grid = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLineEdit *m_clientName = nullptr, *m_contact = nullptr, *m_email = nullptr, *m_address = nullptr, *m_postcode = nullptr;
    QLineEdit *m_place = nullptr, *m_country = nullptr, *m_phone = nullptr, *m_mobile = nullptr, *m_debtorNumber = nullptr;
    QLineEdit* m_vatNumber = nullptr;
    QRadioButton *m_ex = nullptr, *m_inc = nullptr;
    StepperBox *m_workRate = nullptr, *m_overtimeRate = nullptr, *m_travelRate = nullptr, *m_km = nullptr, *m_vatPercentage = nullptr;
    QCheckBox* m_autoAmounts = nullptr;
};
