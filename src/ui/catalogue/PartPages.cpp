/*
 * Builds the three pages of the parts flow, the parts catalogue list, the part page and the
 * ticket's parts-lines page, and moves the user between them. m_partsLines holds the state of that
 * flow: what its calls return decides which page comes next and which values fill the part page,
 * and its model feeds the lines list through the LineFilter proxy. A typical path runs from the
 * lines page to the catalogue through AddLine, then to the part page through Load, and back to the
 * lines page or the catalogue on OK or back, as PartPageExit says. Because the view shows proxy
 * rows, every row index sent to m_partsLines is first mapped back with mapToSource.
 */
#include "ui/catalogue/PartPages.h"
#include "ui/app/UserAction.h"

#include "ui/catalogue/CatalogueIcons.h"
#include "ui/catalogue/CursorGrid.h"
#include "ui/catalogue/StepperBox.h"
#include "core/session/Session.h"
#include "ui/app/Widgets.h"
#include "ui/app/PageHost.h"
#include "core/catalogue/Composition.h"
#include "core/catalogue/CursorModel.h"
#include "core/store/Database.h"
#include "ui/ticket/TicketEditor.h"
#include "ui/app/MainPageNames.h"
#include "ui/catalogue/PartPageNames.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Narrows the parts lines shown to those whose caption or description holds the filter text.
class LineFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setText(const QString& text)
    {
        // invalidateFilter runs filterAcceptsRow again for every source row, so the list narrows
        // on each keystroke.
        m_text = text;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // Empty text accepts every row. Otherwise a row stays when the text occurs in its caption
        // or description, ignoring case, so "ab" matches a caption "xABy".
        if (m_text.isEmpty())
            return true;
        const QModelIndex i = sourceModel()->index(row, 0, parent);
        return i.data(PartsLineModel::CaptionRole).toString().contains(m_text, Qt::CaseInsensitive)
            || i.data(PartsLineModel::DescriptionRole).toString().contains(m_text, Qt::CaseInsensitive);
    }

private:
    QString m_text;
};

// One parts line: the description as caption, the order number below it and the quantity
// badge on the right, on a silver background.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row has the same height, three font lines, which is what setUniformItemSizes on
        // the view relies on.
        return {option.rect.width(), option.fontMetrics.height() * 3};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(r, selected ? QColor(0x9F, 0xB6, 0xCD) : QColor(0xC0, 0xC0, 0xC0));
        p->setPen(QColor(0xA8, 0xA8, 0xA8));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        // m is half a line height and serves as every margin. With a font height of 16, m is 8,
        // and a badge text 14 pixels wide gives badgeW 14 + 16 = 30.
        const int m = option.fontMetrics.height() / 2;
        const QString badge = index.data(PartsLineModel::BadgeRole).toString();
        const int badgeW = badge.isEmpty() ? 0 : option.fontMetrics.horizontalAdvance(badge) + 2 * m;
        // The text area keeps one m on the left and two m plus the badge on the right, so the
        // caption never runs under the badge.
        const QRect text(r.left() + m, r.top(), r.width() - 3 * m - badgeW, r.height());
        QFont f = option.font;
        p->setFont(f);
        p->setPen(QColor(0x11, 0x11, 0x11));
        // The caption sits in the upper half, aligned to its bottom and elided at the right. The
        // description goes in the lower half at 85% of the font size and is not elided.
        p->drawText(text.adjusted(0, 0, 0, -r.height() / 2), Qt::AlignLeft | Qt::AlignBottom,
                    option.fontMetrics.elidedText(index.data(PartsLineModel::CaptionRole).toString(), Qt::ElideRight, text.width()));
        f.setPointSizeF(f.pointSizeF() * 0.85);
        p->setFont(f);
        p->setPen(QColor(0x44, 0x44, 0x44));
        p->drawText(text.adjusted(0, r.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                    index.data(PartsLineModel::DescriptionRole).toString());
        if (badgeW > 0) {
            // The badge is centered vertically and 4 pixels taller than a line, and a corner
            // radius of half its height makes it a pill.
            const QRect b(r.right() - m - badgeW, r.center().y() - option.fontMetrics.height() / 2 - 2, badgeW,
                          option.fontMetrics.height() + 4);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0x1F, 0x4E, 0x79));
            p->drawRoundedRect(b, b.height() / 2.0, b.height() / 2.0);
            p->setPen(Qt::white);
            p->drawText(b, Qt::AlignCenter, badge);
        }
    }
};

QLineEdit* edit(const QString& name)
{
    // The edit has no parent; it gets one when the part page's row takes it as its editor.
    auto* e = new QLineEdit;
    e->setObjectName(name);
    return e;
}
} // namespace

// m_partsLines is constructed in the initializer list because buildLinesPage uses its model and
// Title.
PartPages::PartPages(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session()), m_partsLines(w.session())
{
    m_model = new CursorModel(m_g.Parts(), PartCatalogue::GridColumns(), m_g.jargon, &m_g.db(), this);
    buildCataloguePage();
    buildPartPage();
    buildLinesPage();
    w.AddPage(m_lines);
    w.AddPage(m_part);
    w.AddPage(m_catalogue);
}

// ---- pages ---------------------------------------------------------------------------------

void PartPages::buildCataloguePage()
{
    Jargon& j = m_g.jargon;
    m_catalogue = new AppPage(PartPageNames::CataloguePage);
    BindCaption(j, m_catalogue->topBar()->title(), PartPageNames::CatalogueTitle, QStringLiteral("Onderdelen"));
    auto* back = m_catalogue->topBar()->addLeft(PartPageNames::CatalogueBack, QString());
    BindCaption(j, back, PartPageNames::CatalogueBack, QStringLiteral("Terug"));
    auto* load = m_catalogue->topBar()->addRight(PartPageNames::Load, QString());
    BindCaption(j, load, PartPageNames::Load, QStringLiteral("Laden"));

    m_grid = new CursorGrid(PartPageNames::GridCode, m_model, m_g, m_catalogue->body());
    m_catalogue->bodyLayout()->addWidget(m_grid, 1);

    auto* del = AddIconButton(m_catalogue, j, PartPageNames::Delete, QStringLiteral("Verwijderen"), CatalogueIcon::Delete);
    auto* all = AddIconButton(m_catalogue, j, PartPageNames::SelectAll, QStringLiteral("Alles"), CatalogueIcon::SelectAll);
    auto* down = AddIconButton(m_catalogue, j, PartPageNames::Download, QStringLiteral("Download"), CatalogueIcon::Download);
    auto* add = AddIconButton(m_catalogue, j, PartPageNames::Add, QStringLiteral("+"), CatalogueIcon::Add);

    // Every action goes through UserAction with the session's seams, the same as on the other
    // catalogue pages.
    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::LeavePartCatalogue, this)));
    connect(load, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::OpenSelectedPart, this)));
    // Double-clicking a catalogue row does the same as the load button.
    connect(m_grid->grid(), &CursorGridView::rowActivated, this, UserAction(m_g.seams, std::bind_front(&PartPages::OpenSelectedPart, this)));
    connect(del, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::DeleteSelectedParts, this)));
    connect(all, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::SelectAllParts, this)));
    connect(down, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::DownloadParts, this)));
    connect(add, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::AddPart, this)));
}

void PartPages::buildPartPage()
{
    Jargon& j = m_g.jargon;
    m_part = new AppPage(PartPageNames::PartPage);
    BindCaption(j, m_part->topBar()->title(), PartPageNames::PartTitle, QStringLiteral("Onderdeel"));
    auto* back = m_part->topBar()->addLeft(PartPageNames::PartBack, QString());
    BindCaption(j, back, PartPageNames::PartBack, QStringLiteral("Terug"));
    // The OK caption is a literal and is not bound to the jargon like the other captions.
    auto* ok = m_part->topBar()->addRight(PartPageNames::PartOk, QStringLiteral("OK"));

    auto* list = new ItemList(PartPageNames::PartList);
    // Adds a row to the list, binds its caption under the row's name and puts the editor in it.
    // The row is returned so the composition rows can be collected for showing and hiding
    // together.
    auto row = [&](const QString& name, const QString& design, QWidget* editor) {
        ListItem* item = list->addItem(name, QString());
        BindCaption(j, item, name, design);
        item->setEditor(editor);
        return item;
    };
    const struct {
        QString row;
        QString combo;
        const char* caption;
    } pickers[] = {
        {PartPageNames::PipeItem, PartPageNames::PipeCombo, "Leiding"},       {PartPageNames::SizeItem, PartPageNames::SizeCombo, "Maat \u00D8"},
        {PartPageNames::ThicknessItem, PartPageNames::ThicknessCombo, "Dikte"},             {PartPageNames::BendItem, PartPageNames::BendCombo, "BW Rond"},
        {PartPageNames::MaterialItem, PartPageNames::MaterialCombo, "Materiaal"}, {PartPageNames::FinishItem, PartPageNames::FinishCombo, "Afwerking"},
    };
    // The table is indexed up to Composition::PickerCount, so that count must not exceed its six
    // entries.
    for (int i = 0; i < Composition::PickerCount; ++i) {
        auto* combo = new QComboBox;
        combo->setObjectName(pickers[i].combo);
        combo->addItems(Composition::Entries(Composition::Picker(i)));
        // Starting with no entry chosen lets ComposeDescription pass an empty string for any
        // picker the user has not touched.
        combo->setCurrentIndex(-1);
        m_pickers[i] = combo;
        m_compositionRows << row(pickers[i].row, QString::fromUtf8(pickers[i].caption), combo);
    }
    auto* compose = new FlatButton(PartPageNames::Compose, QStringLiteral("\u2193"));
    m_compositionRows << row(PartPageNames::CompositionItem, QStringLiteral("Samenstelling OK"), compose);
    // The composition rows start hidden; AddPart shows them when PartCatalogue::ShowsComposition
    // allows it.
    SetCompositionVisible(false);

    row(PartPageNames::PartNumberItem, QStringLiteral("Bestelnr"), m_partNumber = edit(PartPageNames::PartNumberEdit));
    row(PartPageNames::DescriptionItem, QStringLiteral("Omschrijving"), m_description = edit(PartPageNames::DescriptionEdit));
    m_quantity = new StepperBox(PartPageNames::QuantityBox, PartPageNames::QuantityMinus,
                              PartPageNames::QuantityPlus, 0, PartCatalogue::MaxQuantity, 0, true);
    row(PartPageNames::QuantityItem, QStringLiteral("Aantal"), m_quantity);
    m_price = new StepperBox(PartPageNames::PriceBox, PartPageNames::PriceMinus,
                             PartPageNames::PricePlus, 0, PartCatalogue::MaxPrice, 2, true);
    // Asks touch keyboards for number entry in the price field.
    m_price->box()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row(PartPageNames::PriceItem, QStringLiteral("Prijs"), m_price);
    // The stretch keeps the rows at the top when the list is shorter than the page.
    list->addStretch();

    auto* area = new QScrollArea;
    // With a resizable widget and no horizontal scroll bar, the list takes the area's width and
    // scrolls only vertically.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(list);
    m_part->bodyLayout()->addWidget(area, 1);

    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::ClosePartPage, this)));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::ConfirmPartPage, this)));
    connect(compose, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::ComposeDescription, this)));
}

void PartPages::buildLinesPage()
{
    Jargon& j = m_g.jargon;
    m_lines = new AppPage(PartPageNames::LinesPage);
    m_lines->topBar()->title()->setObjectName(PartPageNames::LinesTitle);
    // The title starts as list 1's title; openLinesPage sets it again for whichever list it opens.
    m_lines->topBar()->title()->setText(m_partsLines.Title(1));
    auto* back = m_lines->topBar()->addLeft(PartPageNames::LinesBack, QString());
    BindCaption(j, back, PartPageNames::LinesBack, QStringLiteral("Terug"));
    auto* ok = m_lines->topBar()->addRight(PartPageNames::LinesOk, QStringLiteral("OK"));

    m_filter = new QLineEdit(m_lines->body());
    m_filter->setObjectName(PartPageNames::LinesFilter);
    m_filter->setClearButtonEnabled(true);
    m_filter->addAction(MakeCatalogueIcon(CatalogueIcon::Search, QColor(0x88, 0x88, 0x88)), QLineEdit::LeadingPosition);
    auto* filterRow = new QWidget(m_lines->body());
    auto* fl = new QVBoxLayout(filterRow);
    fl->setContentsMargins(6, 6, 6, 6);
    fl->addWidget(m_filter);
    m_lines->bodyLayout()->addWidget(filterRow);

    // The proxy is parented to this object. m_proxy keeps it for the index mapping in selectedLine
    // and the delete action.
    auto* proxy = new LineFilter(this);
    proxy->setSourceModel(&m_partsLines.model());
    m_proxy = proxy;
    m_view = new QListView(m_lines->body());
    m_view->setObjectName(PartPageNames::LinesTable);
    m_view->setModel(proxy);
    m_view->setItemDelegate(new LineDelegate(m_view));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This is correct because LineDelegate gives every row the same height.
    m_view->setUniformItemSizes(true);
    m_view->setFrameShape(QFrame::NoFrame);
    // The list's background matches the delegate's row colour, so the space below the last row
    // looks the same as the rows.
    m_view->setStyleSheet(QStringLiteral("QListView { background: #C0C0C0; }"));
    m_lines->bodyLayout()->addWidget(m_view, 1);

    // The list view's own delete action, on the Delete key and in the item's context menu.
    auto* deleteAction = new QAction(m_view);
    deleteAction->setObjectName(PartPageNames::LinesDeleteAction);
    // The default caption is registered under the action's name, read back through Caption, and
    // later changes for that name update the action's text.
    j.Register(deleteAction->objectName(), QStringLiteral("Verwijderen"));
    deleteAction->setText(j.Caption(deleteAction->objectName()));
    connect(&j, &Jargon::CaptionChanged, deleteAction, [deleteAction](const QString& name, const QString& text) {
        if (name == deleteAction->objectName())
            deleteAction->setText(text);
    });
    deleteAction->setShortcut(QKeySequence::Delete);
    // With WidgetShortcut, Delete deletes a line only while the list has focus, so Delete in the
    // filter field still edits its text.
    deleteAction->setShortcutContext(Qt::WidgetShortcut);
    m_view->addAction(deleteAction);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(deleteAction, &QAction::triggered, this, UserAction(m_g.seams, [this] {
        // The context-menu action works on the current index, while the bottom delete button works
        // on the selection through selectedLine.
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid())
            DeleteLineAt(m_proxy->mapToSource(current).row());
    }));

    auto* del = AddIconButton(m_lines, j, PartPageNames::LinesDelete, QStringLiteral("Verwijderen"), CatalogueIcon::Delete);
    auto* add = AddIconButton(m_lines, j, PartPageNames::LinesAdd, QStringLiteral("+"), CatalogueIcon::Add);

    // The filter follows every keystroke, including clearing with the clear button.
    connect(m_filter, &QLineEdit::textChanged, this, [proxy](const QString& t) { proxy->setText(t); });
    connect(m_view, &QListView::doubleClicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::OpenSelectedLine, this)));
    // Back and OK both confirm the lines, so leaving the lines page always takes the count and
    // finishes the ticket.
    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::ConfirmLines, this)));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::ConfirmLines, this)));
    connect(del, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::DeleteSelectedLine, this)));
    connect(add, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PartPages::AddPartsLine, this)));
}

// ---- part page values -----------------------------------------------------------------------

PartForm PartPages::FormValues() const
{
    // The fields are read in PartForm's order: part number, description, quantity, price.
    return {m_partNumber->text(), m_description->text(), m_quantity->value(), m_price->value()};
}

void PartPages::SetFormValues(const PartForm& f)
{
    m_partNumber->setText(f.partNumber);
    m_description->setText(f.description);
    m_quantity->setValue(f.quantity);
    m_price->setValue(f.price);
}

void PartPages::SetCompositionVisible(bool on)
{
    for (ListItem* r : m_compositionRows)
        r->setVisible(on);
}

// Only the first composition row is checked, as all of them are always shown or hidden together.
// isHidden gives the intended state even while the part page is not on screen, where isVisible
// would be false.
bool PartPages::CompositionVisible() const { return !m_compositionRows.isEmpty() && !m_compositionRows.first()->isHidden(); }

// ---- parts catalogue ------------------------------------------------------------------------

void PartPages::OpenParts()
{
    // The session's catalogueMode is set before the catalogue page is shown from this entry.
    m_g.catalogueMode = true;
    m_w.ShowPage(PartPageNames::CataloguePage);
}

void PartPages::LeavePartCatalogue()
{
    // What LeaveCatalogue returns chooses the target: true returns to the main page, false to the
    // lines page.
    m_w.ShowPage(m_partsLines.LeaveCatalogue() ? MainPageNames::Page : PartPageNames::LinesPage);
}

void PartPages::OpenSelectedPart()
{
    // The part page is filled with whatever LoadFromCatalogue returns for the chosen part before
    // it is shown.
    SetFormValues(m_partsLines.LoadFromCatalogue());
    m_w.ShowPage(PartPageNames::PartPage);
}

void PartPages::AddPart()
{
    // The composition rows are shown or hidden before the empty values are set, so the page is
    // complete when it appears.
    SetCompositionVisible(PartCatalogue::ShowsComposition(m_g));
    SetFormValues(m_partsLines.NewCataloguePart());
    m_w.ShowPage(PartPageNames::PartPage);
}

void PartPages::DeleteSelectedParts()
{
    const auto [first, last] = m_grid->grid()->SelectedRange();
    // The selected block, or the cursor row when nothing is selected, is deleted directly on the
    // model.
    m_model->DeleteRows(first, last);
}

void PartPages::SelectAllParts() { m_grid->grid()->SelectAllRows(); }

// The download is requested under "od", the grid code in lower case.
void PartPages::DownloadParts() { m_g.cloud.Download(QStringLiteral("od")); }

// ---- parts-list page ------------------------------------------------------------------------

void PartPages::openLinesPage(int list)
{
    // The list is filled before the title is set. Clearing the filter shows every line, and
    // clearing the selection and the current index keeps a row from the previous list from being
    // opened or deleted.
    m_partsLines.FillPartsList(list);
    m_lines->topBar()->title()->setText(m_partsLines.Title(list));
    m_filter->clear();
    m_view->clearSelection();
    m_view->setCurrentIndex({});
    m_w.ShowPage(PartPageNames::LinesPage);
}

// The numbers 1 and 2 choose the list for FillPartsList and Title.
void PartPages::OpenUsedParts() { openLinesPage(1); }
void PartPages::OpenNeededParts() { openLinesPage(2); }

void PartPages::AddPartsLine()
{
    // The catalogue opens only when AddLine returns true; otherwise the lines page stays.
    if (m_partsLines.AddLine())
        m_w.ShowPage(PartPageNames::CataloguePage);
}

int PartPages::selectedLine() const
{
    // The view allows single selection only, so there is at most one index; -1 is returned when
    // nothing is selected, and that is what OpenLine and DeleteLine then receive.
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    return m_proxy->mapToSource(selected.first()).row();
}

void PartPages::OpenSelectedLine()
{
    // When OpenLine returns no form, the lines page stays and the part page's fields keep their
    // old values.
    if (const auto form = m_partsLines.OpenLine(selectedLine())) {
        SetFormValues(*form);
        m_w.ShowPage(PartPageNames::PartPage);
    }
}

void PartPages::DeleteSelectedLine() { DeleteLineAt(selectedLine()); }

void PartPages::DeleteLineAt(int sourceIndex) { m_partsLines.DeleteLine(sourceIndex); }

void PartPages::ConfirmLines()
{
    // The count is taken before the ticket editor finishes the ticket.
    m_partsLines.TakeCount();
    m_w.Ticket()->FinishTicket();
}

// ---- part page ------------------------------------------------------------------------------

void PartPages::ConfirmPartPage()
{
    // An edit in progress is taken over.
    m_partNumber->setFocus();
    // FormValues is read after the focus change, so it includes text that was still being edited.
    showPartPageExit(m_partsLines.ConfirmPart(FormValues()));
}

void PartPages::ClosePartPage() { showPartPageExit(m_partsLines.LeavePartPage()); }

void PartPages::showPartPageExit(PartPageExit exit)
{
    // Only the Catalogue exit returns to the catalogue. Every other exit shows the lines page with
    // no selection, so no stale row is used.
    if (exit == PartPageExit::Catalogue) {
        m_w.ShowPage(PartPageNames::CataloguePage);
        return;
    }
    m_view->clearSelection();
    m_w.ShowPage(PartPageNames::LinesPage);
}

void PartPages::ComposeDescription()
{
    std::array<QString, Composition::PickerCount> chosen;
    // An untouched picker gives an empty string. With only the first and third chosen, the other
    // four entries passed to Compose are empty.
    for (int i = 0; i < Composition::PickerCount; ++i)
        chosen[i] = m_pickers[i]->currentIndex() < 0 ? QString() : m_pickers[i]->currentText();
    m_description->setText(Composition::Compose(chosen));
    // Every picker is reset to no choice, so the next composition starts empty.
    for (QComboBox* c : m_pickers)
        c->setCurrentIndex(-1);
}
