/*
 * Creates the seven ticket pages, adds them to the host window and maps each main-menu item of the
 * ticket to the action that opens its page. Menu clicks pass through Guard first, so no ticket
 * page opens from the menu without a current ticket. Started and loaded tickets go through
 * ApplyDetails. It writes the ticket number into the window title and the detail texts onto the
 * main menu and the week page's day rows.
 */
#include "ui/ticket/TicketEditor.h"

#include "ui/ticket/DayPage.h"
#include "ui/ticket/PageParts.h"
#include "ui/ticket/PhotoPages.h"
#include "ui/ticket/SignPage.h"
#include "ui/ticket/TicketPages.h"
#include "core/session/Session.h"
#include "ui/app/Widgets.h"
#include "ui/app/PageHost.h"
#include "core/document/TicketSheet.h"
#include "ui/app/MainPageNames.h"
#include "ui/catalogue/PartPageNames.h"

#include <QLabel>

TicketEditor::TicketEditor(PageHost& main) : QObject(&main.HostWidget()), m_main(main), m_g(main.session())
{
    m_generalPage = new GeneralPage(*this);
    m_type = new TypePage(*this);
    m_weekPage = new WeekPage(*this);
    m_dayPage = new DayPage(*this);
    m_sign = new SignPage(*this);
    m_photos = new PhotoPage(*this);
    m_image = new ImagePage(*this);
    for (QWidget* page : std::initializer_list<QWidget*>{m_generalPage, m_type, m_weekPage, m_dayPage, m_sign, m_photos, m_image}) {
        // In the window first: a page not shown yet takes its own style sheet without a pass
        // over all its controls.
        m_main.AddPage(page);
        page->setStyleSheet(PageParts::PageStyleSheet());
    }

    m_openers.insert(MainPageNames::GeneralItem, [this] { m_generalPage->Open(); });
    m_openers.insert(MainPageNames::TypeItem, [this] { m_type->Open(); });
    m_openers.insert(MainPageNames::WeekItem, [this] { m_weekPage->Open(); });
    // Both parts items lead to the same lines page until SetMenuOpener replaces them.
    m_openers.insert(MainPageNames::UsedPartsItem, [this] { m_main.ShowPage(PartPageNames::LinesPage); });
    m_openers.insert(MainPageNames::NeededPartsItem, [this] { m_main.ShowPage(PartPageNames::LinesPage); });
    m_openers.insert(MainPageNames::PhotosItem, [this] { m_photos->Open(); });
    m_openers.insert(MainPageNames::SignItem, [this] { m_sign->OpenFromMenu(); });
}

TicketEditor::~TicketEditor() = default;

bool TicketEditor::Guard()
{
    if (m_g.ticket.IsCurrent())
        return true;
    m_g.seams.ShowMessage(m_g.Translate(QStringLiteral("Maak eerst nieuwe bon (+) of laad een bon uit het overzicht.")));
    return false;
}

void TicketEditor::SetMenuOpener(const QString& itemName, std::function<void()> open)
{
    // QHash::insert overwrites an existing key, so this replaces a default set in the constructor.
    m_openers.insert(itemName, std::move(open));
}

void TicketEditor::menuItemClicked(const QString& itemName)
{
    if (!Guard())
        return;
    // An item with no opener gives an empty std::function from value(). That tests false, so the
    // click does nothing after the guard.
    if (const auto open = m_openers.value(itemName))
        open();
}

void TicketEditor::OfferNewTicket()
{
    // With no chooser set, or a chooser that returns false, a plain new ticket starts at once.
    if (m_newChooser && m_newChooser())
        return;
    NewTicket();
}

// The leading :: calls the free NewTicket, not this member, and its details go through
// StartTicket.
void TicketEditor::NewTicket() { StartTicket(::NewTicket(m_g)); }

void TicketEditor::StartTicket(const TicketDetails& details)
{
    ApplyDetails(details);
    m_photos->FillPhotoList(); // PhotoList emptied
}

void TicketEditor::AddTicket()
{
    m_main.ShowPage(MainPageNames::Page);
    OfferNewTicket();
}

bool TicketEditor::LoadTicket(const QString& id)
{
    const LoadResult result = ::LoadTicket(m_g, id);
    // When the id is not found this returns before ApplyDetails, so the title and menus keep the
    // previous ticket.
    if (!result.found)
        return false;
    ApplyDetails(result.details);
    return true;
}

void TicketEditor::FinishTicket()
{
    ::FinishTicket(m_g);
    m_main.ShowPage(MainPageNames::Page);
}

void TicketEditor::ApplyDetails(const TicketDetails& details)
{
    m_main.TitleLabel()->setText(m_g.ticket.number);
    SetMenuDetail(MainPageNames::GeneralItem, details.general);
    SetMenuDetail(MainPageNames::TypeItem, details.type);
    SetMenuDetail(MainPageNames::SignItem, details.signing);
    // Days are numbered 1 to 7, so details.days is read from index 1. SetDayDetail ignores numbers
    // outside that range.
    for (int d = 1; d <= 7; ++d)
        m_weekPage->SetDayDetail(d, details.days[d]);
}

void TicketEditor::SetMenuDetail(const QString& itemName, const QString& text)
{
    // An item name the main menu does not have is skipped.
    if (ListItem* item = m_main.MainMenu()->item(itemName))
        item->setDetail(text);
}
