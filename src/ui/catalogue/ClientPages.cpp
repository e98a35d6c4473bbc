/*
 * Builds and runs two pages: a client list, which is a grid over a CursorModel of the session's
 * clients, and a client page whose two tabs edit one client. The constructor creates the model
 * first because the list page's grid is built on it. FormValues and SetFormValues move a
 * ClientForm between the session and the page's widgets. The session flag clientCatalogueMode
 * decides where leaving leads: back to the main page or list, or back to the ticket's general
 * page, with the picked client copied into the ticket. Every button handler runs through
 * UserAction with the session's seams.
 */
#include "ui/catalogue/ClientPages.h"
#include "ui/app/UserAction.h"

#include "ui/catalogue/CatalogueIcons.h"
#include "ui/catalogue/CursorGrid.h"
#include "ui/catalogue/StepperBox.h"
#include "core/session/Session.h"
#include "ui/app/Widgets.h"
#include "ui/app/PageHost.h"
#include "core/catalogue/CursorModel.h"
#include "core/store/Database.h"
#include "core/store/Table.h"
#include "ui/catalogue/ClientPageNames.h"
#include "ui/app/MainPageNames.h"
#include "ui/ticket/TicketPageNames.h"
#include "ui/app/WidgetNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Creates a named line edit with no parent. The hints tell the on-screen keyboard what to offer,
// such as email or dialable characters.
QLineEdit* edit(const QString& name, Qt::InputMethodHints hints = Qt::ImhNone)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setInputMethodHints(hints);
    return e;
}

// With widgetResizable set, the content follows the viewport's width. With the horizontal bar
// turned off, the tab scrolls vertically only.
QWidget* scrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}
} // namespace

// Parenting to the host widget ties this object's lifetime to the window. m_g is the host's
// session, which every handler reads.
ClientPages::ClientPages(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    m_model = new CursorModel(m_g.Clients(), ClientCatalogue::GridColumns(), m_g.jargon, &m_g.db(), this);
    buildListPage();
    buildClientPage();
    // Both pages are fully built before the host receives them.
    w.AddPage(m_list);
    w.AddPage(m_client);
}

void ClientPages::buildListPage()
{
    Jargon& j = m_g.jargon;
    m_list = new AppPage(ClientPageNames::ListPage);
    BindCaption(j, m_list->topBar()->title(), ClientPageNames::ListTitle, QStringLiteral("Opdrachtgevers"));
    // Buttons are created with empty text, and BindCaption supplies it from the captions store
    // under the same name, so the caption can be changed and translated.
    auto* back = m_list->topBar()->addLeft(ClientPageNames::ListBack, QString());
    BindCaption(j, back, ClientPageNames::ListBack, QStringLiteral("Terug"));
    auto* load = m_list->topBar()->addRight(ClientPageNames::Load, QString());
    BindCaption(j, load, ClientPageNames::Load, QStringLiteral("Laden"));

    // The grid is a child of the page body and takes all the height left over, with a stretch of
    // 1.
    m_grid = new CursorGrid(ClientPageNames::GridCode, m_model, m_g, m_list->body());
    m_list->bodyLayout()->addWidget(m_grid, 1);

    auto* del = AddIconButton(m_list, j, ClientPageNames::Delete, QStringLiteral("Verwijderen"), CatalogueIcon::Delete);
    auto* all = AddIconButton(m_list, j, ClientPageNames::SelectAll, QStringLiteral("Alles"), CatalogueIcon::SelectAll);
    auto* down = AddIconButton(m_list, j, ClientPageNames::Download, QStringLiteral("Download"), CatalogueIcon::Download);
    auto* add = AddIconButton(m_list, j, ClientPageNames::Add, QStringLiteral("+"), CatalogueIcon::Add);

    // bind_front binds this, so each click calls the member function. Both the load button and
    // activating a row open the selected client.
    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::LeaveClientList, this)));
    connect(load, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::OpenSelectedClient, this)));
    connect(m_grid->grid(), &CursorGridView::rowActivated, this, UserAction(m_g.seams, std::bind_front(&ClientPages::OpenSelectedClient, this)));
    connect(del, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::DeleteSelectedClients, this)));
    connect(all, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::SelectAllClients, this)));
    connect(down, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::DownloadClients, this)));
    connect(add, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::AddClient, this)));
}

void ClientPages::buildClientPage()
{
    Jargon& j = m_g.jargon;
    m_client = new AppPage(ClientPageNames::ClientPage);
    BindCaption(j, m_client->topBar()->title(), ClientPageNames::ClientTitle, QStringLiteral("Opdrachtgever"));
    auto* back = m_client->topBar()->addLeft(ClientPageNames::ClientBack, QString());
    BindCaption(j, back, ClientPageNames::ClientBack, QStringLiteral("Terug"));
    // The OK button's text is fixed and not bound to the captions store.
    auto* ok = m_client->topBar()->addRight(ClientPageNames::ClientOk, QStringLiteral("OK"));

    m_tabs = new QTabWidget(m_client->body());
    m_tabs->setObjectName(ClientPageNames::Tabs);
    m_tabs->setDocumentMode(true);
    m_client->bodyLayout()->addWidget(m_tabs, 1);

    // Each tab is an ItemList inside a scroll area. The tab's caption is registered under the tab
    // name and kept in sync through CaptionChanged. The lambda captures the tab index at creation,
    // which stays right only as long as tabs are neither removed nor reordered. Using m_tabs as
    // the context drops the connection together with the tabs.
    auto addTab = [&](const QString& name, const QString& caption) {
        auto* list = new ItemList(name + WidgetNames::ListSuffix);
        auto* holder = scrolled(list);
        holder->setObjectName(name);
        j.Register(name, caption);
        const int index = m_tabs->addTab(holder, j.Caption(name));
        connect(&j, &Jargon::CaptionChanged, m_tabs, [this, index, name](const QString& n, const QString& text) {
            if (n == name)
                m_tabs->setTabText(index, text);
        });
        return list;
    };
    // Adds a row whose caption comes from the captions store under name, and places the editor on
    // the right. With term set, a long press opens the term editor for that name. The connection's
    // context is the host widget.
    auto row = [&](ItemList* list, const QString& name, const QString& design, QWidget* editor, bool term = false) {
        ListItem* item = list->addItem(name, QString());
        BindCaption(j, item, name, design);
        item->setEditor(editor);
        if (term)
            connect(item, &ListItem::longPressed, &m_w.HostWidget(), UserAction(m_g.seams, [this, name] { m_w.OpenTermEditor(name); }));
        return item;
    };

    ItemList* general = addTab(ClientPageNames::GeneralTab, QStringLiteral("Algemeen"));
    row(general, ClientPageNames::NameItem, QStringLiteral("Naam"), m_clientName = edit(ClientPageNames::NameEdit));
    row(general, ClientPageNames::ContactItem, QStringLiteral("Contact"), m_contact = edit(ClientPageNames::ContactEdit));
    row(general, ClientPageNames::EmailItem, QStringLiteral("E-mail"),
        m_email = edit(ClientPageNames::EmailEdit, Qt::ImhEmailCharactersOnly));
    row(general, ClientPageNames::AddressItem, QStringLiteral("Adres"), m_address = edit(ClientPageNames::AddressEdit));
    row(general, ClientPageNames::PostcodeItem, QStringLiteral("Postcode"), m_postcode = edit(ClientPageNames::PostcodeEdit));
    row(general, ClientPageNames::PlaceItem, QStringLiteral("Plaats"), m_place = edit(ClientPageNames::PlaceEdit));
    row(general, ClientPageNames::CountryItem, QStringLiteral("Land"), m_country = edit(ClientPageNames::CountryEdit));
    row(general, ClientPageNames::PhoneItem, QStringLiteral("Tel Nr"),
        m_phone = edit(ClientPageNames::PhoneEdit, Qt::ImhDialableCharactersOnly));
    row(general, ClientPageNames::MobileItem, QStringLiteral("Mob Nr"),
        m_mobile = edit(ClientPageNames::MobileEdit, Qt::ImhDialableCharactersOnly));
    // The stretch keeps the rows packed at the top of the tab.
    general->addStretch();

    ItemList* fin = addTab(ClientPageNames::MoneyTab, QStringLiteral("Financieel"));
    // The Ex and Inc radios sit on the right of the rates row. They are exclusive through the
    // QButtonGroup, and Ex starts checked, so a new page means prices excluding VAT.
    auto* radios = new QWidget;
    auto* rh = new QHBoxLayout(radios);
    rh->setContentsMargins(0, 0, 0, 0);
    m_ex = new QRadioButton(QStringLiteral("Ex"), radios);
    m_ex->setObjectName(ClientPageNames::PricesExRadio);
    m_inc = new QRadioButton(QStringLiteral("Inc"), radios);
    m_inc->setObjectName(ClientPageNames::PricesIncRadio);
    auto* group = new QButtonGroup(radios);
    group->addButton(m_ex);
    group->addButton(m_inc);
    m_ex->setChecked(true);
    rh->addStretch();
    rh->addWidget(m_ex);
    rh->addWidget(m_inc);
    row(fin, ClientPageNames::RatesItem, QStringLiteral("Uurprijzen"), radios);
    // Each stepper runs from 0 to max. Its box and its minus and plus buttons are named from the
    // shared prefixes plus the rate's suffix.
    auto stepper = [](const QString& box, const QString& suffix, double max) {
        return new StepperBox(box, ClientPageNames::MinusButtonPrefix + suffix, ClientPageNames::PlusButtonPrefix + suffix, 0, max, 2);
    };
    using ClientCatalogue::MaxRate;
    // These rows pass the caption currently stored under their own name as the design text, and
    // set term so a long press opens the term editor.
    row(fin, ClientPageNames::WorkRateItem, j.Caption(ClientPageNames::WorkRateItem),
        m_workRate = stepper(ClientPageNames::WorkRateBox, ClientPageNames::WorkRateSuffix, MaxRate), true);
    row(fin, ClientPageNames::OvertimeRateItem, j.Caption(ClientPageNames::OvertimeRateItem),
        m_overtimeRate = stepper(ClientPageNames::OvertimeRateBox, ClientPageNames::OvertimeRateSuffix, MaxRate), true);
    row(fin, ClientPageNames::TravelRateItem, j.Caption(ClientPageNames::TravelRateItem),
        m_travelRate = stepper(ClientPageNames::TravelRateBox, ClientPageNames::TravelRateSuffix, MaxRate), true);
    // The distance row has fixed design text and no term editor.
    row(fin, ClientPageNames::DistanceRateItem, QStringLiteral("Kilometerprijs"),
        m_km = stepper(ClientPageNames::DistanceRateBox, ClientPageNames::DistanceRateSuffix, MaxRate));
    // The VAT row is capped by MaxVat instead of MaxRate.
    row(fin, ClientPageNames::VatItem, QStringLiteral("BTW %"),
        m_vatPercentage = stepper(ClientPageNames::VatBox, ClientPageNames::VatSuffix, ClientCatalogue::MaxVat), true);
    m_autoAmounts = new QCheckBox;
    m_autoAmounts->setObjectName(ClientPageNames::AutoAmountsSwitch);
    row(fin, ClientPageNames::AutoAmountsItem, QStringLiteral("Berekening bedragen"), m_autoAmounts);
    row(fin, ClientPageNames::DebtorNumberItem, QStringLiteral("Deb Nr"), m_debtorNumber = edit(ClientPageNames::DebtorNumberEdit));
    row(fin, ClientPageNames::VatNumberItem, QStringLiteral("BTW Nr"), m_vatNumber = edit(ClientPageNames::VatNumberEdit));
    fin->addStretch();

    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::LeaveClient, this)));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::ConfirmClient, this)));
}

// ---- values of the client page -------------------------------------------------------------

ClientForm ClientPages::FormValues() const
{
    // Reads every widget into a fresh ClientForm. Because the radios are exclusive, vatIncluded is
    // true only when Inc is checked, and Ex counts as excluding VAT.
    ClientForm f;
    f.name = m_clientName->text();
    f.contactPerson = m_contact->text();
    f.email = m_email->text();
    f.address = m_address->text();
    f.postcode = m_postcode->text();
    f.place = m_place->text();
    f.country = m_country->text();
    f.phone = m_phone->text();
    f.mobile = m_mobile->text();
    f.debtorNumber = m_debtorNumber->text();
    f.vatNumber = m_vatNumber->text();
    f.rates.vatIncluded = m_inc->isChecked();
    f.rates.autoComp = m_autoAmounts->isChecked();
    f.rates.work = m_workRate->value();
    f.rates.overtime = m_overtimeRate->value();
    f.rates.travel = m_travelRate->value();
    f.rates.distance = m_km->value();
    f.rates.vatPercentage = m_vatPercentage->value();
    return f;
}

void ClientPages::SetFormValues(const ClientForm& f)
{
    m_clientName->setText(f.name);
    m_contact->setText(f.contactPerson);
    m_email->setText(f.email);
    m_address->setText(f.address);
    m_postcode->setText(f.postcode);
    m_place->setText(f.place);
    m_country->setText(f.country);
    m_phone->setText(f.phone);
    m_mobile->setText(f.mobile);
    m_debtorNumber->setText(f.debtorNumber);
    m_vatNumber->setText(f.vatNumber);
    (f.rates.vatIncluded ? m_inc : m_ex)->setChecked(true);
    m_autoAmounts->setChecked(f.rates.autoComp);
    m_workRate->setValue(f.rates.work);
    m_overtimeRate->setValue(f.rates.overtime);
    m_travelRate->setValue(f.rates.travel);
    m_km->setValue(f.rates.distance);
    m_vatPercentage->setValue(f.rates.vatPercentage);
}

// ---- handlers -------------------------------------------------------------------------------

void ClientPages::OpenClients()
{
    // Opening from the main menu sets catalogue mode, which makes the back and OK buttons return
    // to the list and main page instead of the ticket.
    m_g.clientCatalogueMode = true;
    m_w.ShowPage(ClientPageNames::ListPage);
}

void ClientPages::PickClient()
{
    // Picking a client for a ticket leaves the flag as it is. While it stays false, leaving leads
    // back to the ticket's general page.
    m_w.ShowPage(ClientPageNames::ListPage);
}

void ClientPages::LeaveClientList()
{
    // Clears the flag before returning to the main page, so the next time the list is opened for a
    // pick it behaves as a picker.
    if (m_g.clientCatalogueMode) {
        m_g.clientCatalogueMode = false;
        m_w.ShowPage(MainPageNames::Page);
    } else {
        m_w.ShowPage(TicketPageNames::GeneralPage);
    }
}

void ClientPages::OpenSelectedClient()
{
    // The page is filled from the client that ClientCatalogue::Load returns for the session before
    // it is shown, so it never appears with stale values.
    SetFormValues(ClientCatalogue::Load(m_g));
    m_w.ShowPage(ClientPageNames::ClientPage);
}

void ClientPages::AddClient()
{
    SetFormValues(ClientCatalogue::Add(m_g));
    m_w.ShowPage(ClientPageNames::ClientPage);
}

void ClientPages::DeleteSelectedClients()
{
    // SelectedRange returns a first and last row, which are passed on to DeleteRows as a block.
    const auto [first, last] = m_grid->grid()->SelectedRange();
    m_model->DeleteRows(first, last);
}

void ClientPages::SelectAllClients() { m_grid->grid()->SelectAllRows(); }

void ClientPages::DownloadClients() { m_g.cloud.Download(QStringLiteral("og")); }

void ClientPages::ConfirmClient()
{
    const ClientForm form = FormValues();
    // Only when picking for a ticket is the form copied into the ticket first. Its client, contact
    // person and email then go into the matching line edits of the ticket's general page.
    if (!m_g.clientCatalogueMode) {
        const PickedClient picked = ClientCatalogue::CopyIntoTicket(m_g, form);
        // The ticket's general page takes these over when it is confirmed.
        const std::pair<QString, const QString*> edits[] = {{TicketPageNames::ClientEdit, &picked.client},
                                                                {TicketPageNames::ContactPersonEdit, &picked.contactPerson},
                                                                {TicketPageNames::ClientEmailEdit, &picked.email}};
        // Building the general page first makes its edits exist for findChild. Any edit that is
        // still not found is skipped.
        m_w.Ticket(); // the general page, built when it is not yet
        // The pairs point into picked, which lives until the end of this block, so the pointers
        // stay valid throughout the loop.
        for (const auto& [name, text] : edits)
            if (auto* e = m_w.HostWidget().findChild<QLineEdit*>(name))
                e->setText(*text);
    }
    // The form is stored in both modes, after any copy into the ticket.
    ClientCatalogue::Store(m_g, form);
    showAfterClientPage();
}

void ClientPages::LeaveClient() { showAfterClientPage(); }

void ClientPages::showAfterClientPage()
{
    // In catalogue mode both back and OK return to the list. Otherwise they return to the ticket's
    // general page.
    m_w.ShowPage(m_g.clientCatalogueMode ? ClientPageNames::ListPage : TicketPageNames::GeneralPage);
}
