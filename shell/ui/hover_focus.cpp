/*
 * Gives a watched widget the keyboard focus when the mouse enters it, unless it is disabled.
 */
#include "shell/ui/hover_focus.h"

#include <QEvent>
#include <QWidget>

namespace shell
{

void HoverFocus::watch(QWidget *widget)
{
    if (!widget)
        return;
    if (widget->focusPolicy() == Qt::NoFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
    widget->installEventFilter(this);
}

bool HoverFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isEnabled())
            widget->setFocus(Qt::MouseFocusReason);
    }
    // The base class returns false, so the widget still receives its own events.
    return QObject::eventFilter(watched, event);
}

} // namespace shell
