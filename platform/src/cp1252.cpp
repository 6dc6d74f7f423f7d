#include "platform/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform
{

namespace
{
// Bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined (shown as the same code).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    return fromCp1252(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QString fromCp1252(std::string_view bytes)
{
    // No bytes give an empty text, never a null one.
    if (bytes.empty())
        return QString(0, Qt::Uninitialized);
    // Windows-1252 is Latin-1 but for the bytes 0x80..0x9F: the text is made as Latin-1 in one
    // go, and only those bytes are put right after. Readers turn every field of every line
    // through here, and most fields hold none of them, so the bytes are looked at eight at a
    // time for a high bit rather than one by one.
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QChar *out = nullptr;
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        if (n - i >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, bytes.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) {
            if (!out)
                out = text.data();
            out[i] = QChar(kHigh[b - 0x80]);
        }
        ++i;
    }
    return text;
}

QByteArray toCp1252(const QString &text)
{
    // Written in place, one byte for each character: appending byte by byte checks the array's
    // room and sharing every time, and a profile or code table is written whole through here.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) ||
            (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0)) {
            *out++ = static_cast<char>(u);
            continue;
        }
        char byte = '?';
        for (size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] == u) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        *out++ = byte;
    }
    return bytes;
}

} // namespace platform
