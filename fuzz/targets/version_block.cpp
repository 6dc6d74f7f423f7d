// The version data block read from any file the user picks (the program list and the file-version
// window run it on whatever program a settings row names): a block that reads is written again
// and that block reads to the same values, wherever in the file it stands.
#include "tool_common/core/version_block.h"
#include "fuzz/fuzz_support.h"
#include "tool_common/core/version_block_format.h"

#include <string>
#include <vector>

namespace
{

using toolcommon::FileVersionData;
namespace vb = toolcommon::versionblock;

QByteArray encoded(const FileVersionData &d)
{
    // The block format keeps views: the texts live here while it is written.
    std::vector<std::string> texts;
    std::vector<std::vector<vb::StringEntry>> entries;
    std::vector<vb::Translation> translations;
    for (const auto &t : d.translations)
        for (const auto &[name, value] : t.strings) {
            texts.push_back(name.toStdString());
            texts.push_back(value.toStdString());
        }
    size_t next = 0;
    entries.reserve(static_cast<size_t>(d.translations.size()));
    for (const auto &t : d.translations) {
        std::vector<vb::StringEntry> list;
        for (qsizetype i = 0; i < t.strings.size(); ++i, next += 2)
            list.push_back({texts[next], texts[next + 1]});
        entries.push_back(std::move(list));
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto &t = d.translations[static_cast<qsizetype>(k)];
        translations.push_back({t.language, t.codePage, entries[k]});
    }
    vb::BlockData block;
    block.fixed = {d.fileVersionMS,
                   d.fileVersionLS,
                   d.productVersionMS,
                   d.productVersionLS,
                   d.flagsMask,
                   d.flags,
                   d.os,
                   d.fileType,
                   d.fileSubtype};
    block.translations = translations;
    QByteArray bytes;
    vb::encode(block, [&bytes](unsigned char b) { bytes.append(static_cast<char>(b)); });
    return bytes;
}

bool same(const FileVersionData &a, const FileVersionData &b)
{
    if (a.fileVersionMS != b.fileVersionMS || a.fileVersionLS != b.fileVersionLS ||
        a.productVersionMS != b.productVersionMS || a.productVersionLS != b.productVersionLS ||
        a.flagsMask != b.flagsMask || a.flags != b.flags || a.os != b.os ||
        a.fileType != b.fileType || a.fileSubtype != b.fileSubtype ||
        a.translations.size() != b.translations.size())
        return false;
    for (qsizetype k = 0; k < a.translations.size(); ++k) {
        const auto &x = a.translations[k];
        const auto &y = b.translations[k];
        if (x.language != y.language || x.codePage != y.codePage || x.strings != y.strings)
            return false;
    }
    return true;
}

} // namespace

KAVEL_FUZZ_TARGET(version_block)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto first = toolcommon::parseVersionBlock(bytes);
    if (!first)
        return 0;
    // What the windows show of it must come out for any values.
    (void)toolcommon::fileFlagsText(first->flags);
    (void)toolcommon::operatingSystemText(first->os);
    (void)toolcommon::fileSubtypeText(first->fileType, first->fileSubtype);
    for (const auto &t : first->translations)
        (void)toolcommon::translationText(t.language, t.codePage);
    // Texts are UTF-8: once read (bad sequences replaced), they write and read back unchanged.
    const QByteArray block = encoded(*first);
    const auto second = toolcommon::parseVersionBlock(QByteArray("\x01\x02 prefix ") + block);
    if (!second)
        kavelfuzz::fail("a written version block does not read");
    const auto third = toolcommon::parseVersionBlock(encoded(*second));
    if (!third || !same(*second, *third))
        kavelfuzz::fail("a version block written and read again gives other values");
    if (first->translations.size() != second->translations.size())
        kavelfuzz::fail("a version block written again lost a translation");
    return 0;
}
