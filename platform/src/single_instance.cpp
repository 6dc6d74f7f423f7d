#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>

namespace platform {

SingleInstance::SingleInstance(const QString &name)
    : m_lock(std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral(".lock")))
{
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() { return m_lock->isLocked() || m_lock->tryLock(0); }

} // namespace platform
