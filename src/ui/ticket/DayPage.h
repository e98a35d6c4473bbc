#pragma once
#include "ui/app/Widgets.h"

class Session;
class TicketEditor;
class QDateEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

// The day page TabItemDag: date, working time, overtime, travel time and distance of one
// weekday. Its OK goes back to the Specificatie page, whose OK stores the ticket.
class DayPage : public AppPage {
    Q_OBJECT
public:
    explicit DayPage(TicketEditor& editor);

    // Opens the page for day 1 (Monday) .. 7 (Sunday).
    void OpenDay(int day);
    // The day the page shows, 1 (Monday) .. 7 (Sunday).
    int CurrentDay() const { return m_currentDay; }
    void ConfirmDay();

    void IncreaseWorkTime();
    void DecreaseWorkTime();
    void IncreaseOvertime();
    void DecreaseOvertime();
    void IncreaseTravelTime();
    void DecreaseTravelTime();
    void IncreaseDistance();
    void DecreaseDistance();

private:
    QTimeEdit* timeRow(ItemList* list, const QString& itemName, const QString& caption, const QString& editName,
                       const QString& plusName, const QString& minName, QPushButton** plus, QPushButton** min);

    TicketEditor& m_editor;
    Session& m_g;
    QDateEdit* m_date;
    QTimeEdit *m_workTime, *m_overtime, *m_travelTime;
    QSpinBox* m_km;
    int m_currentDay = 1;
};
