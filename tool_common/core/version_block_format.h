#pragma once
// The version data block every suite program carries: fixed information (versions, flags,
// operating system, file type) and the string tables of its translations, after a marker that
// readers look for in the file. Little-endian, lengths before every variable part:
//
//   marker (16 bytes) | u32 payload length | payload
//   payload: u32 fileVersionMS, fileVersionLS, productVersionMS, productVersionLS,
//            flagsMask, flags, os, fileType, fileSubtype
//            u16 translation count, then per translation:
//              u16 language, u16 code page, u16 string count,
//              per string: u16 name length, name (UTF-8), u16 value length, value (UTF-8)
//
// Standard C++ only, so that the program build can compile a block into any program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace toolcommon::versionblock
{

inline constexpr std::size_t MarkerSize = 16;

// The marker is assembled where it is needed, so no program holds it by accident outside a
// block (the reader's own text would otherwise be found first).
constexpr std::array<char, MarkerSize> marker()
{
    constexpr std::string_view first = "KAVEL.VERS";
    constexpr std::string_view second = "ION.1\x7f";
    std::array<char, MarkerSize> m{};
    std::size_t i = 0;
    for (char c : first)
        m[i++] = c;
    for (char c : second)
        m[i++] = c;
    return m;
}

struct StringEntry {
    std::string_view name;
    std::string_view value;
};

struct Translation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
    std::span<const StringEntry> strings;
};

struct FixedInfo {
    std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
    std::uint32_t productVersionMS = 0, productVersionLS = 0;
    std::uint32_t flagsMask = 0, flags = 0;
    std::uint32_t os = 0, fileType = 0, fileSubtype = 0;
};

struct BlockData {
    FixedInfo fixed;
    std::span<const Translation> translations;
};

// Writes the block through put(byte); counting, filling an array or a vector use the same code.
template <typename Put> constexpr void encode(const BlockData &data, Put &&put)
{
    auto u16 = [&](std::uint32_t v) {
        put(static_cast<unsigned char>(v & 0xff));
        put(static_cast<unsigned char>((v >> 8) & 0xff));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    auto text = [&](std::string_view s) {
        u16(static_cast<std::uint32_t>(s.size()));
        for (char c : s)
            put(static_cast<unsigned char>(c));
    };
    std::uint32_t payload = 9 * 4 + 2;
    for (const Translation &t : data.translations) {
        payload += 6;
        for (const StringEntry &s : t.strings)
            payload += static_cast<std::uint32_t>(4 + s.name.size() + s.value.size());
    }
    for (char c : marker())
        put(static_cast<unsigned char>(c));
    u32(payload);
    const FixedInfo &f = data.fixed;
    for (std::uint32_t v :
         {f.fileVersionMS, f.fileVersionLS, f.productVersionMS, f.productVersionLS, f.flagsMask,
          f.flags, f.os, f.fileType, f.fileSubtype})
        u32(v);
    u16(static_cast<std::uint32_t>(data.translations.size()));
    for (const Translation &t : data.translations) {
        u16(t.language);
        u16(t.codePage);
        u16(static_cast<std::uint32_t>(t.strings.size()));
        for (const StringEntry &s : t.strings) {
            text(s.name);
            text(s.value);
        }
    }
}

constexpr std::size_t encodedSize(const BlockData &data)
{
    std::size_t n = 0;
    encode(data, [&n](unsigned char) { ++n; });
    return n;
}

template <std::size_t N> constexpr std::array<unsigned char, N> encodeBlock(const BlockData &data)
{
    std::array<unsigned char, N> bytes{};
    std::size_t i = 0;
    encode(data, [&](unsigned char b) {
        if (i < N)
            bytes[i] = b;
        ++i;
    });
    return bytes;
}

// A version number's four parts as the two words the block stores.
constexpr std::uint32_t versionWord(std::uint32_t high, std::uint32_t low)
{
    return (high << 16) | (low & 0xffff);
}

} // namespace toolcommon::versionblock
