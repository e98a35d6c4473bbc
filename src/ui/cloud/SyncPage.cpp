/*
 * Edits the eleven sync slots, numbered 0 to 10. Each slot is a row with a name field and an
 * active check box. FillSlots copies the session's slots into the rows, shows only the rows up to
 * g.syncUnits (at most ten) and refreshes the status. ConfirmSlots writes all eleven slots back,
 * stores the settings and leaves. When a CloudSync is given, three selectable labels below the
 * list report the outbox count, the last exchange and the last error. Without one they are never
 * created and ShowStatus returns at once.
 */
#include "ui/cloud/SyncPage.h"
#include "ui/app/UserAction.h"

#include "core/session/Session.h"
#include "core/settings/SettingsStore.h"
#include "core/cloud/CloudOutbox.h"
#include "core/cloud/CloudStatus.h"
#include "core/cloud/CloudSync.h"
#include "ui/cloud/SyncPageNames.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SyncPage::SyncPage(Session& global, CloudSync* cloud, QWidget* parent)
    : AppPage(SyncPageNames::Page, parent), g(global), m_cloud(cloud)
{
    BindCaption(g.jargon, topBar()->title(), SyncPageNames::Title, QStringLiteral("Sync Units"));
    auto* back = topBar()->addLeft(SyncPageNames::Back, QString());
    BindCaption(g.jargon, back, SyncPageNames::Back, QStringLiteral("Terug"));
    auto* ok = topBar()->addRight(SyncPageNames::Ok, QStringLiteral("OK"));

    m_list = new ItemList(SyncPageNames::List, body());
    // Slot numbers 0 to 10 inclusive index m_rows, m_edits and m_checks directly.
    for (int n = 0; n <= 10; ++n) {
        const QString number = QString::number(n);
        ListItem* row = m_list->addItem(SyncPageNames::SlotItemPrefix + number, number);
        auto* editor = new QWidget;
        auto* h = new QHBoxLayout(editor);
        h->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(editor);
        edit->setObjectName(SyncPageNames::SlotEditPrefix + number);
        auto* check = new QCheckBox(editor);
        check->setObjectName(SyncPageNames::SlotCheckPrefix + number);
        h->addWidget(edit, 1);
        h->addWidget(check);
        row->setEditor(editor);
        m_rows[size_t(n)] = row;
        m_edits[size_t(n)] = edit;
        m_checks[size_t(n)] = check;
    }
    m_list->addStretch();
    bodyLayout()->addWidget(m_list, 1);
    // The status labels exist only with a cloud. ShowStatus checks m_cloud before it touches them.
    if (m_cloud) {
        const auto line = [this](const QString& name) {
            auto* label = new QLabel(body());
            label->setObjectName(name);
            label->setWordWrap(true);
            label->setContentsMargins(12, 2, 12, 2);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            bodyLayout()->addWidget(label);
            return label;
        };
        m_waiting = line(SyncPageNames::Waiting);
        m_lastExchange = line(SyncPageNames::LastExchange);
        m_lastError = line(SyncPageNames::LastError);
    }

    connect(back, &QToolButton::clicked, this, UserAction(g.seams, std::bind_front(&SyncPage::Leave, this)));
    connect(ok, &QToolButton::clicked, this, UserAction(g.seams, std::bind_front(&SyncPage::ConfirmSlots, this)));
}

void SyncPage::FillSlots()
{
    // Units above ten have no slot.
    const int shown = std::min(g.syncUnits, 10);
    for (int n = 0; n <= 10; ++n) {
        const SyncSlot& slot = g.SyncSlots()[size_t(n)];
        // Example: with syncUnits 3, rows 0 to 3 are shown, four rows in all. With 0, only row 0
        // is shown.
        m_rows[size_t(n)]->setVisible(n <= shown);
        m_edits[size_t(n)]->setText(slot.name);
        m_checks[size_t(n)]->setChecked(slot.active);
    }
    ShowStatus();
}

void SyncPage::ShowStatus()
{
    if (!m_cloud)
        return;
    const auto moment = [](const QDateTime& at) { return at.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")); };
    // Counts the records still waiting in the outbox, after the translated prefix.
    m_waiting->setText(g.Translate(QStringLiteral("Te verzenden:")) + QLatin1Char(' ') + QString::number(m_cloud->Outbox().Waiting()));
    const CloudStatus::Event ok = m_cloud->Status().LastExchange();
    // An invalid timestamp means no exchange has happened yet, and the translated "nog niet" is
    // shown instead.
    m_lastExchange->setText(g.Translate(QStringLiteral("Laatste uitwisseling:")) + QLatin1Char(' ') +
                            (ok.at.isValid() ? moment(ok.at) : g.Translate(QStringLiteral("nog niet"))));
    const CloudStatus::Event error = m_cloud->Status().LastError();
    // Joins time and detail with an en dash. With no valid time it shows the translated "geen" and
    // leaves the detail out.
    m_lastError->setText(g.Translate(QStringLiteral("Laatste fout:")) + QLatin1Char(' ') +
                         (error.at.isValid() ? moment(error.at) + QStringLiteral(" \u2013 ") + error.detail
                                             : g.Translate(QStringLiteral("geen"))));
}

void SyncPage::ConfirmSlots()
{
    // Hidden rows are taken too: they hold what was there.
    for (int n = 0; n <= 10; ++n) {
        SyncSlot& slot = g.SyncSlots()[size_t(n)];
        slot.name = m_edits[size_t(n)]->text();
        slot.active = m_checks[size_t(n)]->isChecked();
    }
    // Settings are only written here, on OK. Back leaves without touching g.SyncSlots, and the
    // next FillSlots overwrites any unconfirmed edits in the widgets.
    WriteSyncSettings(g);
    emit Leave();
}
