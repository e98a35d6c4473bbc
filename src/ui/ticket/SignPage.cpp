/*
 * Builds the signing page from two signature pads, a remarks memo with its line-fit label and a
 * clear button for each pad, then hands both pads to m_g.pads until the page is destroyed. open()
 * loads the remarks from the ticket, turns off the window's touch scrolling and shows the page.
 * While the page is open, any pointer down on either pad sets m_signedThisVisit, and clearing the
 * client pad resets it. ConfirmSigning writes the pads' pictures and the remarks back to the
 * ticket and marks the ticket signed only when that flag is set. It then finishes the ticket when
 * the page was opened from the menu, or stores it and returns to the preview otherwise.
 */
#include "ui/ticket/SignPage.h"
#include "ui/app/UserAction.h"

#include "ui/ticket/PageParts.h"
#include "ui/ticket/SignaturePad.h"
#include "ui/ticket/TextFitLabel.h"
#include "ui/ticket/TicketEditor.h"
#include "ui/ticket/TicketPages.h"
#include "core/session/Session.h"
#include "ui/app/PageHost.h"
#include "core/document/TicketSheet.h"
#include "core/ticket/TicketStorage.h"
#include "ui/app/MainPageNames.h"
#include "ui/document/PreviewPageNames.h"
#include "ui/ticket/SignPageNames.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

using namespace PageParts;

SignPage::SignPage(TicketEditor& editor) : AppPage(SignPageNames::Page), m_editor(editor), m_g(editor.g())
{
    Jargon& j = m_g.jargon;
    const auto [back, ok] = SetUpTopBar(j, this, SignPageNames::Title, QStringLiteral("Afronding"),
                                        SignPageNames::Back, SignPageNames::Ok);

    auto* content = new QWidget(body());
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    m_client = new SignaturePad(SignPageNames::ClientSignature, content);
    m_mechanic = new SignaturePad(SignPageNames::MechanicSignature, content);
    // Each pad's caption is registered under the pad's own object name with its design text, so
    // renaming it through the jargon reaches exactly this pad.
    for (auto [pad, name, design] :
         {std::tuple{m_client, SignPageNames::ClientSignature, "Handtekening opdrachtgever indien akkoord"},
          std::tuple{m_mechanic, SignPageNames::MechanicSignature, "Handtekening monteur"}}) {
        const QString caption = name;
        j.Register(caption, QString::fromUtf8(design));
        pad->SetCaption(j.Caption(caption));
        // The pad is the connection's context, so the caption update is dropped once the pad is
        // destroyed; the name check ignores changes to every other caption.
        connect(&j, &Jargon::CaptionChanged, pad, [pad, caption](const QString& changed, const QString& text) {
            if (changed == caption)
                pad->SetCaption(text);
        });
        // A stroke on either pad counts, so drawing only the mechanic's signature also sets the
        // flag that OK turns into a signed ticket.
        connect(pad, &SignaturePad::PointerDown, this, UserAction(m_g.seams, std::bind_front(&SignPage::MarkSigned, this)));
        v->addWidget(pad);
    }
    auto* label = new QLabel(content);
    label->setObjectName(SignPageNames::RemarksLabel);
    BindCaption(j, label, SignPageNames::RemarksLabel, QStringLiteral("Opmerkingen"));
    label->setStyleSheet(QStringLiteral("color: #1F4E79; font-weight: bold; padding: 6px 10px 0 10px;"));
    v->addWidget(label);
    m_remarks = new QPlainTextEdit(content);
    m_remarks->setObjectName(SignPageNames::RemarksMemo);
    m_remarks->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* remarksBox = new QWidget(content);
    auto* rl = new QVBoxLayout(remarksBox);
    rl->setContentsMargins(10, 0, 10, 10);
    rl->addWidget(m_remarks);
    m_remarksFit = new TextFitLabel(SignPageNames::RemarksLines, m_g, m_remarks, RemarksFit, remarksBox);
    rl->addWidget(m_remarksFit);
    // Stretch 1 lets the remarks box take all the height the two pads leave over.
    v->addWidget(remarksBox, 1);
    bodyLayout()->addWidget(content, 1);

    for (auto [name, slot] : {std::pair{SignPageNames::ClearClientSignature, &SignPage::ClearClientSignature},
                              std::pair{SignPageNames::ClearMechanicSignature, &SignPage::ClearMechanicSignature}}) {
        FlatButton* b = addBottomButton(name, QString());
        BindCaption(j, b, name, QStringLiteral("Verwijderen"));
        SetIcon(b, TrashIcon());
        connect(b, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(slot, this)));
    }
    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&SignPage::LeaveSigning, this)));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&SignPage::ConfirmSigning, this)));

    // The pads are handed over only after both exist; the destructor detaches them again.
    m_g.pads.Attach(m_client, m_mechanic);
}

SignPage::~SignPage()
{
    // The pads go with this page; the ticket keeps their pictures.
    m_g.pads.Attach(nullptr, nullptr);
}

void SignPage::OpenFromMenu() { open(false); }
void SignPage::OpenFromPreview() { open(true); }

void SignPage::open(bool fromPreview)
{
    // Reset on every visit, so that only strokes drawn during this visit can sign the ticket;
    // strokes from a previous visit do not.
    m_signedThisVisit = false;
    m_fromPreview = fromPreview;
    // Released before the page is shown, so the first drag on a pad already draws instead of
    // scrolling the window.
    setWindowTouchScrolling(false);
    SetMemoLines(m_remarks, m_g.ticket.remarks);
    m_remarksFit->Refresh();
    // The pads are not refilled: they show what New or Load put there and what was drawn since.
    m_editor.main().ShowPage(objectName());
}

void SignPage::MarkSigned() { m_signedThisVisit = true; }

void SignPage::ClearClientSignature()
{
    m_client->Clear();
    // Clearing the client's pad also withdraws the signature already stored on the ticket, whereas
    // clearing the mechanic's pad leaves both the flag and the ticket untouched.
    m_signedThisVisit = false;
    m_g.ticket.isSigned = false;
}

void SignPage::ClearMechanicSignature() { m_mechanic->Clear(); }

void SignPage::ConfirmSigning()
{
    Ticket& b = m_g.ticket;
    // OK can set the signed state but never clears it; only ClearClientSignature does.
    if (m_signedThisVisit)
        b.isSigned = true;
    b.clientSignature = m_client->Picture();
    b.mechanicSignature = m_mechanic->Picture();
    m_editor.SetMenuDetail(MainPageNames::SignItem, b.client);
    // Scrolling is given back before either exit path below leaves the page.
    setWindowTouchScrolling(true);
    b.remarks = MemoLines(m_remarks);
    // From the menu, FinishTicket takes over storing and moving on; this function adds nothing
    // after it.
    if (!m_fromPreview) {
        m_editor.FinishTicket();
        return;
    }
    StoreTicket(m_g); // no sharing and no sound from the preview
    m_editor.main().ShowPage(PreviewPageNames::Page);
    emit m_editor.RefillPreview();
}

void SignPage::LeaveSigning()
{
    setWindowTouchScrolling(true);
    m_editor.main().ShowPage(m_fromPreview ? PreviewPageNames::Page : MainPageNames::Page);
}

void SignPage::setWindowTouchScrolling(bool on)
{
    // The pads take every touch themselves; a kinetic scroller on the window would still see
    // the drags, so it is released while signing and given back afterwards.
    QScrollArea* scroll = m_editor.main().ScrollArea();
    if (!scroll)
        return;
    QWidget* viewport = scroll->viewport();
    if (!on) {
        // A gesture type of 0 means no scroller is grabbed, and in that case nothing is given back
        // later.
        m_scrollerReleased = QScroller::grabbedGesture(viewport) != Qt::GestureType(0);
        if (m_scrollerReleased)
            QScroller::ungrabGesture(viewport);
    } else if (m_scrollerReleased) {
        // The scroller is given back as a touch gesture, whatever type had been grabbed before.
        QScroller::grabGesture(viewport, QScroller::TouchGesture);
        m_scrollerReleased = false;
    }
}
