/*
 * Checks the preview page through a shown main window on a documents folder holding the template
 * database and sounds. Without a ticket the preview refuses with a message and stays on the main
 * page; with the sample ticket it shows the filled sheet. A tap in the signature block emits
 * SignRequested, and the mail button writes a PDF into the documents folder and passes it to the
 * mail program the recorder captures.
 */
#include "SampleTicket.h"
#include "TestSupport.h"
#include "ui/app/Widgets.h"
#include "ui/app/MainWindow.h"
#include "ui/document/PreviewPage.h"
#include "ui/document/SheetView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct Window {
    // The members are built in declaration order, so docs and rec exist before the session and the
    // window use them.
    Window() : session(Edition::Dutch, docs.path()), w(session, [this](Session& g) { rec.Attach(g); })
    {
        w.resize(560, 900);
        w.show();
        // Lets the pending show and resize events run, so the layout is in place before the first
        // click.
        QTest::qWait(1);
    }
    TempDocs docs = [] { TempDocs d; d.InstallTemplateDatabase(); d.InstallSounds(); return d; }();
    SeamRecorder rec;
    Session session;
    MainWindow w;
    void click(const char* name) { QTest::mouseClick(w.findChild<QAbstractButton*>(name), Qt::LeftButton); }
};
}

TEST(PreviewPage, RefusesWithoutATicketAndShowsTheFilledDocumentWithOne)
{
    Window win;
    win.click("ListBoxItemBekijk");
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemMain");
    EXPECT_EQ(win.rec.messages, QStringList{"Maak eerst nieuwe bon (+) of laad een bon uit het overzicht."});

    MakeSampleTicket(win.w.session());
    win.click("ListBoxItemBekijk");
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemInfo");
    // The filled sheet holds the ticket number in cell (7, 3).
    EXPECT_EQ(win.w.session().sheet.Text(7, 3), win.w.session().ticket.number);

    win.click("SBInfoTerug");
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemMain");
}

TEST(PreviewPage, TapOnTheSignatureBlockAsksForSigning)
{
    Window win;
    MakeSampleTicket(win.w.session());
    win.click("ListBoxItemBekijk");
    SheetView* view = win.w.Preview()->view();
    QSignalSpy spy(win.w.Preview(), &PreviewPage::SignRequested);
    const RowPlan& plan = win.w.session().rowPlan;
    const qreal s = view->Scale();
    // The centre of column 3, half-way down the signature block at signatureRow + 2.5, in sheet
    // coordinates times the scale, minus the scroll offset so the point falls inside the viewport.
    const QPoint inBlock(int(3 * Sheet::ColumnWidth * s), int((plan.signatureRow + 2.5) * Sheet::RowHeight * s) - view->verticalScrollBar()->value());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inBlock);
    EXPECT_EQ(spy.count(), 1);
}

TEST(PreviewPage, MailButtonExportsThePdfAndHandsItToTheMailProgram)
{
    Window win;
    MakeSampleTicket(win.w.session());
    // Routes mail through the mail program, whose calls the recorder captures.
    win.w.session().settings.mail.useMailApp = true;
    win.click("ListBoxItemBekijk");
    win.click("SBInfoEmail");
    // The PDF is named "kolvarn" + ticket number + ".pdf" in the documents folder.
    const QString pdf = win.docs.file("kolvarn" + win.w.session().ticket.number + ".pdf");
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(win.rec.mailAppCalls.size(), 1);
    EXPECT_TRUE(win.rec.mailAppCalls.first().args.contains(pdf)) << win.rec.mailAppCalls.first().args.join(' ').toStdString();
}
