#pragma once
#include "core/catalogue/PartsLines.h"

#include <QObject>
#include <array>

class PageHost;
class Session;
class AppPage;
class ListItem;
class CursorModel;
class CursorGrid;
class StepperBox;
class QComboBox;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;

// The parts catalogue TabItemDBOnderdelen, the part page TabItemOnderdeel that it shares with
// the parts lines of a ticket, and the parts-list page TabItemGB.
class PartPages : public QObject {
    Q_OBJECT
public:
    explicit PartPages(PageHost& w);
    AppPage* cataloguePage() const { return m_catalogue; }
    AppPage* partPage() const { return m_part; }
    AppPage* linesPage() const { return m_lines; }
    CursorModel* model() const { return m_model; }
    CursorGrid* grid() const { return m_grid; }
    PartsLines& lines() { return m_partsLines; }
    QListView* LinesView() const { return m_view; }

    // ---- parts catalogue ----
    void OpenParts();
    void LeavePartCatalogue();
    void OpenSelectedPart();
    void AddPart();
    void DeleteSelectedParts();
    void SelectAllParts();
    void DownloadParts();

    // ---- parts-list page (the menu items, once the ticket editor's guard let them through) ----
    void OpenUsedParts();
    void OpenNeededParts();
    void AddPartsLine();
    void OpenSelectedLine();
    void DeleteSelectedLine();
    void DeleteLineAt(int sourceIndex);
    void ConfirmLines();

    // ---- part page ----
    void ConfirmPartPage();
    void ClosePartPage();
    void ComposeDescription();

    PartForm FormValues() const;
    void SetFormValues(const PartForm& f);
    // The composition rows shown or hidden.
    void SetCompositionVisible(bool on);
    bool CompositionVisible() const;
    QComboBox* Picker(int picker) const { return m_pickers[picker]; }

private:
    void buildCataloguePage();
    void buildPartPage();
    void buildLinesPage();
    void openLinesPage(int list);
    void showPartPageExit(PartPageExit exit);
    int selectedLine() const;

    PageHost& m_w;
    Session& m_g;
    PartsLines m_partsLines;
    AppPage* m_catalogue = nullptr;
    AppPage* m_part = nullptr;
    AppPage* m_lines = nullptr;
    CursorModel* m_model = nullptr;
    CursorGrid* m_grid = nullptr;
    QListView* m_view = nullptr;
    QLineEdit* m_filter = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    std::array<QComboBox*, 6> m_pickers{};
    QList<ListItem*> m_compositionRows;
    QLineEdit *m_partNumber = nullptr, *m_description = nullptr;
    StepperBox *m_quantity = nullptr, *m_price = nullptr;
};
