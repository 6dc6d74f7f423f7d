#pragma once
// What a target's costly step has already been done with, as 64-bit digests in a table of fixed
// size, each at the place its low bits give (a newer digest takes the place of an older one
// there): most mutations leave most of what an input gives alone, and the same values give the
// same result, so a step is done again only for values not among the recent ones. One look per
// step, and the values mixed a word at a time: a scan of the whole table and a byte at a time
// were a good part of a target's own work. Its size is fixed, so it does not grow over a run.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kavelfuzz
{

class RecentDigests
{
public:
    class Digest
    {
    public:
        void mix(std::uint64_t word)
        {
            m_h = (m_h ^ word) * 1099511628211ULL;
            m_h ^= m_h >> 29;
        }
        // By its bits: two values that print alike but differ (0 and -0) are two values.
        void mix(double value) { mix(std::bit_cast<std::uint64_t>(value)); }
        // Bytes, eight at a time, and their count.
        void mix(const char *bytes, std::size_t size)
        {
            mix(std::uint64_t{size});
            std::size_t at = 0;
            for (; at + 8 <= size; at += 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes + at, 8);
                mix(word);
            }
            if (at < size) {
                std::uint64_t word = 0;
                std::memcpy(&word, bytes + at, size - at);
                mix(word);
            }
        }
        std::uint64_t value() const { return m_h; }

    private:
        std::uint64_t m_h = 1469598103934665603ULL;
    };

    // True (and remembered) when the digest is not among the recent ones.
    bool isNew(const Digest &digest)
    {
        const std::uint64_t h = digest.value();
        std::uint64_t &seen = m_seen[h % m_seen.size()];
        if (seen == h)
            return false;
        seen = h;
        return true;
    }

private:
    std::array<std::uint64_t, 4096> m_seen{};
};

} // namespace kavelfuzz
