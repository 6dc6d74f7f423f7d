/*
 * Scans the data folders named in the suite profile and writes into them numbered list files of
 * the data they hold. GetProfileData and UpdateExpLists choose the table rows, ScanRows runs them
 * in turn, and ScanKAVELFolders handles one row: it stores the row's command and path in the
 * profile, notes the folder, and, if the options ask for it, has buildDataList make the lines it
 * then writes. Profile and folders are shared by all rows and filled as the scan goes on. A row
 * with nothing to do counts as success, so a failure status means a cancel or a file or profile
 * problem.
 */
#include "shell/core/data_lists.h"

#include "tool_common/core/experiment_list.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace shell
{

namespace
{

// Data files are read as lines of at most this many characters.
constexpr size_t ReadWidth = 120;

// Formats like the run time's Format: a text wider than its field is written whole.
std::string field(const std::string &text, int width, bool leftAligned)
{
    const size_t w = static_cast<size_t>(width);
    if (text.size() >= w)
        return text;
    const std::string pad(w - text.size(), ' ');
    return leftAligned ? text + pad : pad + text;
}

// Right-aligns the number: 7 in width 4 becomes three blanks and "7", while 12345 is written whole
// and pushes the rest of its row to the right.
std::string number(int n, int width)
{
    return field(std::to_string(n), width, false);
}

// Lines are cut after reading, so text beyond column 120, such as a late colon or "LAT", plays no
// part in the lists. The fixed columns taken further down end at 80 at the latest and lose
// nothing.
platform::Status readDataFile(const QString &path, std::vector<std::string> &lines)
{
    const platform::Status st = platform::readTextLines(path, lines);
    if (!st.ok)
        return platform::Status::failure(QStringLiteral("cannot read the data file: ") + st.message,
                                         path);
    for (std::string &line : lines)
        if (line.size() > ReadWidth)
            line.resize(ReadWidth);
    return st;
}

// Ties a kind of list to its file name and its two heading lines.
struct ListLayout {
    DataList list;
    const char *fileName;
    const char *title;
    const char *header;
};

// Entries are found by their list member, so their order is free, but each kind that is to be
// written needs one. The headers must match the field widths used in buildDataList.
constexpr ListLayout kLayouts[] = {
    {DataList::Experiments, "EXP.LST", tool_common::kExperimentListTitle,
     tool_common::kExperimentListHeader},
    {DataList::Soil, "SOIL.LST", "*SOIL LIST",
     "@#   FILENAME EXT SOIL CODE  TEXTURE  DEPTH DESCRIPTION"},
    {DataList::Weather, "WTH.LST", "*WEATHER LIST",
     "@#   FILENAME EXT SITE NAME.................  LAT.....  LONG.... ELEV.  TAV.. TAMP.."},
    {DataList::Pest, "PEST.LST", "*PEST LIST", "@#   FILENAME EXT FILE HEADING"},
    {DataList::Cultivar, "CULTIVAR.LST", "*CULTIVAR LIST", "@#   FILENAME EXT FILE HEADING"},
    {DataList::Ecotype, "ECOTYPE.LST", "*ECOTYPE LIST", "@#   FILENAME EXT FILE HEADING"},
    {DataList::Species, "SPECIES.LST", "*SPECIES LIST", "@#   FILENAME EXT FILE HEADING"},
    {DataList::Standard, "STANDARD.LST", "*STANDARD LIST", "@#   FILENAME EXT FILE HEADING"},
};

// Returns nullptr for a kind without a layout, DataList::None among them; callers must test for
// it.
const ListLayout *layoutOf(DataList list)
{
    for (const ListLayout &l : kLayouts)
        if (l.list == list)
            return &l;
    return nullptr;
}

} // namespace

QString dataFolderLabel(DataFolder folder)
{
    // The labels are indexed by the enum value, so their order must follow the declaration of
    // DataFolder, and folder must be below DataFolderCount.
    static const char *const labels[DataFolderCount] = {
        "Soil Data",     "Daily Weather", "Climate Data",  "Generated Weather", "Economic Data",
        "Cultivar Data", "Pest Data",     "Standard Data", "Monthly Data"};
    return QString::fromLatin1(labels[folder]);
}

// Chooses the list a row is written to. The monthly and price rows give None, so their folders are
// recorded during a scan but get no list file.
DataList dataListOfRow(int rowNumber)
{
    if (rowNumber >= 1 && rowNumber <= 60)
        return DataList::Experiments;
    switch (rowNumber) {
    case Rows::Soil:
        return DataList::Soil;
    case Rows::DailyWeather:
    case Rows::Climate:
    case Rows::GeneratedWeather:
        return DataList::Weather;
    case Rows::Pests:
        return DataList::Pest;
    case Rows::Cultivar:
        return DataList::Cultivar;
    case Rows::Ecotype:
        return DataList::Ecotype;
    case Rows::Species:
        return DataList::Species;
    case Rows::StandardData:
        return DataList::Standard;
    default:
        return DataList::None;
    }
}

QString dataListFileName(DataList list)
{
    const ListLayout *l = layoutOf(list);
    return l ? QString::fromLatin1(l->fileName) : QString();
}

// The name ends at its first dot and is cut to 16 characters: "UFGA8201.MZX" gives "UFGA8201".
// Converting to CP1252 first makes one byte one character, which the column layout counts on.
std::string listFileName(const QString &path)
{
    const std::string name = platform::toCp1252(QFileInfo(path).fileName()).toStdString();
    return platform::fixed::upper(name.substr(0, std::min<size_t>(name.find('.'), 16)));
}

// The extension starts after the last dot, not the first, and is cut to three characters:
// "A.B.SOL" has the name "A" and the extension "SOL".
std::string listExtension(const QString &path)
{
    const std::string name = platform::toCp1252(QFileInfo(path).fileName()).toStdString();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string()
                                    : platform::fixed::upper(name.substr(dot + 1, 3));
}

// Builds the list in memory only. The first unreadable file or a cancel ends it with a failure,
// and lines then holds an unfinished list that must not be written.
platform::Status buildDataList(DataList list, const QStringList &dataFiles,
                               std::vector<std::string> &lines, platform::Feedback *feedback)
{
    lines.clear();
    const ListLayout *layout = layoutOf(list);
    if (!layout)
        return platform::Status::failure(QStringLiteral("no list for this kind of data"));
    // Title, blank line and header come first even when there are no data files, so the rows start
    // on the fourth line.
    lines.emplace_back(layout->title);
    lines.emplace_back();
    lines.emplace_back(layout->header);

    int n = 0;
    for (const QString &path : dataFiles) {
        if (platform::cancelled(feedback))
            return platform::Status::failure(QStringLiteral("cancelled"), path);
        const std::string fileName = listFileName(path);
        const std::string ext = listExtension(path);
        // Soil-analysis files are passed over before n is raised, so they leave no gap in the
        // numbering.
        if (list == DataList::Soil && ext == "SDA")
            continue;
        std::vector<std::string> data;
        platform::Status st = readDataFile(path, data);
        if (!st.ok)
            return st;
        // An empty file counts as having a blank first line; except in the soil list it still gets
        // a numbered row.
        const std::string first = data.empty() ? std::string() : data.front();
        switch (list) {
        case DataList::Experiments:
            ++n;
            // Numbers from 100 on are written whole: cutting them would repeat "10".
            lines.push_back(tool_common::experimentListLine(
                n, fileName, ext, std::string(platform::fixed::columns(first, 26, 65))));
            break;
        case DataList::Soil:
            // A soil file gives one row per profile, not one per file, and n runs on across files.
            // Lines beginning with "*" are profile headers, except the "*SOIL" title in any case.
            for (const std::string &line : data) {
                const std::string upper = platform::fixed::upper(line);
                if (upper.empty() || upper[0] != '*' || upper.compare(0, 5, "*SOIL") == 0)
                    continue;
                ++n;
                // The widths put the soil code at column 19, texture at 30, depth at 39 and
                // description at 45, under the header's words. Column 2 is the start of the code
                // because column 1 holds the "*". A file name longer than 8 characters moves the
                // rest of its row to the right.
                lines.push_back(
                    number(n, 4) + ' ' + field(fileName, 8, true) + ' ' + field(ext, 3, false) +
                    ' ' + field(std::string(platform::fixed::columns(line, 2, 11)), 10, false) +
                    ' ' +
                    field(platform::fixed::trimmed(
                              std::string(platform::fixed::columns(line, 25, 30)),
                              platform::fixed::Spaces),
                          8, true) +
                    ' ' +
                    field(platform::fixed::trimmed(
                              std::string(platform::fixed::columns(line, 33, 36)),
                              platform::fixed::Spaces),
                          5, true) +
                    ' ' + field(std::string(platform::fixed::columns(line, 38, 67)), 30, true));
            }
            break;
        case DataList::Weather: {
            ++n;
            // The site is the text after the first colon, or the start of the line when there is
            // none. It is cut to 26 characters before its leading blanks go, so those blanks count
            // towards the 26.
            const size_t colon = first.find(':');
            const std::string site = platform::fixed::trimmed(
                colon == std::string::npos ? first.substr(0, 26) : first.substr(colon + 1, 26),
                platform::fixed::Spaces, platform::fixed::Ends::Left);
            std::string location;
            // Looks below the first line for the first one containing "LAT" and takes the values
            // from the line after it. The bound i + 1 keeps that next line inside the file; with
            // no such line the location stays blank.
            for (size_t i = 1; i + 1 < data.size(); ++i) {
                if (platform::fixed::upper(data[i]).find("LAT") != std::string::npos) {
                    const std::string &values = data[i + 1];
                    // When the file opens with a "*" title, the first six columns of the values
                    // line are skipped and 40 characters taken; otherwise the values are taken
                    // from column 1, 36 characters.
                    location = !first.empty() && first[0] == '*'
                                   ? std::string(platform::fixed::columns(values, 7, 46))
                                   : std::string(platform::fixed::columns(values, 1, 36));
                    break;
                }
            }
            // Site and location are joined without a blank between them, so the location always
            // starts 26 columns after the site when the site fits its field.
            lines.push_back(number(n, 4) + ' ' + field(fileName, 8, true) + ' ' +
                            field(ext, 3, false) + ' ' + field(site, 26, true) +
                            field(location, 40, true));
            break;
        }
        // The pest, cultivar, ecotype, species and standard lists show the first line without its
        // first character. Width 36 only pads, so a longer heading is kept up to its 79
        // characters.
        default:
            ++n;
            lines.push_back(number(n, 4) + ' ' + field(fileName, 8, true) + ' ' +
                            field(ext, 3, false) + ' ' +
                            field(std::string(platform::fixed::columns(first, 2, 80)), 36, true));
            break;
        }
        if (feedback && (list == DataList::Experiments || list == DataList::Soil ||
                         list == DataList::Weather)) {
            // The value wraps round, since the number of rows is not known beforehand: n = 98
            // shows 99 and n = 99 shows 0.
            feedback->progress((n + 1) % 100);
            feedback->message(path);
        }
    }
    if (feedback)
        feedback->progress(0);
    return platform::Status::success();
}

platform::Status ScanKAVELFolders(int rowNumber, const CropTable &table, SuiteProfile &profile,
                                  DataFolders &folders, const ScanOptions &options,
                                  platform::NoticeSink &messages, platform::Feedback *feedback)
{
    if (rowNumber < 1 || rowNumber > CropTableSize)
        return platform::Status::success();
    ProfileLookup lookup{QStringLiteral(" "), QStringLiteral(" ")};
    profile.GetArguments(table, rowNumber, lookup);
    // These profile arrays are indexed by the row number itself, not by the position one below it.
    profile.RowModelCommand[rowNumber] = lookup.ModelCommand;
    profile.RowDataPath[rowNumber] =
        platform::fixed::trimmed(lookup.DataPath, platform::fixed::Ends::Right);
    const QString name = table.atRow(rowNumber).DisplayName.trimmed();
    // An overlong path only brings a warning; the scan goes on with it.
    if (profile.RowDataPath[rowNumber].size() > 60)
        messages.notify(platform::Notice::warning(
            QStringLiteral("The path length for the data path for ") + name +
            QStringLiteral(" is too long at ") +
            QString::number(profile.RowDataPath[rowNumber].size()) +
            QStringLiteral(" characters.  The maximum is 60. Please edit \n") +
            profile.ProfilePath + QStringLiteral(" and edit the current entry, \n") +
            profile.RowDataPath[rowNumber] + QStringLiteral(".")));
    // A row without a model command ends here, before its folder is recorded or any list is made.
    if (lookup.ModelCommand.trimmed().isEmpty())
        return platform::Status::success();

    const QString storedFolder = profile.RowDataPath[rowNumber];
    const QString root = options.driveRoot.isEmpty() ? profile.driveRoot() : options.driveRoot;
    const QString folder = nativePath(storedFolder, root);
    // Stays false for rows that have no list option below, which then only pass on their folder,
    // if that.
    bool goOn = false;
    if (rowNumber <= 60) {
        goOn = options.experimentLists;
    } else {
        switch (rowNumber) {
        case Rows::Soil:
            folders[SoilData] = folder;
            goOn = options.soilLists;
            break;
        case Rows::DailyWeather:
            folders[DailyWeather] = folder;
            goOn = options.weatherLists;
            break;
        case Rows::Climate:
            folders[ClimateData] = folder;
            goOn = options.weatherLists;
            break;
        case Rows::GeneratedWeather:
            folders[GeneratedWeather] = folder;
            goOn = options.weatherLists;
            break;
        case Rows::MonthlyWeather:
            folders[MonthlyData] = folder;
            goOn = options.weatherLists;
            break;
        case Rows::PricePri:
            folders[EconomicData] = folder;
            break;
        case Rows::Pests:
            folders[PestData] = folder;
            goOn = options.experimentLists;
            break;
        // The three genetics rows share one folder entry, so the last one scanned sets it. Their
        // lists have different file names and do not overwrite each other.
        case Rows::Cultivar:
        case Rows::Ecotype:
        case Rows::Species:
            folders[CultivarData] = folder;
            goOn = options.experimentLists;
            break;
        case Rows::StandardData:
            folders[StandardData] = folder;
            goOn = options.experimentLists;
            break;
        default:
            break;
        }
    }
    if (!goOn)
        return platform::Status::success();
    messages.log(folder);

    // Monthly weather can get this far, because it follows the weather option, but it has no list
    // and stops after its folder is logged.
    const DataList list = dataListOfRow(rowNumber);
    if (list == DataList::None)
        return platform::Status::success();
    // An unset cropEnabled lets all rows pass. The filter covers the whole experiment range, so it
    // is also asked about rows 59 and 60.
    if (list == DataList::Experiments && options.cropEnabled && !options.cropEnabled(rowNumber))
        return platform::Status::success();
    // A missing folder is no failure, so the other rows go on. For experiment rows it is only
    // logged; for the others the user is told.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        const QString text = QStringLiteral("The directory ") +
                             (folder.isEmpty() ? storedFolder.trimmed() : folder) +
                             QStringLiteral(" was not found!");
        if (list == DataList::Experiments)
            messages.log(text);
        else
            messages.notify(platform::Notice::info(text));
        return platform::Status::success();
    }

    const QString mask = table.atRow(rowNumber).FileMask.trimmed();
    QStringList files = platform::listFilesCaseInsensitive(folder, {mask});
    // Plain data files only: a hidden file (a dot file here: an editor's or another system's
    // shadow copy such as "._UFGA8201.MZX") is not a data file and would list a nameless entry.
    files.removeIf([](const QString &f) { return QFileInfo(f).isHidden(); });
    for (const QString &f : files)
        messages.log(f);
    std::vector<std::string> lines;
    // The list file is touched only after all data files were read, so a failure here leaves the
    // previous list in place.
    const platform::Status st = buildDataList(list, files, lines, feedback);
    if (!st.ok)
        return st;
    const QString target = platform::pathInFolder(folder, dataListFileName(list));
    // A crop without experiments must not keep an old list that names files now gone, so the list
    // is removed. The other kinds get a list with headings only.
    if (list == DataList::Experiments && files.isEmpty()) {
        if (QFileInfo::exists(target) && !QFile::remove(target))
            return platform::Status::failure(QStringLiteral("cannot remove the old list"), target);
        return platform::Status::success();
    }
    return platform::writeTextLines(target, lines);
}

namespace
{

// A row's data files report their names and see the cancel flag; progress counts rows.
class RowFeedback : public platform::Feedback
{
public:
    // The outer feedback may be null; otherwise it must outlive this object, which only keeps the
    // pointer.
    explicit RowFeedback(platform::Feedback *outer) : m_outer(outer) {}
    void message(const QString &text) override
    {
        if (m_outer)
            m_outer->message(text);
    }
    bool isCancelled() const override { return platform::cancelled(m_outer); }

private:
    platform::Feedback *m_outer;
};

} // namespace

// Runs all rows even when one fails and returns the first failure. A cancel seen between rows
// returns at once with its own status, in place of any earlier failure.
platform::Status ScanRows(const std::vector<int> &rows, const CropTable &table,
                          SuiteProfile &profile, DataFolders &folders, const ScanOptions &options,
                          platform::NoticeSink &messages, platform::Feedback *feedback)
{
    platform::Status first;
    RowFeedback rowFeedback(feedback);
    const size_t total = rows.size();
    for (size_t i = 0; i < total; ++i) {
        if (platform::cancelled(feedback))
            return platform::Status::failure(QStringLiteral("cancelled"));
        const platform::Status st =
            ScanKAVELFolders(rows[i], table, profile, folders, options, messages, &rowFeedback);
        if (!st && first.ok)
            first = st;
        // Counts finished rows: after the third of 75 the bar shows 4, after the last 100. With no
        // rows the loop does not run, so total is never a zero divisor.
        if (feedback)
            feedback->progress(static_cast<int>((i + 1) * 100 / total));
    }
    return first;
}

platform::Status GetProfileData(const CropTable &table, SuiteProfile &profile, DataFolders &folders,
                                const ScanOptions &options, platform::NoticeSink &messages,
                                platform::Feedback *feedback)
{
    // The profile paths are read before the rows that look them up. A failure here does not stop
    // the scan, but it is the one returned.
    platform::Status first = profile.GetProPathData(messages);
    std::vector<int> rows;
    for (int row = 1; row <= LastScannedRow; ++row)
        rows.push_back(row);
    const platform::Status st =
        ScanRows(rows, table, profile, folders, options, messages, feedback);
    return first.ok ? st : first;
}

// Renews the experiment lists of rows 1 to 58 from the profile as it stands, without reading the
// profile paths again. These rows have no folder entry, so folders stays unchanged.
platform::Status UpdateExpLists(const CropTable &table, SuiteProfile &profile, DataFolders &folders,
                                ScanOptions options, platform::NoticeSink &messages,
                                platform::Feedback *feedback)
{
    // options is a copy, so switching the lists on does not reach the caller's settings.
    options.experimentLists = true;
    std::vector<int> rows;
    for (int row = 1; row <= 58; ++row)
        rows.push_back(row);
    return ScanRows(rows, table, profile, folders, options, messages, feedback);
}

} // namespace shell
