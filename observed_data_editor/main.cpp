// Fentro, the observed-data editor.
#include "observed_data_editor/ui/main_window.h"
#include "observed_data_editor/ui/program_splash.h"

#include "tool_common/ui/instance_channel.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fentro"));
    const QStringList arguments = app.arguments().mid(1);
    const QString first =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath();

    // One editor per user and suite folder: a second start hands its file to the first.
    const QString channelName = toolcommon::InstanceChannel::nameFor(QStringLiteral("Fentro"));
    if (toolcommon::InstanceChannel::handOver(channelName, first, 300))
        return 0;
    toolcommon::InstanceChannel channel;
    channel.listen(channelName);

    std::unique_ptr<toolcommon::SplashWindow> splash =
        fentro::ui::showProgramSplash(app.arguments());
    platform::SettingsStore store;
    toolcommon::Desktop desktop;
    fentro::ui::MainWindow window(store, {}, &desktop);
    QObject::connect(&channel, &toolcommon::InstanceChannel::fileReceived, &window,
                     [&window](const QString &path) { window.openFile(path); });
    splash.reset();
    window.show();
    window.start(arguments);
    return app.exec();
}
