#include "ui/cloud/PeriodicCheck.h"

#include "core/cloud/CloudConflicts.h"
#include "core/cloud/CloudOutbox.h"
#include "core/cloud/CloudSync.h"
#include "ui/app/MainPageNames.h"
#include "ui/cloud/PeriodicCheckNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QThread>
#include <QTimer>

namespace {
struct BadgeControls {
    CloudKind kind;
    QString button;
    QString badge;
    QString opens; // the control whose click opens the list
};
const BadgeControls kBadges[] = {
    {CloudKind::Tickets, MainPageNames::TicketsBadgeButton, MainPageNames::TicketsBadge, MainPageNames::Overview},
    {CloudKind::Clients, MainPageNames::ClientsBadgeButton, MainPageNames::ClientsBadge, MainPageNames::ClientsItem},
    {CloudKind::Parts, MainPageNames::PartsBadgeButton, MainPageNames::PartsBadge, MainPageNames::PartsItem},
};
} // namespace

PeriodicCheck::PeriodicCheck(QWidget* window, CloudSync& cloud)
    : QObject(window), m_window(window), m_cloud(cloud), m_timer(new QTimer(this)), m_retry(new QTimer(this))
{
    m_timer->setObjectName(PeriodicCheckNames::Timer);
    m_timer->setInterval(CloudSync::CheckIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &PeriodicCheck::CheckInbox);
    m_retry->setSingleShot(true);
    m_retry->setInterval(RetryInterval);
    connect(m_retry, &QTimer::timeout, this, &PeriodicCheck::CheckInbox);

    for (const BadgeControls& b : kBadges) {
        auto* button = window->findChild<QAbstractButton*>(b.button);
        QLabel* badge = Badge(b.kind);
        if (!button || !badge)
            continue;
        setUpBadge(button, badge);
        // The badge's button opens the list the same way as its own control does.
        const QString opens = b.opens;
        connect(button, &QAbstractButton::clicked, this, [this, opens] {
            if (auto* target = m_window->findChild<QAbstractButton*>(opens))
                target->click();
        });
    }
    m_cloud.SetBadge = [this](CloudKind kind, int count) {
        if (QLabel* badge = Badge(kind)) {
            badge->setText(QString::number(count));
            placeBadge(badge);
        }
    };
    // The records of this device that wait to be sent, and the conflicts that wait for a choice.
    for (const QString& name : {MainPageNames::OutboxBadge, MainPageNames::ConflictsBadge})
        if (auto* badge = window->findChild<QLabel*>(name))
            setUpBadge(badge->parentWidget(), badge);
    m_cloud.Outbox().Changed = [this] { ShowWaiting(); };
    m_cloud.Conflicts().Changed = [this] { ShowWaiting(); };
    m_timer->start();
}

PeriodicCheck::~PeriodicCheck()
{
    m_cloud.Outbox().Changed = nullptr;
    m_cloud.Conflicts().Changed = nullptr;
}

void PeriodicCheck::setUpBadge(QWidget* button, QLabel* badge)
{
    badge->setText(QStringLiteral("0"));
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->show();
    button->installEventFilter(this);
    placeBadge(badge);
}

void PeriodicCheck::ShowWaiting()
{
    if (auto* badge = m_window->findChild<QLabel*>(MainPageNames::OutboxBadge)) {
        badge->setText(QString::number(m_cloud.Outbox().Waiting()));
        placeBadge(badge);
    }
    if (auto* badge = m_window->findChild<QLabel*>(MainPageNames::ConflictsBadge)) {
        const int conflicts = m_cloud.Conflicts().Count();
        badge->setText(QString::number(conflicts));
        // Only there while something waits for the user's choice.
        badge->parentWidget()->setVisible(conflicts > 0);
        placeBadge(badge);
    }
}

QLabel* PeriodicCheck::Badge(CloudKind kind) const
{
    for (const BadgeControls& b : kBadges)
        if (b.kind == kind)
            return m_window->findChild<QLabel*>(b.badge);
    return nullptr;
}

bool PeriodicCheck::InsideNestedLoop()
{
    // The main loop runs at level 1; a message box, dialog or menu opens one above it, or (in a
    // program that runs no main loop, as a test) at least shows a modal or popup widget.
    return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           QThread::currentThread()->loopLevel() > 1;
}

void PeriodicCheck::CheckInbox()
{
    if (InsideNestedLoop()) {
        m_retry->start(); // one waiting tick, however many come meanwhile
        return;
    }
    m_retry->stop();
    m_cloud.CheckInbox();
}

bool PeriodicCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        for (QLabel* badge : watched->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            placeBadge(badge);
    return QObject::eventFilter(watched, event);
}

void PeriodicCheck::placeBadge(QLabel* badge)
{
    // In the top right corner of its button.
    badge->adjustSize();
    const QWidget* button = badge->parentWidget();
    badge->resize(std::max(badge->width(), badge->height()), badge->height());
    badge->move(button->width() - badge->width() - 2, 1);
    badge->raise();
}
