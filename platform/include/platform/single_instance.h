#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace platform
{

// Held for the life of the program; a second instance fails to acquire it.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &name);
    ~SingleInstance();
    bool tryAcquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
