#include "weather_manager/ui/window_host.h"

#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QInputDialog>

namespace skyrel
{

namespace
{
const QString &programTitle()
{
    static const QString title = QStringLiteral("Skyrel");
    return title;
}
} // namespace

void information(QWidget *parent, const QString &text)
{
    toolcommon::messageBox(parent, QMessageBox::Information, text, QMessageBox::Ok,
                           QMessageBox::NoButton, programTitle());
}

void plainMessage(QWidget *parent, const QString &text)
{
    toolcommon::messageBox(parent, QMessageBox::NoIcon, text, QMessageBox::Ok,
                           QMessageBox::NoButton, programTitle());
}

void warning(QWidget *parent, const QString &text)
{
    toolcommon::messageBox(parent, QMessageBox::Warning, text, QMessageBox::Ok,
                           QMessageBox::NoButton, programTitle());
}

void warning(QWidget *parent, const platform::Status &failure)
{
    QString place = failure.file;
    if (failure.line > 0)
        place += (place.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QStringLiteral("line %1").arg(failure.line);
    if (failure.column > 0)
        place += QStringLiteral(", column %1").arg(failure.column);
    warning(parent,
            place.isEmpty() ? failure.message : failure.message + QLatin1Char('\n') + place);
}

bool confirm(QWidget *parent, const QString &text)
{
    return toolcommon::messageBox(parent, QMessageBox::Question, text,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                                  programTitle()) == QMessageBox::Yes;
}

bool confirmDelete(QWidget *parent, const QString &text)
{
    return toolcommon::askLosingWork(parent, text, programTitle());
}

bool confirmSaveFirst(QWidget *parent, const QString &text)
{
    return toolcommon::messageBox(parent, QMessageBox::Question, text,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                                  programTitle()) == QMessageBox::Yes;
}

QMessageBox::StandardButton askSaveFirst(QWidget *parent, const QString &text)
{
    return toolcommon::messageBox(parent, QMessageBox::Question, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes, programTitle());
}

bool WindowHost::ask(const platform::Notice &question)
{
    bool yes = false;
    // Every question of the weather core asks before it replaces or makes something: Enter
    // keeps things as they are.
    toolcommon::askDuringWork([&] {
        yes = toolcommon::askLosingWork(m_window, question.text,
                                        question.title.isEmpty() ? programTitle() : question.title);
    });
    return yes;
}

void WindowHost::notify(const platform::Notice &notice)
{
    toolcommon::askDuringWork([&] {
        const QString title = notice.title.isEmpty() ? programTitle() : notice.title;
        const QMessageBox::Icon icon = notice.severity == platform::Severity::Information
                                           ? QMessageBox::Information
                                           : QMessageBox::Warning;
        toolcommon::messageBox(m_window, icon, notice.text, QMessageBox::Ok, QMessageBox::NoButton,
                               title);
    });
}

std::optional<QString> WindowHost::inputValue(const QString &title, const QString &prompt,
                                              const QString &proposed)
{
    std::optional<QString> value;
    toolcommon::askDuringWork([&] {
        bool ok = false;
        const QString v =
            QInputDialog::getText(m_window, title, prompt, QLineEdit::Normal, proposed, &ok);
        if (ok)
            value = v;
    });
    return value;
}

} // namespace skyrel
