/*
 * Turns the file names of one data folder into the plain structures the data panel shows, and maps
 * a clicked crop-tree node to the entry it opens. The functions share no state: callers pass the
 * folder, the names and the crop table, and get nodes or entries in the order of the names.
 * Extensions steer the work through the table's file kinds, which decide whether a soil file is
 * opened for its profiles and whether an experiment gets observed-data files. The weather
 * functions hand over to the weather module with the marker "*WEATHER". A click goes through
 * selectorChoice first, whose entry code builderOfEntry and entryCaption can then take.
 */
#include "shell/core/data_browsers.h"

#include "formats/weather/num_str.h"
#include "platform/cp1252.h"
#include "platform/each_line.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace shell
{

namespace
{

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

} // namespace

// ---- Weather ---------------------------------------------------------------------------------

platform::Status weatherDescription(const QString &path, QString &description, bool &found)
{
    return weather::weatherDescription(path, "*WEATHER", description, found);
}

platform::Status LoadWthFiles(const QString &folder, const QStringList &fileNames,
                              std::vector<WeatherStation> &stations, platform::Feedback *feedback)
{
    return weather::LoadWthFiles(folder, fileNames, "*WEATHER", stations, feedback);
}

// ---- Soil ------------------------------------------------------------------------------------

platform::Status soilProfiles(const QString &path, QStringList &profiles)
{
    profiles.clear();
    std::vector<std::string> lines;
    const platform::Status read = platform::readTextLines(path, lines);
    if (!read)
        return read;
    // Profiles follow the "*SO" title line; a file without one (or ending with it) is read
    // from the top, so the title line itself then counts as a profile.
    size_t start = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (line.size() >= 3 && line[0] == '*' && (line[1] == 'S' || line[1] == 's') &&
            (line[2] == 'O' || line[2] == 'o')) {
            start = i + 1;
            break;
        }
    }
    // This also covers an empty file: start becomes 0, the loop below has nothing to visit, and
    // the result is success with no profiles.
    if (start >= lines.size())
        start = 0;
    for (size_t i = start; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (line.empty() || line[0] != '*' || platform::rightTrimmed(line).empty())
            continue;
        profiles.append(platform::fromCp1252(platform::fixed::columns(line, 1, 65)));
    }
    return platform::Status::success();
}

platform::Status SoilTree(const CropTable &table, const QString &folder,
                          const QStringList &fileNames, std::vector<SoilFileNode> &nodes,
                          platform::Feedback *feedback)
{
    nodes.clear();
    const double count = static_cast<double>(fileNames.size());
    int i = 0;
    for (const QString &name : fileNames) {
        // A cancel counts as a failure, but the nodes already built stay in the list for the
        // caller.
        if (platform::cancelled(feedback))
            return platform::Status::failure(QStringLiteral("Cancelled."), folder);
        ++i;
        SoilFileNode node;
        node.name = name;
        // i was raised just before, so the bar shows the file now being handled: three files give
        // 33, 67 and 100.
        if (feedback)
            feedback->progress(static_cast<int>(std::lround(i / count * 100.0)));
        const QString path = inFolder(folder, name);
        // The extension is tested before the kind, so an analysis file is never opened for
        // profiles.
        if (CropTable::extensionOf(name) == QLatin1String("SDA")) {
            node.analysis = true;
        } else if (table.fileKindOf(name) == KindSoil && QFileInfo(path).isFile()) {
            const platform::Status read = soilProfiles(path, node.profiles);
            if (!read) {
                // The node of the unreadable file is added before the return, so the file is still
                // listed by name as the last node.
                nodes.push_back(std::move(node));
                return read;
            }
        }
        nodes.push_back(std::move(node));
    }
    if (feedback)
        feedback->progress(0);
    return platform::Status::success();
}

// ---- File list -------------------------------------------------------------------------------

std::vector<FileListEntry> fileListEntries(const QString &folder, const QStringList &fileNames,
                                           QStringList &accessErrors)
{
    std::vector<FileListEntry> entries;
    for (const QString &name : fileNames) {
        FileListEntry entry;
        entry.name = name;
        const QString path = inFolder(folder, name);
        const QFileInfo info(path);
        // A name with no file behind it gives an entry marked inaccessible but no access error.
        // The test also matters for the open below, because ReadWrite would create a missing file.
        if (info.isFile()) {
            QFile file(path);
            // The owner's write bit is added to the present permissions, so the other bits stay as
            // they were. The result is not checked here, since the open that follows shows whether
            // it worked.
            if (!(file.permissions() & QFileDevice::WriteOwner))
                file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
            // ReadWrite does not truncate, so opening the file as a test leaves its contents
            // alone.
            if (file.open(QIODevice::ReadWrite)) {
                entry.accessible = true;
                entry.size = file.size();
                file.close();
                // The time comes from a new QFileInfo, because info may hold values cached before
                // the permissions were changed.
                entry.modified = QFileInfo(path).lastModified();
            } else {
                accessErrors.append(name);
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The long form uses the C locale, so its day and month names are English whatever the user's
// settings; the short form follows the user's locale and drops the time.
QString fileListDate(const QDateTime &time, bool longForm)
{
    if (longForm)
        return QLocale::c().toString(time, QStringLiteral("HH:mm:ss, dddd, d MMMM yyyy"));
    return QLocale().toString(time.date(), QLocale::ShortFormat);
}

// ---- Experiment files ------------------------------------------------------------------------

std::vector<ExperimentFileNode> experimentFileTree(const CropTable &table, const QString &folder,
                                                   const QStringList &fileNames)
{
    std::vector<ExperimentFileNode> nodes;
    for (const QString &name : fileNames) {
        ExperimentFileNode node;
        node.name = name;
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // The kinds below KindSoil are KindNone, KindSeasonalOrSpatial and KindSequence. An
        // extension the table does not know is also KindNone, so such a file is looked up too.
        if (dot >= 0 && table.fileKindOf(name) < KindSoil) {
            // The stem keeps the dot and the first two letters of the extension: "UFGA8201.MZX"
            // gives "UFGA8201.MZ", which is then tried with "A" and "T".
            const QString stem = name.left(dot) + name.mid(dot, 3);
            for (const char *letter : {"A", "T"}) {
                const QString found =
                    platform::findFileCaseInsensitive(folder, stem + QLatin1String(letter));
                if (!found.isEmpty())
                    node.observed.append(found);
            }
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// ---- Entries ---------------------------------------------------------------------------------

EntryBuilder builderOfEntry(int entryCode)
{
    // A code without a case of its own falls to the experiment list; that is how the crop and
    // application rows get there.
    switch (entryCode) {
    case Rows::Soil:
        return EntryBuilder::Soil;
    case Rows::DailyWeather:
    case Rows::GeneratedWeather:
        return EntryBuilder::Weather;
    case Rows::Climate:
    case Rows::MonthlyWeather:
        return EntryBuilder::Climate;
    case Rows::PricePri:
    case Rows::PricePrq:
        return EntryBuilder::Economic;
    case Rows::Pests:
    case Rows::StandardData:
        return EntryBuilder::Pest;
    default:
        return EntryBuilder::Experiments;
    }
}

QString entryCaption(int entryCode)
{
    // The range test relies on the four weather rows being consecutive, 65 to 68.
    if (entryCode >= Rows::DailyWeather && entryCode <= Rows::MonthlyWeather)
        return QStringLiteral("Climate Files");
    switch (entryCode) {
    case Rows::PricePri:
        return QStringLiteral("Seasonal Price Files");
    case Rows::PricePrq:
        return QStringLiteral("Sequence Price Files");
    case Rows::Pests:
        return QStringLiteral("Pest Files");
    case Rows::StandardData:
        return QStringLiteral("Standard Files");
    default:
        return {};
    }
}

// The same name can stand at several places in the tree, so text and level decide together:
// "Maize" (row 2) at level 2 opens entry 2 with its models, at level 3 its genetics. An unknown
// name gives code 0, which matches no branch and leaves Nothing.
SelectorChoice selectorChoice(const CropTable &table, const QString &nodeText, int level)
{
    SelectorChoice choice;
    const int code = table.rowOfName(nodeText);
    if (code >= 1 && code <= 57) {
        if (level == 2) {
            choice = {SelectorChoice::Entry, code, true};
        } else if (level == 3) {
            choice = {SelectorChoice::Genetics, code, false};
        }
    } else if (code >= Rows::Seasonal && code <= Rows::Spatial) {
        // The price rows lie ten above their applications: seasonal 59 opens 69, sequence 60 opens
        // 70.
        if (level == 1)
            choice = {SelectorChoice::Entry, code, false};
        else if (level == 2) // Data > Economics: the applications' price files
            choice = {SelectorChoice::Entry, code + 10, false};
    } else if (code == Rows::Soil || code == Rows::Pests || code == Rows::StandardData) {
        if (level == 1)
            choice = {SelectorChoice::Entry, code, false};
    } else if (code >= Rows::DailyWeather && code <= Rows::MonthlyWeather) {
        if (level == 2)
            choice = {SelectorChoice::Entry, code, false};
    }
    return choice;
}

QString genotypeMask(const CropRow &row)
{
    // Position 2 skips the "*." of the mask, so "*.MZX" gives "MZ*".
    return row.FileMask.mid(2, 2) + QLatin1Char('*');
}

QString genotypeCaption(const CropRow &row)
{
    return QStringLiteral("KAVELv4.5 - ") + row.DisplayName.trimmed() +
           QStringLiteral(" Genotype Data");
}

// ---- Model modules ---------------------------------------------------------------------------

ModelList GetModels(const QString &simulationCodeFile, const QString &fileMask,
                    const QString &modelCommand)
{
    ModelList list;
    const QString module =
        QString::fromStdString(weather::ExtractWords(2, 1, modelCommand.toStdString())).toUpper();
    const QByteArray crop = fileMask.mid(2, 2).toUpper().toLatin1();
    // Without a readable file name the list goes back empty and selected stays -1.
    if (simulationCodeFile.isEmpty() || !QFileInfo(simulationCodeFile).isFile())
        return list;
    bool reading = false;
    int remembered = -1;
    platform::forEachLine(simulationCodeFile, [&](const QByteArray &line) {
        // Once set, the flag stays set, so later title lines do not stop the reading. The "@MODEL"
        // line itself goes through the crop test as well.
        if (!reading && line.left(6).toUpper() == "@MODEL")
            reading = true;
        if (!reading)
            return true;
        const std::string_view bytes(line.constData(), size_t(line.size()));
        const std::string_view cropColumns = platform::fixed::columns(bytes, 6, 13);
        // The whole trimmed field must equal the two letters. The test for an empty crop keeps a
        // blank mask from matching lines whose crop columns are blank.
        if (QByteArray(cropColumns.data(), qsizetype(cropColumns.size())).trimmed().toUpper() ==
                crop &&
            !crop.isEmpty()) {
            const QString code = platform::fromCp1252(platform::fixed::columns(bytes, 1, 5));
            list.items.append(code);
            // The code may be just a part of the module name: "MZCER" is found in "MZCER045". Each
            // hit overwrites the one before, so the last one wins.
            if (!module.isEmpty() && module.contains(code.toUpper()))
                remembered = static_cast<int>(list.items.size()) - 1;
        }
        return true;
    });
    if (!list.items.isEmpty())
        list.selected = remembered >= 0 ? remembered : 0;
    return list;
}

} // namespace shell
