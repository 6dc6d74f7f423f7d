#pragma once
// How the shell starts programs and opens documents. The windows go through one launcher, so
// every start is an argument list and tests can watch what would be started.
#include "platform/process.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace shell
{

class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts a program without waiting for it.
    virtual platform::LaunchResult start(const QString &program, const QStringList &arguments,
                                         const QString &workingFolder);
    // Starts the crop model and watches it: finished gets its exit code (-1 when it crashed)
    // once it ends. The caller's window goes on while the model runs.
    virtual platform::LaunchResult startModel(const QString &program, const QStringList &arguments,
                                              const QString &workingFolder,
                                              std::function<void(int exitCode)> finished);
    // Starts a program that opens a document for the user (a text editor, the desktop's
    // opener): done only when the program reports success (platform::startWatched), so a
    // failure lets the caller try the next way.
    virtual platform::LaunchResult startOpener(const QString &program, const QStringList &arguments,
                                               const QString &workingFolder);
    // Opens a document with the desktop's application for it; true only when the desktop's
    // opener reported success.
    virtual bool openDocument(const QString &path);
    // Opens a web address or mail link with the desktop's application for it, on the same terms.
    virtual bool openLink(const QUrl &link);
    virtual bool isRunning(const QString &executableName);
};

// A program setting ("NOTEPAD.EXE", "C:\KAVEL45\Tools\Penvik\Penvik.exe", "/usr/bin/gedit")
// as a program that can be started here: a stored path mapped below driveRoot (and tried
// without ".exe"), or a bare name looked up on the search path. Empty when none is found.
QString findProgram(const QString &setting, const QString &driveRoot);
// The desktop's opener program (xdg-open); empty when the desktop has none.
QString desktopOpener();

} // namespace shell
