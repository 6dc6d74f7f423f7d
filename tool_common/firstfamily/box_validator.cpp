/*
 * Builds text checks as closures and runs them on line edits, either when a box loses the focus or
 * all together from checkAll. addBox stores a check under the box's pointer and installs the event
 * filter. Both paths ask refusal for the message and hand a refused box to refuse, which shows it
 * and queues the focus's return. While m_showing is set, focus changes start no further check.
 */
#include "tool_common/firstfamily/box_validator.h"

#include "platform/numbers.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <cmath>

namespace firstfamily
{

std::optional<double> readNumber(const QString &text)
{
    return platform::parseNumber(text);
}

BoxCheck numberInRange(double min, double max, const QString &message, bool required)
{
    // The closure copies the limits and the message, so it can outlive this call. Both limits are
    // accepted. The message must not be empty, since an empty result means the text passed.
    return [=](const QString &text) {
        if (text.trimmed().isEmpty())
            return required ? message : QString();
        const std::optional<double> v = readNumber(text);
        return v && *v >= min && *v <= max ? QString() : message;
    };
}

BoxCheck wholeNumberInRange(int min, int max, const QString &message, bool required)
{
    return [=](const QString &text) {
        if (text.trimmed().isEmpty())
            return required ? message : QString();
        bool ok = false;
        // toInt fails on a fraction or a value beyond int, so "3.0" is refused even where 3 is in
        // range.
        const int v = text.trimmed().toInt(&ok);
        return ok && v >= min && v <= max ? QString() : message;
    };
}

BoxCheck notEmpty(const QString &message)
{
    return [=](const QString &text) { return text.trimmed().isEmpty() ? message : QString(); };
}

BoxCheck allOf(QList<BoxCheck> checks)
{
    return [checks = std::move(checks)](const QString &text) {
        // Checks run in list order and stop at the first refusal; an empty list accepts any text.
        for (const BoxCheck &c : checks)
            if (const QString m = c(text); !m.isEmpty())
                return m;
        return QString();
    };
}

BoxValidator::BoxValidator(QWidget *window) : QObject(window), m_window(window) {}

void BoxValidator::addBox(QLineEdit *box, BoxCheck check, QMessageBox::Icon icon)
{
    m_checks.insert(box, std::move(check));
    m_icons.insert(box, icon);
    box->installEventFilter(this);
    // The keys are raw pointers, so without this removal checkAll would reach a destroyed box.
    connect(box, &QObject::destroyed, this, [this, box] { m_checks.remove(box); });
}

void BoxValidator::addCancelButton(QWidget *button)
{
    m_cancelButtons.append(button);
}

QString BoxValidator::refusal(QLineEdit *box) const
{
    const auto it = m_checks.constFind(box);
    // A box that was never added, or was added with an empty function, counts as accepted.
    return it == m_checks.constEnd() || !*it ? QString() : (*it)(box->text());
}

bool BoxValidator::checkAll()
{
    // In the order of the window's focus chain, so the first box the user meets is named first.
    QWidget *w = m_window;
    QList<QLineEdit *> ordered;
    // The focus chain is a ring that normally ends back at m_window; the bound stops the walk if
    // it does not.
    for (int guard = 0; w && guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (w == m_window)
            break;
        if (auto *box = qobject_cast<QLineEdit *>(w); box && m_checks.contains(box))
            ordered.append(box);
    }
    // Boxes the walk did not meet are still checked, after the others and in the hash's
    // unspecified order.
    for (auto it = m_checks.constBegin(); it != m_checks.constEnd(); ++it)
        if (!ordered.contains(it.key()))
            ordered.append(it.key());
    for (QLineEdit *box : ordered) {
        if (const QString m = refusal(box); !m.isEmpty()) {
            refuse(box, m);
            return false;
        }
    }
    return true;
}

bool BoxValidator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_showing) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        // The focus has already moved when the box hears of it.
        QWidget *next = QApplication::focusWidget();
        bool towardsCancel = false;
        for (const QPointer<QWidget> &b : m_cancelButtons)
            towardsCancel = towardsCancel || (b && b == next);
        // When the focus leaves the window, the value stays unchecked until the next focus loss or
        // checkAll.
        const bool leavesWindow = next == nullptr || next->window() != m_window->window();
        if (box && !towardsCancel && !leavesWindow) {
            if (const QString m = refusal(box); !m.isEmpty())
                refuse(box, m);
        }
    }
    return QObject::eventFilter(watched, event);
}

void BoxValidator::refuse(QLineEdit *box, const QString &message)
{
    // Set before the signal as well, so a slot that moves the focus does not start a second check.
    m_showing = true;
    emit refused(box, message);
    toolcommon::messageBox(m_window, m_icons.value(box, QMessageBox::NoIcon), message,
                           QMessageBox::Ok);
    m_showing = false;
    QPointer<QLineEdit> guard(box);
    // Back into the box once the focus change under way has finished.
    QTimer::singleShot(0, box, [guard] {
        if (guard) {
            guard->setFocus(Qt::OtherFocusReason);
            guard->selectAll();
        }
    });
}

} // namespace firstfamily
