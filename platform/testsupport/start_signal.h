#pragma once
// A program a test starts says it runs by writing a line into a named pipe, so that the test
// acts on the running program (cancels it, stops it) once it truly runs, without guessing how
// long its start takes on a busy machine.
#include <QString>

namespace testsupport
{

class StartSignal
{
public:
    // Makes the pipe "started" in the folder.
    explicit StartSignal(const QString &folder);
    ~StartSignal();
    StartSignal(const StartSignal &) = delete;
    StartSignal &operator=(const StartSignal &) = delete;

    // The pipe's path, for the program: a shell script does `echo started > <path>`.
    QString path() const { return m_path; }
    // Waits until a program has written into the pipe; false when none has within the time.
    bool wait(int timeoutMs = 30000);

private:
    QString m_path;
};

} // namespace testsupport
