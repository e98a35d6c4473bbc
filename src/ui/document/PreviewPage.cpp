/*
 * Builds the preview page around a SheetView and connects its three user actions. "Terug" ends any
 * zoom and returns to the main page. "E-mail" exports the ticket PDF and mails it while a progress
 * overlay shows the bytes sent. A tap on the signature block is passed on as SignRequested.
 * OpenPreview shows the page first and then fills the document from the session.
 */
#include "ui/document/PreviewPage.h"
#include "ui/app/UserAction.h"

#include "ui/document/SheetView.h"
#include "ui/app/Widgets.h"
#include "ui/app/ProgressOverlay.h"
#include "ui/app/PageHost.h"
#include "core/session/Session.h"
#include "core/document/TicketSheet.h"
#include "core/document/Mail.h"
#include "core/document/PdfExport.h"
#include "ui/app/MainPageNames.h"
#include "ui/document/PreviewPageNames.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

PreviewPage::PreviewPage(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    Jargon& j = m_g.jargon;
    m_page = new AppPage(PreviewPageNames::Page);
    BindCaption(j, m_page->topBar()->title(), PreviewPageNames::Title, QStringLiteral("Bekijk"));
    auto* back = m_page->topBar()->addLeft(PreviewPageNames::Back, QString());
    BindCaption(j, back, PreviewPageNames::Back, QStringLiteral("Terug"));
    auto* mail = m_page->topBar()->addRight(PreviewPageNames::Mail, QStringLiteral("E-mail"));
    m_view = new SheetView(m_g, m_page->body());
    m_page->bodyLayout()->addWidget(m_view, 1);

    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PreviewPage::LeavePreview, this)));
    connect(mail, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PreviewPage::MailFromPreview, this)));
    connect(m_view, &SheetView::signatureBlockTapped, this, UserAction(m_g.seams, std::bind_front(&PreviewPage::SignRequested, this)));
    m_w.AddPage(m_page);
}

void PreviewPage::OpenPreview()
{
    m_w.ShowPage(PreviewPageNames::Page);
    FillDocument(m_g);
}

void PreviewPage::LeavePreview()
{
    // The zoom flag lives in the session and Scale reads it, so without this reset the next
    // preview would open zoomed.
    m_view->ResetZoom();
    m_w.ShowPage(MainPageNames::Page);
}

void PreviewPage::MailFromPreview()
{
    ProgressOverlay* progress = m_w.Progress();
    const QString sending = m_g.Translate(QStringLiteral("E-mail wordt verstuurd"));
    // The first callback produces the PDF when the mail code asks for it. The second switches the
    // busy cursor and the overlay on and off. The third reports bytes sent out of the total.
    SendTicketMail(
        m_g, [this] { return ExportTicketPdf(m_g); },
        [progress, sending](bool busy) {
            // Busy starts with the overlay at 0 of 0 bytes, until the first progress report
            // arrives.
            if (busy) {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                progress->Bytes(sending, 0, 0);
            } else {
                // setOverrideCursor and restoreOverrideCursor work as a stack, so each busy true
                // must be matched by exactly one busy false, or the wait cursor stays.
                progress->Finish();
                QApplication::restoreOverrideCursor();
            }
        },
        [progress, sending](qint64 sent, qint64 total) { progress->Bytes(sending, sent, total); });
}
