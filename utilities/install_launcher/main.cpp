// Install, the launcher at the root of an installation folder: installs the suite from the
// folder beside it and offers the installation documents.
#include "utilities/install_launcher/ui/launcher_window.h"

#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("KAVEL v45 Install"));
    // One launcher at a time: a second copy started meanwhile ends at once.
    if (!program.claim(QStringLiteral("{4186C055-8FE5-4724-8548-F26B046A40A2}"),
                       toolcommon::SecondStart::Refused, [](const QString &) {
                           toolcommon::showInformation(
                               nullptr,
                               QStringLiteral("The KAVEL45 installation is already running."));
                       }))
        return 0;
    kavelinstall::LauncherWindow window(QCoreApplication::applicationDirPath(), {},
                                        &program.desktop());
    window.show();
    return QApplication::exec();
}
