/*
 * Shows the cloud's conflicts and resolves them one at a time. FillConflicts rebuilds the list
 * with its signals blocked, selects the first row and then calls showSelected itself, because the
 * blocked list sends no currentRowChanged. showSelected and Choose both read the list again from
 * CloudConflicts and match it by row index. The widget's rows must therefore stay in the order of
 * Conflicts().List(). After each choice the list is rebuilt, and the page leaves once it is empty.
 */
#include "ui/cloud/ConflictsPage.h"
#include "ui/app/UserAction.h"

#include "core/session/Session.h"
#include "core/cloud/CloudConflicts.h"
#include "core/cloud/CloudSync.h"
#include "ui/cloud/ConflictsPageNames.h"
#include "ui/app/MainPageNames.h"
#include "ui/app/SettingsPageNames.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The caption that names the kind: the user's own terms reach the list this way.
QString kindCaption(Session& g, CloudKind kind)
{
    // Parts breaks out of the switch and uses the fallback caption below, which also covers any
    // other kind value.
    switch (kind) {
    case CloudKind::Tickets: return g.jargon.Caption(SettingsPageNames::TicketNumberItem);
    case CloudKind::Clients: return g.jargon.Caption(MainPageNames::ClientsItem);
    case CloudKind::Parts: break;
    }
    return g.jargon.Caption(MainPageNames::PartsItem);
}
} // namespace

ConflictsPage::ConflictsPage(Session& global, CloudSync& cloud, QWidget* parent)
    : AppPage(ConflictsPageNames::Page, parent), g(global), m_cloud(cloud)
{
    BindCaption(g.jargon, topBar()->title(), ConflictsPageNames::Title, QStringLiteral("Conflicten"));
    auto* back = topBar()->addLeft(ConflictsPageNames::Back, QString());
    BindCaption(g.jargon, back, ConflictsPageNames::Back, QStringLiteral("Terug"));

    m_list = new QListWidget(body());
    m_list->setObjectName(ConflictsPageNames::List);
    bodyLayout()->addWidget(m_list, 1);
    m_fields = new QTableWidget(0, 3, body());
    m_fields->setObjectName(ConflictsPageNames::Fields);
    m_fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fields->setSelectionMode(QAbstractItemView::NoSelection);
    m_fields->verticalHeader()->hide();
    m_fields->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    bodyLayout()->addWidget(m_fields, 2);

    // Each button binds its caption under its own object name, so the user's terms can rename it.
    // The choice goes through the lambda as an int and is cast back in Choose.
    const struct {
        QString name;
        const char* caption;
        ConflictChoice choice;
    } buttons[] = {
        {ConflictsPageNames::KeepMine, "Mijn versie", ConflictChoice::KeepMine},
        {ConflictsPageNames::KeepTheirs, "Andere versie", ConflictChoice::KeepTheirs},
        {ConflictsPageNames::KeepBoth, "Beide houden", ConflictChoice::KeepBoth},
    };
    for (const auto& b : buttons) {
        FlatButton* button = addBottomButton(b.name, QString());
        BindCaption(g.jargon, button, b.name, QString::fromUtf8(b.caption));
        const int choice = int(b.choice);
        connect(button, &QToolButton::clicked, this, UserAction(g.seams, [this, choice] { Choose(choice); }));
    }
    connect(back, &QToolButton::clicked, this, UserAction(g.seams, std::bind_front(&ConflictsPage::Leave, this)));
    connect(m_list, &QListWidget::currentRowChanged, this, UserAction(g.seams, [this] { showSelected(); }));
}

void ConflictsPage::FillConflicts()
{
    // Blocked so that clearing and refilling do not run showSelected for every row in between.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const CloudConflict& c : m_cloud.Conflicts().List())
        m_list->addItem(kindCaption(g, c.kind) + QStringLiteral(": ") + c.title + QStringLiteral("  (") +
                        c.created.toString(QStringLiteral("dd-MM-yyyy HH:mm")) + QLatin1Char(')'));
    // Row -1 on an empty list, which makes showSelected leave the table with headers only.
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
    showSelected();
}

void ConflictsPage::showSelected()
{
    // The headers are set again on every call, and the rows are emptied before the selection is
    // checked. An invalid row therefore leaves an empty table rather than the previous conflict's
    // fields.
    m_fields->setHorizontalHeaderLabels(
        {g.Translate(QStringLiteral("Veld")), g.Translate(QStringLiteral("Mijn versie")), g.Translate(QStringLiteral("Andere versie"))});
    m_fields->setRowCount(0);
    const QList<CloudConflict> list = m_cloud.Conflicts().List();
    const int row = m_list->currentRow();
    // Covers both no selection and a store list that has shrunk since the widget was filled.
    if (row < 0 || row >= list.size())
        return;
    const QList<ConflictField> fields = m_cloud.Conflicts().Differences(list[row]);
    m_fields->setRowCount(int(fields.size()));
    for (int i = 0; i < fields.size(); ++i) {
        m_fields->setItem(i, 0, new QTableWidgetItem(fields[i].column));
        m_fields->setItem(i, 1, new QTableWidgetItem(fields[i].mine));
        m_fields->setItem(i, 2, new QTableWidgetItem(fields[i].theirs));
    }
}

void ConflictsPage::Choose(int choice)
{
    const QList<CloudConflict> list = m_cloud.Conflicts().List();
    const int row = m_list->currentRow();
    if (row < 0 || row >= list.size())
        return;
    m_cloud.Conflicts().Resolve(list[row], ConflictChoice(choice));
    FillConflicts();
    // Emits the page's own Leave signal, the same one the Back button sends.
    if (m_list->count() == 0)
        emit Leave();
}
