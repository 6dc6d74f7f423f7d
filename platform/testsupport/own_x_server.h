#pragma once
// An X server of a test's own (Xvfb) on a display no other program uses, for tests that reach
// into another program's window; it ends with the object.
#include <QProcess>
#include <QString>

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

} // namespace testsupport
