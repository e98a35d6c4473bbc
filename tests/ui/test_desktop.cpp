// The window as a desktop program: its place on the screen, the keys, and captions in the
// edition's language on every page.
#include "TestSupport.h"
#include "ui/app/Widgets.h"
#include "ui/app/MainWindow.h"
#include "ui/app/TermEditor.h"
#include "ui/app/WindowPlacement.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shared fixture. Members are built in declaration order, not initializer-list order: docs is
// filled before session reads its path, and rec exists before the callback given to MainWindow
// attaches it to the session. Reordering the members breaks that. The window is shown because a
// widget inside a window that is not shown never reports itself visible.
struct Window {
    explicit Window(Edition e = Edition::Dutch) : session(e, docs.path()), w(session, [this](Session& g) { rec.Attach(g); }) { w.show(); }
    TempDocs docs = [] { TempDocs d; d.InstallTemplateDatabase(); d.InstallSounds(); return d; }();
    SeamRecorder rec;
    Session session;
    MainWindow w;
};

// Free space kept at the top of the available area. The room a window may take is
// available.marginsRemoved(kTitleBar), so a 1920 x 1050 screen leaves 1920 x 1018 starting at y
// 32.
const QMargins kTitleBar(0, 32, 0, 0);

} // namespace

// Each case passes the available area and a stored rectangle (empty when nothing was stored) to
// WindowPlacement. It checks the exact result and that the result lies inside the room. First
// case: the room is 1920 x 1018 at y 32, and the 480 x 800 window is centred at x (1920 - 480) / 2
// = 720, y 32 + (1018 - 800) / 2 = 141. On the right-hand screen the same centring is added to its
// origin: x 1920 + 400 = 2320, y 32 + 96 = 128.
TEST(WindowPlacement, FitsTheScreenAndKeepsAStoredPlaceOnIt)
{
    struct Case {
        const char* what;
        QRect available, stored, expected;
    };
    // A stored place smaller than 320 x 480 grows to that floor, but a 300 x 400 screen just gets
    // its whole room, 300 x 368. A place lying off screen at x 3000 keeps its size and is pushed
    // back to x 1024 - 480 = 544, y 32. One larger than the room becomes the whole room.
    const Case cases[] = {
        {"a high screen: phone proportions, centred", QRect(0, 0, 1920, 1050), QRect(), QRect(720, 141, 480, 800)},
        {"1366 x 768 with a panel: shorter, every bar inside", QRect(0, 0, 1366, 740), QRect(), QRect(443, 32, 480, 708)},
        {"1024 x 768: shorter", QRect(0, 0, 1024, 768), QRect(), QRect(272, 32, 480, 736)},
        {"a stored place that fits stays", QRect(0, 0, 1366, 740), QRect(100, 80, 600, 500), QRect(100, 80, 600, 500)},
        {"a stored place from a larger screen shrinks onto this one", QRect(0, 0, 1024, 768), QRect(50, 40, 1800, 1000),
         QRect(0, 32, 1024, 736)},
        {"a stored place beside the screen is moved back, not cut", QRect(0, 0, 1024, 768), QRect(3000, -200, 480, 600),
         QRect(544, 32, 480, 600)},
        {"a second screen to the right keeps its own offset", QRect(1920, 0, 1280, 1024), QRect(), QRect(2320, 128, 480, 800)},
        {"a screen smaller than the minimum: all the room, no more", QRect(0, 0, 300, 400), QRect(), QRect(0, 32, 300, 368)},
        {"a stored place smaller than the minimum grows to it", QRect(0, 0, 1024, 768), QRect(10, 40, 100, 100),
         QRect(10, 40, 320, 480)},
    };
    for (const Case& c : cases) {
        const QRect placed = WindowPlacement(c.available, c.stored, kTitleBar);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(c.available.marginsRemoved(kTitleBar).contains(placed)) << c.what;
    }
}

// The window opens inside the screen's room, and the place it was closed at comes back at the
// next start, written under keys that older versions skip.
TEST(WindowPlacement, TheWindowReopensWhereItWasClosed)
{
    // Two windows must share one documents folder, so the pieces are built by hand: the first
    // window writes its place on close, and the second reads it at start.
    TempDocs docs;
    docs.InstallTemplateDatabase();
    {
        Session session(Edition::Dutch, docs.path());
        MainWindow w(session);
        // PlaceOnScreen runs before show, so the geometry checked is the one chosen for the
        // primary screen. Both heights are streamed to help when the check fails.
        w.PlaceOnScreen();
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry().marginsRemoved(kTitleBar);
        EXPECT_TRUE(room.contains(w.geometry())) << room.height() << " " << w.height();
        w.show();
        w.setGeometry(40, 60, 420, 500);
        w.close();
    }
    const QString ini = QString::fromUtf8(docs.ReadFile("kvrn.ini"));
    EXPECT_TRUE(ini.contains("[VENSTER]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("breedte=420")) << ini.toStdString();
    Session againSession(Edition::Dutch, docs.path());
    MainWindow again(againSession);
    // The second window is never shown; PlaceOnScreen alone must restore the stored rectangle.
    again.PlaceOnScreen();
    EXPECT_EQ(again.geometry(), QRect(40, 60, 420, 500));
}

// Each key presses the button of the page it belongs to. The key goes to the page, as an
// unhandled key of any control on it would, and comes up to the window.
TEST(PageKeys, EachKeyPressesItsPagesButton)
{
    Window win;
    struct Case {
        const char* page;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* button;
    };
    const Case cases[] = {
        {"TabItemMain", Qt::Key_N, Qt::ControlModifier, "SBNew"},
        {"TabItemConfig", Qt::Key_Escape, Qt::NoModifier, "SBConfigTerug"},
        {"TabItemConfig", Qt::Key_Return, Qt::NoModifier, "SBConfigOK"},
        {"TabItemPro", Qt::Key_Enter, Qt::KeypadModifier, "SBProOK"},
        {"TabItemOverzicht", Qt::Key_F5, Qt::NoModifier, "SBDownloadKV"},
        {"TabItemOverzicht", Qt::Key_Delete, Qt::NoModifier, "SBDeleteBon"},
        {"TabItemDBOpdrachtgevers", Qt::Key_F5, Qt::NoModifier, "SBDownloadOG"},
        {"TabItemDBOpdrachtgevers", Qt::Key_Delete, Qt::NoModifier, "SBDeleteOpdrachtgeverDB"},
        {"TabItemDBOnderdelen", Qt::Key_Escape, Qt::NoModifier, "SBDBOnderdeelTerug"},
    };
    // Each case first makes its page current, because the key is sent to the current page. The
    // button is looked up inside that page only, so an equally named button elsewhere cannot pass
    // the check. Exactly one click is expected per key press.
    for (const Case& c : cases) {
        win.w.ShowPage(QString::fromLatin1(c.page));
        QWidget* page = win.w.PageStack()->currentWidget();
        ASSERT_EQ(page->objectName(), c.page);
        auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(page, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(clicked.count(), 1) << c.page << " " << c.button;
    }
    // The main page has no back button: Esc leaves it where it is.
    win.w.ShowPage(QStringLiteral("TabItemMain"));
    QTest::keyClick(win.w.PageStack()->currentWidget(), Qt::Key_Escape);
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemMain");
}

TEST(PageKeys, ControlsKeepTheKeysTheyUse)
{
    Window win;
    // Enter in a multi-line text is a line break, not OK.
    win.w.ShowPage(QStringLiteral("TabItemConfig"));
    auto* memo = win.w.findChild<QPlainTextEdit*>(QStringLiteral("MemoMail"));
    auto* ok = win.w.findChild<QAbstractButton*>(QStringLiteral("SBConfigOK"));
    ASSERT_TRUE(memo && ok);
    QSignalSpy okClicked(ok, &QAbstractButton::clicked);
    // With the cursor moved to the end, Return must append, giving exactly "a\n".
    memo->setPlainText(QStringLiteral("a"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(okClicked.count(), 0);
    EXPECT_EQ(memo->toPlainText(), "a\n");

    // Delete in the list's search field deletes a character, not the record.
    win.w.ShowPage(QStringLiteral("TabItemDBOpdrachtgevers"));
    QWidget* list = win.w.PageStack()->currentWidget();
    auto* del = list->findChild<QAbstractButton*>(QStringLiteral("SBDeleteOpdrachtgeverDB"));
    // The first QLineEdit found under the page is taken as its search field.
    auto* search = list->findChild<QLineEdit*>();
    ASSERT_TRUE(del && search);
    QSignalSpy delClicked(del, &QAbstractButton::clicked);
    search->setText(QStringLiteral("ab"));
    // With the cursor at 0, Delete removes the character after it: "ab" becomes "b".
    search->setCursorPosition(0);
    QTest::keyClick(search, Qt::Key_Delete);
    EXPECT_EQ(delClicked.count(), 0);
    EXPECT_EQ(search->text(), "b");

    // An open term editor takes Esc before the page beneath it.
    win.w.ShowPage(QStringLiteral("TabItemConfig"));
    auto* back = win.w.findChild<QAbstractButton*>(QStringLiteral("SBConfigTerug"));
    QSignalSpy backClicked(back, &QAbstractButton::clicked);
    win.w.OpenTermEditor(QStringLiteral("ListBoxItemOpdrachtgever"));
    TermEditor* popup = win.w.TermPopup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup->TermEdit(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(backClicked.count(), 0);
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemConfig");
}

// Qt::TabFocus lets a widget take focus by Tab but not by a mouse click. That is the behaviour
// required of the bar's OK button and of a main menu item.
TEST(PageKeys, TabReachesTheBarsButtonsAndAClickTakesNoFocus)
{
    Window win;
    win.w.ShowPage(QStringLiteral("TabItemConfig"));
    auto* ok = win.w.findChild<QAbstractButton*>(QStringLiteral("SBConfigOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->focusPolicy(), Qt::TabFocus);
    auto* item = win.w.MainMenu()->item(QStringLiteral("ListBoxItemAlgemeen"));
    EXPECT_EQ(item->focusPolicy(), Qt::TabFocus);
}

// Every text a page shows in the English edition is English: no Dutch source text that the
// language table translates is left on any page, the badges and popup included.
TEST(Captions, EveryPageOfTheEnglishEditionIsInEnglish)
{
    Window win(Edition::English);
    win.w.BuildAllPages();
    const Session& g = win.w.session();
    QStringList untranslated;
    // Collects one layer's visible texts: labels, button texts, line-edit placeholders, group
    // titles and every tab. A trimmed, non-empty text that Translate maps to something else is
    // still a source text of the language table. It is reported with its layer and object name.
    auto check = [&](QWidget* layer, const QString& where) {
        const auto widgets = layer->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            // Visibility is judged relative to the layer, so a widget hidden on its page is
            // skipped even when the page itself is off screen.
            if (!w->isVisibleTo(layer))
                continue;
            QStringList texts;
            if (auto* label = qobject_cast<QLabel*>(w))
                texts << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                texts << button->text();
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                texts << edit->placeholderText();
            if (auto* box = qobject_cast<QGroupBox*>(w))
                texts << box->title();
            if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int k = 0; k < tabs->count(); ++k)
                    texts << tabs->tabText(k);
            for (const QString& t : std::as_const(texts)) {
                const QString plain = t.trimmed();
                if (!plain.isEmpty() && g.Translate(plain) != plain)
                    untranslated << where + QLatin1Char('/') + w->objectName() + QStringLiteral(": ") + plain;
            }
        }
    };
    const QStackedWidget* stack = win.w.PageStack();
    for (int k = 0; k < stack->count(); ++k) {
        win.w.ShowPage(stack->widget(k)->objectName());
        check(stack->widget(k), stack->widget(k)->objectName());
    }
    // The term editor lives outside the page stack, so it is opened and checked as a layer of its
    // own.
    win.w.OpenTermEditor(QStringLiteral("ListBoxItemOpdrachtgever"));
    check(win.w.TermPopup(), QStringLiteral("PopupJargon"));
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QLatin1Char('\n')).toStdString();
}
