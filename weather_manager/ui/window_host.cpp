#include "weather_manager/ui/window_host.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

namespace skyrel
{

void information(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QStringLiteral("Skyrel"), text);
}

void warning(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, QStringLiteral("Skyrel"), text);
}

bool confirm(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, QStringLiteral("Skyrel"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void WindowHost::onWindowThread(const std::function<void()> &f)
{
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

bool WindowHost::askYesNo(const QString &text, const QString &title)
{
    bool yes = false;
    onWindowThread([&] {
        yes = QMessageBox::question(m_window, title.isEmpty() ? QStringLiteral("Skyrel") : title,
                                    text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    });
    return yes;
}

void WindowHost::notify(const platform::Notice &notice)
{
    onWindowThread([&] {
        const QString title = notice.title.isEmpty() ? QStringLiteral("Skyrel") : notice.title;
        if (notice.severity == platform::Severity::Information)
            QMessageBox::information(m_window, title, notice.text);
        else
            QMessageBox::warning(m_window, title, notice.text);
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
