/*
 * Renders a widget to a picture and its tree to indented text, both saved in the folder that
 * screenshotFolder() reads from the environment anew at each save. An empty folder name or a null
 * widget makes a save return false before it touches the disk. The text comes from two recursions
 * that append to one stream: outline() walks the widgets and hands the actions of each to
 * outlineAction(), which follows submenus.
 */
#include "platform/testsupport/screenshots.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextStream>
#include <QToolBox>
#include <QWidget>

namespace testsupport
{

namespace
{

// The first cast that matches decides the text, and a class not listed gives an empty string. A
// checked, disabled box "Grid" reads "Grid [x] [disabled]"; a combo box holding A and B reads
// "A|B", whichever is current.
QString shownText(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text() +
               (b->isCheckable() && b->isChecked() ? QStringLiteral(" [x]") : QString()) +
               (b->isEnabled() ? QString() : QStringLiteral(" [disabled]"));
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items.join(QLatin1Char('|'));
    }
    // An item without a check box reports Qt::Unchecked, so it gets no mark.
    if (auto *list = qobject_cast<const QListWidget *>(w)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked
                                                  ? QStringLiteral(" [x]")
                                                  : QString());
        return items.join(QLatin1Char('|'));
    }
    if (auto *t = qobject_cast<const QToolBox *>(w)) {
        QStringList items;
        for (int i = 0; i < t->count(); ++i)
            items << t->itemText(i);
        return items.join(QLatin1Char('|'));
    }
    return {};
}

void outlineAction(const QAction *a, int depth, QTextStream &out)
{
    out << QString(depth * 2, QLatin1Char(' ')) << "action " << a->objectName() << " \""
        << a->text() << "\" tip \"" << a->statusTip() << "\" hint \"" << a->toolTip() << "\""
        << (a->isEnabled() ? "" : " [disabled]") << (a->isVisible() ? "" : " [hidden]")
        << (a->isSeparator() ? " [separator]" : "") << '\n';
    // Hidden actions are still written, with a mark, and their submenus followed; outline()
    // instead drops a hidden widget with all it holds.
    if (const QMenu *menu = a->menu())
        for (const QAction *item : menu->actions())
            outlineAction(item, depth + 1, out);
}

void outline(const QWidget *w, int depth, QTextStream &out)
{
    // Visibility is asked relative to the window, so a window not yet shown still lists its
    // children. The root is written even when hidden.
    if (!w->isVisibleTo(w->window()) && depth > 0)
        return;
    // The position is relative to the parent, so moving a container changes its own line but not
    // those of its children.
    const QRect g = w->geometry();
    out << QString(depth * 2, QLatin1Char(' ')) << w->metaObject()->className() << ' '
        << w->objectName() << " \"" << shownText(w) << "\" tip \"" << w->toolTip() << "\" " << g.x()
        << ',' << g.y() << ' ' << g.width() << 'x' << g.height() << '\n';
    for (const QAction *a : w->actions())
        outlineAction(a, depth + 1, out);
    // Child windows, such as dialogs and popup menus, are left out; a menu's entries come in
    // through its action instead.
    for (const QObject *child : w->children())
        if (auto *cw = qobject_cast<const QWidget *>(child); cw && !cw->isWindow())
            outline(cw, depth + 1, out);
}

} // namespace

QString screenshotFolder()
{
    return qEnvironmentVariable("KAVEL_SCREENSHOTS");
}

bool saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty() || !widget)
        return false;
    QDir().mkpath(folder);
    return widget->grab().save(QDir(folder).filePath(name));
}

QString widgetOutline(QWidget *widget)
{
    QString text;
    QTextStream out(&text);
    if (widget)
        outline(widget, 0, out);
    return text;
}

bool saveWidgetOutline(QWidget *widget, const QString &name)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty() || !widget)
        return false;
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(widgetOutline(widget).toUtf8()) >= 0;
}

bool saveScreenshotAndOutline(QWidget *widget, const QString &baseName)
{
    // Saved in a statement of its own, so a failed picture does not keep the outline from being
    // written.
    const bool picture = saveScreenshot(widget, baseName + QStringLiteral(".png"));
    return saveWidgetOutline(widget, baseName + QStringLiteral(".txt")) && picture;
}

} // namespace testsupport
