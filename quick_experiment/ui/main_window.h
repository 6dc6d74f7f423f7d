#pragma once
// Halvo's main window: the MDI frame whose work area holds the experiment windows, with the
// background window while none is open, File > Exit and Help > About.
#include "quick_experiment/core/startup/startup.h"

#include <QMainWindow>
#include <QUrl>
#include <functional>

class QAction;
class QMdiArea;

namespace firstfamily
{
class DocumentWindow;
}

namespace halvo::ui
{

class SplashWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(QString programFolder, QString suiteFolder, startup::CommandLine commandLine,
               QWidget *parent = nullptr);

    QMdiArea *workArea() const { return m_area; }
    firstfamily::DocumentWindow *background() const { return m_background; }
    QAction *exitAction() const { return m_exit; }
    QAction *aboutAction() const { return m_about; }
    // The start file, kept for File > Open.
    bool openOnStart() const { return m_commandLine.openOnStart; }
    QString startFilePath() const { return m_commandLine.startFilePath; }
    const QString &suiteFolder() const { return m_suite; }

    // Help > About: the splash window in About mode.
    SplashWindow *showAbout();
    // Where the About window's logos send their addresses (tests give their own).
    void setOpener(std::function<bool(const QUrl &)> opener) { m_opener = std::move(opener); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_programFolder;
    QString m_suite;
    startup::CommandLine m_commandLine;
    QMdiArea *m_area;
    firstfamily::DocumentWindow *m_background;
    QAction *m_exit;
    QAction *m_about;
    std::function<bool(const QUrl &)> m_opener;
};

} // namespace halvo::ui
