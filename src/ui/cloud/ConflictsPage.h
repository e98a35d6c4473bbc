#pragma once
#include "ui/app/Widgets.h"

class CloudSync;
class Session;
class QListWidget;
class QTableWidget;

// The conflicts page TabItemConflicten: the records that another unit changed while this device
// held a change of its own. The list shows one line per conflict; the table below it the fields
// in which this device's version and the version that came in differ. The three buttons carry
// out the user's choice for the selected conflict: keep this device's version, keep the other,
// or keep both as two records. Nothing goes without such a choice.
class ConflictsPage : public AppPage {
    Q_OBJECT
public:
    ConflictsPage(Session& g, CloudSync& cloud, QWidget* parent = nullptr);

    QListWidget* ConflictList() const { return m_list; }
    QTableWidget* FieldTable() const { return m_fields; }

    // Fills the list (the first conflict selected); the caller shows the page.
    void FillConflicts();
    // The choice for the selected conflict, then the list again.
    void Choose(int choice);

signals:
    void Leave();

private:
    void showSelected();
    Session& g;
    CloudSync& m_cloud;
    QListWidget* m_list;
    QTableWidget* m_fields;
};
