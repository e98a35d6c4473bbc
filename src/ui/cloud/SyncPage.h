#pragma once
#include "ui/app/Widgets.h"

#include <array>

class CloudSync;
class Session;
class ItemList;
class QCheckBox;
class QLabel;
class QLineEdit;

// The sync page TabItemSync: the eleven sync slots (0 the office, 1..10 the units) with their
// names and active flags. Rows above syncUnits are hidden. "OK" takes every row into SyncSlots
// and writes the SYNC section; "Terug" leaves without taking anything. Below the slots the page
// tells the state of the exchange: how many records wait to be sent, when the last exchange
// went through, and the last thing that went wrong, in words.
class SyncPage : public AppPage {
    Q_OBJECT
public:
    // cloud may be null (no status lines then).
    explicit SyncPage(Session& g, CloudSync* cloud = nullptr, QWidget* parent = nullptr);

    ItemList* SlotList() const { return m_list; }
    QLineEdit* SlotNameEdit(int n) const { return m_edits[size_t(n)]; }
    QCheckBox* SlotActiveCheck(int n) const { return m_checks[size_t(n)]; }
    QLabel* WaitingLabel() const { return m_waiting; }
    QLabel* LastExchangeLabel() const { return m_lastExchange; }
    QLabel* LastErrorLabel() const { return m_lastError; }

    // SBSync on the main page: fills the rows; the caller shows the page.
    void FillSlots();
    // The three status lines, from the local store.
    void ShowStatus();
    void ConfirmSlots();

signals:
    // The page is done (either button): the main page is to be shown.
    void Leave();

private:
    Session& g;
    CloudSync* m_cloud;
    ItemList* m_list;
    QLabel* m_waiting = nullptr;
    QLabel* m_lastExchange = nullptr;
    QLabel* m_lastError = nullptr;
    std::array<ListItem*, 11> m_rows{};
    std::array<QLineEdit*, 11> m_edits{};
    std::array<QCheckBox*, 11> m_checks{};
};
