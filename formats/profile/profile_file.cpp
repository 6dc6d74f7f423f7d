#include "formats/profile/profile_file.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include <algorithm>

namespace suiteprofile
{

namespace
{

// The value: from column 5 to the end of the line, whole.
std::string valueText(std::string_view line)
{
    return std::string(platform::fixed::columnsFrom(line, 5));
}

platform::Status missingProfile(const QString &profilePath)
{
    return platform::Status::failure(
        QStringLiteral("Cannot find file ") + profilePath + QStringLiteral("."), profilePath);
}

} // namespace

platform::Status readProfileLines(const QString &profilePath, std::vector<std::string> &lines)
{
    std::vector<std::string> all;
    const platform::Status st = platform::readTextLines(profilePath, all);
    if (!st.ok) {
        lines.clear();
        return missingProfile(profilePath);
    }
    lines = profileLinesFrom(all);
    return platform::Status::success();
}

std::vector<std::string> profileLinesFrom(const std::vector<std::string> &fileLines)
{
    std::vector<std::string> lines;
    lines.reserve(fileLines.empty() ? 0 : fileLines.size() - 1);
    for (size_t i = 1; i < fileLines.size(); ++i)
        lines.push_back(platform::rightTrimmed(fileLines[i]));
    return lines;
}

std::string profileCode(std::string_view line)
{
    return std::string(platform::fixed::columns(line, 1, 3));
}

std::string directoryValue(std::string_view line)
{
    // The blank of every ": " goes ("C: \\KAVEL45" is the stored drive form). One pass: a
    // damaged entry of many kilobytes must not stall the start.
    const std::string text = valueText(line);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return out;
}

std::string programValue(std::string_view line)
{
    std::string text = valueText(line);
    // Only the blank of "C: \" is dropped: a hand-edited "C:\KAVEL45 ..." keeps its "\".
    if (text.size() >= 3 && text[2] == ' ')
        text.erase(2, 1);
    // The blank between folder and program becomes the separator; after a folder that already
    // ends in one (the native root "/") it just goes, so "/ op" reads "/op", not "/\op".
    const size_t blank = text.find(' ');
    if (blank != std::string::npos) {
        if (blank > 0 && text[blank - 1] == '/')
            text.erase(blank, 1);
        else
            text[blank] = '\\';
    }
    // A run of backslashes stands for one separator; collapsed in one pass.
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\\' || out.empty() || out.back() != '\\')
            out += c;
    return out;
}

QString directoryText(std::string_view line)
{
    return platform::fromCp1252(directoryValue(line));
}

QString programText(std::string_view line)
{
    return platform::fromCp1252(programValue(line));
}

platform::Status GetArguments(const QString &profilePath, const QString &code, QString &value)
{
    std::vector<std::string> lines;
    const platform::Status st = readProfileLines(profilePath, lines);
    if (!st.ok)
        return st;
    const std::string wanted = code.toStdString();
    for (const std::string &line : lines)
        if (line.size() >= 3 && profileCode(line) == wanted)
            value = directoryText(line);
    return platform::Status::success();
}

platform::Status cropEntries(const QString &profilePath, const QString &modelCode,
                             const QString &dataCode, CropEntries &entries)
{
    std::vector<std::string> lines;
    const platform::Status st = readProfileLines(profilePath, lines);
    if (!st.ok)
        return st;
    const std::string model = modelCode.toStdString();
    const std::string data = dataCode.toStdString();
    for (const std::string &line : lines) {
        if (line.empty() || line[0] == '!' || line.size() < 3)
            continue;
        const std::string code = profileCode(line);
        if (code == model)
            entries.modelCommand = programText(line);
        if (code == data)
            entries.dataPath = directoryText(line);
    }
    return platform::Status::success();
}

// ---- entries of the experiment programs' tables ------------------------------------------------

bool lineCounts(std::string_view line)
{
    const size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] != '!';
}

std::vector<ProfileEntry> profileEntriesFromLines(const std::vector<std::string> &lines)
{
    std::vector<ProfileEntry> entries;
    bool header = true;
    for (const std::string &raw : lines) {
        const std::string_view line = platform::rightTrimmedView(raw);
        if (!lineCounts(line))
            continue;
        if (header) { // the first line that counts names the profile and carries no entry
            header = false;
            continue;
        }
        // The line ends in no blank once right-trimmed, so only the blanks before the value go.
        std::string_view rest = platform::fixed::columnsFrom(line, 4);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        entries.push_back({platform::fromCp1252(platform::fixed::columns(line, 1, 3)),
                           platform::fromCp1252(rest)});
    }
    return entries;
}

platform::Status readProfileEntries(const QString &path, std::vector<ProfileEntry> &entries)
{
    std::vector<std::string> lines;
    if (platform::Status s = platform::readTextLines(path, lines); !s)
        return s;
    entries = profileEntriesFromLines(lines);
    return {};
}

QString profileEntryFolder(const QString &entryPath, const QString &driveRoot)
{
    // The drive written in the profile is always replaced by the one the suite runs from.
    const QString rest = entryPath.mid(2).trimmed();
    if (rest.isEmpty())
        return {};
    return platform::nativeFromStored(rest, driveRoot);
}

} // namespace suiteprofile
