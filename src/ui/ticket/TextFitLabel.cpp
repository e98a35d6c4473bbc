/*
 * Shows how many lines of a document block a memo's text fills, measured by the fit function it is
 * given. The caption turns red and bold once the text no longer fits. Refresh runs once on
 * construction and again on every text change.
 */
#include "ui/ticket/TextFitLabel.h"

#include "ui/ticket/TicketPages.h"
#include "core/document/TicketSheet.h"

#include <QPlainTextEdit>

TextFitLabel::TextFitLabel(const QString& objectName, const DocumentContext& g, QPlainTextEdit* memo, Fit fit, QWidget* parent)
    : QLabel(parent), m_g(g), m_memo(memo), m_fit(std::move(fit))
{
    setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(memo, &QPlainTextEdit::textChanged, this, &TextFitLabel::Refresh);
    Refresh();
}

void TextFitLabel::Refresh()
{
    const TextFit fit = m_fit(m_g, MemoLines(m_memo));
    m_over = !fit.Fits();
    setText(TextFitCaption(m_g, fit));
    setStyleSheet(m_over ? QStringLiteral("color: #C00000; font-weight: bold;") : QStringLiteral("color: #707070;"));
}
