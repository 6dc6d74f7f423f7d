#pragma once
// Room a read keeps for the next read of its kind on this thread (a vector of lines, with the
// strings' room): a reader that splits a file into strings at every read reuses the strings of
// the read before instead of making one for each line again.
namespace platform
{

// The kept object of the kind, or one of its own while another read of the kind is under way.
template <typename T, typename Kind> class KeptRoom
{
public:
    KeptRoom() : m_kept(!inUse()), m_room(m_kept ? kept() : m_own) { inUse() = true; }
    ~KeptRoom()
    {
        if (m_kept)
            inUse() = false;
    }
    KeptRoom(const KeptRoom &) = delete;
    KeptRoom &operator=(const KeptRoom &) = delete;
    T &operator*() { return m_room; }

private:
    static T &kept()
    {
        thread_local T room;
        return room;
    }
    static bool &inUse()
    {
        thread_local bool used = false;
        return used;
    }
    bool m_kept;
    T m_own;
    T &m_room;
};

} // namespace platform
