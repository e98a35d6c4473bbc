#pragma once
#include "ui/app/Widgets.h"

class Session;
class SignaturePad;
class TicketEditor;
class QPlainTextEdit;
class TextFitLabel;

// The signing page TabItemSign: the client's and the mechanic's signature pads and the remarks.
class SignPage : public AppPage {
    Q_OBJECT
public:
    explicit SignPage(TicketEditor& editor);
    ~SignPage() override;

    // From the main menu (after the guard) and from the document preview.
    void OpenFromMenu();
    void OpenFromPreview();

    void MarkSigned();
    void ClearClientSignature();
    void ClearMechanicSignature();
    void ConfirmSigning();
    void LeaveSigning();

    // A pad was drawn on since the page opened: only then does its OK sign the ticket.
    bool SignedThisVisit() const { return m_signedThisVisit; }
    // The page was opened from the document preview, and goes back there.
    bool OpenedFromPreview() const { return m_fromPreview; }

    SignaturePad* ClientPad() const { return m_client; }
    SignaturePad* MechanicPad() const { return m_mechanic; }

private:
    void open(bool fromPreview);
    // While signing, touch dragging does not scroll the window.
    void setWindowTouchScrolling(bool on);

    TicketEditor& m_editor;
    Session& m_g;
    SignaturePad* m_client;
    SignaturePad* m_mechanic;
    QPlainTextEdit* m_remarks;
    TextFitLabel* m_remarksFit;
    bool m_scrollerReleased = false; // the window's touch scroller was released for signing
    bool m_signedThisVisit = false;
    bool m_fromPreview = false;
};
