#pragma once
// The channel between a running program and its later starts, one per program, user and suite
// folder: a later start hands its file, as a full path, to the running one of the same suite,
// or an empty path that only asks it to come to the front; a start in another suite folder
// finds no channel. toolcommon::ProgramInstance (program_start.h) holds it with the lock.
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
    // Every request of a later start, the empty path included.
    void handedOver(const QString &path);
    // Only the requests that name a file.
    void fileReceived(const QString &path);

private:
    QLocalServer *m_server;
};

} // namespace toolcommon
