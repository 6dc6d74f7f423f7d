#include "tool_common/ui/instance_channel.h"

#include "platform/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace toolcommon
{

QString InstanceChannel::nameFor(const QString &program, const QString &suite)
{
    return platform::instanceKey(program, suite);
}

bool InstanceChannel::handOver(const QString &name, const QString &path, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(path.toUtf8() + '\n');
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

InstanceChannel::InstanceChannel(QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Opening a file runs an event loop (the reading gauge), in which the sender can
                // hang up and its socket be deleted while the socket is still delivering this
                // signal: every line is taken now, and the files are handed on only after the
                // socket is done with it.
                QStringList paths;
                while (socket->canReadLine())
                    paths << QString::fromUtf8(socket->readLine()).trimmed();
                if (paths.isEmpty())
                    return;
                QMetaObject::invokeMethod(
                    this,
                    [this, paths] {
                        for (const QString &path : paths) {
                            emit handedOver(path);
                            if (!path.isEmpty())
                                emit fileReceived(path);
                        }
                    },
                    Qt::QueuedConnection);
            });
        }
    });
}

bool InstanceChannel::listen(const QString &name)
{
    // A channel left by an instance that crashed is taken over.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

} // namespace toolcommon
