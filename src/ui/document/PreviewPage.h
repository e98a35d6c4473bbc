#pragma once
#include <QObject>

class PageHost;
class Session;
class AppPage;
class SheetView;

// The preview page TabItemInfo: the document fitted to the width, "Terug" and "E-mail".
class PreviewPage : public QObject {
    Q_OBJECT
public:
    explicit PreviewPage(PageHost& w);
    AppPage* page() const { return m_page; }
    SheetView* view() const { return m_view; }

    // Fills the document from the current ticket and shows the page.
    void OpenPreview();
    void LeavePreview();
    // Exports the PDF and mails it, with the busy cursor while the mail is sent.
    void MailFromPreview();

signals:
    // A tap on the signature block: the window opens the signing page from the preview.
    void SignRequested();

private:
    PageHost& m_w;
    Session& m_g;
    AppPage* m_page = nullptr;
    SheetView* m_view = nullptr;
};
