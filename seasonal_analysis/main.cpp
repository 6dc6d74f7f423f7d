// Lomeda, the seasonal analysis program.
#include "seasonal_analysis/ui/instance_channel.h"
#include "seasonal_analysis/ui/main_window.h"

#include "splash_window.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lomeda"));
    const QStringList arguments = app.arguments().mid(1);
    const QString first =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath();

    // A second start hands its file to the running instance.
    const QString channelName = lomeda::ui::InstanceChannel::nameFor(QStringLiteral("Lomeda"));
    if (lomeda::ui::InstanceChannel::handOver(channelName, first, 300))
        return 0;
    lomeda::ui::InstanceChannel channel;
    channel.listen(channelName);

    std::unique_ptr<toolcommon::SplashWindow> splash(
        toolcommon::ShowSplash(toolcommon::shellSplashPicture(), arguments));
    platform::SettingsStore store;
    lomeda::ui::MainWindow window(store);
    QObject::connect(&channel, &lomeda::ui::InstanceChannel::fileReceived, &window,
                     [&window](const QString &path) {
                         window.raise();
                         window.activateWindow();
                         if (QFileInfo(path).isFile())
                             window.openFile(path);
                     });
    splash.reset();
    window.show();
    window.start(arguments);
    return app.exec();
}
