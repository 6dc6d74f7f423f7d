#include "platform/testsupport/screen_fit.h"

#include "platform/testsupport/pending_events.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileSystemModel>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The first widget up from the widget that does not show all of it: a scroll area's viewport
// counts as showing it, since the user scrolls to it.
const QWidget *clippingHolder(const QWidget *b, const QWidget *window)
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

QString ownerName(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName();
    return QString();
}

bool elided(const QString &text)
{
    return text.contains(QChar(0x2026)) || text.endsWith(QLatin1String("..."));
}

// Labels, check boxes and radio buttons show their whole text: as wide as it (as high, for a
// label that wraps), not cut by what holds them, and not shortened with an ellipsis.
void textProblems(const QWidget *outer, QStringList &problems)
{
    auto check = [&](const QWidget *w, const QString &kind, const QString &text, bool wraps,
                     const QSize &needed) {
        if (w->window() != outer || !w->isVisible() || text.trimmed().isEmpty())
            return;
        const QString name =
            QStringLiteral("%1 \"%2\" of %3").arg(kind, text.simplified(), ownerName(w));
        if (wraps ? w->height() < w->heightForWidth(w->width()) : w->width() < needed.width())
            problems << QStringLiteral("%1 is %2x%3, its text needs %4")
                            .arg(name)
                            .arg(w->width())
                            .arg(w->height())
                            .arg(wraps
                                     ? QStringLiteral("%1 high").arg(w->heightForWidth(w->width()))
                                     : QString::number(needed.width()));
        else if (const QWidget *holder = clippingHolder(w, outer))
            problems << QStringLiteral("%1 cut off by %2 %3")
                            .arg(name, QString::fromLatin1(holder->metaObject()->className()),
                                 describe(globalRect(holder)));
    };
    for (const QLabel *l : outer->findChildren<QLabel *>()) {
        // A label never shortens its text itself: three dots that end it are the program's own
        // ("Performing Range Check on Data ..."); only a text shortened before it was set holds
        // the ellipsis character.
        if (l->text().contains(QChar(0x2026)) && l->window() == outer && l->isVisible())
            problems << QStringLiteral("label \"%1\" of %2 is shortened")
                            .arg(l->text().simplified(), ownerName(l));
        else
            check(l, QStringLiteral("label"), l->text(), l->wordWrap(), l->minimumSizeHint());
    }
    for (const QAbstractButton *b : outer->findChildren<QAbstractButton *>())
        if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b))
            check(b, QStringLiteral("option"), b->text(), false, b->sizeHint());
}

// Each item of a list or tree shows its whole text: its cell is as wide as the text (a tree's
// indentation aside), and the view shows it without scrolling sideways. In a view of several
// columns only a column that starts inside the view and has no scroll bar to reach its end
// counts as cut; columns further right are scrolled to. A tree of the file system's folders is
// scrolled sideways to its deep folders too, as it would otherwise grow with every one opened.
void itemProblems(const QWidget *outer, QStringList &problems)
{
    for (const QAbstractItemView *v : outer->findChildren<QAbstractItemView *>()) {
        const auto *tree = qobject_cast<const QTreeView *>(v);
        if (!tree && !qobject_cast<const QListView *>(v))
            continue;
        if (v->window() != outer || !v->isVisible() || !v->model())
            continue;
        const QAbstractItemModel *model = v->model();
        const QRect shown = v->viewport()->rect();
        int columns = 0;
        for (int c = 0; c < model->columnCount(v->rootIndex()); ++c)
            if (!tree || !tree->isColumnHidden(c))
                ++columns;
        const bool scrolls = v->horizontalScrollBar()->isVisible();
        const bool folders = qobject_cast<const QFileSystemModel *>(model) != nullptr;
        int budget = 4000; // cells looked at: enough for what a window shows at once
        std::vector<QModelIndex> parents{v->rootIndex()};
        while (!parents.empty() && budget > 0) {
            const QModelIndex parent = parents.back();
            parents.pop_back();
            for (int r = 0; r < model->rowCount(parent) && budget > 0; ++r) {
                for (int c = 0; c < model->columnCount(parent); ++c, --budget) {
                    const QModelIndex index = model->index(r, c, parent);
                    if (tree && (tree->isColumnHidden(c) || tree->isRowHidden(r, parent)))
                        continue;
                    const QRect at = v->visualRect(index);
                    if (at.isEmpty() || at.bottom() < 0 || at.top() > shown.bottom() ||
                        at.left() > shown.right())
                        continue;
                    const QString text = index.data(Qt::DisplayRole).toString();
                    if (text.trimmed().isEmpty())
                        continue;
                    const int needed = v->sizeHintForIndex(index).width();
                    const bool narrow = at.width() < needed;
                    const bool beyond = at.left() + needed > shown.right() + 1 && !folders &&
                                        (columns <= 1 || !scrolls);
                    if (narrow || beyond)
                        problems << QStringLiteral("item \"%1\" of %2 is %3 wide, %4 shown, "
                                                   "its text needs %5")
                                        .arg(text, ownerName(v))
                                        .arg(at.width())
                                        .arg(std::max(0, shown.right() + 1 - at.left()))
                                        .arg(needed);
                }
                const QModelIndex row = model->index(r, 0, parent);
                if (tree && tree->isExpanded(row) && model->hasChildren(row))
                    parents.push_back(row);
            }
        }
    }
}

// A table that never scrolls sideways shows each cell's text whole inside its width: the user
// has no way to the rest of a cut text.
void cellProblems(const QWidget *outer, QStringList &problems)
{
    for (const QTableView *t : outer->findChildren<QTableView *>()) {
        if (t->window() != outer || !t->isVisible() || !t->model() ||
            t->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            continue;
        const QAbstractItemModel *model = t->model();
        const QRect shown = t->viewport()->rect();
        for (int r = 0; r < model->rowCount(t->rootIndex()); ++r) {
            if (t->isRowHidden(r))
                continue;
            for (int c = 0; c < model->columnCount(t->rootIndex()); ++c) {
                if (t->isColumnHidden(c))
                    continue;
                const QModelIndex index = model->index(r, c, t->rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                const QRect at = t->visualRect(index);
                if (text.trimmed().isEmpty() || at.isEmpty() || at.top() > shown.bottom())
                    continue;
                const int needed = t->sizeHintForIndex(index).width();
                const int room = std::min(at.width(), shown.right() + 1 - at.left());
                if (room < needed)
                    problems << QStringLiteral("cell \"%1\" of %2 shows %3 of the %4 its text "
                                               "needs")
                                    .arg(text, ownerName(t))
                                    .arg(std::max(0, room))
                                    .arg(needed);
            }
        }
    }
}

// The texts of a chart (titles, axis labels, legend entries) are whole: none shortened with an
// ellipsis, each inside the visible part of the view, and no two laid over each other.
void chartProblems(const QWidget *outer, QStringList &problems)
{
    for (const QGraphicsView *view : outer->findChildren<QGraphicsView *>()) {
        if (view->window() != outer || !view->isVisible() || !view->scene())
            continue;
        const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
        struct Text {
            QString text;
            QPainterPath at; // the text's outline in the scene, turned as it is drawn
        };
        std::vector<Text> texts;
        for (const QGraphicsItem *item : view->scene()->items()) {
            if (!item->isVisible() || item->opacity() == 0)
                continue;
            QString text;
            QRectF inner = item->boundingRect();
            if (const auto *t = dynamic_cast<const QGraphicsTextItem *>(item)) {
                // A label in a transparent colour (of a bar that only lifts the others) is not
                // seen.
                if (t->defaultTextColor().alpha() == 0)
                    continue;
                text = t->toPlainText();
                // The document's margin is blank space around the text.
                const qreal m = t->document()->documentMargin();
                inner.adjust(m, m, -m, -m);
            } else if (const auto *t = dynamic_cast<const QGraphicsSimpleTextItem *>(item)) {
                if (t->brush().color().alpha() == 0)
                    continue;
                text = t->text();
            }
            if (text.trimmed().isEmpty())
                continue;
            const QRectF at = item->mapToScene(inner).boundingRect();
            const QString name =
                QStringLiteral("chart text \"%1\" of %2").arg(text.simplified(), ownerName(view));
            if (elided(text))
                problems << name + QStringLiteral(" is shortened");
            else if (!visible.adjusted(-1, -1, 1, 1).contains(at))
                problems << name + QStringLiteral(" lies outside the view");
            QPainterPath outline;
            outline.addPolygon(item->mapToScene(inner));
            outline.closeSubpath();
            texts.push_back({text.simplified(), outline});
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                // Line boxes of neighbouring labels (an axis's first label beside the other
                // axis's) may touch; a quarter of a line laid over another hides letters.
                const QRectF both = texts[i].at.intersected(texts[j].at).boundingRect();
                const qreal line = std::min(texts[i].at.boundingRect().height(),
                                            texts[j].at.boundingRect().height());
                if (both.width() > line / 4 && both.height() > line / 4)
                    problems << QStringLiteral("chart texts \"%1\" and \"%2\" of %3 overlap at %4")
                                    .arg(texts[i].text, texts[j].text, ownerName(view),
                                         describe(both.toRect()));
            }
    }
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
    // The platform reads the file when the application starts, after this returns; it goes when
    // the program ends.
    static std::string written;
    static bool removeAtExit = false;
    written = QFile::encodeName(config).toStdString();
    if (!removeAtExit) {
        removeAtExit = true;
        std::atexit([] { std::remove(written.c_str()); });
    }
}

bool waitUntilFits(const QWidget *window, int timeoutMs)
{
    const QPointer<const QWidget> watched(window);
    return QTest::qWaitFor([&] { return !watched || fitProblems(watched).isEmpty(); }, timeoutMs);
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
        // A list of columns whose headings and texts would all fit side by side in its width
        // shows them all: none is pushed past the right edge by the widths it was given.
        const auto *grid = qobject_cast<const QTreeView *>(h->parentWidget());
        int hinted = 0;
        for (int s = 0; s < h->count(); ++s)
            if (!h->isSectionHidden(s))
                hinted += std::max(
                    h->sectionSizeHint(s),
                    grid ? static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(s) : 0);
        if (grid && h->length() > h->width() && hinted <= h->width())
            for (int s = 0; s < h->count(); ++s) {
                const int end = h->sectionViewportPosition(s) + h->sectionSize(s);
                if (!h->isSectionHidden(s) && end > h->width())
                    problems << QStringLiteral("header \"%1\" of %2 ends at %3, past the grid's "
                                               "width %4, where all headings would fit")
                                    .arg(h->model()->headerData(s, Qt::Horizontal).toString(),
                                         h->parentWidget() ? h->parentWidget()->objectName()
                                                           : QString())
                                    .arg(end)
                                    .arg(h->width());
            }
        // A table that never scrolls sideways shows every heading inside its width.
        const auto *table = qobject_cast<const QTableView *>(h->parentWidget());
        if (table && table->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            for (int s = 0; s < h->count(); ++s) {
                const int end = h->sectionViewportPosition(s) + h->sectionSize(s);
                if (!h->isSectionHidden(s) && h->sectionSize(s) > 0 && end > h->width())
                    problems << QStringLiteral("header \"%1\" of %2 ends at %3, past the grid's "
                                               "width %4, which never scrolls sideways")
                                    .arg(h->model()->headerData(s, Qt::Horizontal).toString(),
                                         table->objectName())
                                    .arg(end)
                                    .arg(h->width());
            }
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
    textProblems(outer, problems);
    itemProblems(outer, problems);
    cellProblems(outer, problems);
    chartProblems(outer, problems);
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
    // Layouts, a chart's among them, settle in posted events of their own (a nested layout
    // posts the next): run them first, so the window is checked as the user sees it once laid
    // out, however busy the machine is.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString name =
        QStringLiteral("%1 \"%2\"")
            .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
    QStringList problems = fitProblems(window);
    // The pages of its tabs too, each as the user would pick it; the page shown stays.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (tabs->window() != window || !tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (const QString &p : fitProblems(window))
                if (!problems.contains(p))
                    problems << QStringLiteral("on tab \"%1\": %2").arg(tabs->tabText(i), p);
        }
        tabs->setCurrentIndex(shown);
    }
    seen.push_back({name, problems});
    if (const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS"); !folder.isEmpty())
        window->grab().save(
            QDir(folder).filePath(QString::fromLatin1(window->metaObject()->className())
                                      .replace(QStringLiteral("::"), QStringLiteral("_")) +
                                  QStringLiteral("-%1.png").arg(seen.size())));
}

bool WindowWalk::waitForChecks(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_waiting == 0; }, timeoutMs);
}

bool WindowWalk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!w->isWindow() || (!qobject_cast<QDialog *>(w) && !qobject_cast<QMainWindow *>(w)))
        return false;
    // Checked once the show has ended and the window has its size, inside the modal loop; a
    // chart lays out its texts in events of its own after that.
    QPointer<QWidget> shown(w);
    const int wait = w->findChild<QGraphicsView *>() ? 50 : 0;
    ++m_waiting;
    QTimer::singleShot(wait, this, [this, shown] {
        --m_waiting;
        if (!shown || !shown->isVisible())
            return;
        check(shown);
        if (!closeModal || !shown->isModal())
            return;
        // A moment later, so that a test answering the window itself comes first.
        QTimer::singleShot(100, this, [shown] {
            if (!shown || !shown->isVisible())
                return;
            if (auto *d = qobject_cast<QDialog *>(shown.data()))
                d->reject();
            else
                shown->close();
        });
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
    // Guarded before any runs: a command may rebuild its menu (a recent-files list) and delete
    // the actions that follow it.
    const QList<QPointer<QAction>> guarded(commands.begin(), commands.end());
    for (const QPointer<QAction> &a : guarded) {
        if (!a || !a->isEnabled())
            continue;
        const QString text = plainText(a);
        QSet<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        const size_t seen = walk.seen.size();
        a->trigger();
        // What the command opens, at once or from the event loop, is checked before the next.
        runPendingEvents();
        walk.waitForChecks();
        if (walk.seen.size() == seen)
            openedNothing << text;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && !qobject_cast<QMenu *>(w))
                w->close();
        runPendingEvents();
    }
    return openedNothing;
}

} // namespace testsupport
