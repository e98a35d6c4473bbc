#pragma once
#include "ui/app/Widgets.h"

#include <array>

class Session;
class PageHost;
class TicketEditor;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TextFitLabel;

// The general page TabItemAlgemeen: number, date, project and order numbers, code, client,
// contact, e-mail, work location and the description of the work.
class GeneralPage : public AppPage {
    Q_OBJECT
public:
    explicit GeneralPage(TicketEditor& editor);

    // The main menu's general item, once the guard let it through: fills the page from the
    // ticket and shows it.
    void Open();
    void ConfirmGeneral();
    void PickClient();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TicketEditor& m_editor;
    Session& m_g;
    QLineEdit *m_ticketNumber, *m_projectNumber, *m_orderNumber, *m_code, *m_clientEdit, *m_contactPerson, *m_email,
        *m_workLocation;
    QDateEdit* m_date;
    QPlainTextEdit* m_workDescription;
    TextFitLabel* m_workDescriptionFit;
};

// The kind-of-work page TabItemType: six named kinds and four the user names (the fourth hidden).
class TypePage : public AppPage {
    Q_OBJECT
public:
    explicit TypePage(TicketEditor& editor);
    void Open();
    void ConfirmType();

private:
    TicketEditor& m_editor;
    Session& m_g;
    std::array<QCheckBox*, 11> m_checks{};  // 1..10
    std::array<QLineEdit*, 11> m_names{};   // 7..10
};

// The week page TabItemSpecificatie: one item per weekday, leading to the day page.
class WeekPage : public AppPage {
    Q_OBJECT
public:
    explicit WeekPage(TicketEditor& editor);
    void Open();
    void ConfirmWeek();
    ListItem* DayItem(int day) const { return m_days[day]; }
    void SetDayDetail(int day, const QString& text);

private:
    TicketEditor& m_editor;
    std::array<ListItem*, 8> m_days{}; // 1..7
};

// Multi-line memo contents as lines, and back.
QStringList MemoLines(const QPlainTextEdit* memo);
void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines);
