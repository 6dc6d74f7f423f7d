/*
 * Reads the list of output files into entries with line numbers, and writes such a list. Reading
 * is a single pass that switches between inside and outside a list at heading and "*" lines;
 * listedNames then drops the entries without a name. The writer's layout is one this reader
 * accepts.
 */
#include "formats/outputs/output_list.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QStringList>
#include <algorithm>
#include <string_view>

namespace outputs
{

std::vector<ListedFile> listedFiles(const std::vector<std::string> &lines)
{
    std::vector<ListedFile> files;
    bool inList = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (platform::fixed::upper(platform::fixed::columns(line, 1, 9)) == "@FILENAME") {
            inList = true;
            continue;
        }
        if (!line.empty() && line[0] == '*') {
            inList = false;
            continue;
        }
        if (!inList)
            continue;
        // Blank and "!" lines get an entry too, with an empty name, so each line inside a list
        // keeps its number.
        ListedFile entry;
        entry.line = static_cast<int>(i + 1);
        // The first word of the line, split at any blank (a tab or a no-break space before the
        // description as well), as far as it stands within columns 1-14.
        const std::vector<platform::fixed::HeadingName> words = platform::fixed::headingNames(line);
        if (!words.empty() && words.front().first <= 14 && words.front().name.front() != '!') {
            const platform::fixed::HeadingName &word = words.front();
            // The cut is by column, not by length: a word in columns 3 to 20 keeps its first 12
            // characters, those up to column 14.
            const std::string_view name = std::string_view(word.name).substr(
                0, static_cast<size_t>(std::min(word.last, 14) - word.first + 1));
            entry.name = QString::fromLatin1(platform::fixed::upper(name));
        }
        files.push_back(std::move(entry));
    }
    return files;
}

platform::Status readOutputList(const QString &path, std::vector<ListedFile> &files)
{
    // Cleared before reading, so a failed read does not leave the entries of an earlier call.
    files.clear();
    std::vector<std::string> lines;
    const platform::Status st = platform::readTextLines(path, lines);
    if (st.ok)
        files = listedFiles(lines);
    return st;
}

QStringList listedNames(const std::vector<ListedFile> &files)
{
    QStringList names;
    for (const ListedFile &f : files)
        if (!f.name.isEmpty())
            names << f.name;
    return names;
}

std::vector<std::string>
outputListLines(const std::vector<std::pair<std::string, std::string>> &files)
{
    std::vector<std::string> out = {"*OUTPUT FILES OF THE LAST RUN", "",
                                    "@FILENAME     DESCRIPTION"};
    // Padding to 14 puts the description in column 15, under its heading. Trimming removes the
    // padding when the description is empty.
    for (const auto &[name, description] : files)
        out.push_back(platform::rightTrimmed(
            (name.size() < 14 ? platform::fixed::fmtText(name, 14) : name + " ") + description));
    return out;
}

} // namespace outputs
