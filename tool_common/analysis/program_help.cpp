/*
 * Opens text reports in a configured viewer or the desktop's own opener, and shows HTML manuals in
 * a help window.
 */
#include "tool_common/analysis/program_help.h"

#include "tool_common/firstfamily/help_viewer.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace analysis::ui
{

bool openTextFile(toolcommon::Desktop &desktop, const QString &viewerSetting, const QString &path)
{
    QString program = viewerSetting;
    // A bare or relative program name is looked up on the search path. findExecutable returns an
    // empty string when it finds nothing, which skips the viewer and leaves the file to
    // openDocument.
    if (!program.isEmpty() && !QFileInfo(program).isAbsolute())
        program = QStandardPaths::findExecutable(program);
    if (!program.isEmpty() && QFileInfo(program).isExecutable() &&
        desktop.start(program, {path}, QFileInfo(path).absolutePath()).started)
        return true;
    return desktop.openDocument(path);
}

void showProgramHelp(QWidget *parent, const QString &helpFile, int context)
{
    if (!QFileInfo(helpFile).isFile()) {
        toolcommon::showInformation(
            parent,
            QStringLiteral("There was an error accessing ") + helpFile +
                (context ? QStringLiteral(" (topic %1).").arg(context) : QStringLiteral(".")));
        return;
    }
    auto *viewer = new firstfamily::HelpViewer(helpFile, parent);
    viewer->show();
    viewer->raise();
}

} // namespace analysis::ui
