#pragma once
// One program's walk on the small screen: its main window, then every window its menu commands
// open, each checked by testsupport::fitProblems.
#include "platform/testsupport/pending_events.h"
#include "platform/testsupport/screen_fit.h"
#include "platform/testsupport/temp_suite.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <functional>

namespace screenfit
{

// Several windows show whole paths inside the suite folder, so the tests' suite folders lie at a
// path about as long as a user's own (~/KAVEL45), not in the long temporary folder of the build
// tree: /tmp/fit-XXXXXX/KAVEL45, removed with the suite. What the programs leave in their
// temporary folder (their lock files) stays in the test's own. Called from initMain, before the
// application starts; the name is set once it has.
inline void useShortTempFolder()
{
    testsupport::TempSuite::placeIn(QStringLiteral("/tmp"));
}
inline void nameTempFolders()
{
    QCoreApplication::setApplicationName(QStringLiteral("fit"));
}

// Shows the main window as its program does, checks it, then picks every menu command but
// those skipped. At least minWindows windows must have been checked, so that a menu that
// stopped opening its windows does not pass unseen.
// more: windows the menus reach only with data chosen first, shown by the test itself.
// withData: opens the program's data as a user does and drives the windows that need it (charts,
// analyses, plots), which are checked as they show; then the main window is checked again and
// every menu command picked once more, now with the data there.
inline void walkProgram(QWidget &main, const QStringList &skip, int minWindows,
                        const std::function<QList<QWidget *>()> &more = {},
                        const std::function<void()> &withData = {})
{
    testsupport::WindowWalk walk;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    testsupport::runPendingEvents();
    QVERIFY(walk.waitForChecks());
    testsupport::runCommands(walk, testsupport::menuCommands(&main, skip));
    if (more)
        for (QWidget *w : more()) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY(walk.waitForChecks());
            w->close();
        }
    if (withData) {
        withData();
        if (QTest::currentTestFailed())
            return;
        testsupport::runPendingEvents();
        QVERIFY(walk.waitForChecks());
        walk.check(&main);
        testsupport::runCommands(walk, testsupport::menuCommands(&main, skip));
    }
    if (qEnvironmentVariableIsSet("KAVEL_FIT_VERBOSE"))
        for (const auto &seen : walk.seen)
            qInfo("%s", qPrintable(seen.name));
    QVERIFY2(walk.failures().isEmpty(), qPrintable(walk.failures().join(QLatin1Char('\n'))));
    QVERIFY2(int(walk.seen.size()) >= minWindows,
             qPrintable(QStringLiteral("%1 windows checked").arg(walk.seen.size())));
}

} // namespace screenfit
