#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <unistd.h>

namespace platform
{

namespace
{
// The temporary folder is shared by every user of the machine; one user's running program must
// not keep another user's from starting, so the lock carries the user's id.
QString lockPath(const QString &name)
{
    return QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') +
           QString::number(static_cast<qulonglong>(getuid())) + QStringLiteral(".lock");
}
} // namespace

SingleInstance::SingleInstance(const QString &name)
    : m_lock(std::make_unique<QLockFile>(lockPath(name)))
{
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

} // namespace platform
