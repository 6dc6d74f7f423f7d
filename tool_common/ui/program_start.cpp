#include "tool_common/ui/program_start.h"

#include "tool_common/ui/message_box.h"

#include "platform/program_start.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace toolcommon
{

ProgramInstance::ProgramInstance(const QString &name, const QString &suite, QObject *parent)
    : QObject(parent), m_lock(std::make_unique<platform::SingleInstance>(name, suite)),
      m_channel(new InstanceChannel(this))
{
    connect(m_channel, &InstanceChannel::handedOver, this, [this](const QString &path) {
        if (m_answer)
            m_answer(path);
        else
            m_waiting << path;
    });
}

ProgramInstance::~ProgramInstance() = default;

bool ProgramInstance::claim()
{
    if (!m_lock->tryAcquire())
        return false;
    m_channel->listen(m_lock->key());
    return true;
}

bool ProgramInstance::handOver(const QString &path, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int left = int(std::max<qint64>(deadline.remainingTime(), 1));
        if (InstanceChannel::handOver(m_lock->key(), path, left))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

void ProgramInstance::answerLaterStarts(std::function<void(const QString &path)> answer)
{
    m_answer = std::move(answer);
    const QStringList waiting = std::exchange(m_waiting, {});
    // Handed on once the event loop runs, after what the caller does next to start its window
    // (a window's start would otherwise empty the file just opened).
    if (m_answer && !waiting.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this, waiting] {
                for (const QString &path : waiting)
                    m_answer(path);
            },
            Qt::QueuedConnection);
}

void ProgramInstance::answerLaterStarts(QWidget &window,
                                        std::function<void(const QString &path)> open)
{
    QWidget *shown = &window;
    answerLaterStarts([shown, open](const QString &path) {
        shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
        shown->show();
        shown->raise();
        shown->activateWindow();
        if (open && !path.isEmpty() && QFileInfo(path).isFile())
            open(path);
    });
}

QString ProgramInstance::key() const
{
    return m_lock->key();
}

QString ProgramInstance::suite() const
{
    return m_lock->suite();
}

ProgramStart::ProgramStart(const QString &applicationName, std::unique_ptr<Desktop> desktop)
    : m_desktop(desktop ? std::move(desktop) : std::make_unique<Desktop>())
{
    platform::startProgram(applicationName);
}

ProgramStart::~ProgramStart() = default;

QStringList ProgramStart::arguments() const
{
    return QCoreApplication::arguments().mid(1);
}

QStringList ProgramStart::commandLine() const
{
    return QCoreApplication::arguments();
}

bool ProgramStart::claim(const QString &instanceName, SecondStart rule,
                         const std::function<void(const QString &suite)> &tellRunning)
{
    m_instance = std::make_unique<ProgramInstance>(instanceName);
    if (m_instance->claim())
        return true;
    const auto tell = [this, &tellRunning] {
        const QString suite = m_instance->suite();
        if (tellRunning)
            tellRunning(suite);
        else
            showInformation(nullptr, QCoreApplication::applicationName() +
                                         QStringLiteral(" is already running for the suite "
                                                        "folder ") +
                                         suite + QLatin1Char('.'));
    };
    switch (rule) {
    case SecondStart::Refused:
        tell();
        break;
    case SecondStart::EndsSilently:
        break;
    case SecondStart::HandsOver: {
        const QStringList given = arguments();
        const QString path =
            given.isEmpty() ? QString() : QFileInfo(given.first()).absoluteFilePath();
        if (!m_instance->handOver(path))
            tell();
        break;
    }
    case SecondStart::BringsForward:
        if (!m_instance->handOver(QString()))
            tell();
        break;
    }
    return false;
}

void ProgramStart::answerLaterStarts(QWidget &window, std::function<void(const QString &path)> open)
{
    if (m_instance)
        m_instance->answerLaterStarts(window, std::move(open));
}

std::unique_ptr<SplashWindow> ProgramStart::splash(const QImage &picture,
                                                   int onlyHiddenWithCount) const
{
    return showProgramSplash(picture, commandLine(), onlyHiddenWithCount);
}

std::unique_ptr<SplashWindow>
showProgramSplash(const QImage &picture, const QStringList &commandLine, int onlyHiddenWithCount)
{
    return std::unique_ptr<SplashWindow>(ShowSplash(picture, commandLine, onlyHiddenWithCount));
}

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace toolcommon
