/*
 * Shows a band along the bottom of the window with a caption and a bar for long work, counted in
 * records or in bytes. Records and Bytes format the caption and pass it, with a value and a
 * maximum, to showNow. showNow places and shows the band when it is hidden and repaints at once,
 * so the band changes even while the caller is still working. The band follows the window's
 * resizes and hides on Finish.
 */
#include "ui/app/ProgressOverlay.h"
#include "ui/app/PopupNames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>

ProgressOverlay::ProgressOverlay(QWidget* window)
    : QWidget(window), m_label(new QLabel(this)), m_bar(new QProgressBar(this))
{
    setObjectName(PopupNames::Progress);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ProgressOverlay { background: #1f4e79; } #ProgressOverlay QLabel { color: white; }"));
    m_label->setObjectName(PopupNames::ProgressLabel);
    m_bar->setObjectName(PopupNames::ProgressBar);
    m_bar->setTextVisible(false);
    m_bar->setMaximumHeight(8);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_bar, 1);
    // Watching the window keeps the band at its bottom edge after every resize.
    window->installEventFilter(this);
    hide();
}

void ProgressOverlay::Records(const QString& what, int done, int total)
{
    // Example: Records("x", 3, 10) shows "x 3 / 10" when 10 exceeds MinimumRecords; a job of
    // MinimumRecords or fewer, or one that has reached its total, hides the band instead.
    if (done >= total || total <= MinimumRecords) {
        Finish();
        return;
    }
    showNow(QStringLiteral("%1 %2 / %3").arg(what).arg(done).arg(total), done, total);
}

void ProgressOverlay::Bytes(const QString& what, qint64 sent, qint64 total)
{
    // A default-built QLocale follows the application's default locale, which sets the size
    // format.
    const QLocale locale;
    // With an unknown total (zero or less) the text gives only the amount sent so far.
    const QString text = total > 0 ? QStringLiteral("%1 %2 / %3").arg(what, locale.formattedDataSize(sent), locale.formattedDataSize(total))
                                   : QStringLiteral("%1 %2").arg(what, locale.formattedDataSize(sent));
    // The bar counts in KiB so that large attachments stay within its int range.
    showNow(text, int(sent / 1024), total > 0 ? int(total / 1024) : 0);
}

void ProgressOverlay::Finish()
{
    if (isVisible())
        hide();
}

// Empty while hidden, so a caller can tell the band is not showing.
QString ProgressOverlay::text() const { return isVisible() ? m_label->text() : QString(); }

void ProgressOverlay::showNow(const QString& text, int value, int maximum)
{
    m_label->setText(text);
    // A maximum of 0 turns QProgressBar into a busy indicator, which Bytes uses for an unknown
    // total; a negative maximum is clamped to 0, and the value never goes above it.
    m_bar->setRange(0, std::max(0, maximum));
    m_bar->setValue(std::min(value, std::max(0, maximum)));
    if (!isVisible()) {
        place();
        show();
    }
    raise();
    // repaint paints now, where update would wait for the event loop.
    repaint();
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The band is placed again even when hidden, so it is already in the right spot when it next
    // shows.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void ProgressOverlay::place()
{
    const QWidget* window = parentWidget();
    // The band is as tall as its size hint and as wide as the window, flush with the bottom.
    const int height = sizeHint().height();
    setGeometry(0, window->height() - height, window->width(), height);
}
