/*
 * Builds and runs the page for one weekday of the ticket. The constructor lays out a date row,
 * three time rows made by timeRow and a distance stepper. Each plus or minus button is wired
 * through UserAction to a step method that leaves sizes and limits to DayMath. OpenDay loads the
 * day's slots of m_g.ticket into the controls and remembers the day. ConfirmDay writes the
 * controls back into those same slots, passes the date to the week page and returns there. The
 * back button returns without writing, so edits are dropped.
 */
#include "ui/ticket/DayPage.h"
#include "ui/app/UserAction.h"

#include "ui/ticket/PageParts.h"
#include "ui/ticket/TicketEditor.h"
#include "ui/ticket/TicketPages.h"
#include "core/base/Errors.h"
#include "core/session/Session.h"
#include "ui/app/PageHost.h"
#include "core/ticket/DayMath.h"
#include "core/ticket/TicketStorage.h"
#include "ui/ticket/DayPageNames.h"
#include "ui/ticket/TicketPageNames.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <cmath>

using namespace PageParts;

namespace {

// A stepper: "-" field "+".
QWidget* stepper(QPushButton* min, QWidget* field, QPushButton* plus)
{
    // The stretch pushes minus, field and plus to the right edge of the row; the field gets a
    // fixed 96-pixel width so every stepper lines up.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(min);
    row->addWidget(field);
    row->addWidget(plus);
    field->setFixedWidth(96);
    return box;
}
}

DayPage::DayPage(TicketEditor& editor) : AppPage(DayPageNames::Page), m_editor(editor), m_g(editor.g())
{
    Jargon& j = m_g.jargon;
    const auto [back, ok] = SetUpTopBar(j, this, DayPageNames::Title, QStringLiteral("Dag vd week"),
                                        DayPageNames::Back, DayPageNames::Ok);
    auto* list = new ItemList(DayPageNames::List, body());

    // The date starts as today's date from the session's clock until OpenDay sets the day's own
    // date.
    m_date = new QDateEdit(m_g.seams.Now().date());
    m_date->setObjectName(DayPageNames::Date);
    m_date->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_date->setCalendarPopup(true);
    AddRow(j, list, DayPageNames::DateItem, QStringLiteral("Datum"), AlignRight(m_date));
    m_date->setMinimumWidth(150);

    // plus and min are out-parameters reused by every timeRow call, so each pair must be connected
    // right after the call that filled it; connecting later would wire only the last row's
    // buttons.
    QPushButton *plus = nullptr, *min = nullptr;
    m_workTime = timeRow(list, DayPageNames::WorkTimeItem, QStringLiteral("Werktijd"),
                         DayPageNames::WorkTimeEdit, DayPageNames::WorkTimePlus,
                         DayPageNames::WorkTimeMinus, &plus, &min);
    // The clicks go through UserAction with the session seams and are never sent straight to the
    // step method.
    connect(plus, &QPushButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::IncreaseWorkTime, this)));
    connect(min, &QPushButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::DecreaseWorkTime, this)));
    m_overtime = timeRow(list, DayPageNames::OvertimeItem, QStringLiteral("Overwerk"),
                         DayPageNames::OvertimeEdit, DayPageNames::OvertimePlus,
                         DayPageNames::OvertimeMinus, &plus, &min);
    connect(plus, &QPushButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::IncreaseOvertime, this)));
    connect(min, &QPushButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::DecreaseOvertime, this)));
    m_travelTime = timeRow(list, DayPageNames::TravelTimeItem, QStringLiteral("Reistijd"),
                         DayPageNames::TravelTimeEdit, DayPageNames::TravelTimePlus,
                         DayPageNames::TravelTimeMinus, &plus, &min);
    connect(plus, &QPushButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::IncreaseTravelTime, this)));
    connect(min, &QPushButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::DecreaseTravelTime, this)));

    m_km = new QSpinBox;
    m_km->setObjectName(DayPageNames::DistanceBox);
    // The range lets the spin box clamp typed values and stepped values to 0..MaxKilometers.
    m_km->setRange(0, DayMath::MaxKilometers);
    // Its own arrows are hidden because the round plus and minus buttons beside it do the
    // stepping.
    m_km->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_km->setAlignment(Qt::AlignCenter);
    plus = StepButton(DayPageNames::DistancePlus, QStringLiteral("+"));
    min = StepButton(DayPageNames::DistanceMinus, QStringLiteral("-"));
    // The caption follows the distance unit (BRANCHE/afstand).
    AddRow(j, list, DayPageNames::DistanceItem, QStringLiteral("Kilometers"), stepper(min, m_km, plus));
    connect(plus, &QPushButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::IncreaseDistance, this)));
    connect(min, &QPushButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::DecreaseDistance, this)));
    list->addStretch();
    bodyLayout()->addWidget(list, 1);

    // Going back shows the week page without storing the controls, so changes on this page are
    // discarded.
    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, [this] { m_editor.main().ShowPage(TicketPageNames::WeekPage); }));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&DayPage::ConfirmDay, this)));
}

// Makes an H:mm time field that starts at 0:00 and hides its arrows, with a round step button on
// each side. It adds the row to the list and hands the two buttons back through plus and min for
// the caller to connect.
QTimeEdit* DayPage::timeRow(ItemList* list, const QString& itemName, const QString& caption, const QString& editName,
                            const QString& plusName, const QString& minName, QPushButton** plus, QPushButton** min)
{
    auto* edit = new QTimeEdit;
    edit->setObjectName(editName);
    edit->setDisplayFormat(QStringLiteral("H:mm"));
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignCenter);
    edit->setTime(QTime(0, 0));
    *plus = StepButton(plusName, QStringLiteral("+"));
    *min = StepButton(minName, QStringLiteral("-"));
    AddRow(m_g.jargon, list, itemName, caption, stepper(*min, edit, *plus));
    return edit;
}

// For a stored date, ParseDate can throw UserError; the message is shown and the method returns
// before m_currentDay or any control changes. For an empty date, DayMath proposes one from today
// and the day number.
void DayPage::OpenDay(int day)
{
    const Ticket& b = m_g.ticket;
    QDate date;
    if (!b.dayDates[day].isEmpty()) {
        try {
            date = ParseDate(b.dayDates[day]);
        } catch (const UserError& e) {
            m_g.seams.ShowMessage(e.text()); // the page is not shown
            return;
        }
    } else {
        date = DayMath::ProposedDate(m_g.seams.Now().date(), day);
    }
    // The title is the caption of this day's item on the week page, so it follows the same terms
    // as that list.
    topBar()->title()->setText(m_editor.weekPage()->DayItem(day)->caption());
    // m_currentDay is set only after the date parsed, so ConfirmDay writes back to the day whose
    // values the controls now hold.
    m_currentDay = day;
    m_date->setDate(date);
    // Stored hours become times for the edits through DayMath::TimeOfHours; ConfirmDay converts
    // them back with HoursOf.
    m_workTime->setTime(DayMath::TimeOfHours(b.workHours[day]));
    m_overtime->setTime(DayMath::TimeOfHours(b.overtimeHours[day]));
    m_travelTime->setTime(DayMath::TimeOfHours(b.travelHours[day]));
    m_km->setValue(b.distance[day]);
    // The page is shown only after every control is filled.
    m_editor.main().ShowPage(objectName());
}

void DayPage::ConfirmDay()
{
    Ticket& b = m_g.ticket;
    const int day = m_currentDay;
    // Days outside 1..7 write nothing and leave the page as it is, so the ticket's day slots are
    // touched only for a valid day.
    if (day < 1 || day > 7)
        return;
    // The date is stored as text through FormatDate, and the same text becomes the detail of the
    // day's row on the week page.
    b.dayDates[day] = FormatDate(m_date->date());
    m_editor.weekPage()->SetDayDetail(day, b.dayDates[day]);
    b.workHours[day] = DayMath::HoursOf(m_workTime->time());
    b.overtimeHours[day] = DayMath::HoursOf(m_overtime->time());
    b.travelHours[day] = DayMath::HoursOf(m_travelTime->time());
    b.distance[day] = m_km->value();
    // Only the week page is shown here; as the class comment says, storing the ticket waits for
    // that page's own OK.
    m_editor.main().ShowPage(TicketPageNames::WeekPage);
}

// Each step replaces the time with DayMath's next or previous value, so DayMath alone decides the
// step size and the bounds.
void DayPage::IncreaseWorkTime() { m_workTime->setTime(DayMath::StepUp(m_workTime->time())); }
void DayPage::DecreaseWorkTime() { m_workTime->setTime(DayMath::StepDown(m_workTime->time())); }
void DayPage::IncreaseOvertime() { m_overtime->setTime(DayMath::StepUp(m_overtime->time())); }
void DayPage::DecreaseOvertime() { m_overtime->setTime(DayMath::StepDown(m_overtime->time())); }
void DayPage::IncreaseTravelTime() { m_travelTime->setTime(DayMath::StepUp(m_travelTime->time())); }
void DayPage::DecreaseTravelTime() { m_travelTime->setTime(DayMath::StepDown(m_travelTime->time())); }
// The distance moves by one unit each way; setValue also clamps the result to the spin box range.
void DayPage::IncreaseDistance() { m_km->setValue(DayMath::StepKilometers(m_km->value(), 1)); }
void DayPage::DecreaseDistance() { m_km->setValue(DayMath::StepKilometers(m_km->value(), -1)); }
