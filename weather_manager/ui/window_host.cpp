#include "weather_manager/ui/window_host.h"

#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QInputDialog>
#include <QThread>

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

void warning(QWidget *parent, const QString &text)
{
    toolcommon::messageBox(parent, QMessageBox::Warning, text, QMessageBox::Ok,
                           QMessageBox::NoButton, programTitle());
}

void warning(QWidget *parent, const platform::Status &failure)
{
    warning(parent, failure.message +
                        (failure.file.isEmpty() ? QString() : QStringLiteral("\n") + failure.file));
}

bool confirm(QWidget *parent, const QString &text)
{
    return toolcommon::messageBox(parent, QMessageBox::Question, text,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                                  programTitle()) == QMessageBox::Yes;
}

bool confirmDelete(QWidget *parent, const QString &text)
{
    return toolcommon::messageBox(parent, QMessageBox::Question, text,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                  programTitle()) == QMessageBox::Yes;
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

void WindowHost::onWindowThread(const std::function<void()> &f)
{
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

bool WindowHost::ask(const platform::Notice &question)
{
    bool yes = false;
    onWindowThread([&] {
        yes = toolcommon::messageBox(
                  m_window, QMessageBox::Question, question.text,
                  QMessageBox::Yes | QMessageBox::No, toolcommon::defaultAnswerOf(question),
                  question.title.isEmpty() ? programTitle() : question.title) == QMessageBox::Yes;
    });
    return yes;
}

void WindowHost::notify(const platform::Notice &notice)
{
    onWindowThread([&] {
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
    onWindowThread([&] {
        bool ok = false;
        const QString v =
            QInputDialog::getText(m_window, title, prompt, QLineEdit::Normal, proposed, &ok);
        if (ok)
            value = v;
    });
    return value;
}

} // namespace skyrel
