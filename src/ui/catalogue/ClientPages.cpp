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

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kList = QStringLiteral("TabItemDBOpdrachtgevers");
const QString kClient = QStringLiteral("TabItemOpdrachtgever");
const QString kMain = QStringLiteral("TabItemMain");
const QString kGeneral = QStringLiteral("TabItemAlgemeen");

QLineEdit* edit(const QString& name, Qt::InputMethodHints hints = Qt::ImhNone)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setInputMethodHints(hints);
    return e;
}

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

ClientPages::ClientPages(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    m_model = new CursorModel(m_g.Clients(), ClientCatalogue::GridColumns(), m_g.jargon, &m_g.db(), this);
    buildListPage();
    buildClientPage();
    w.AddPage(m_list);
    w.AddPage(m_client);
}

void ClientPages::buildListPage()
{
    Jargon& j = m_g.jargon;
    m_list = new AppPage(kList);
    BindCaption(j, m_list->topBar()->title(), QStringLiteral("LabelDBOpdrachtgever"), QStringLiteral("Opdrachtgevers"));
    auto* back = m_list->topBar()->addLeft(QStringLiteral("SBDBOpdrachtgeverTerug"), QString());
    BindCaption(j, back, QStringLiteral("SBDBOpdrachtgeverTerug"), QStringLiteral("Terug"));
    auto* load = m_list->topBar()->addRight(QStringLiteral("SBLoadOpdrachtgever"), QString());
    BindCaption(j, load, QStringLiteral("SBLoadOpdrachtgever"), QStringLiteral("Laden"));

    m_grid = new CursorGrid(QStringLiteral("OG"), m_model, m_g, m_list->body());
    m_list->bodyLayout()->addWidget(m_grid, 1);

    auto* del = AddIconButton(m_list, j, QStringLiteral("SBDeleteOpdrachtgeverDB"), QStringLiteral("Verwijderen"), CatalogueIcon::Delete);
    auto* all = AddIconButton(m_list, j, QStringLiteral("SBSelectAllOG"), QStringLiteral("Alles"), CatalogueIcon::SelectAll);
    auto* down = AddIconButton(m_list, j, QStringLiteral("SBDownloadOG"), QStringLiteral("Download"), CatalogueIcon::Download);
    auto* add = AddIconButton(m_list, j, QStringLiteral("SBAddOpdrachtgeverDB"), QStringLiteral("+"), CatalogueIcon::Add);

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
    m_client = new AppPage(kClient);
    BindCaption(j, m_client->topBar()->title(), QStringLiteral("LabelOpdrachtgever"), QStringLiteral("Opdrachtgever"));
    auto* back = m_client->topBar()->addLeft(QStringLiteral("SBOpdrachtgeverTerug"), QString());
    BindCaption(j, back, QStringLiteral("SBOpdrachtgeverTerug"), QStringLiteral("Terug"));
    auto* ok = m_client->topBar()->addRight(QStringLiteral("SBOpdrachtgeverOK"), QStringLiteral("OK"));

    m_tabs = new QTabWidget(m_client->body());
    m_tabs->setObjectName(QStringLiteral("TabControlOG"));
    m_tabs->setDocumentMode(true);
    m_client->bodyLayout()->addWidget(m_tabs, 1);

    auto addTab = [&](const QString& name, const QString& caption) {
        auto* list = new ItemList(name + QStringLiteral("List"));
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
    auto row = [&](ItemList* list, const QString& name, const QString& design, QWidget* editor, bool term = false) {
        ListItem* item = list->addItem(name, QString());
        BindCaption(j, item, name, design);
        item->setEditor(editor);
        if (term)
            connect(item, &ListItem::longPressed, &m_w.HostWidget(), UserAction(m_g.seams, [this, name] { m_w.OpenTermEditor(name); }));
        return item;
    };

    ItemList* general = addTab(QStringLiteral("TabItemOGAlgemeen"), QStringLiteral("Algemeen"));
    row(general, QStringLiteral("ListBoxItemOGNaam"), QStringLiteral("Naam"), m_clientName = edit(QStringLiteral("EditXOpdrachtgever")));
    row(general, QStringLiteral("ListBoxItemOGContact"), QStringLiteral("Contact"), m_contact = edit(QStringLiteral("EditXContactpers")));
    row(general, QStringLiteral("ListBoxItemOGEmail"), QStringLiteral("E-mail"),
        m_email = edit(QStringLiteral("EditXEmail"), Qt::ImhEmailCharactersOnly));
    row(general, QStringLiteral("ListBoxItemOGAdres"), QStringLiteral("Adres"), m_address = edit(QStringLiteral("EditXAdres")));
    row(general, QStringLiteral("ListBoxItemOGPC"), QStringLiteral("Postcode"), m_postcode = edit(QStringLiteral("EditXPC")));
    row(general, QStringLiteral("ListBoxItemOGPlaats"), QStringLiteral("Plaats"), m_place = edit(QStringLiteral("EditXPlaats")));
    row(general, QStringLiteral("ListBoxItemOGLand"), QStringLiteral("Land"), m_country = edit(QStringLiteral("EditXLand")));
    row(general, QStringLiteral("ListBoxItemOGTelnr"), QStringLiteral("Tel Nr"),
        m_phone = edit(QStringLiteral("EditXTelnr"), Qt::ImhDialableCharactersOnly));
    row(general, QStringLiteral("ListBoxItemOGMobnr"), QStringLiteral("Mob Nr"),
        m_mobile = edit(QStringLiteral("EditXMobnr"), Qt::ImhDialableCharactersOnly));
    general->addStretch();

    ItemList* fin = addTab(QStringLiteral("TabItemOGFinancieel"), QStringLiteral("Financieel"));
    auto* radios = new QWidget;
    auto* rh = new QHBoxLayout(radios);
    rh->setContentsMargins(0, 0, 0, 0);
    m_ex = new QRadioButton(QStringLiteral("Ex"), radios);
    m_ex->setObjectName(QStringLiteral("RadioOGEx"));
    m_inc = new QRadioButton(QStringLiteral("Inc"), radios);
    m_inc->setObjectName(QStringLiteral("RadioOGInc"));
    auto* group = new QButtonGroup(radios);
    group->addButton(m_ex);
    group->addButton(m_inc);
    m_ex->setChecked(true);
    rh->addStretch();
    rh->addWidget(m_ex);
    rh->addWidget(m_inc);
    row(fin, QStringLiteral("ListBoxItemOGUurprijzen"), QStringLiteral("Uurprijzen"), radios);
    auto stepper = [](const QString& box, const QString& suffix, double max) {
        return new StepperBox(box, QStringLiteral("ButtonOGMin") + suffix, QStringLiteral("ButtonOGPlus") + suffix, 0, max, 2);
    };
    using ClientCatalogue::MaxRate;
    row(fin, QStringLiteral("ListBoxItemOGWerkTijd"), j.Caption(QStringLiteral("ListBoxItemOGWerkTijd")),
        m_workRate = stepper(QStringLiteral("NumberBoxOGPrijsWerk"), QStringLiteral("PrijsWerk"), MaxRate), true);
    row(fin, QStringLiteral("ListBoxItemOGOverwerk"), j.Caption(QStringLiteral("ListBoxItemOGOverwerk")),
        m_overtimeRate = stepper(QStringLiteral("NumberBoxOGPrijsOver"), QStringLiteral("PrijsOver"), MaxRate), true);
    row(fin, QStringLiteral("ListBoxItemOGReistijd"), j.Caption(QStringLiteral("ListBoxItemOGReistijd")),
        m_travelRate = stepper(QStringLiteral("NumberBoxOGPrijsReis"), QStringLiteral("PrijsReis"), MaxRate), true);
    row(fin, QStringLiteral("ListBoxItemOGKmPrijs"), QStringLiteral("Kilometerprijs"),
        m_km = stepper(QStringLiteral("NumberBoxOGPrijsKM"), QStringLiteral("PrijsKM"), MaxRate));
    row(fin, QStringLiteral("ListBoxItem18"), QStringLiteral("BTW %"),
        m_vatPercentage = stepper(QStringLiteral("NumberBoxOGOB"), QStringLiteral("BTW"), ClientCatalogue::MaxVat), true);
    m_autoAmounts = new QCheckBox;
    m_autoAmounts->setObjectName(QStringLiteral("SwitchOGAuto"));
    row(fin, QStringLiteral("ListBoxItemOGAuto"), QStringLiteral("Berekening bedragen"), m_autoAmounts);
    row(fin, QStringLiteral("ListBoxItemOGDebnr"), QStringLiteral("Deb Nr"), m_debtorNumber = edit(QStringLiteral("EditXDebnr")));
    row(fin, QStringLiteral("ListBoxItemOGBTWnr"), QStringLiteral("BTW Nr"), m_vatNumber = edit(QStringLiteral("EditXBTWnr")));
    fin->addStretch();

    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::LeaveClient, this)));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ClientPages::ConfirmClient, this)));
}

// ---- values of the client page -------------------------------------------------------------

ClientForm ClientPages::FormValues() const
{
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
    m_g.clientCatalogueMode = true;
    m_w.ShowPage(kList);
}

void ClientPages::PickClient()
{
    m_w.ShowPage(kList);
}

void ClientPages::LeaveClientList()
{
    if (m_g.clientCatalogueMode) {
        m_g.clientCatalogueMode = false;
        m_w.ShowPage(kMain);
    } else {
        m_w.ShowPage(kGeneral);
    }
}

void ClientPages::OpenSelectedClient()
{
    SetFormValues(ClientCatalogue::Load(m_g));
    m_w.ShowPage(kClient);
}

void ClientPages::AddClient()
{
    SetFormValues(ClientCatalogue::Add(m_g));
    m_w.ShowPage(kClient);
}

void ClientPages::DeleteSelectedClients()
{
    const auto [first, last] = m_grid->grid()->SelectedRange();
    m_model->DeleteRows(first, last);
}

void ClientPages::SelectAllClients() { m_grid->grid()->SelectAllRows(); }

void ClientPages::DownloadClients() { m_g.cloud.Download(QStringLiteral("og")); }

void ClientPages::ConfirmClient()
{
    const ClientForm form = FormValues();
    if (!m_g.clientCatalogueMode) {
        const PickedClient picked = ClientCatalogue::CopyIntoTicket(m_g, form);
        // The ticket's general page takes these over when it is confirmed.
        const std::pair<const char*, const QString*> edits[] = {{"EditOpdrachtgever", &picked.client},
                                                                {"EditContactpers", &picked.contactPerson},
                                                                {"EditEmailOpdrachtgever", &picked.email}};
        m_w.Ticket(); // the general page, built when it is not yet
        for (const auto& [name, text] : edits)
            if (auto* e = m_w.HostWidget().findChild<QLineEdit*>(QLatin1String(name)))
                e->setText(*text);
    }
    ClientCatalogue::Store(m_g, form);
    showAfterClientPage();
}

void ClientPages::LeaveClient() { showAfterClientPage(); }

void ClientPages::showAfterClientPage()
{
    m_w.ShowPage(m_g.clientCatalogueMode ? kList : kGeneral);
}
