// A data file as the shell's folder scan and data panel read it: the lines it gives the data
// lists (SOIL.LST, WTH.LST, EXP.LST, PEST.LST) and the soil profiles the soil browser shows.
// Every list starts with its title, an empty line and its column header and has one item per
// file (one per profile line for soil); a profile shown is a profile line of the file, cut to 65
// characters.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/cp1252.h"
#include "shell/core/data_browsers.h"
#include "shell/core/data_lists.h"

namespace
{

bool isProfileLine(const std::string &line)
{
    return !line.empty() && line[0] == '*' && line.find_first_not_of(" \t\r") != std::string::npos;
}

} // namespace

KAVEL_FUZZ_TARGET(shell_data_lists)
{
    const QString path = kavelfuzz::writeInput("DATA0001.SOL", data, size);
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    size_t soilItems = 0;
    for (const std::string &line : lines) {
        const std::string head = line.substr(0, 5);
        std::string upper = head;
        for (char &c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (!line.empty() && line[0] == '*' && upper != "*SOIL")
            ++soilItems;
    }
    for (const shell::DataList list : {shell::DataList::Soil, shell::DataList::Weather,
                                       shell::DataList::Experiments, shell::DataList::Pest}) {
        std::vector<std::string> out;
        const platform::Status built = shell::buildDataList(list, {path}, out);
        if (!built)
            kavelfuzz::fail("a readable data file gives no list: " +
                            built.describe().toStdString());
        if (out.size() < 3 || !out[1].empty() || out[0].empty() || out[0][0] != '*' ||
            out[2].empty() || out[2][0] != '@')
            kavelfuzz::fail("a list does not begin with its title and column header");
        const size_t items = out.size() - 3;
        if (items != (list == shell::DataList::Soil ? soilItems : 1))
            kavelfuzz::fail("a list has " + std::to_string(items) + " items for its file");
        for (const std::string &line : out)
            if (line.find_first_of("\r\n") != std::string::npos)
                kavelfuzz::fail("a list line runs over a line end");
    }

    QStringList profiles;
    const platform::Status read = shell::soilProfiles(path, profiles);
    if (!read)
        kavelfuzz::fail("a readable soil file gives no profiles: " + read.describe().toStdString());
    size_t candidates = 0;
    for (const std::string &line : lines)
        candidates += isProfileLine(line);
    if (size_t(profiles.size()) > candidates)
        kavelfuzz::fail("more profiles than profile lines");
    for (const QString &profile : profiles) {
        bool found = false;
        for (const std::string &line : lines)
            found =
                found || (isProfileLine(line) &&
                          platform::fromCp1252(std::string_view(line).substr(0, 65)) == profile);
        if (!found)
            kavelfuzz::fail("a profile shown is not a profile line of the file");
    }
    return 0;
}
