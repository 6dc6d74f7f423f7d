#include "soil_builder/ui/page_keys.h"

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
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // delivered as a key press, not as the text box's own shortcut
        return true;
    }
    const auto action = table.value(key->key());
    action();
    return true;
}

} // namespace druma::ui
