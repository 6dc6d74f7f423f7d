/*
 * Finds a marked version block among a file's bytes, parses it and turns its numbers into display
 * text. The file is mapped or read whole and searched for the marker; each candidate goes through
 * a bounds-checked cursor until one fits exactly, and an empty optional stands for every kind of
 * failure. The summary joins strings of the first translation with the file's size and date, so a
 * file without a block still shows those two. The number-to-text functions depend only on their
 * arguments, while date formatting keeps its last result per thread.
 */
#include "tool_common/core/version_block.h"

#include "tool_common/core/version_block_format.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace toolcommon
{

namespace
{

// Reads little-endian values from a range, refusing to step past its end.
class Cursor
{
public:
    Cursor(const char *data, qsizetype size) : m_data(data), m_size(size) {}
    bool u16(std::uint16_t &v)
    {
        if (m_size - m_pos < 2)
            return false;
        // The low byte comes first: the bytes 34 12 give 0x1234.
        v = static_cast<std::uint16_t>(byte(0) | (byte(1) << 8));
        m_pos += 2;
        return true;
    }
    bool u32(std::uint32_t &v)
    {
        std::uint16_t low = 0, high = 0;
        // All four bytes are checked for before either half is read, so a short remainder is
        // refused without using up part of it.
        if (m_size - m_pos < 4 || !u16(low) || !u16(high))
            return false;
        v = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    // A string is a 16-bit count of bytes, not characters, followed by that much UTF-8 without a
    // terminator. When the text is cut short the count has already been consumed, so reading must
    // not go on after a failure; parsePayload gives up at once.
    bool text(QString &s)
    {
        std::uint16_t length = 0;
        if (!u16(length) || m_size - m_pos < length)
            return false;
        s = QString::fromUtf8(m_data + m_pos, length);
        m_pos += length;
        return true;
    }
    bool atEnd() const { return m_pos == m_size; }

private:
    std::uint32_t byte(qsizetype at) const
    {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed: 0xFF
        // has to give 255, or it would spoil the other byte when the two are joined.
        return static_cast<unsigned char>(m_data[m_pos + at]);
    }
    const char *m_data;
    qsizetype m_size;
    // Never passes m_size, so m_size - m_pos is always the number of unread bytes and the checks
    // cannot go negative.
    qsizetype m_pos = 0;
};

std::optional<FileVersionData> parsePayload(const char *data, qsizetype size)
{
    Cursor in(data, size);
    FileVersionData v;
    // The order of this list is the order of the values in the block; rearranging it would put
    // numbers in the wrong members.
    for (std::uint32_t *field :
         {&v.fileVersionMS, &v.fileVersionLS, &v.productVersionMS, &v.productVersionLS,
          &v.flagsMask, &v.flags, &v.os, &v.fileType, &v.fileSubtype})
        if (!in.u32(*field))
            return std::nullopt;
    std::uint16_t translations = 0;
    if (!in.u16(translations))
        return std::nullopt;
    // A count too large for the data does not run on: the first read past the end abandons the
    // whole block.
    for (int t = 0; t < translations; ++t) {
        VersionTranslation translation;
        std::uint16_t count = 0;
        if (!in.u16(translation.language) || !in.u16(translation.codePage) || !in.u16(count))
            return std::nullopt;
        for (int s = 0; s < count; ++s) {
            QString name, value;
            if (!in.text(name) || !in.text(value))
                return std::nullopt;
            translation.strings.append({name, value});
        }
        v.translations.append(translation);
    }
    // The stated length must be used up exactly. This also helps parseVersionBlock to reject a
    // marker that merely happens to occur in other data.
    if (!in.atEnd())
        return std::nullopt;
    return v;
}

} // namespace

// Names are compared with case, and the first of several equal names wins. A missing name gives
// empty text, the same as an entry whose value is empty.
QString VersionTranslation::value(const QString &name) const
{
    for (const auto &entry : strings)
        if (entry.first == name)
            return entry.second;
    return {};
}

std::optional<FileVersionData> parseVersionBlock(const QByteArray &bytes)
{
    const auto m = versionblock::marker();
    // The size is passed along so that the marker is taken whole, even with zero bytes in it.
    const QByteArray marker(m.data(), static_cast<qsizetype>(m.size()));
    qsizetype at = bytes.indexOf(marker);
    while (at >= 0) {
        const qsizetype lengthAt = at + marker.size();
        Cursor lengthField(bytes.constData() + lengthAt, bytes.size() - lengthAt);
        std::uint32_t length = 0;
        // The length has to be read first: its success proves that four bytes follow the marker,
        // so subtracting 4 cannot go below zero and wrap in the unsigned comparison. With 100
        // bytes after the marker, a length of 96 is accepted and 97 is not.
        if (lengthField.u32(length) &&
            static_cast<quint64>(length) <= static_cast<quint64>(bytes.size() - lengthAt - 4)) {
            if (auto data =
                    parsePayload(bytes.constData() + lengthAt + 4, static_cast<qsizetype>(length)))
                return data;
        }
        // The search resumes one byte further on, not after the rejected block, so a real marker
        // inside or overlapping that stretch is still found.
        at = bytes.indexOf(marker, at + 1);
    }
    return std::nullopt;
}

namespace
{

// The block of a file known to be a file of that size.
std::optional<FileVersionData> readVersionBlockOf(const QString &fileName, qint64 size)
{
    // An empty file carries nothing and is not opened.
    if (size <= 0)
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (uchar *mapped = file.map(0, size)) {
        // fromRawData uses the mapped bytes without copying them, so parsing must be finished
        // before unmap. The result outlives the mapping because its strings were made by fromUtf8,
        // which copies.
        const auto data = parseVersionBlock(QByteArray::fromRawData(
            reinterpret_cast<const char *>(mapped), static_cast<qsizetype>(size)));
        file.unmap(mapped);
        return data;
    }
    // A file that cannot be mapped is read into memory instead, with the same search.
    return parseVersionBlock(file.readAll());
}

} // namespace

std::optional<FileVersionData> readVersionBlock(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return std::nullopt;
    return readVersionBlockOf(fileName, info.size());
}

QString versionText(std::uint32_t ms, std::uint32_t ls)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ms >> 16)
        .arg(ms & 0xffff)
        .arg(ls >> 16)
        .arg(ls & 0xffff);
}

QString fileFlagsText(std::uint32_t flags)
{
    static const char *names[] = {"Debug",         "Pre-release", "Patched",
                                  "Private build", "Inferred",    "Special build"};
    QStringList set;
    // A name's position in the array is its bit number, so the order matters. Flags 0x21 have bits
    // 0 and 5 set and give "Debug, Special build"; higher bits are ignored.
    for (int bit = 0; bit < 6; ++bit)
        if (flags & (1u << bit))
            set << QString::fromLatin1(names[bit]);
    return set.join(QStringLiteral(", "));
}

namespace
{

QString lowSystem(std::uint32_t code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Windows 3.x");
    case 2:
        return QStringLiteral("Presentation Manager 16");
    case 3:
        return QStringLiteral("Presentation Manager 32");
    case 4:
        return QStringLiteral("32 bit Windows");
    default:
        return {};
    }
}

// The code keeps its place in the upper half, so the caller masks the low bits away and does not
// shift.
QString highSystem(std::uint32_t code)
{
    switch (code) {
    case 0x10000:
        return QStringLiteral("MS-DOS");
    case 0x20000:
        return QStringLiteral("OS2 16 bit");
    case 0x30000:
        return QStringLiteral("OS2 32 bit");
    case 0x40000:
        return QStringLiteral("Windows NT");
    default:
        return {};
    }
}

} // namespace

QString operatingSystemText(std::uint32_t os)
{
    // A value with only one half set is named by that half alone: 4 gives "32 bit Windows" and
    // 0x40000 "Windows NT". With both set, 0x40004 gives "32 bit Windows on Windows NT". Zero
    // takes the first branch and is "Unknown".
    if (os <= 0xffff)
        return lowSystem(os);
    if ((os & 0xffff) == 0)
        return highSystem(os);
    return QStringLiteral("%1 on %2").arg(lowSystem(os & 0xffff), highSystem(os & 0xffff0000u));
}

// Numbers outside the list, 6 among them, give empty text; "Unknown" is kept for 0.
QString fileTypeText(std::uint32_t type)
{
    switch (type) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Application");
    case 2:
        return QStringLiteral("DLL");
    case 3:
        return QStringLiteral("Device driver");
    case 4:
        return QStringLiteral("Font");
    case 5:
        return QStringLiteral("Virtual device driver");
    case 7:
        return QStringLiteral("Static link library");
    default:
        return {};
    }
}

QString fileSubtypeText(std::uint32_t type, std::uint32_t subtype)
{
    // Only these three types show their subtype, as eight hexadecimal digits: 10 becomes
    // "0000000A".
    if (type == 3 || type == 4 || type == 5)
        return QStringLiteral("%1").arg(subtype, 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("None");
}

QString translationText(std::uint16_t language, std::uint16_t codePage)
{
    // The languages the suite ships in; others by their number.
    static const QList<QPair<int, const char *>> languages = {
        {0x0409, "English (United States)"}, {0x0809, "English (United Kingdom)"},
        {0x0407, "German (Germany)"},        {0x040c, "French (France)"},
        {0x0c0a, "Spanish (Spain)"},         {0x0416, "Portuguese (Brazil)"},
        {0x0000, "Language Neutral"},
    };
    // Character sets by code page, as they are usually named for version resources.
    static const QList<QPair<int, const char *>> charsets = {
        {0, "7-bit ASCII"},
        {932, "Japan (Shift - JIS X-0208)"},
        {949, "Korea (Shift - KSC 5601)"},
        {950, "Taiwan (Big5)"},
        {1200, "Unicode"},
        {1250, "Latin-2 (Eastern European)"},
        {1251, "Cyrillic"},
        {1252, "Multilingual"},
        {1253, "Greek"},
        {1254, "Turkish"},
        {1255, "Hebrew"},
        {1256, "Arabic"},
    };
    QString languageName =
        QStringLiteral("Language 0x%1").arg(language, 4, 16, QLatin1Char('0')).toUpper();
    for (const auto &entry : languages)
        if (entry.first == language)
            languageName = QString::fromLatin1(entry.second);
    // The number is the fallback and a listed name replaces it: 1252 gives "Multilingual", 1257
    // stays "Code page 1257".
    QString charsetName = QStringLiteral("Code page %1").arg(codePage);
    for (const auto &entry : charsets)
        if (entry.first == codePage)
            charsetName = QString::fromLatin1(entry.second);
    return QStringLiteral("%1 - %2").arg(languageName, charsetName);
}

namespace
{

QString dateText(const QDateTime &modified)
{
    // One locale per thread: the program list asks for a date per program. Programs installed
    // together share their date, and a date worked out through a pattern costs more than the
    // look at the file: the last date's text is kept for the next one that is the same moment
    // at the same offset from UTC (which give the same clock time, all the pattern shows).
    thread_local const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    thread_local QDateTime lastDate;
    thread_local QString lastText;
    // The validity test covers the first call on a thread, when no text has been kept yet.
    if (lastDate.isValid() && modified == lastDate &&
        modified.offsetFromUtc() == lastDate.offsetFromUtc())
        return lastText;
    lastText = english.toString(modified, QStringLiteral("hh:mm:ss, dddd, d MMMM yyyy"));
    lastDate = modified;
    return lastText;
}

} // namespace

QString fileDateText(const QString &fileName)
{
    return dateText(QFileInfo(fileName).lastModified());
}

FileVersionSummary fileVersionSummary(const QString &fileName)
{
    return fileVersionSummary(QFileInfo(fileName));
}

FileVersionSummary fileVersionSummary(const QFileInfo &file)
{
    // The file is asked about once: what it is, its size and its date come from one look.
    FileVersionSummary summary;
    // The size is passed on as already known, so isFile has to be settled first; a folder gets no
    // block.
    const auto data = file.isFile() ? readVersionBlockOf(file.filePath(), file.size())
                                    : std::optional<FileVersionData>();
    if (data && !data->translations.isEmpty()) {
        summary.description = data->translations.first().value(QStringLiteral("FileDescription"));
        summary.version = data->translations.first().value(QStringLiteral("FileVersion"));
    }
    // Folders pass this test too, so they show a size and date with an empty description and
    // version.
    if (file.exists()) {
        summary.size = QString::number(file.size()) + QStringLiteral(" bytes");
        summary.date = dateText(file.lastModified());
    }
    return summary;
}

const QList<VersionStringRow> &versionStringRows()
{
    // Built once, on the first call, and shared by later ones, so the returned reference does not
    // dangle when the function ends.
    static const QList<VersionStringRow> rows = {
        {"Comments", "Comments"},
        {"Company Name", "CompanyName"},
        {"File Description", "FileDescription"},
        {"File Version", "FileVersion"},
        {"Internal Name", "InternalName"},
        {"Legal Copyright", "LegalCopyright"},
        {"Legal Trademarks", "LegalTrademarks"},
        {"Original File Name", "OriginalFileName"},
        {"Private Build", "PrivateBuild"},
        {"Product Name", "ProductName"},
        {"Product Version", "ProductVersion"},
        {"Special Build", "SpecialBuild"},
    };
    return rows;
}

} // namespace toolcommon
