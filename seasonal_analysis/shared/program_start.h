#pragma once
// The start of an analysis program: one instance per user and suite folder (a second start hands
// its file to the running one), the splash while the main window is built, then the window on
// the command line.
#include "seasonal_analysis/shared/instance_channel.h"

#include "tool_common/ui/desktop.h"
#include "tool_common/ui/splash_window.h"

#include "platform/settings_store.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

namespace lomeda::ui
{

// A file handed over by a second start opens in the running window, which comes to the front.
template <class Window> void openHandedOverFiles(InstanceChannel &channel, Window &window)
{
    QObject::connect(&channel, &InstanceChannel::fileReceived, &window,
                     [&window](const QString &path) {
                         window.raise();
                         window.activateWindow();
                         if (QFileInfo(path).isFile())
                             window.openFile(path);
                     });
}

// The splash of either analysis program; commandLine: QCoreApplication::arguments(), the program
// first.
inline std::unique_ptr<toolcommon::SplashWindow> showProgramSplash(const QStringList &commandLine)
{
    return std::unique_ptr<toolcommon::SplashWindow>(
        toolcommon::ShowSplash(toolcommon::shellSplashPicture(), commandLine));
}

// Window: constructed on a SettingsStore, with openFile(path) and start(arguments).
template <class Window> int runAnalysisProgram(QApplication &app, const QString &programName)
{
    QApplication::setApplicationName(programName);
    const QStringList arguments = app.arguments().mid(1);
    const QString first =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath();

    const QString channelName = InstanceChannel::nameFor(programName);
    if (InstanceChannel::handOver(channelName, first, 300))
        return 0;
    InstanceChannel channel;
    channel.listen(channelName);

    std::unique_ptr<toolcommon::SplashWindow> splash = showProgramSplash(app.arguments());
    platform::SettingsStore store;
    toolcommon::Desktop desktop;
    Window window(store, &desktop);
    openHandedOverFiles(channel, window);
    splash.reset();
    window.show();
    window.start(arguments);
    return app.exec();
}

} // namespace lomeda::ui
