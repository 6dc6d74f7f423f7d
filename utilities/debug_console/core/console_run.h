#pragma once
// One run of a console program: started with its arguments as a list (no shell), its standard
// output turned into list lines as it arrives, what it wrote to its standard error kept for the
// end of the run, and the way it ended. The caller's event loop keeps running meanwhile.
#include "utilities/debug_console/core/output_lines.h"

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace munteo
{

struct ResolvedProgram {
    QString path;  // the file to start; empty on error
    QString error; // "Could not find file %s", "Executable image is not a supported type", ...
};

// The program as typed (a path) or found on PATH, checked to be something the console runs: an
// ELF executable or a "#!" script with execute permission.
ResolvedProgram resolveProgram(const QString &typed);

class ConsoleRun : public QObject
{
    Q_OBJECT
public:
    // How long a program that closed its output is waited for.
    static constexpr int ExitWaitMs = 5000;
    explicit ConsoleRun(QObject *parent = nullptr);
    ~ConsoleRun() override;
    // Starts the run in workFolder (empty: the console's current folder); false (after
    // failed()) when the program cannot be started.
    bool start(const QString &name, const QStringList &arguments, const QString &workFolder = {});
    bool isRunning() const;
    // Ends a running program (the window's Exit).
    void stop();
    // What the program wrote to its standard error, one entry a line (carriage returns and a
    // last empty line left out); at most ErrorStreamLimit bytes, the first ones, are kept.
    QStringList errorLines() const;
    static constexpr qsizetype ErrorStreamLimit = 64 * 1024;

signals:
    void lineAdded(const QString &line);
    void lastLineReplaced(const QString &line);
    // "<name> returned N", or "<name> crashed (signal N)"; exitCode -1 for a crash.
    void finished(const QString &resultLine, int exitCode);
    void failed(const QString &message);

private:
    void readOutput();
    void readErrorStream();
    void outputClosed();
    void ended();
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<OutputLines> m_lines;
    QTimer m_exitWait;
    QString m_name;
    QByteArray m_errorStream;
    bool m_errorStreamCut = false;
    bool m_done = false;
};

} // namespace munteo
