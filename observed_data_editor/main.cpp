// Fentro, the observed-data editor.
#include "observed_data_editor/ui/main_window.h"

#include "platform/settings_store.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("Fentro"));
    // One editor per user and suite folder: a second start hands its file to the first.
    if (!program.claim(QStringLiteral("Fentro"), toolcommon::SecondStart::HandsOver, {}))
        return 0;
    std::unique_ptr<toolcommon::SplashWindow> splash =
        program.splash(toolcommon::shellSplashPicture());
    platform::SettingsStore store;
    fentro::ui::MainWindow window(store, {}, &program.desktop());
    program.answerLaterStarts(window, [&window](const QString &path) { window.openFile(path); });
    splash.reset();
    window.show();
    window.start(program.arguments());
    return QApplication::exec();
}
