#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace platform
{

// The name unique to a program, the suite folder it works in (empty: the running program's own)
// and the user: a lock or a local server of one suite's program is not another suite's, nor
// another user's.
QString instanceKey(const QString &name, const QString &suite = {});

// Held for the life of the program; a second instance fails to acquire it. The lock belongs to
// one suite folder: a program of another suite (another install, the installer's new suite)
// starts beside it.
class SingleInstance
{
public:
    // suite: the suite folder the program works in; empty means the running program's own.
    explicit SingleInstance(const QString &name, const QString &suite = {});
    ~SingleInstance();
    bool tryAcquire();
    // The name that is unique to the program, its suite folder and the user: the lock's base
    // name, and the name a program may give its local server.
    QString key() const { return m_key; }
    // The suite folder the lock belongs to (native separators), for the refusal message.
    QString suite() const { return m_suite; }

private:
    QString m_key;
    QString m_suite;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
