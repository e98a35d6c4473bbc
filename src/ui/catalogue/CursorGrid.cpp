/*
 * Builds the grid of a list page and keeps it in step with a CursorModel's cursor. CursorGridView
 * feeds row changes both ways: a cursor move selects and scrolls to its row through followCursor,
 * and a user's move in the view calls SetCurrentRow, with m_following stopping the first from
 * being echoed back as the second. Header clicks go to the model's SortByHeader, and the design
 * widths from gridColumns are scaled to the viewport on every resize. CursorNavigator makes five
 * flat buttons from one table, four bound to cursor moves and the last to DeleteCurrent.
 * CursorGrid stacks the search field, the navigator and the view, and hands every search text
 * change to the model.
 */
#include "ui/catalogue/CursorGrid.h"
#include "ui/app/UserAction.h"

#include "ui/catalogue/CatalogueIcons.h"
#include "core/session/Session.h"
#include "ui/app/Widgets.h"
#include "core/catalogue/CursorModel.h"
#include "ui/catalogue/CursorGridNames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

CursorGridView::CursorGridView(const QString& objectName, CursorModel* model, QWidget* parent)
    : QTableView(parent), m_model(model)
{
    setObjectName(objectName);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setCornerButtonEnabled(false);
    // Every row has the same height, so the view never measures rows it does not show.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are twice the font height, so a font height of 16 pixels gives 32-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 2);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The model comes after the row height: a height set later is applied to every row one by one.
    setModel(model);

    // The clicked section's index goes straight to the model, which decides the new order.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, model, &CursorModel::SortByHeader);
    connect(model, &CursorModel::CurrentRowChanged, this, &CursorGridView::followCursor);
    // A reset clears the view's selection, so the model's current row is selected again
    // afterwards.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { followCursor(m_model->CurrentRow()); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // followCursor sets m_following around its own setCurrentIndex, so only moves made in the
        // view reach SetCurrentRow and a cursor move is not written back to the model.
        if (!m_following && current.isValid())
            m_model->SetCurrentRow(current.row());
    });
    stretchColumns();
}

void CursorGridView::followCursor(int row)
{
    // Out-of-range rows, such as a negative row when there is no cursor, leave the selection
    // unchanged.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // setCurrentIndex emits currentRowChanged at once, inside this call, so the flag must already
    // be set.
    m_following = true;
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    m_following = false;
}

std::pair<int, int> CursorGridView::SelectedRange() const
{
    int first = -1, last = -1;
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        if (!r.isValid())
            continue;
        // The result spans every valid range: ranges 2..4 and 7..8 give (2, 8).
        first = first < 0 ? r.top() : std::min(first, r.top());
        last = std::max(last, r.bottom());
    }
    if (first < 0) {
        // With no selection, the cursor row r gives (r, r), so callers can act on a single row
        // without the user selecting it.
        first = last = m_model->CurrentRow();
    }
    return {first, last};
}

void CursorGridView::SelectRows(int first, int last)
{
    const int n = m_model->rowCount();
    // Both ends are clamped to the model: with 5 rows, SelectRows(-3, 10) selects rows 0..4.
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    // With 0 rows, last is clamped to -1, which is below first, so the selection is simply
    // cleared.
    if (n == 0 || last < first) {
        selectionModel()->clearSelection();
        return;
    }
    // The block covers every column, so the whole rows are selected.
    const QItemSelection sel(m_model->index(first, 0), m_model->index(last, m_model->columnCount() - 1));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// On an empty model this passes (0, -1), which only clears the selection.
void CursorGridView::SelectAllRows() { SelectRows(0, m_model->rowCount() - 1); }

void CursorGridView::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // This runs after the base handler, so viewport() already has its new width.
    stretchColumns();
}

void CursorGridView::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    // Once the list is on the screen, in the pause before the user's first click or keystroke.
    QTimer::singleShot(0, m_model, &CursorModel::PrepareOrders);
}

void CursorGridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    // The base handler runs first, so the click has already moved the current row. A double-click
    // below the last row hits no index and emits nothing.
    const QModelIndex index = indexAt(e->position().toPoint());
    if (index.isValid())
        emit rowActivated(index.row());
}

void CursorGridView::stretchColumns()
{
    const QList<GridColumn>& cols = m_model->gridColumns();
    int design = 0;
    for (const GridColumn& c : cols)
        design += c.width;
    const int available = viewport()->width();
    // With no columns, zero design widths or a viewport that has no size yet, the widths are left
    // as they are, and the division below never divides by zero.
    if (design <= 0 || available <= 0)
        return;
    int used = 0;
    for (int i = 0; i < cols.size(); ++i) {
        // Each column gets its share of the width, and the last one takes whatever is left, so
        // rounding never leaves a gap. Widths 1, 1, 1 in a 100-pixel viewport become 33, 33 and
        // 34.
        const int w = i + 1 == cols.size() ? available - used : cols[i].width * available / design;
        setColumnWidth(i, w);
        used += w;
    }
}

// ---------------------------------------------------------------------------------------------

CursorNavigator::CursorNavigator(const QString& objectName, CursorModel* model, Session& g, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // A null move marks the delete button, which needs the session's seams and is wired separately
    // below.
    const struct {
        QString name;
        CatalogueIcon icon;
        void (CursorModel::*move)();
    } buttons[] = {
        {CursorGridNames::FirstButton, CatalogueIcon::First, &CursorModel::First},
        {CursorGridNames::PriorButton, CatalogueIcon::Prior, &CursorModel::Prior},
        {CursorGridNames::NextButton, CatalogueIcon::Next, &CursorModel::Next},
        {CursorGridNames::LastButton, CatalogueIcon::Last, &CursorModel::Last},
        {CursorGridNames::DeleteButton, CatalogueIcon::Remove, nullptr},
    };
    for (const auto& b : buttons) {
        // The button's object name is the navigator's name followed by the button name, such as
        // BindNavigatorKV followed by First.
        auto* button = new FlatButton(objectName + b.name, b.name, this);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        ShowAsIcon(button, b.icon, QColor(0x1F, 0x4E, 0x79));
        h->addWidget(button);
        // bind_front fixes model as the object, so a click calls, for example, model->Next().
        if (b.move)
            connect(button, &QToolButton::clicked, model, UserAction(g.seams, std::bind_front(b.move, model)));
        else
            connect(button, &QToolButton::clicked, model, UserAction(g.seams, [model, &g] { model->DeleteCurrent(g.seams); }));
    }
}

// ---------------------------------------------------------------------------------------------

CursorGrid::CursorGrid(const QString& code, CursorModel* model, Session& g, QWidget* parent) : QWidget(parent)
{
    setObjectName(CursorGridNames::GridPrefix + code);
    auto* v = new QVBoxLayout(this);
    // No bottom margin, so the grid reaches the page's bottom edge.
    v->setContentsMargins(6, 6, 6, 0);
    v->setSpacing(4);
    m_search = new QLineEdit(this);
    m_search->setObjectName(CursorGridNames::SearchPrefix + code);
    m_search->setClearButtonEnabled(true);
    m_search->addAction(MakeCatalogueIcon(CatalogueIcon::Search, QColor(0x88, 0x88, 0x88)), QLineEdit::LeadingPosition);
    v->addWidget(m_search);
    v->addWidget(new CursorNavigator(CursorGridNames::NavigatorPrefix + code, model, g, this));
    m_grid = new CursorGridView(CursorGridNames::TablePrefix + code, model, this);
    // Stretch factor 1 gives the grid all the height the search field and navigator leave.
    v->addWidget(m_grid, 1);
    // Every keystroke and the clear button send the full current text to the model.
    connect(m_search, &QLineEdit::textChanged, model, &CursorModel::Search);
}
