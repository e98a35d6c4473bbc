/*
 * Builds the general, type and week pages of the current ticket and moves data between their
 * controls and the session's ticket. The general and type pages' Open copies the ticket's fields
 * into the controls before showing the page. Their OK copies them back and updates the main menu's
 * detail text, and every OK ends in TicketEditor::FinishTicket. Back only returns to the main page
 * and writes nothing. The week page holds no fields: its day rows open the day page, and the
 * editor sets their detail texts. MemoLines and SetMemoLines convert between a memo's text and the
 * line list the ticket stores.
 */
#include "ui/ticket/TicketPages.h"
#include "ui/app/UserAction.h"

#include "ui/ticket/DayPage.h"
#include "ui/ticket/PageParts.h"
#include "ui/ticket/TextFitLabel.h"
#include "ui/ticket/TicketEditor.h"
#include "core/base/Errors.h"
#include "core/session/Session.h"
#include "ui/app/PageHost.h"
#include "core/document/TicketSheet.h"
#include "core/ticket/TicketStorage.h"
#include "ui/app/MainPageNames.h"
#include "ui/ticket/TicketPageNames.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace PageParts;

namespace {

QLineEdit* lineEdit(const QString& name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

QPlainTextEdit* memo(const QString& name)
{
    auto* m = new QPlainTextEdit;
    m->setObjectName(name);
    // Lines wrap at the widget's width, breaking inside a word only when it does not fit. The
    // stored lines still split only at real newlines, not at wrap points.
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return m;
}

void onClick(const Seams& seams, QAbstractButton* button, QObject* receiver, std::function<void()> fn)
{
    // Each click handler is wrapped by UserAction with the seams. The receiver ends the connection
    // when that object is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, receiver, UserAction(seams, std::move(fn)));
}
}

QStringList MemoLines(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    // An empty memo gives an empty list, not the one empty string split would return. "a\nb" gives
    // two lines, and "a\n" gives "a" and a last empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines)
{
    // The inverse of MemoLines, with one exception: a list of one empty line joins to an empty
    // text, which comes back as an empty list.
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

// ---- general page ---------------------------------------------------------------------------

GeneralPage::GeneralPage(TicketEditor& editor)
    : AppPage(TicketPageNames::GeneralPage), m_editor(editor), m_g(editor.g())
{
    Jargon& j = m_g.jargon;
    const auto [back, ok] = SetUpTopBar(j, this, TicketPageNames::GeneralTitle, QStringLiteral("Algemeen"), TicketPageNames::GeneralBack,
                                        TicketPageNames::GeneralOk);

    auto* list = new ItemList(TicketPageNames::GeneralList, body());
    m_ticketNumber = lineEdit(TicketPageNames::TicketNumberEdit);
    // The date edit starts at the seams' current date. Open replaces it only when the ticket has a
    // date.
    m_date = new QDateEdit(m_g.seams.Now().date());
    m_date->setObjectName(TicketPageNames::DateEdit);
    m_date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_date->setCalendarPopup(true);
    m_projectNumber = lineEdit(TicketPageNames::ProjectNumberEdit);
    m_orderNumber = lineEdit(TicketPageNames::OrderNumberEdit);
    m_code = lineEdit(TicketPageNames::CodeEdit);
    m_clientEdit = lineEdit(TicketPageNames::ClientEdit);
    m_contactPerson = lineEdit(TicketPageNames::ContactPersonEdit);
    m_email = lineEdit(TicketPageNames::ClientEmailEdit);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_workLocation = lineEdit(TicketPageNames::WorkLocationEdit);

    PageHost& main = editor.main();
    // Every captioned row offers the term editor except the date and e-mail rows.
    OffersTermEditor(main, AddRow(j, list, TicketPageNames::TicketNumberItem, QStringLiteral("Bonnr"), EditorColumn(m_ticketNumber)));
    AddRow(j, list, TicketPageNames::DateItem, QStringLiteral("Datum"), EditorColumn(m_date));
    // Captions stay C strings here and become QLatin1String when AddRow gets them, so they must
    // stay Latin-1 text.
    const std::tuple<QString, const char*, QLineEdit*> termRows[] = {
        {TicketPageNames::ProjectNumberItem, "Projectnr", m_projectNumber},
        {TicketPageNames::OrderNumberItem, "Opdrachtnr", m_orderNumber},
        {TicketPageNames::CodeItem, "Code", m_code},
        {TicketPageNames::ClientItem, "Opdrachtgever", m_clientEdit},
        {TicketPageNames::ContactItem, "Contact", m_contactPerson},
    };
    for (const auto& [name, caption, edit] : termRows)
        OffersTermEditor(main, AddRow(j, list, name, QLatin1String(caption), EditorColumn(edit)));
    AddRow(j, list, TicketPageNames::EmailItem, QStringLiteral("E-mail"), EditorColumn(m_email));
    OffersTermEditor(main, AddRow(j, list, TicketPageNames::WorkLocationItem, QStringLiteral("Werklocatie"),
                                  EditorColumn(m_workLocation)));
    ListItem* heading = list->addHeader(TicketPageNames::WorkHeader, QString());
    BindCaption(j, heading, TicketPageNames::WorkHeader, QStringLiteral("Werkzaamheden"));
    // A header is not clickable, so its long press comes through the page's event filter.
    heading->setEnabled(true);
    heading->setCursor(Qt::ArrowCursor);
    OffersTermEditor(main, heading);
    m_workDescription = memo(TicketPageNames::WorkMemo);
    bodyLayout()->addWidget(list);
    auto* memoBox = new QWidget(body());
    auto* memoLayout = new QVBoxLayout(memoBox);
    memoLayout->setContentsMargins(10, 8, 10, 10);
    memoLayout->addWidget(m_workDescription);
    // Open calls Refresh even when the text is unchanged, as the block size it measures against
    // may differ.
    m_workDescriptionFit = new TextFitLabel(TicketPageNames::WorkLines, m_g, m_workDescription, DescriptionFit, memoBox);
    memoLayout->addWidget(m_workDescriptionFit);
    // Stretch 1 gives the memo box the height the list leaves.
    bodyLayout()->addWidget(memoBox, 1);

    // Clicks on the client edit reach this page's eventFilter, where they open the client
    // catalogue.
    m_clientEdit->installEventFilter(this);
    onClick(m_g.seams, back, this, [this] { m_editor.main().ShowPage(MainPageNames::Page); });
    onClick(m_g.seams, ok, this, [this] { ConfirmGeneral(); });
}

bool GeneralPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the client edit picks a client. The event is still passed on,
    // so the edit handles it too.
    if (watched == m_clientEdit && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        PickClient();
    return AppPage::eventFilter(watched, event);
}

// The page emits the editor's signal rather than one of its own.
void GeneralPage::PickClient() { emit m_editor.OpenClientCatalogue(); }

void GeneralPage::Open()
{
    const Ticket& b = m_g.ticket;
    // An empty date leaves the edit at its last value. A date ParseDate rejects throws UserError,
    // whose text is shown before any field is filled.
    if (!b.date.isEmpty()) {
        try {
            m_date->setDate(ParseDate(b.date));
        } catch (const UserError& e) {
            m_g.seams.ShowMessage(e.text()); // the page is not shown
            return;
        }
    }
    m_ticketNumber->setText(b.number);
    m_projectNumber->setText(b.projectNumber);
    m_workLocation->setText(b.workLocation);
    m_contactPerson->setText(b.contactPerson);
    m_clientEdit->setText(b.client);
    m_email->setText(b.email);
    m_orderNumber->setText(b.orderNumber);
    m_code->setText(b.code);
    SetMemoLines(m_workDescription, b.workLines);
    m_workDescriptionFit->Refresh();
    // The page is shown only after every field is set.
    m_editor.main().ShowPage(objectName());
}

void GeneralPage::ConfirmGeneral()
{
    Ticket& b = m_g.ticket;
    b.number = m_ticketNumber->text();
    // The title follows the edited number before FinishTicket runs.
    m_editor.main().TitleLabel()->setText(b.number);
    b.projectNumber = m_projectNumber->text();
    b.workLocation = m_workLocation->text();
    b.contactPerson = m_contactPerson->text();
    b.client = m_clientEdit->text();
    b.email = m_email->text();
    b.orderNumber = m_orderNumber->text();
    b.code = m_code->text();
    // Date and week come from the same QDate, so the stored week matches the stored date.
    // weekNumber gives the ISO week number.
    b.date = FormatDate(m_date->date());
    b.week = m_date->date().weekNumber();
    b.workLines = MemoLines(m_workDescription);
    // The general item's detail becomes the formatted date.
    m_editor.SetMenuDetail(MainPageNames::GeneralItem, b.date);
    m_editor.FinishTicket();
}

// ---- kind-of-work page ----------------------------------------------------------------------

TypePage::TypePage(TicketEditor& editor) : AppPage(TicketPageNames::TypePage), m_editor(editor), m_g(editor.g())
{
    Jargon& j = m_g.jargon;
    const auto [back, ok] = SetUpTopBar(j, this, TicketPageNames::TypeTitle, QStringLiteral("Type"), TicketPageNames::TypeBack,
                                        TicketPageNames::TypeOk);

    auto* list = new ItemList(TicketPageNames::TypeList, body());
    // All ten check boxes exist up front: 1 to 6 go on captioned rows, and 7 to 10 on rows whose
    // caption is an editable name.
    for (int k = 1; k <= 10; ++k) {
        m_checks[k] = new QCheckBox;
        m_checks[k]->setObjectName(TicketPageNames::TypeCheckPrefix + QString::number(k));
    }
    const std::pair<QString, const char*> kinds[] = {
        {TicketPageNames::TimeAndMaterialsItem, "Regie"},       {TicketPageNames::ProjectItem, "Project"}, {TicketPageNames::InspectionItem, "Inspectie"},
        {TicketPageNames::ExtraWorkItem, "Meerwerk"}, {TicketPageNames::FinishedItem, "Gereed"},   {TicketPageNames::StandbyItem, "Waakdienst"}};
    for (int k = 1; k <= 6; ++k) {
        QCheckBox* check = m_checks[k];
        // kinds is 0-based while the types are numbered from 1, hence k - 1.
        ListItem* item = AddRow(j, list, kinds[k - 1].first, QLatin1String(kinds[k - 1].second),
                                  AlignRight(check));
        OffersTermEditor(editor.main(), item);
        // A tap anywhere on the row ticks its box, as on a phone.
        onClick(m_g.seams, item, check, [check] { check->toggle(); });
    }
    for (int k = 7; k <= 10; ++k) {
        m_names[k] = new QLineEdit;
        m_names[k]->setObjectName(TicketPageNames::TypeNameEditPrefix + QString::number(k));
        // A row of its own: the name edit takes the place of the caption.
        auto* box = new QWidget(list);
        box->setObjectName(TicketPageNames::TypeRowPrefix + QString::number(k));
        box->setAttribute(Qt::WA_StyledBackground);
        // The ID selector matches this row widget only, so the name edit and check box inside keep
        // their own style.
        box->setStyleSheet(QStringLiteral("#%1 { background: white; border-bottom: 1px solid #DDDDDD; }").arg(box->objectName()));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(10, 6, 8, 6);
        row->addWidget(m_names[k], 1);
        row->addSpacing(16);
        row->addWidget(m_checks[k]);
        list->addWidget(box);
        box->setVisible(k != 10); // kind 10 keeps whatever it holds
    }
    list->addStretch();
    bodyLayout()->addWidget(list, 1);

    onClick(m_g.seams, back, this, [this] { m_editor.main().ShowPage(MainPageNames::Page); });
    onClick(m_g.seams, ok, this, [this] { ConfirmType(); });
}

void TypePage::Open()
{
    const Ticket& b = m_g.ticket;
    // Open and ConfirmType walk the same ranges: all ten boxes, and names only for 7 to 10.
    for (int k = 1; k <= 10; ++k)
        m_checks[k]->setChecked(b.workTypes[k]);
    for (int k = 7; k <= 10; ++k)
        m_names[k]->setText(b.workTypeNames[k]);
    m_editor.main().ShowPage(objectName());
}

void TypePage::ConfirmType()
{
    Ticket& b = m_g.ticket;
    for (int k = 1; k <= 10; ++k)
        b.workTypes[k] = m_checks[k]->isChecked();
    for (int k = 7; k <= 10; ++k)
        b.workTypeNames[k] = m_names[k]->text();
    const QString summary = TypeSummary(m_g);
    // With nothing ticked the summary is empty, and NoDetail is shown instead of a blank detail.
    m_editor.SetMenuDetail(MainPageNames::TypeItem, summary.isEmpty() ? NoDetail() : summary);
    m_editor.FinishTicket();
}

// ---- Specificatie page -----------------------------------------------------------------------

WeekPage::WeekPage(TicketEditor& editor) : AppPage(TicketPageNames::WeekPage), m_editor(editor)
{
    Jargon& j = editor.g().jargon;
    const auto [back, ok] = SetUpTopBar(j, this, TicketPageNames::WeekTitle, QStringLiteral("Specificatie"), TicketPageNames::WeekBack,
                                        TicketPageNames::WeekOk);

    auto* list = new ItemList(TicketPageNames::WeekList, body());
    // Names are read at d - 1 while rows are numbered from 1, Monday being 1.
    const char* const days[] = {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};
    for (int d = 1; d <= 7; ++d) {
        m_days[d] = AddRow(j, list, TicketPageNames::DayItemPrefix + QString::number(d), QLatin1String(days[d - 1]));
        m_days[d]->setDetail(NoDetail());
        m_days[d]->setProperty("dayNumber", d);
        // d is captured by value, so each row opens its own day.
        onClick(editor.g().seams, m_days[d], this, [this, d] { m_editor.dayPage()->OpenDay(d); });
    }
    list->addStretch();
    bodyLayout()->addWidget(list, 1);

    onClick(editor.g().seams, back, this, [this] { m_editor.main().ShowPage(MainPageNames::Page); });
    onClick(editor.g().seams, ok, this, [this] { ConfirmWeek(); });
}

// Copies nothing: the day rows keep the details ApplyDetails and SetDayDetail put on them.
void WeekPage::Open() { m_editor.main().ShowPage(objectName()); }

// OK writes no fields of its own before FinishTicket.
void WeekPage::ConfirmWeek() { m_editor.FinishTicket(); }

void WeekPage::SetDayDetail(int day, const QString& text)
{
    // Numbers outside 1 to 7 are ignored, so m_days is read only at the indexes the constructor
    // filled.
    if (day >= 1 && day <= 7)
        m_days[day]->setDetail(text);
}
