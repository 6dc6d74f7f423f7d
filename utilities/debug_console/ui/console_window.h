#pragma once
// The debug console's window: the program and its parameters, the probe of its header, and the
// lines it writes while it runs.
#include "tool_common/ui/desktop.h"
#include "utilities/debug_console/core/console_run.h"

#include <QDateTime>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace munteo
{

class ConsoleWindow : public QWidget
{
    Q_OBJECT
public:
    // arguments: the program first, then its parameters, as the shell passes them; desktop: the
    // program's desktop service (none: a real one of the window's own).
    explicit ConsoleWindow(const QStringList &arguments = {},
                           toolcommon::Desktop *desktop = nullptr, QWidget *parent = nullptr);

    QLineEdit *appNameEdit = nullptr;    // "&App name"
    QLineEdit *parametersEdit = nullptr; // "&Parameters"
    QLineEdit *workFolderEdit = nullptr; // "&Work folder": where the program runs
    QLabel *exeInfoLabel = nullptr;      // beside "ExeInfo "
    QListWidget *outputList = nullptr;
    QPushButton *browseButton = nullptr, *exeInfoButton = nullptr, *runButton = nullptr,
                *exitButton = nullptr, *aboutButton = nullptr;

    // The arguments the run passes: the shell's list as given until the text is edited, then
    // the edited text split like a command line.
    QStringList runArguments() const;
    ConsoleRun &run() { return m_run; }

public slots:
    void browseForProgram();
    void showExeInfo();
    void runProgram();
    void exitConsole();
    void showAbout();

signals:
    // A message for the user (tests read it; the window shows it in a box).
    void messageShown(const QString &text);

private:
    void message(const QString &text);
    void runEnded(const QString &result, int exitCode);
    toolcommon::HandedDesktop m_desktop;
    ConsoleRun m_run;
    QStringList m_givenArguments;
    QString m_givenText;
    QString m_runFolder;
    QString m_runName;
    QDateTime m_runStart;
};

} // namespace munteo
