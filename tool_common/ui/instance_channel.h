#pragma once
// One running instance of a tool per user and suite folder: a second start hands its file, as a
// full path, to the first of the same suite and ends; a start in another suite folder runs
// beside it.
#include <QObject>
#include <QString>

class QLocalServer;

namespace toolcommon
{

class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    // The channel's name for a program, per user and suite folder (empty: the running
    // program's own), by the rule of the single-instance lock.
    static QString nameFor(const QString &program, const QString &suite = {});
    // True when a running instance took the path (an empty path only wakes it).
    static bool handOver(const QString &name, const QString &path, int timeoutMs = 1000);

    explicit InstanceChannel(QObject *parent = nullptr);
    bool listen(const QString &name);

signals:
    void fileReceived(const QString &path);

private:
    QLocalServer *m_server;
};

} // namespace toolcommon
