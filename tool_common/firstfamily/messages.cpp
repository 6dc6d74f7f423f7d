/*
 * Turns errors, plain texts and platform notices into message boxes with an OK button. showError
 * formats its parts with errorText and passes the result to showMessage, while showNotice calls
 * the box itself because it picks an icon and may add a place to the text.
 */
#include "tool_common/firstfamily/messages.h"

#include "tool_common/ui/message_box.h"

namespace firstfamily
{

QString errorText(const QString &description, const QString &procedure, const QString &window)
{
    QString text = description + QStringLiteral(" in ") + procedure;
    if (!window.isEmpty())
        text += QLatin1Char('/') + window;
    return text + QLatin1Char('.');
}

void showError(QWidget *parent, const QString &description, const QString &procedure,
               const QString &window)
{
    showMessage(parent, errorText(description, procedure, window));
}

void showMessage(QWidget *parent, const QString &text)
{
    toolcommon::messageBox(parent, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void showNotice(QWidget *parent, const platform::Notice &notice)
{
    // Stays in force for a severity that matches none of the cases.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (notice.severity) {
    case platform::Severity::Plain:
        break;
    case platform::Severity::Information:
        icon = QMessageBox::Information;
        break;
    case platform::Severity::Question:
        icon = QMessageBox::Question;
        break;
    case platform::Severity::Warning:
        icon = QMessageBox::Warning;
        break;
    case platform::Severity::Critical:
        icon = QMessageBox::Critical;
        break;
    }
    QString text = notice.text;
    // A text that already names the file is left alone, so its line and column are not added
    // either.
    if (!notice.where.file.isEmpty() && !text.contains(notice.where.file)) {
        // The place is added; its message only when the text does not already say it.
        const platform::Status &at = notice.where;
        QString where = at.file;
        if (at.line > 0)
            where += QStringLiteral(", line %1").arg(at.line);
        if (at.column > 0)
            where += QStringLiteral(", column %1").arg(at.column);
        if (const QString said = at.message.trimmed(); !said.isEmpty() && !text.contains(said))
            where += QStringLiteral(": ") + said;
        text += QStringLiteral("\n") + where;
    }
    toolcommon::messageBox(parent, icon, text, QMessageBox::Ok);
}

} // namespace firstfamily
