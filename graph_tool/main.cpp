// Penvik: started by the shell with "data folder,output folder,file[,file...]", or alone.
#include "graph_tool/core/start_up.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/splash_window.h"
#include "platform/single_instance.h"
#include "tool_common/firstfamily/messages.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Penvik"));
    penvik::ProgramState state;
    state.ProgramFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const penvik::CommandLine line =
        penvik::parseCommandLine(penvik::commandText(app.arguments().mid(1)));
    state.ExpFillFailed = false;
    state.AboutMode = false;

    platform::SingleInstance instance(QStringLiteral("Penvik"));
    if (!instance.tryAcquire()) {
        firstfamily::showMessage(nullptr, QStringLiteral("Penvik is already running."));
        return 0;
    }
    // The program's own locale for its run: "." decimals and month/day/year dates. The user's
    // system settings are never touched; the default is given back at every end.
    const QLocale saved;
    state.SavedShortDate = saved.dateFormat(QLocale::ShortFormat);
    state.SavedDecimal = saved.decimalPoint();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct RestoreLocale {
        QLocale locale;
        ~RestoreLocale() { QLocale::setDefault(locale); }
    } restore{saved};

    const platform::Status written = penvik::writeCommandLineFile(state.ProgramFolder, line.text);
    if (!written.ok)
        firstfamily::showMessage(nullptr, written.describe());
    if (line.kind == penvik::CommandLineKind::NotEnough) {
        firstfamily::showMessage(nullptr, QString::fromLatin1(penvik::NotEnoughParametersMessage));
        return 1;
    }
    penvik::applyCommandLine(state, line);

    toolcommon::Desktop desktop;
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
