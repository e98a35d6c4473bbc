/*
 * Builds the templates page and its three popups, and routes their choices to the template store.
 * The store is used to save the current ticket under a name, to offer templates when a new ticket
 * is made, and to start, rename or delete a template from the page's list. Row and choice object
 * names end in a 1-based position that is turned back into an index into m_ids or m_choiceIds, so
 * each list must be rebuilt together with the rows or choices it numbers. The one name popup
 * serves both saving and renaming, and m_renaming tells the two apart when a name is accepted.
 */
#include "ui/ticket/TemplatePages.h"
#include "ui/app/UserAction.h"

#include "ui/ticket/TicketEditor.h"
#include "core/session/Session.h"
#include "ui/app/Widgets.h"
#include "ui/app/Popups.h"
#include "ui/app/PageHost.h"
#include "core/office/TicketTemplates.h"
#include "ui/app/MainPageNames.h"
#include "ui/ticket/TemplatePageNames.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// The object is a child of the host widget, so it lives as long as the window and its references
// to the host and the session.
TemplatePages::TemplatePages(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    Jargon& j = m_g.jargon;
    m_page = new AppPage(TemplatePageNames::Page);
    m_page->topBar()->title()->setObjectName(TemplatePageNames::Title);
    BindCaption(j, m_page->topBar()->title(), TemplatePageNames::Title, QStringLiteral("Sjablonen"));
    auto* back = m_page->topBar()->addLeft(TemplatePageNames::Back, QString());
    BindCaption(j, back, TemplatePageNames::Back, QStringLiteral("Terug"));
    connect(back, &QAbstractButton::clicked, this, UserAction(m_g.seams, [this] { m_w.ShowPage(MainPageNames::Page); }));

    // The empty-state label sits above the scroll area in the body. FillList shows it only when
    // the store returns no templates.
    m_empty = new QLabel(m_page->body());
    m_empty->setObjectName(TemplatePageNames::Empty);
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color: #777777; padding: 24px;"));
    BindCaption(j, m_empty, TemplatePageNames::Empty,
                QStringLiteral("Nog geen sjablonen. Open een bon en kies \"Opslaan als sjabloon\" op de hoofdpagina."));
    m_page->bodyLayout()->addWidget(m_empty);
    // FillList replaces the widget this scroll area holds on every fill. Stretch factor 1 gives it
    // the height the label leaves.
    m_scroll = new QScrollArea(m_page->body());
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_page->bodyLayout()->addWidget(m_scroll, 1);
    w.AddPage(m_page);

    // The popups are children of the host widget, not of the page, and AskTemplateName and
    // OfferNewChoice open them while another page is current.
    m_newChoice = new ChoicePopup(TemplatePageNames::NewChoice, &w.HostWidget());
    m_actions = new ChoicePopup(TemplatePageNames::Actions, &w.HostWidget());
    m_name = new NamePopup(j, TemplatePageNames::NamePopup, &w.HostWidget());
    connect(m_newChoice, &ChoicePopup::chosen, this, UserAction(m_g.seams, [this](const QString& name) {
        if (name == TemplatePageNames::NewItem) {
            m_w.Ticket()->NewTicket();
            return;
        }
        // Strips the prefix and subtracts 1. "ListBoxItemKeuze3" gives 3 - 1 = 2, the third
        // template offered. A suffix toInt cannot read gives 0, so -1, which the range check
        // drops.
        const int index = QStringView(name).mid(TemplatePageNames::ChoiceItemPrefix.size()).toInt() - 1;
        if (index >= 0 && index < m_choiceIds.size())
            StartFrom(m_choiceIds[index]);
    }));
    // bind_front passes the chosen object name on as actionChosen's argument.
    connect(m_actions, &ChoicePopup::chosen, this, UserAction(m_g.seams, std::bind_front(&TemplatePages::actionChosen, this)));
    connect(m_name, &NamePopup::accepted, this, UserAction(m_g.seams, std::bind_front(&TemplatePages::nameAccepted, this)));
}

void TemplatePages::AskTemplateName()
{
    // An empty m_renaming makes nameAccepted call SaveAs with the accepted name. The current
    // ticket's client goes where the rename path passes the template's current name.
    m_renaming.clear();
    m_name->Open(m_g.Translate(QStringLiteral("Opslaan als sjabloon")), m_g.ticket.client);
}

void TemplatePages::SaveAs(const QString& name)
{
    // A name already in the store needs a confirmation, and declining leaves the store and the
    // page untouched. Confirming goes on to SaveCurrentTicket with the same name.
    if (TicketTemplates::Find(m_g, name)
        && !m_g.seams.Confirm(m_g.Translate(QStringLiteral("Er is al een sjabloon met deze naam. Vervangen?")) + QLatin1Char(' ')
                              + name))
        return;
    TicketTemplates::SaveCurrentTicket(m_g, name);
    // The message shows the trimmed name, while Find and SaveCurrentTicket get the name as typed.
    m_g.seams.ShowMessage(m_g.Translate(QStringLiteral("Sjabloon opgeslagen:")) + QLatin1Char(' ') + name.trimmed());
    // The list is refilled only while the templates page is showing; otherwise OpenTemplates fills
    // it the next time the page opens.
    if (m_w.CurrentPageName() == TemplatePageNames::Page)
        FillList();
}

bool TemplatePages::OfferNewChoice()
{
    const QList<TicketTemplate> templates = TicketTemplates::List(m_g);
    // With no templates this returns false before m_choiceIds is touched or the popup opens.
    if (templates.isEmpty())
        return false;
    // Rebuilt on every offer, so the numbers in this popup's choice names match this list.
    m_choiceIds.clear();
    QList<ChoicePopup::Choice> choices = {
        {TemplatePageNames::NewItem, m_g.Translate(QStringLiteral("Nieuw")), QStringLiteral(":/ui/icons/general.svg")}};
    for (const TicketTemplate& t : templates) {
        m_choiceIds << t.id;
        // The id is appended first, so the name takes the new size as its number. The first
        // template becomes ChoiceItemPrefix + "1", and its id sits at index 0.
        choices.append({TemplatePageNames::ChoiceItemPrefix + QString::number(m_choiceIds.size()), t.name, QStringLiteral(":/ui/icons/template.svg")});
    }
    m_newChoice->Open(m_g.Translate(QStringLiteral("Nieuwe bon")), choices);
    return true;
}

void TemplatePages::StartFrom(const QString& id)
{
    // When the store yields no details for the id, the current ticket and the current page stay as
    // they are.
    if (const std::optional<TicketDetails> details = TicketTemplates::NewTicketFromTemplate(m_g, id)) {
        m_w.Ticket()->StartTicket(*details);
        m_w.ShowPage(MainPageNames::Page);
    }
}

void TemplatePages::OpenTemplates()
{
    // Refilled on each open, so templates saved or removed while the page was hidden are listed.
    FillList();
    m_w.ShowPage(TemplatePageNames::Page);
}

void TemplatePages::FillList()
{
    m_list = new ItemList(TemplatePageNames::List);
    // m_list now points at the new list, and rowClicked reads its row captions from it.
    m_scroll->setWidget(m_list); // the rows of the previous fill go with their list
    const QList<TicketTemplate> templates = TicketTemplates::List(m_g);
    m_ids.clear();
    for (const TicketTemplate& t : templates) {
        m_ids << t.id;
        const int index = int(m_ids.size());
        // The row name and the index captured below share one 1-based number. Row
        // "ListBoxItemSjablonen1" is m_ids[0], which rowClicked reaches through index - 1.
        ListItem* row = m_list->addItem(TemplatePageNames::TemplateItemPrefix + QString::number(index), t.name);
        row->setIconName(QStringLiteral(":/ui/icons/template.svg"));
        row->setDetail(t.client);
        connect(row, &QAbstractButton::clicked, this, UserAction(m_g.seams, [this, index] { rowClicked(index - 1); }));
    }
    m_list->addStretch();
    // The scroll area keeps the empty list with its stretch; only the label's visibility follows
    // the count.
    m_empty->setVisible(templates.isEmpty());
}

void TemplatePages::rowClicked(int index)
{
    // An index outside m_ids does nothing.
    if (index < 0 || index >= m_ids.size())
        return;
    // Remembered for actionChosen, since the actions popup reports only which action was picked.
    m_selected = m_ids[index];
    // The popup's title becomes the row's caption, and actionChosen later reads that title as the
    // template's name for rename and delete.
    const QString name = m_list->item(TemplatePageNames::TemplateItemPrefix + QString::number(index + 1))->caption();
    m_actions->Open(name, {{TemplatePageNames::StartItem, m_g.Translate(QStringLiteral("Nieuwe bon"))},
                           {TemplatePageNames::RenameItem, m_g.Translate(QStringLiteral("Hernoemen"))},
                           {TemplatePageNames::DeleteItem, m_g.Translate(QStringLiteral("Verwijder"))}});
}

void TemplatePages::actionChosen(const QString& action)
{
    // m_selected is set only by rowClicked, so this is the template of the row last clicked.
    const QString id = m_selected;
    if (action == TemplatePageNames::StartItem) {
        StartFrom(id);
    } else if (action == TemplatePageNames::RenameItem) {
        m_renaming = id;
        // The title holds the template's current name. Setting m_renaming makes nameAccepted
        // rename instead of save.
        m_name->Open(m_g.Translate(QStringLiteral("Hernoemen")), m_actions->title()->text());
    } else if (action == TemplatePageNames::DeleteItem) {
        // Declining leaves the store and list as they are. Confirming removes the template and
        // refills, which renumbers the rows and m_ids.
        if (!m_g.seams.Confirm(m_g.Translate(QStringLiteral("Sjabloon verwijderen?")) + QLatin1Char(' ')
                               + m_actions->title()->text()))
            return;
        TicketTemplates::Remove(m_g, id);
        FillList();
    }
}

void TemplatePages::nameAccepted(const QString& name)
{
    // An empty m_renaming means AskTemplateName opened the popup.
    if (m_renaming.isEmpty()) {
        SaveAs(name);
        return;
    }
    // A false result is reported as a name already taken. Either way m_renaming is cleared and the
    // list refilled, so the next accepted name starts as a save.
    if (!TicketTemplates::Rename(m_g, m_renaming, name))
        m_g.seams.ShowMessage(m_g.Translate(QStringLiteral("Er is al een sjabloon met deze naam.")) + QLatin1Char(' ') + name);
    m_renaming.clear();
    FillList();
}
