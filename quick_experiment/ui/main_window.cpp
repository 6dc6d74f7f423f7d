#include "quick_experiment/ui/main_window.h"

#include "quick_experiment/ui/splash_window.h"
#include "quick_experiment/ui/strings.h"

#include "tool_common/firstfamily/document_window.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMenuBar>

namespace halvo::ui
{

MainWindow::MainWindow(QString programFolder, QString suiteFolder, startup::CommandLine commandLine,
                       QWidget *parent)
    : QMainWindow(parent), m_programFolder(std::move(programFolder)),
      m_suite(std::move(suiteFolder)), m_commandLine(std::move(commandLine))
{
    setObjectName(QStringLiteral("HalvoMainWindow"));
    setWindowTitle(text(number::kProgramName, QStringLiteral("Halvo")));
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("workArea"));
    setCentralWidget(m_area);
    m_background = new firstfamily::DocumentWindow(QStringLiteral("Halvo"), m_area->viewport());
    m_background->setObjectName(QStringLiteral("backgroundWindow"));
    m_background->show();
    m_area->viewport()->installEventFilter(this);

    QMenu *file = menuBar()->addMenu(text(number::kFileMenu, QStringLiteral("&File")));
    file->setObjectName(QStringLiteral("fileMenu"));
    m_exit = file->addAction(text(number::kExit, QStringLiteral("E&xit")), this, &QWidget::close);
    m_exit->setObjectName(QStringLiteral("exitAction"));
    QMenu *help = menuBar()->addMenu(text(number::kHelpMenu, QStringLiteral("&Help")));
    help->setObjectName(QStringLiteral("helpMenu"));
    m_about = help->addAction(text(number::kAbout, QStringLiteral("&About Halvo")), this,
                              [this] { showAbout(); });
    m_about->setObjectName(QStringLiteral("aboutAction"));
    resize(1280, 900); // the program fills the screen (main.cpp maximises it)
}

SplashWindow *MainWindow::showAbout()
{
    auto *about = new SplashWindow(SplashWindow::Mode::About, m_programFolder, m_suite, this);
    about->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    about->setOpener(m_opener);
    about->show();
    return about;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The background stays centred in the work area whatever its size.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        m_background->centreIn(m_area->viewport()->size());
    return QMainWindow::eventFilter(watched, event);
}

} // namespace halvo::ui
