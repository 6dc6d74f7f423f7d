#pragma once
// How the shell starts programs and opens documents: the suite's desktop service, which also
// runs the crop model under watch and shows PDFs in the suite's own viewer. Tests hand the
// main window a recording one.
#include "tool_common/ui/desktop.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace shell
{

class Launcher : public toolcommon::Desktop
{
public:
    // Starts the crop model and watches it: finished gets its exit code (-1 when it crashed)
    // once it ends. The caller's window goes on while the model runs.
    virtual platform::LaunchResult startModel(const QString &program, const QStringList &arguments,
                                              const QString &workingFolder,
                                              std::function<void(int exitCode)> finished);
    // A PDF in the suite's PDF viewer; anything else as the common service shows it.
    bool showInSuiteViewer(QWidget *parent, const QString &path) override;
};

// A program setting ("NOTEPAD.EXE", "C:\KAVEL45\Tools\Penvik\Penvik.exe", "/usr/bin/gedit")
// as a program that can be started here: a stored path mapped below driveRoot (and tried
// without ".exe"), or a bare name looked up on the search path. Empty when none is found.
QString findProgram(const QString &setting, const QString &driveRoot);
using toolcommon::desktopOpener;

} // namespace shell
