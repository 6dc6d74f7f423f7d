/*
 * Starts the crop model, shows documents in the suite's own viewers and finds the program that a
 * setting names. Launcher changes the common desktop service in just these respects; findProgram
 * stands alone and starts nothing.
 */
#include "shell/ui/launcher.h"

#include "platform/process.h"
#include "shell/ui/pdf_viewer.h"
#include "tool_common/run/model_run.h"
#include "tool_common/ui/text_viewer.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace shell
{

platform::LaunchResult Launcher::startModel(const QString &program, const QStringList &arguments,
                                            const QString &workingFolder,
                                            std::function<void(int exitCode)> finished)
{
    // The model reports through its files; a run still writing its last file when the shell
    // quits gets a few seconds to end.
    return startWatching(program, arguments, workingFolder, std::move(finished), 5000);
}

bool Launcher::showInSuiteViewer(QWidget *parent, const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return toolcommon::openViewer<PdfViewer>(parent, path) != nullptr;
    return toolcommon::Desktop::showInSuiteViewer(parent, path);
}

QString findProgram(const QString &setting, const QString &driveRoot)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return {};
    // A slash, a backslash or a colon as second character, as in "C:tool.exe", marks a path. A
    // path is not searched for by name if it leads to no file.
    if (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')) ||
        (text.size() > 1 && text.at(1) == QLatin1Char(':'))) {
        const QString path = toolcommon::run::resolveProgramPath(text, driveRoot);
        return QFileInfo(path).isFile() ? path : QString();
    }
    QString found = QStandardPaths::findExecutable(text);
    // A Windows program name is tried without its ending, first as written and then in lower case:
    // "NOTEPAD.EXE" is looked up as "NOTEPAD.EXE", "NOTEPAD" and "notepad".
    if (found.isEmpty() && text.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString bare = text.left(text.size() - 4);
        found = QStandardPaths::findExecutable(bare);
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(bare.toLower());
    }
    return found;
}

} // namespace shell
