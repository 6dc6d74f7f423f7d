#include "platform/single_instance.h"

#include "platform/suite_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <unistd.h>

namespace platform
{

// The temporary folder is shared by every user of the machine and every suite on it: one user's
// running program must not keep another user's from starting, nor one suite's program another
// suite's, so the lock carries the user's id and a digest of the suite folder.
QString instanceKey(const QString &name, const QString &suite)
{
    const QFileInfo info(suite.isEmpty() ? suiteFolder() : suite);
    const QString canonical = info.canonicalFilePath();
    const QString folder =
        QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    const QByteArray digest =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return name + QLatin1Char('-') + QString::number(static_cast<qulonglong>(getuid())) +
           QLatin1Char('-') + QString::fromLatin1(digest);
}

SingleInstance::SingleInstance(const QString &name, const QString &suite)
    : m_key(instanceKey(name, suite)),
      m_suite(QDir::toNativeSeparators(suite.isEmpty() ? suiteFolder() : suite)),
      m_lock(std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + m_key +
                                         QStringLiteral(".lock")))
{
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

} // namespace platform
