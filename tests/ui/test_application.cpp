#include "ui/app/Application.h"
#include "core/base/Errors.h"
#include "ui/app/UserAction.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// An error that no handler catches ends the action, its text is shown, and the event loop goes on.
TEST(Application, UncaughtErrorIsShownAndTheLoopGoesOn)
{
    QStringList shown;
    Application::SetErrorDisplay([&](const QString& t) { shown << t; });
    QPushButton failing, working;
    int worked = 0;
    QObject::connect(&failing, &QPushButton::clicked, [] { throw UserError(QString::fromUtf8("Unable to write to /x/kvrn.ini")); });
    QObject::connect(&working, &QPushButton::clicked, [&] { ++worked; });
    failing.show();
    working.show();

    QTest::mouseClick(&failing, Qt::LeftButton);
    QTest::mouseClick(&working, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Unable to write to /x/kvrn.ini"});
    EXPECT_EQ(worked, 1);
}

// A user action reports its own error through the message seam and ends there: the event loop
// never sees it, a quiet end shows nothing, and the signal's argument reaches an action that takes it.
TEST(Application, AUserActionReportsItsErrorThroughTheMessageSeam)
{
    QStringList shown, messages;
    Application::SetErrorDisplay([&](const QString& t) { shown << t; });
    Seams seams;
    seams.showMessage = [&](const QString& t) { messages << t; };
    QPushButton failing, quiet, checkable;
    bool checkedSeen = false;
    QObject::connect(&failing, &QPushButton::clicked, &failing,
                     UserAction(seams, [] { throw UserError(QStringLiteral("Unable to write to /x/kvrn.ini")); }));
    QObject::connect(&quiet, &QPushButton::clicked, &quiet, UserAction(seams, [] { throw SilentAbort("offline"); }));
    checkable.setCheckable(true);
    QObject::connect(&checkable, &QPushButton::clicked, &checkable, UserAction(seams, [&](bool checked) { checkedSeen = checked; }));
    for (QPushButton* b : {&failing, &quiet, &checkable})
        b->show();

    QTest::mouseClick(&failing, Qt::LeftButton);
    QTest::mouseClick(&quiet, Qt::LeftButton);
    QTest::mouseClick(&checkable, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"Unable to write to /x/kvrn.ini"});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(checkedSeen);
    Application::SetErrorDisplay({});
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
