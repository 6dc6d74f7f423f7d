#pragma once
// An X server of a test's own (Xvfb) on a display no other program uses, for tests that reach
// into another program's window; it ends with the object.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport
{

class OwnXServer
{
public:
    OwnXServer() = default;
    ~OwnXServer();
    OwnXServer(const OwnXServer &) = delete;
    OwnXServer &operator=(const OwnXServer &) = delete;

    // The Xvfb program; empty when it is not installed.
    static QString program();
    // Starts the server and waits until it takes connections; false, with why set, when it
    // does not start.
    bool start(QString *why = nullptr);
    // ":<n>", the display it serves; empty before start.
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// Points $DISPLAY (what programs started from now on, and the code under test, connect to) at
// a display for the object's life; the session's value comes back after it.
class DisplayFor
{
public:
    explicit DisplayFor(const QString &display);
    ~DisplayFor();
    DisplayFor(const DisplayFor &) = delete;
    DisplayFor &operator=(const DisplayFor &) = delete;

private:
    QByteArray m_before;
    bool m_wasSet;
};

// The lines the stand-in window program (platform/window/tests/stand_in_window.cpp) wrote to
// its log so far: "ready <pid>", "name <caption>", "key 0x<keysym>".
QStringList standInWindowLog(const QString &path);

} // namespace testsupport
