#include "platform/testsupport/screen_fit.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace testsupport
{
namespace
{

QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString buttonName(const QAbstractButton *b)
{
    QString name = b->objectName();
    if (!b->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(b->text());
    return name.isEmpty() ? QString::fromLatin1(b->metaObject()->className()) : name;
}

// The first widget up from the button that does not show all of it: a scroll area's viewport
// counts as showing it, since the user scrolls to it.
const QWidget *clippingHolder(const QAbstractButton *b, const QWidget *window)
{
    const QRect at = globalRect(b);
    for (const QWidget *w = b->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget()))
            if (area->viewport() == w)
                return nullptr;
        if (!globalRect(w).contains(at))
            return w;
    }
    return nullptr;
}

} // namespace

void useScreenSize(int width, int height)
{
    const QString config = QDir::temp().filePath(QStringLiteral("kavel_screen_%1x%2_%3.json")
                                                     .arg(width)
                                                     .arg(height)
                                                     .arg(QCoreApplication::applicationPid()));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1,
                                   "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,
                                   "dpr": 1}]})")
                    .arg(width)
                    .arg(height)
                    .toLatin1());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

QStringList fitProblems(const QWidget *window)
{
    QStringList problems;
    const QWidget *outer = window->window();
    const QRect screen = outer->screen()->availableGeometry();
    const QRect frame = outer->frameGeometry();
    if (!screen.contains(frame))
        problems << QStringLiteral("window %1 outside the screen %2")
                        .arg(describe(frame), describe(screen));
    const QRect inside = globalRect(outer);
    for (const QAbstractButton *b : outer->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<const QPushButton *>(b) && !qobject_cast<const QToolButton *>(b))
            continue;
        if (b->window() != outer || !b->isVisible())
            continue;
        const QRect at = globalRect(b);
        if (!inside.contains(at) || !screen.contains(at))
            problems << QStringLiteral("button %1 at %2 outside the window or the screen")
                            .arg(buttonName(b), describe(at));
        else if (const QWidget *holder = clippingHolder(b, outer))
            problems << QStringLiteral("button %1 at %2 cut off by %3 %4")
                            .arg(buttonName(b), describe(at),
                                 QString::fromLatin1(holder->metaObject()->className()),
                                 describe(globalRect(holder)));
    }
    for (const QHeaderView *h : outer->findChildren<QHeaderView *>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisible() || !h->model())
            continue;
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) == 0)
                continue;
            const QString text = h->model()->headerData(s, Qt::Horizontal).toString();
            if (text.trimmed().isEmpty())
                continue;
            const int needed = h->sectionSizeHint(s);
            if (h->sectionSize(s) < needed)
                problems << QStringLiteral("header \"%1\" of %2 is %3 wide, its text needs %4")
                                .arg(text, h->parentWidget() ? h->parentWidget()->objectName()
                                                             : QString())
                                .arg(h->sectionSize(s))
                                .arg(needed);
        }
    }
    return problems;
}

WindowWalk::WindowWalk()
{
    qApp->installEventFilter(this);
}

WindowWalk::~WindowWalk()
{
    qApp->removeEventFilter(this);
}

QStringList WindowWalk::failures() const
{
    QStringList lines;
    for (const Seen &s : seen)
        for (const QString &p : s.problems)
            lines << s.name + QStringLiteral(": ") + p;
    return lines;
}

void WindowWalk::check(QWidget *window)
{
    const QString name =
        QStringLiteral("%1 \"%2\"")
            .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
    seen.push_back({name, fitProblems(window)});
    if (const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS"); !folder.isEmpty())
        window->grab().save(
            QDir(folder).filePath(QString::fromLatin1(window->metaObject()->className())
                                      .replace(QStringLiteral("::"), QStringLiteral("_")) +
                                  QStringLiteral(".png")));
}

bool WindowWalk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!w->isWindow() || (!qobject_cast<QDialog *>(w) && !qobject_cast<QMainWindow *>(w)))
        return false;
    // Checked once the show has ended and the window has its size, inside the modal loop.
    QPointer<QWidget> shown(w);
    QTimer::singleShot(0, this, [this, shown] {
        if (!shown || !shown->isVisible())
            return;
        check(shown);
        if (closeModal && shown->isModal()) {
            if (auto *d = qobject_cast<QDialog *>(shown.data()))
                d->reject();
            else
                shown->close();
        }
    });
    return false;
}

namespace
{

QString plainText(const QAction *a)
{
    return a->text().remove(QLatin1Char('&'));
}

void collectCommands(const QMenu *menu, const QStringList &skip, QList<QAction *> &into)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (a->menu()) {
            collectCommands(a->menu(), skip, into);
            continue;
        }
        const QString text = plainText(a);
        if (std::any_of(skip.begin(), skip.end(),
                        [&](const QString &s) { return text.contains(s, Qt::CaseInsensitive); }))
            continue;
        into << a;
    }
}

} // namespace

QList<QAction *> menuCommands(const QWidget *mainWindow, const QStringList &skip)
{
    QList<QAction *> commands;
    const auto *main = qobject_cast<const QMainWindow *>(mainWindow);
    const QMenuBar *bar = main ? main->menuBar() : mainWindow->findChild<QMenuBar *>();
    if (!bar)
        return commands;
    for (QAction *a : bar->actions())
        if (a->menu() && a->isVisible())
            collectCommands(a->menu(), skip, commands);
    return commands;
}

QStringList runCommands(WindowWalk &walk, const QList<QAction *> &commands)
{
    QStringList openedNothing;
    for (const QPointer<QAction> a : commands) {
        if (!a || !a->isEnabled())
            continue;
        const QString text = plainText(a);
        QSet<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        const size_t seen = walk.seen.size();
        a->trigger();
        QTest::qWait(20);
        if (walk.seen.size() == seen)
            openedNothing << text;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && !qobject_cast<QMenu *>(w))
                w->close();
        QTest::qWait(0);
    }
    return openedNothing;
}

} // namespace testsupport
