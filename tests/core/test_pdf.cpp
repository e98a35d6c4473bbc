/*
 * Checks the ticket PDF export from end to end by running the command-line tools pdfinfo, pdffonts
 * and pdftotext on the written file and matching their output. Most tests build their session
 * through the Sample fixture, which makes the sample ticket and then fills the sheet, so the
 * export sees the state a preview leaves behind. The tests cover page count, size and metadata,
 * embedded fonts, and the file name and where it lands. They also cover replacing an earlier
 * export, failures that must leave the folder as it was, and how a text too long for its block is
 * cut with an ellipsis.
 */
#include "SampleTicket.h"
#include "TestSupport.h"
#include "core/base/Errors.h"
#include "core/document/Amounts.h"
#include "core/document/TicketSheet.h"
#include "core/document/PdfExport.h"
#include "core/document/SheetPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Runs a tool and returns its standard output. A run still going after 30 seconds, or a non-zero
// exit code, records a non-fatal failure with the tool's standard error. Whatever output there is
// still comes back, so the calling test goes on and reports its own mismatches.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Writes the extracted text as UTF-8 to standard output (the trailing "-"), so accented letters
// and the ellipsis compare directly with QString literals.
QString pdfText(const QString& path) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")}); }

// Files and folders are listed alike, without . and .., so a folder left in a file's place shows
// up when a test compares the folder before and after an export.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// The sample ticket, filled as the preview leaves it before a mail asks for the PDF.
struct Sample : TestApp {
    // The ticket is made first and the sheet is then filled from the session. ExportingTwice shows
    // that a change reaches the PDF only after FillDocument runs again.
    explicit Sample(Edition e = Edition::Dutch) : TestApp(e, false)
    {
        MakeSampleTicket(*g);
        FillDocument(*g);
    }
};

} // namespace

TEST(PdfExport, OneA4PageWithEmbeddedFontsAndTheTicketsTexts)
{
    Sample app;
    Session& g = *app.g;
    // The sample is asserted to fill 53 rows before exporting, so the one-page check below is made
    // against the tallest sheet and not a short one.
    ASSERT_EQ(g.sheet.RowCount(), 53); // the tallest sheet
    const QString path = ExportTicketPdf(g);
    // The name joins the edition's prefix, kolvarn for the Dutch edition, with the ticket number
    // and .pdf, giving kolvarn1-20200042.pdf inside the documents folder.
    EXPECT_EQ(path, app.docs.file(QStringLiteral("kolvarn1-20200042.pdf")));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // 595 x 842 points is A4. The optional fractions allow for the tool printing the size with
    // decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+KolVarnPDF\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+KolVarnPDF\\n"))));

    // pdffonts prints two header lines before one line per font, and mid(2) drops them. The list
    // must not be empty, or the loop below would check nothing.
    const QStringList fonts = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts) {
        EXPECT_TRUE(f.contains(QLatin1String("LiberationSans"))) << f.toStdString();
        // The yes right after the font's type and encoding columns is the embedded column. The
        // subset and unicode columns and the object number that follow may hold any value.
        EXPECT_TRUE(f.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+")))) << f.toStdString();
    }

    const QString text = pdfText(path);
    // Amounts are looked for in the form AmountText gives them, so the PDF must show the totals as
    // the application formats them. Several literals hold non-ASCII letters, so their presence
    // shows the embedded font and the UTF-8 extraction keep them.
    for (const QString& want : {g.ticket.number, AmountText(g.totals.totalEx), AmountText(g.totals.vatAmount), AmountText(g.totals.totalInc),
                                g.settings.company.footer1, g.settings.company.footer2, g.settings.company.footer3,
                                QStringLiteral("Bakkerij Groß & Zonen"), QStringLiteral("Noël de Vries"),
                                QStringLiteral("Jürgen Weiß"), QStringLiteral("Totaal Inc"), QStringLiteral("Benodigde onderdelen")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString();
}

TEST(PdfExport, TheEnglishEditionUsesItsOwnWordAndNumbersStayInTheFolder)
{
    Sample app(Edition::English);
    // The English edition puts tralvenor where the Dutch edition puts kolvarn.
    EXPECT_EQ(QFileInfo(ExportTicketPdf(*app.g)).fileName(), QStringLiteral("tralvenor1-20200042.pdf"));
    // A number typed with .. and both kinds of slash must still give a file inside the documents
    // folder.
    app.g->ticket.number = QStringLiteral("../../etc/x\\y");
    const QFileInfo odd(TicketPdfPath(*app.g));
    EXPECT_EQ(odd.absolutePath() + QLatin1Char('/'), app.docs.path());
    EXPECT_EQ(odd.fileName(), QStringLiteral("tralvenor.._.._etc_x_y.pdf"));
}

// The PDF holds the long texts as far as their blocks show them in the preview (the first
// paragraph of the description, the whole remarks), and leaves the sheet alone.
TEST(PdfExport, TheLongTextsAreWholeInThePdfAndTheSheetStaysAsItWas)
{
    Sample app;
    Session& g = *app.g;
    // Cell (0, 10) holds the work lines. The sheet is compared before and after the export to show
    // that whatever the export does to the texts while drawing is put back.
    const QString before = g.sheet.Text(0, 10);
    // simplified() turns line breaks and runs of spaces into single spaces, so a sentence wrapped
    // over several PDF lines still matches as one string.
    const QString text = pdfText(ExportTicketPdf(g)).simplified();
    EXPECT_EQ(g.sheet.Text(0, 10), before);
    for (const QString& lines : {g.ticket.workLines.first(), g.ticket.remarks.join(QLatin1Char(' '))}) {
        const QStringList words = lines.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 4);
        // Only the last four words of each text are looked for. A paragraph's ending is there only
        // if nothing of it was cut, and four words are distinctive enough without depending on
        // where the PDF wraps.
        const QString ending = QStringList(words.mid(words.size() - 4)).join(QLatin1Char(' '));
        EXPECT_TRUE(text.contains(ending)) << ending.toStdString();
    }
}

TEST(PdfExport, ExportingTwiceLeavesOneFileWithTheSecondExport)
{
    Sample app;
    Session& g = *app.g;
    const QString first = ExportTicketPdf(g);
    // A changed footer, filled into the sheet again, shows that the file on disk holds the second
    // export and not the first.
    g.settings.company.footer3 = QStringLiteral("Tweede uitvoer");
    FillDocument(g);
    const QString second = ExportTicketPdf(g);
    // Both exports return the same path, so the second replaces the first rather than taking a
    // numbered name beside it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(filesIn(app.docs.path()).filter(QStringLiteral(".pdf")), QStringList{QStringLiteral("kolvarn1-20200042.pdf")});
    EXPECT_EQ(filesIn(app.docs.path()).filter(QStringLiteral("kolvarn")).size(), 1); // no temporary file left
    EXPECT_TRUE(pdfText(second).contains(QStringLiteral("Tweede uitvoer")));
}

TEST(PdfExport, AFileThatCannotBeWrittenRaisesAnErrorAndLeavesNothingHalfWritten)
{
    Sample app;
    Session& g = *app.g;
    // The final name is taken by a folder: the rename at the end fails.
    ASSERT_TRUE(QDir(app.docs.path()).mkdir(QStringLiteral("kolvarn1-20200042.pdf")));
    // The listing before the export is the baseline: the failed export must neither add nor remove
    // an entry.
    const QStringList before = filesIn(app.docs.path());
    try {
        ExportTicketPdf(g);
        ADD_FAILURE() << "no error";
    } catch (const UserError& e) {
        // The message must name the target file and mention PDF, so the user can tell which
        // document was not saved.
        EXPECT_TRUE(e.text().contains(QStringLiteral("kolvarn1-20200042.pdf"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("PDF"))) << e.text().toStdString();
    }
    EXPECT_EQ(filesIn(app.docs.path()), before);
    // The folder that occupies the target name is left in place; the export does not remove it to
    // make room.
    EXPECT_TRUE(QFileInfo(app.docs.file(QStringLiteral("kolvarn1-20200042.pdf"))).isDir());
    EXPECT_EQ(g.sheet.Text(0, 10), g.ticket.workLines.join(QLatin1Char('\n'))); // texts put back after the error too

    // A documents folder that is gone.
    TestApp gone(Edition::Dutch, false);
    // The session's documents folder is a path that was never created, so the export has nowhere
    // to write and must raise UserError too.
    Session lost(Edition::Dutch, gone.docs.file(QStringLiteral("missing")));
    MakeSampleTicket(lost);
    FillDocument(lost);
    EXPECT_THROW(ExportTicketPdf(lost), UserError);
}

TEST(PdfExport, AReadOnlyFolderRaisesAnError)
{
    // Permissions do not bind the superuser; /proc takes no new files from anyone.
    TestApp app(Edition::Dutch, false);
    const bool root = geteuid() == 0;
    const QString folder = root ? QStringLiteral("/proc") : app.docs.path();
    if (!root)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Session g(Edition::Dutch, folder);
    MakeSampleTicket(g);
    FillDocument(g);
    EXPECT_THROW(ExportTicketPdf(g), UserError);
    // No PDF may exist under the final name after the refusal.
    EXPECT_FALSE(QFileInfo::exists(TicketPdfPath(g)));
    if (!root) {
        // Write permission is given back first; the listing then checks that no file with kolvarn
        // in its name was created along the way.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_TRUE(filesIn(folder).filter(QStringLiteral("kolvarn")).isEmpty());
    }
}

// A text longer than its block ends in "…" after the last line that shows, and what is cut is
// not in the PDF at all, not even as text hidden by the clip.
TEST(PdfExport, ACutTextEndsInAnEllipsisAndTheCutPartIsNotInThePdf)
{
    // A hand-built sheet is rendered with RenderSheetPdf instead of a ticket, so the blocks and
    // their texts are fully known.
    TestApp app(Edition::Dutch, false);
    Sheet sheet;
    sheet.Resize(10, 6);
    sheet.SetWordWrap(0, true);
    sheet.Merge(0, 0, 10, 3); // a wrapped block of three rows
    // Three lines fit the three rows. Everything from weg4 on must be dropped, including a line
    // long enough to wrap.
    sheet.SetText(0, 0, QStringLiteral("zichtbaar1\nzichtbaar2\nzichtbaar3\nweg4\nweg5 met een heel lange regel die ook "
                                       "nog eens zou moeten omslaan als er ruimte was\nweg6"));
    sheet.Merge(0, 3, 3, 1); // a block that keeps one line
    // This text is too long for its one-line block, so it is cut within the line and carries the
    // second ellipsis.
    sheet.SetText(0, 3, QStringLiteral("Begin van een naam die veel te lang is voor dit vak: staartwoord"));
    sheet.SetText(0, 4, QStringLiteral("kort")); // fits: drawn as it is
    const QString path = app.docs.file(QStringLiteral("cut.pdf"));
    QFile file(path);
    // RenderSheetPdf returns the PDF's bytes. They are written to a file because the text tool
    // reads from a path.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RenderSheetPdf(sheet));
    file.close();

    const QString text = pdfText(path);
    for (const char* shown : {"zichtbaar1", "zichtbaar2", "Begin van", "kort"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
    // The ellipsis goes after the last shown line, separated by a space, on that same line.
    EXPECT_TRUE(text.contains(QStringLiteral("zichtbaar3 …"))) << text.toStdString();
    for (const char* cut : {"weg4", "weg5", "weg6", "omslaan", "staartwoord"})
        EXPECT_FALSE(text.contains(QLatin1String(cut))) << cut;
    // There are exactly two ellipses, one for each cut block and none for kort, which fits.
    EXPECT_EQ(text.count(QStringLiteral("…")), 2) << text.toStdString();

    // The block's fit says the same.
    const TextFit fit = SheetPainter(sheet).FitText(0, 1, sheet.Text(0, 0));
    // shown counts the 3 lines that fit. lines counts what the whole text needs: at least the six
    // lines given, more if the long one wraps.
    EXPECT_EQ(fit.shown, 3);
    EXPECT_GE(fit.lines, 6);
    // Three short lines need no more room than the block has, so the fit reports that they fit.
    EXPECT_TRUE(SheetPainter(sheet).FitText(0, 0, QStringLiteral("a\nb\nc")).Fits());
    // An empty text needs no lines at all.
    EXPECT_EQ(SheetPainter(sheet).FitText(0, 0, QString()).lines, 0);
}

// The ticket's own long texts: the description of the sample is longer than its three rows.
TEST(PdfExport, TheTicketsDescriptionIsCutAsTheEditorCountsIt)
{
    Sample app;
    Session& g = *app.g;
    const TextFit fit = DescriptionFit(g, g.ticket.workLines);
    // The description must overflow its three rows for this test to say anything about cutting, so
    // this is asserted first.
    ASSERT_FALSE(fit.Fits());
    EXPECT_TRUE(RemarksFit(g, g.ticket.remarks).Fits());
    const QString text = pdfText(ExportTicketPdf(g));
    EXPECT_TRUE(text.contains(QStringLiteral("…"))) << text.toStdString();
    // This word occurs only in the description's second paragraph, which lies past the cut.
    EXPECT_FALSE(text.contains(QStringLiteral("onderhoudscontract"))) << "from the cut second paragraph";
    // The remarks fit, so they reach the PDF whole and without an ellipsis of their own.
    EXPECT_TRUE(text.contains(QStringLiteral("Groeten aan Zoë!"))) << "the remarks fit whole";
}
