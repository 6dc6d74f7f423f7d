// Penvik: started by the shell with "data folder,output folder,file[,file...]", or alone.
#include "graph_tool/core/start_up.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/splash_window.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/ui/program_start.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    toolcommon::ProgramStart program(QStringLiteral("Penvik"));
    penvik::ProgramState state;
    state.ProgramFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const penvik::CommandLine line = penvik::parseCommandLine(program.arguments());
    state.ExpFillFailed = false;
    state.AboutMode = false;
    // A second start ends before it saves a setting or writes a file.
    if (!program.claim(QStringLiteral("Penvik"), toolcommon::SecondStart::EndsSilently, {}))
        return 0;
    // The user's own forms, kept for the windows that show them.
    const QLocale user;
    state.SavedShortDate = user.dateFormat(QLocale::ShortFormat);
    state.SavedDecimal = user.decimalPoint();

    const platform::Status written = penvik::writeCommandLineFile(state.ProgramFolder, line.text);
    if (!written.ok)
        firstfamily::showMessage(nullptr, written.describe());
    if (line.kind == penvik::CommandLineKind::NotEnough) {
        firstfamily::showMessage(nullptr, QString::fromLatin1(penvik::NotEnoughParametersMessage));
        return 1;
    }
    penvik::applyCommandLine(state, line);

    toolcommon::Desktop &desktop = program.desktop();
    QPointer<penvik::SplashWindow> splash; // deletes itself once closed
    if (line.kind == penvik::CommandLineKind::Empty) {
        splash = new penvik::SplashWindow(
            state, nullptr, {}, [&desktop](const QUrl &url) { return desktop.openLink(url); });
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
        // A second at least, and the splash's own two seconds once it has begun them.
        QEventLoop pause;
        QObject::connect(splash, &penvik::SplashWindow::waitEnded, &pause, &QEventLoop::quit);
        QTimer::singleShot(1000, &pause, [&pause, &splash] {
            if (!splash || !splash->isWaiting())
                pause.quit();
        });
        pause.exec();
    }
    state.FileReadBefore = false;
    penvik::MainWindow window(state, {}, &desktop);
    QObject::connect(&window, &penvik::MainWindow::endProgram, &app, [&app] { app.exit(1); });
    const bool loaded = window.load();
    if (splash)
        splash->close();
    if (!loaded)
        return 1;
    window.show();
    return app.exec();
}
