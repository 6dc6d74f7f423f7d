#pragma once
// While it lives, the process cannot open one more file: the limit of open files is lowered to
// the files already open. Every user is bound by it, root included, so a test of a file that
// cannot be opened or created runs the same whoever runs it.
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport
{

class NoFreeFileHandles
{
public:
    NoFreeFileHandles()
    {
        m_active = getrlimit(RLIMIT_NOFILE, &m_old) == 0;
        // The lowest free handle is the one the next open would take.
        const int next = dup(0);
        if (next < 0) {
            m_active = false;
            return;
        }
        close(next);
        rlimit none = m_old;
        none.rlim_cur = static_cast<rlim_t>(next);
        m_active = m_active && setrlimit(RLIMIT_NOFILE, &none) == 0;
    }
    ~NoFreeFileHandles()
    {
        if (m_active)
            setrlimit(RLIMIT_NOFILE, &m_old);
    }
    NoFreeFileHandles(const NoFreeFileHandles &) = delete;
    NoFreeFileHandles &operator=(const NoFreeFileHandles &) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    bool m_active = false;
};

} // namespace testsupport
