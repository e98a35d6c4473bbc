/*
 * A framed popup over its parent in which the user types a new term for an item. Open remembers
 * the item's name, sets the texts through the translation function, clears the edit, centres and
 * shows the frame; OK emits SaveTerm with that name and the typed text and then hides, while Terug
 * only hides, so nothing is saved.
 */
#include "ui/app/TermEditor.h"
#include "ui/app/PopupNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TermEditor::TermEditor(QWidget* parent, Translation translate) : QFrame(parent), m_translate(std::move(translate))
{
    setObjectName(PopupNames::TermEditor);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#TMSFMXPopupJargon { background: white; border: 1px solid #999; border-radius: 10px; }"));
    auto* v = new QVBoxLayout(this);
    m_header = new QLabel(this);
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_origin = new QLabel(this);
    m_origin->setObjectName(PopupNames::TermOrigin);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(PopupNames::TermEdit);
    auto* buttons = new QHBoxLayout;
    m_back = new QPushButton(this);
    m_back->setObjectName(PopupNames::TermBack);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(PopupNames::TermOk);
    buttons->addWidget(m_back);
    buttons->addWidget(m_ok);
    v->addWidget(m_header);
    v->addWidget(m_origin);
    v->addWidget(m_edit);
    v->addLayout(buttons);
    connect(m_back, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        emit SaveTerm(m_item, m_edit->text());
        hide();
    });
    hide();
}

void TermEditor::Open(const QString& itemName, const QString& currentCaption)
{
    m_item = itemName;
    m_header->setText(m_translate(QStringLiteral("Jargon")));
    m_back->setText(m_translate(QStringLiteral("Terug")));
    m_ok->setText(m_translate(QStringLiteral("OK")));
    m_origin->setText(currentCaption);
    // The edit starts empty each time; the current caption shows above it instead.
    m_edit->clear();
    centre();
    show();
    raise();
    m_edit->setFocus();
}

void TermEditor::centre()
{
    const QWidget* p = parentWidget();
    // Up to 360 wide with 10 to spare on each side: a parent 300 wide gives 280 at x 10, one 800
    // wide gives 360 at x 220.
    const int w = std::min(p->width() - 20, 360);
    resize(w, sizeHint().height());
    move((p->width() - w) / 2, (p->height() - height()) / 2);
}
