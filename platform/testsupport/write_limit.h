#pragma once
// A disk that refuses writes, for tests of saving: a file-size limit binds every user, root
// included, where a read-only folder does not bind root.
#include <QString>
#include <functional>
#include <string>

#include <sys/resource.h>

namespace testsupport
{

// While alive, no file of this process grows past `bytes`: a write beyond fails with "File too
// large" instead of killing the process. Files the code under test writes meanwhile (databases,
// logs) are bound as well, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Runs job in a forked child, so a limit or a private mount binds only the child; returns what
// job returned, or "child failed" when the child died.
std::string inChild(const std::function<std::string()> &job);

// A full disk for real, in a child (see inChild): mounts a small file system of `size` ("64k")
// on folder in a mount namespace of the process's own (allowed to root and, on most machines,
// to any user through a user namespace). False when this machine allows no such mount.
bool mountSmallDisk(const QString &folder, const char *size);
// Makes the small disk mounted on folder by mountSmallDisk read-only, for root as well: a file on
// it exists but cannot be written. False when the remount is refused.
bool makeDiskReadOnly(const QString &folder);
// Fills the file system that holds folder to its last byte.
void fillDisk(const QString &folder);

} // namespace testsupport
