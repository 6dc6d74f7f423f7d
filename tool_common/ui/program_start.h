#pragma once
// How every program starts: its names, the one locale rule, the one single-instance rule, the
// splash while its main window is built and the desktop service its windows are handed. A
// main() makes its QApplication (or QCoreApplication), then a ProgramStart, and builds its
// window on what the start gives it.
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/instance_channel.h"
#include "tool_common/ui/splash_picture.h"
#include "tool_common/ui/splash_window.h"

#include "platform/settings_store.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform
{
class SingleInstance;
}

namespace toolcommon
{

// What a later start of a program does while one runs for the same user and suite folder.
enum class SecondStart {
    Refused,       // it says so in the program's words and ends
    EndsSilently,  // it ends at once, saying nothing and touching nothing
    HandsOver,     // it hands its first argument, as a full path, to the running one and ends
    BringsForward, // it asks the running one to come to the front and ends
};

// The single-instance rule: one running copy of a program per user and suite folder. The lock
// and the channel to later starts are both named by platform::instanceKey, so another user or
// another suite folder starts its own copy beside it.
class ProgramInstance : public QObject
{
    Q_OBJECT
public:
    // suite: the suite folder the program works in; empty means the running program's own.
    explicit ProgramInstance(const QString &name, const QString &suite = {},
                             QObject *parent = nullptr);
    ~ProgramInstance() override;

    // True for the first start: the lock is held and later starts are heard from now on.
    bool claim();
    // From a later start: hands path to the running copy (an empty path only asks it to come to
    // the front); true when it took it. The running copy may be between taking the lock and
    // listening, so it is asked again until timeoutMs has passed.
    bool handOver(const QString &path, int timeoutMs = 3000) const;
    // What the running copy does with a later start's path (empty: only come to the front).
    // Requests that came before it was set are handed to it in order once the event loop runs.
    void answerLaterStarts(std::function<void(const QString &path)> answer);
    // The programs' answer: window comes to the front, and open gets a handed path that names
    // a file.
    void answerLaterStarts(QWidget &window, std::function<void(const QString &path)> open = {});

    QString key() const;
    // The suite folder the rule belongs to (native separators), for the messages.
    QString suite() const;

private:
    std::unique_ptr<platform::SingleInstance> m_lock;
    InstanceChannel *m_channel;
    std::function<void(const QString &)> m_answer;
    QStringList m_waiting;
};

class ProgramStart
{
public:
    // Names the application (its message boxes' title) and the organisation, and applies the
    // locale rule (platform::startProgram): the windows show the user's own forms. desktop: the
    // service the program hands its windows; a plain one when none.
    explicit ProgramStart(const QString &applicationName, std::unique_ptr<Desktop> desktop = {});
    ~ProgramStart();
    ProgramStart(const ProgramStart &) = delete;
    ProgramStart &operator=(const ProgramStart &) = delete;

    // The program's arguments, without the program.
    QStringList arguments() const;
    // The whole command line, the program first (what the splash decides on).
    QStringList commandLine() const;

    // The single-instance rule for instanceName. True: this start goes on, and later starts are
    // heard. False: this start ends; tellRunning (given the suite folder) has said so where the
    // rule asks: always when refused, never when it ends silently, and when the running copy
    // did not answer a hand-over
    // (without one, "<program> is already running for the suite folder <folder>.").
    bool claim(const QString &instanceName, SecondStart rule,
               const std::function<void(const QString &suite)> &tellRunning);
    // The running program's answer to later starts (ProgramInstance::answerLaterStarts).
    void answerLaterStarts(QWidget &window, std::function<void(const QString &path)> open = {});

    // The splash, shown unless the command line asks for none (see ShowSplash).
    std::unique_ptr<SplashWindow> splash(const QImage &picture, int onlyHiddenWithCount = -1) const;

    Desktop &desktop() { return *m_desktop; }

private:
    std::unique_ptr<Desktop> m_desktop;
    std::unique_ptr<ProgramInstance> m_instance;
};

// The splash on a command line (QCoreApplication::arguments(), the program first), owned.
std::unique_ptr<SplashWindow> showProgramSplash(const QImage &picture,
                                                const QStringList &commandLine,
                                                int onlyHiddenWithCount = -1);

// Moves a window to the middle of the primary screen.
void centreOnScreen(QWidget &window);

// The analysis programs' start: one copy per user and suite folder (a later start hands its
// file to it), the splash while the main window is built, then the window on the command line.
// Window: constructed on a SettingsStore and a Desktop, with openFile(path) and
// start(arguments).
template <class Window> int runAnalysisProgram(const QString &programName)
{
    ProgramStart start(programName);
    if (!start.claim(programName, SecondStart::HandsOver, {}))
        return 0;
    std::unique_ptr<SplashWindow> splash = start.splash(shellSplashPicture());
    platform::SettingsStore store;
    Window window(store, &start.desktop());
    start.answerLaterStarts(window, [&window](const QString &path) { window.openFile(path); });
    splash.reset();
    window.show();
    window.start(start.arguments());
    return QApplication::exec();
}

} // namespace toolcommon
