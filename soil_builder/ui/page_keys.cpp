#include "soil_builder/ui/page_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

namespace druma::ui
{

PageKeys::PageKeys(QWidget *page) : QObject(page), m_page(page)
{
    // Editors of grids come and go: watching the application catches them too.
    qApp->installEventFilter(this);
}

PageKeys::~PageKeys()
{
    qApp->removeEventFilter(this);
}

void PageKeys::add(int key, std::function<void()> action, bool plain)
{
    (plain ? m_plain : m_ctrl).insert(key, std::move(action));
}

namespace
{

// The grid the widget belongs to (the grid itself or its cell editor), if any.
QAbstractItemView *gridOf(QWidget *w, bool *inEditor)
{
    *inEditor = false;
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(p)) {
            // A widget inside the grid's viewport is an open cell editor.
            *inEditor = w != view && w != view->viewport() && view->viewport()->isAncestorOf(w);
            return view;
        }
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// Keys a grid keeps for its cells, as any table editor does: Return and Esc end or drop the
// cell's edit, and inside an open cell Ctrl+A, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+Z edit its text.
bool gridKeepsKey(QWidget *w, int key, bool ctrl)
{
    bool inEditor = false;
    if (!gridOf(w, &inEditor))
        return false;
    if (!ctrl)
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    return inEditor && (key == Qt::Key_A || key == Qt::Key_X || key == Qt::Key_C ||
                        key == Qt::Key_V || key == Qt::Key_Z);
}

} // namespace

bool PageKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!m_page || !widget || (widget != m_page && !m_page->isAncestorOf(widget)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const auto &table = mods == Qt::ControlModifier ? m_ctrl : m_plain;
    if ((mods != Qt::ControlModifier && mods != Qt::NoModifier) || !table.contains(key->key()))
        return false;
    if (gridKeepsKey(widget, key->key(), mods == Qt::ControlModifier))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // delivered as a key press, not as the text box's own shortcut
        return true;
    }
    const auto action = table.value(key->key());
    action();
    return true;
}

} // namespace druma::ui
