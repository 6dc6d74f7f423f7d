/*
 * Checks that version information embedded in a file as a binary block is written and read alike.
 * The encoder turns a BlockData into a marker, a four-byte length and a payload; the parser
 * searches any bytes for that marker and gives back the data only if length and payload agree.
 * Bytes written by hand pin down the layout, a round trip goes through a real file, and damaged
 * copies must be refused. The rest covers the texts shown for the numeric fields.
 */
#include "tool_common/core/version_block.h"
#include "tool_common/core/version_block_format.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace toolcommon;
namespace vb = toolcommon::versionblock;

namespace
{

// The encoder hands out its bytes one at a time, so a callback that appends them is all it takes
// to collect a block at run time.
QByteArray encoded(const vb::BlockData &data)
{
    QByteArray bytes;
    vb::encode(data, [&](unsigned char b) { bytes.append(static_cast<char>(b)); });
    return bytes;
}

QByteArray marker()
{
    const auto m = vb::marker();
    return QByteArray(m.data(), static_cast<qsizetype>(m.size()));
}

constexpr vb::StringEntry programStrings[] = {{"FileDescription", "Crop model (stand-in)"},
                                              {"FileVersion", "4.5.0.2"}};
constexpr vb::Translation programTranslations[] = {{0x0409, 1200, programStrings}};
// In order: file version (high and low word pairs), product version, flags mask, flags, OS, type
// and subtype. The words 4, 5 and 0, 2 read back as 4.5.0.2. It is constexpr because the round
// trip needs its encoded size as a template argument.
constexpr vb::BlockData programData{
    {vb::versionWord(4, 5), vb::versionWord(0, 2), vb::versionWord(4, 5), 0, 0x3f, 0, 0, 1, 0},
    programTranslations};

} // namespace

TEST(VersionBlock, HandWrittenBlockReads)
{
    // One translation (0x0409, code page 1252) with the single string "A" = "b"; file version
    // 1.2.3.4, product 0.0.0.0, flags 0x21 of mask 0x3f, OS 4, a font (4) of subtype 7.
    const char payload[] = "\x02\x00\x01\x00\x04\x00\x03\x00"                 // file version MS, LS
                           "\x00\x00\x00\x00\x00\x00\x00\x00"                 // product version
                           "\x3f\x00\x00\x00\x21\x00\x00\x00"                 // mask, flags
                           "\x04\x00\x00\x00\x04\x00\x00\x00\x07\x00\x00\x00" // os, type, sub
                           "\x01\x00"                                         // translations
                           "\x09\x04\xe4\x04\x01\x00"                         // 0409, 1252, 1
                           "\x01\x00"
                           "A"
                           "\x01\x00"
                           "b";
    // The payload contains zero bytes, so its length comes from sizeof, less the terminating zero.
    // The literals above are split before A and b because a hex escape would otherwise take in
    // those letters as further digits.
    const QByteArray body(payload, sizeof payload - 1);
    QByteArray length(4, '\0');
    // The length is stored low byte first. The body has 50 bytes, so the other three stay zero; a
    // body of 256 bytes or more would need them too.
    length[0] = static_cast<char>(body.size());
    const QByteArray file = QByteArray("\x7f"
                                       "ELF junk before the block") +
                            marker() + length + body + QByteArray("and after it");
    const auto data = parseVersionBlock(file);
    ASSERT_TRUE(data);
    EXPECT_EQ(versionText(data->fileVersionMS, data->fileVersionLS), "1.2.3.4");
    EXPECT_EQ(versionText(data->productVersionMS, data->productVersionLS), "0.0.0.0");
    // 0x21 is 0x01 and 0x20, the first and the last of the six flags in the mask 0x3f.
    EXPECT_EQ(fileFlagsText(data->flags), "Debug, Special build");
    EXPECT_EQ(fileTypeText(data->fileType), "Font");
    EXPECT_EQ(fileSubtypeText(data->fileType, data->fileSubtype), "00000007");
    ASSERT_EQ(data->translations.size(), 1);
    EXPECT_EQ(translationText(data->translations[0].language, data->translations[0].codePage),
              "English (United States) - Multilingual");
    EXPECT_EQ(data->translations[0].value("A"), "b");
    // A name that isn't in the block gives an empty string.
    EXPECT_EQ(data->translations[0].value("FileVersion"), "");

    // The encoder writes these very bytes.
    static constexpr vb::StringEntry strings[] = {{"A", "b"}};
    static constexpr vb::Translation translations[] = {{0x0409, 1252, strings}};
    const vb::BlockData same{{0x00010002, 0x00030004, 0, 0, 0x3f, 0x21, 4, 4, 7}, translations};
    // Comparing with the handwritten bytes catches a change of layout made to encoder and parser
    // together, which a round trip would let through.
    EXPECT_EQ(encoded(same), marker() + length + body);
}

TEST(VersionBlock, RoundTripThroughAFile)
{
    // Encoded at compile time: encodedSize() first gives the length, which fixes the size of the
    // array that encodeBlock() fills.
    static constexpr auto block = vb::encodeBlock<vb::encodedSize(programData)>(programData);
    QTemporaryDir dir;
    QFile file(dir.filePath("Rovanta045"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes before and after the block make the reader find it in the middle of the file.
    file.write(QByteArray(5000, 'x'));
    file.write(reinterpret_cast<const char *>(block.data()), static_cast<qint64>(block.size()));
    file.write(QByteArray(300, '\0'));
    file.close();

    const auto data = readVersionBlock(file.fileName());
    ASSERT_TRUE(data);
    EXPECT_EQ(versionText(data->fileVersionMS, data->fileVersionLS), "4.5.0.2");
    EXPECT_EQ(fileFlagsText(data->flagsMask),
              "Debug, Pre-release, Patched, Private build, Inferred, Special build");
    EXPECT_EQ(fileFlagsText(data->flags), "");
    EXPECT_EQ(fileTypeText(data->fileType), "Application");
    EXPECT_EQ(fileSubtypeText(data->fileType, data->fileSubtype), "None");
    EXPECT_EQ(operatingSystemText(data->os), "Unknown");
    const FileVersionSummary summary = fileVersionSummary(file.fileName());
    EXPECT_EQ(summary.description, "Crop model (stand-in)");
    EXPECT_EQ(summary.version, "4.5.0.2");
    // The size is that of the whole file, not of the block.
    EXPECT_EQ(summary.size, QString::number(5000 + block.size() + 300) + " bytes");
}

TEST(VersionBlock, DamagedBlocksAreRefused)
{
    const QByteArray good = encoded(programData);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    QByteArray longer = good;
    // Only the low length byte changes. The payload has 106 bytes, so the length now says 107, and
    // the "z" added in the table supplies the extra byte: the length fits the input, but one byte
    // is left over.
    longer[marker().size()] = static_cast<char>(longer[marker().size()] + 1); // length +1
    QByteArray shorter = good;
    shorter[marker().size()] = static_cast<char>(shorter[marker().size()] - 1);
    QByteArray hugeCount = good;
    // Four length bytes and nine four-byte fields (36) come before the count, so this is its low
    // byte: 1 becomes 255, far more translations than the payload holds.
    hugeCount[marker().size() + 4 + 36] = '\xff'; // translation count 0x..ff
    const std::vector<Case> cases = {
        {"no block", QByteArray("just some bytes")},
        {"marker at the end", QByteArray("abc") + marker()},
        {"length past the end", good.left(good.size() - 1)},
        {"length one more than the payload", longer + "z"},
        {"payload not used up", shorter},
        {"count past the payload", hugeCount},
        {"huge length", marker() + QByteArray("\xff\xff\xff\xff", 4) + good.mid(20)},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(parseVersionBlock(c.bytes)) << c.name;

    // A marker that does not lead to a block is passed over for the next one.
    const auto data = parseVersionBlock(marker() + QByteArray("\x05\0\0\0junk", 8) + good);
    // The false marker claims five bytes, but only the four of "junk" come before the real block.
    // The search must therefore not skip the claimed length, or it would start inside the real
    // marker.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->translations.first().value("FileVersion"), "4.5.0.2");
}

// Unknown systems and types give an empty text. A subtype is "None" for an application whatever
// its number, and eight hex digits for type 3. Flags are listed from the lowest bit up: 0x04 and
// 0x10 give "Patched, Inferred".
TEST(VersionBlock, Texts)
{
    EXPECT_EQ(operatingSystemText(0x40004), "32 bit Windows on Windows NT");
    EXPECT_EQ(operatingSystemText(0x40000), "Windows NT");
    EXPECT_EQ(operatingSystemText(0x10001), "Windows 3.x on MS-DOS");
    EXPECT_EQ(operatingSystemText(9), "");
    EXPECT_EQ(fileTypeText(6), "");
    EXPECT_EQ(fileTypeText(7), "Static link library");
    EXPECT_EQ(fileSubtypeText(3, 0xab), "000000AB");
    EXPECT_EQ(fileSubtypeText(1, 0xab), "None");
    EXPECT_EQ(fileFlagsText(0x04 | 0x10), "Patched, Inferred");
    EXPECT_EQ(translationText(0x0409, 1200), "English (United States) - Unicode");
}

// A file without a block still has a size to report, while its description and version stay empty.
// A file that doesn't exist gives no data either.
TEST(VersionBlock, FileWithoutBlockHasNoVersion)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello\n");
    file.close();
    EXPECT_FALSE(readVersionBlock(file.fileName()));
    const FileVersionSummary summary = fileVersionSummary(file.fileName());
    EXPECT_TRUE(summary.description.isEmpty());
    EXPECT_TRUE(summary.version.isEmpty());
    EXPECT_EQ(summary.size, "6 bytes");
    EXPECT_FALSE(readVersionBlock(dir.filePath("missing")));
}
