#pragma once
// Runs what the windows left for the event loop to do once it comes round: their layouts (a
// chart lays out its texts that way, each layout posting the next), queued calls, timers that
// are due and deferred deletes, until nothing is left. A window is then as the user sees it once
// it has settled, however busy the machine, without a wait of a set time.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace testsupport
{

inline void runPendingEvents()
{
    QAbstractEventDispatcher *events = QCoreApplication::eventDispatcher();
    // Bounded, for a window that keeps posting (an animation).
    for (int pass = 0; pass < 100; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!events || !events->processEvents(QEventLoop::AllEvents))
            break;
    }
}

} // namespace testsupport
