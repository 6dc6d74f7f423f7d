#pragma once
// Reading a program's version data block (version_block_format.h) back from its file, and the
// texts the file-version window and the program list show for it.
#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace toolcommon
{

struct VersionTranslation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
    QList<QPair<QString, QString>> strings; // name, value, in stored order

    // The value of a named string; empty when the table has none.
    QString value(const QString &name) const;
};

struct FileVersionData {
    std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
    std::uint32_t productVersionMS = 0, productVersionLS = 0;
    std::uint32_t flagsMask = 0, flags = 0;
    std::uint32_t os = 0, fileType = 0, fileSubtype = 0;
    QList<VersionTranslation> translations;
};

// The first well-formed block in the bytes. A marker followed by a length that runs past the
// end, a count that does not fit, or a payload that is not used up exactly is passed over.
std::optional<FileVersionData> parseVersionBlock(const QByteArray &bytes);
// The block of a file; none for a file that cannot be read or carries no block.
std::optional<FileVersionData> readVersionBlock(const QString &fileName);

// "%d.%d.%d.%d" of the two words.
QString versionText(std::uint32_t ms, std::uint32_t ls);
// The names of the set flags joined by ", " (Debug, Pre-release, Patched, Private build,
// Inferred, Special build); empty when none.
QString fileFlagsText(std::uint32_t flags);
// The operating system: a low code, a high code, or "<low> on <high>".
QString operatingSystemText(std::uint32_t os);
QString fileTypeText(std::uint32_t type);
// Eight upper-case hexadecimal digits for drivers, fonts and virtual devices, else "None".
QString fileSubtypeText(std::uint32_t type, std::uint32_t subtype);
// "<language> - <character set>" of a translation.
QString translationText(std::uint16_t language, std::uint16_t codePage);

// What the program list and the settings dialog show of a file: description and version from
// its block (empty without one), size "<n> bytes", date "hh:mm:ss, dddd, d mmmm yyyy".
struct FileVersionSummary {
    QString description;
    QString version;
    QString size;
    QString date;
};
FileVersionSummary fileVersionSummary(const QString &fileName);
// The same of a file already looked at (a caching QFileInfo): the file is not asked about again.
FileVersionSummary fileVersionSummary(const QFileInfo &file);
QString fileDateText(const QString &fileName);

// The twelve string rows: label shown, name stored.
struct VersionStringRow {
    const char *label;
    const char *name;
};
const QList<VersionStringRow> &versionStringRows();

} // namespace toolcommon
