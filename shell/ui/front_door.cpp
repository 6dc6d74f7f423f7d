#include "shell/ui/front_door.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace shell
{

namespace
{
// Per user, so one user's shell is never brought forward by another's start.
QString serverName(const QString &name)
{
    return name + QLatin1Char('-') + QString::number(static_cast<qulonglong>(getuid()));
}
} // namespace

FrontDoor::FrontDoor(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

FrontDoor::~FrontDoor() = default;

bool FrontDoor::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a program that ended without closing it would refuse the name.
    QLocalServer::removeServer(serverName(m_name));
    if (!m_server->listen(serverName(m_name)))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Whatever a later start sends, the answer is the same: show the window.
            socket->disconnectFromServer();
            emit showRequested();
        }
    });
    return true;
}

bool FrontDoor::knock(const QString &name, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(name));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write("show\n");
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

} // namespace shell
