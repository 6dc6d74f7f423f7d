// The quick look at an experiment file the listing programs take (treatments and the cultivar,
// field and planting levels, without the database): every treatment and level it keeps is the
// file's own line at the line number it names, and every line it leaves out is named with the
// file and a line of the file.
#include "formats/experiment/outline.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"

namespace
{

void sameLine(const std::vector<std::string> &lines, int fileLine, const std::string *text)
{
    if (fileLine < 1 || static_cast<size_t>(fileLine) > lines.size())
        kavelfuzz::fail("an outline entry names a line outside the file");
    if (text && lines[static_cast<size_t>(fileLine - 1)] != *text)
        kavelfuzz::fail("an outline level is not the line it names");
}

} // namespace

KAVEL_FUZZ_TARGET(experiment_outline)
{
    const std::vector<std::string> lines = platform::splitLines(QByteArray::fromRawData(
        reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const QString path = QStringLiteral("FUZZ2601.MZX");
    const expfile::ExperimentOutline outline = expfile::readOutline(lines, path);
    for (const auto &t : outline.treatments)
        sameLine(lines, t.fileLine, nullptr);
    for (const auto *levels : {&outline.cultivars, &outline.fields, &outline.plantings})
        for (const auto &level : *levels)
            sameLine(lines, level.fileLine, &level.line);
    for (const platform::Notice &n : outline.problems) {
        if (n.where.file != path)
            kavelfuzz::fail("a line left out of the outline does not name the file");
        if (n.where.line < 1 || static_cast<size_t>(n.where.line) > lines.size())
            kavelfuzz::fail("a line left out of the outline is not named by its number");
    }
    return 0;
}
