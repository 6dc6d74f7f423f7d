/*
 * Collects the printable keys typed into a date field and sets the date once they form a whole
 * one. The normal section editing still gets every key first, so short edits work as usual. A
 * click, a new focus or a non-printable key empties the collected text.
 */
#include "tool_common/ui/date_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace toolcommon
{

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    // Clicks that place the caret go to the inner line edit and not to this widget, hence the
    // filter.
    lineEdit()->installEventFilter(this);
}

DateBox::DateBox(QDate date, QWidget *parent) : QDateEdit(date, parent)
{
    lineEdit()->installEventFilter(this);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        m_typed.clear();
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    m_typed.clear();
    QDateEdit::focusInEvent(event);
}

// With the pattern dd/MM/yyyy the second try is d/M/yyyy. A date outside the allowed range counts
// as no date.
QDate DateBox::typedDate() const
{
    // The pattern as shown, and with days and months of one digit ("1/1/1991").
    QString relaxed = displayFormat();
    relaxed.replace(QStringLiteral("dd"), QStringLiteral("d"));
    relaxed.replace(QStringLiteral("MM"), QStringLiteral("M"));
    for (const QString &pattern : {displayFormat(), relaxed}) {
        const QDate d = QDate::fromString(m_typed, pattern);
        if (d.isValid() && d >= minimumDate() && d <= maximumDate())
            return d;
    }
    return {};
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        // Arrows, Backspace, Enter: the user edits sections, which the edit does itself.
        m_typed.clear();
        QDateEdit::keyPressEvent(event);
        return;
    }
    m_typed += typed;
    QDateEdit::keyPressEvent(event);
    if (const QDate whole = typedDate(); whole.isValid()) {
        // Runs after the base class has handled the key, so the whole date replaces what section
        // editing made of it.
        setDate(whole);
        m_typed.clear();
    } else if (m_typed.size() > displayFormat().size()) {
        m_typed.clear(); // no date any longer: the sections' own editing stands
    }
}

} // namespace toolcommon
