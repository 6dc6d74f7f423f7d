/*
 * Turns the lines of code tables and of weather, cultivar and soil files into plain row structs,
 * cutting fields at fixed columns and decoding them to QString. Soil files take two steps:
 * parseSoilFile filters a file into kept lines and lists its profiles, and soilHeader and
 * soilLayers then find a profile in such lines by its listed code. This holds only while listing
 * and search cut, trim and decode the identifier alike. No state is kept between calls; results go
 * into return values or the caller's vectors, and some of those are appended to without being
 * cleared.
 */
#include "common/reference_files/reference_files.h"

#include "common/reference_files/columns.h"
#include "formats/codes/code_tables.h"
#include "formats/cultivar/cultivar_file.h"
#include "formats/soil/soil_file.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <tuple>

namespace reffiles
{

// ---- Simulation.cde -------------------------------------------------------------------------

namespace
{

// The group titles, by Type - 1.
constexpr std::array<std::string_view, 22> simulationGroupTitles = {
    "Start Simulation",
    "Simulation/Options/Water",
    "Simulation/Options/Symbiosis",
    "Simulation/Methods/Weather",
    "Simulation/Methods/Initial Soil Conditions",
    "Simulation/Methods/Evapotransportation",
    "Simulation/Methods/Infiltration",
    "Simulation/Methods/Photosynthesis",
    "Simulation/Methods/Hydrology",
    "Simulation/Methods/SOM",
    "Simulation/Management/Planting",
    "Simulation/Management/Irrigation",
    "Simulation/Management/Fertilization",
    "Simulation/Management/Residue",
    "Simulation/Management/Harvest",
    "Simulation/Outputs",
    "Simulation/Outputs/Options",
    "Simulation/Methods/Soil Evaporation",
    "Simulation/Crop Models",
    "Simulation/Methods/Soil Layer Distribution",
    "Simulation/Outputs/Verbose",
    "Simulation/Options/CO2",
};

// The titles are plain ASCII, which a file's bytes give unchanged and no other byte gives: a
// title line's bytes are compared as they are, without making a text of each.
int simulationGroupTypeOf(std::string_view title)
{
    // The match is exact, case included. Types count from 1, which leaves 0 free for an unknown
    // title: "Simulation/Options/Water" stands at index 1 and gives 2.
    for (size_t i = 0; i < simulationGroupTitles.size(); ++i)
        if (title == simulationGroupTitles[i])
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

// The same search for a title held as a QString. Both functions read one array, so they give the
// same numbers; moving an entry in the array changes the types of both.
int simulationGroupType(const QString &title)
{
    for (size_t i = 0; i < simulationGroupTitles.size(); ++i)
        if (title == QLatin1String(simulationGroupTitles[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

// Must equal the place of "Simulation/Crop Models" in simulationGroupTitles, counted from 1,
// because the entries of that group are cut at other columns than the rest.
static constexpr int CropModelType = 19;

// Works in three steps: filter the lines, read the groups into rows in file order, then drop
// repeated rows and rows without a description. A row read under an unknown title before any known
// one has type 0.
std::vector<SimOptionRow> parseSimulationCodes(const std::vector<std::string> &fileLines)
{
    std::vector<std::string_view> lines; // views into fileLines, which outlive them
    lines.reserve(fileLines.size());
    for (const std::string &raw : fileLines) {
        // Only the right end is trimmed, since columns are counted from the start of the line.
        const std::string_view line = platform::rightTrimmedView(raw);
        if (lineCounts(line))
            lines.push_back(line);
    }

    std::vector<SimOptionRow> rows;
    rows.reserve(lines.size());
    int type = 0;
    size_t i = 0;
    // The "*" must be in column 1; an indented one makes an ordinary entry.
    auto isTitle = [&](size_t k) { return !lines[k].empty() && lines[k][0] == '*'; };
    while (i < lines.size() && !isTitle(i))
        ++i; // lines before the first title belong to no group
    while (i < lines.size()) {
        const std::string_view title = platform::fixed::trimmedView(
            platform::fixed::columnsFrom(lines[i], 2), platform::fixed::Spaces);
        if (const int t = simulationGroupTypeOf(title); t != 0)
            type = t; // an unknown title keeps the group read before it
        ++i;
        // The lines of this group are passed over up to the next title. The title is not in the
        // array, so type stays as it was.
        if (title == "Codes for Simulations Options") {
            while (i < lines.size() && !isTitle(i))
                ++i;
            continue;
        }
        // A title standing directly after a title is passed over here as if it were the header.
        // After a title on the last line, i ends at lines.size() + 1, so the loops must test with
        // "<" and not "!=".
        ++i; // the group's column-header line, whatever it holds
        for (; i < lines.size() && !isTitle(i); ++i) {
            const std::string_view line = lines[i];
            SimOptionRow row;
            row.type = type;
            std::string_view desc;
            if (type == CropModelType) {
                // "MZMOD      Maize model" has its code in columns 1-5 and its description from
                // column 12; "Y        Yes" in another group has one code character and its
                // description from column 10.
                row.code = text(platform::fixed::columns(line, 1, 5));
                desc = platform::fixed::columns(line, 12, 71);
            } else {
                row.code = text(platform::fixed::columns(line, 1, 1));
                desc = platform::fixed::columns(line, 10, 64);
            }
            // Quotes go after the blanks around the description, as the file is read.
            QString d = text(platform::fixed::trimmedView(desc, platform::fixed::Spaces));
            d.remove(QLatin1Char('\''));
            if (d.isEmpty())
                d = row.code;
            // Tabs go after the code has had its chance to stand in, so a description that becomes
            // empty only here stays empty and its row is dropped below.
            d.remove(QLatin1Char('\t'));
            row.description = d;
            rows.push_back(std::move(row));
        }
    }

    // Each (Type, Code, Description) is kept where it first appears: the rows are ordered by
    // it (equal ones in file order), and every row but the first of its kind is let go.
    std::vector<size_t> order;
    order.reserve(rows.size());
    for (size_t k = 0; k < rows.size(); ++k)
        if (!rows[k].description.isEmpty())
            order.push_back(k);
    // std::tie makes a tuple of references, so comparing copies no text. The sort moves only the
    // indices in order; rows must not change until the comparisons are done.
    const auto key = [&rows](size_t k) {
        return std::tie(rows[k].type, rows[k].code, rows[k].description);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&key](size_t a, size_t b) { return key(a) < key(b); });
    // For the rows Y, N, Y of one type, order becomes 1, 0, 2. Row 2 equals its neighbour row 0
    // and is not marked, so Y and N remain, in file order.
    std::vector<bool> kept(rows.size(), false);
    for (size_t k = 0; k < order.size(); ++k)
        if (k == 0 || key(order[k - 1]) != key(order[k]))
            kept[order[k]] = true;
    // Closes the gaps in place. next never runs ahead of k, so no row still to be looked at is
    // written over.
    size_t next = 0;
    for (size_t k = 0; k < rows.size(); ++k)
        if (kept[k])
            rows[next++] = std::move(rows[k]);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(next), rows.end());
    return rows;
}

// ---- GRSTAGE.CDE ----------------------------------------------------------------------------

QString stageGroupName(std::string_view titleLine)
{
    // Taking the trimmed line from its second character drops the "*". The blank after the dash
    // stays in the name, so callers have to trim it.
    QString name = text(platform::fixed::columnsFrom(
        platform::fixed::trimmedView(platform::fixed::columns(titleLine, 1, 80),
                                     platform::fixed::Spaces),
        2));
    name.remove(QStringLiteral("Growth and Development Codes -"));
    // Cuts off a remark in brackets: " Wheat, Barley (cereals)" becomes "Wheat, Barley".
    if (const qsizetype p = name.indexOf(QLatin1Char('(')); p >= 0)
        name = name.left(p).trimmed();
    return name;
}

// Rows are first gathered in stored under the whole group name and then split by crop. The output
// is cleared at the start and filled only after the lines are collected, so a failure leaves it
// empty.
platform::Status parseGrowthStages(const std::vector<std::string> &fileLines, const QString &path,
                                   std::vector<StageRow> &rows)
{
    rows.clear();
    std::vector<datacodes::CodeTableLine> lines;
    if (platform::Status s = datacodes::collectCodeTableLines(
            fileLines, path, lines, "*Growth and Development Stage References");
        !s)
        return s;

    std::vector<StageRow> stored;
    stored.reserve(lines.size());
    QString name; // the group's name as its rows carry it
    bool afterTitle = false;
    for (const datacodes::CodeTableLine &l : lines) {
        // The test comes before the title test, and the continue leaves afterTitle alone. This
        // line therefore neither starts a group nor counts as the line after a title.
        if (platform::fixed::trimmedView(l.text, platform::fixed::Spaces) ==
            "*Phenological/Growth Stage Codes")
            continue; // its lines belong to the group before it
        if (!afterTitle && l.text[0] == '*') {
            name = stageGroupName(l.text).trimmed().toUpper();
            afterTitle = true;
            continue;
        }
        afterTitle = false; // the line after a title is a stage line even when it is a title
        // Covers both the lines before the first title and a group whose title gives no name.
        if (name.isEmpty())
            continue;
        const std::string_view code = platform::fixed::trimmedView(
            platform::fixed::columns(l.text, 1, 5), platform::fixed::Spaces);
        if (code.empty() || code == "@CDE")
            continue; // column headers and lines without a code are no stages
        StageRow row;
        row.name = name;
        row.code = text(code);
        // For "GS001 SOWN  Sowing" columns 6-10 hold " SOWN" and the description starts at column
        // 13. A blank label leaves the field without a value rather than with an empty text.
        if (const auto c = platform::fixed::trimmedView(platform::fixed::columns(l.text, 6, 10),
                                                        platform::fixed::Spaces);
            !c.empty())
            row.label = text(c);
        row.description = datacodes::descriptionOrDefault(platform::fixed::columns(l.text, 13, 70));
        stored.push_back(std::move(row));
    }

    // A group titled for several crops gives each of them its own rows, named without blanks.
    // Their rows follow every row of a single crop, in the order they were read.
    rows.reserve(stored.size());
    std::vector<StageRow> pieces;
    for (StageRow &row : stored) {
        if (!row.name.contains(QLatin1Char(','))) {
            rows.push_back(std::move(row));
            continue;
        }
        for (QString piece : row.name.split(QLatin1Char(','))) {
            // Inner blanks go as well: "SWEET CORN" with a title of its own keeps its blank, but
            // as one of several crops it becomes "SWEETCORN".
            piece.remove(QLatin1Char(' '));
            // Two commas in a row, or one at the end, give an empty piece and no row.
            if (piece.isEmpty())
                continue;
            // A copy, not a move, because the same row is needed again for the next crop.
            StageRow split = row;
            split.name = piece.toUpper();
            pieces.push_back(std::move(split));
        }
    }
    rows.insert(rows.end(), pieces.begin(), pieces.end());
    return {};
}

// ---- weather files --------------------------------------------------------------------------

std::optional<QString> weatherDescription(std::string_view firstLine)
{
    // Only the first colon divides; later ones belong to the description. Without a colon the
    // whole line is taken.
    const size_t colon = firstLine.find(':');
    std::string_view rest =
        colon == std::string_view::npos ? firstLine : firstLine.substr(colon + 1);
    // The cut comes before any cleaning, so a leading blank and removed quotes use up part of the
    // 50 bytes.
    rest = rest.substr(0, std::min<size_t>(rest.size(), 50));
    // The result needs a name of its own, because trimmed is a view into it.
    const std::string cleaned =
        replacedChar(withoutChar(replacedChar(rest, '\t', ' '), '\''), '\r', ' ');
    const std::string_view trimmed = platform::fixed::trimmedView(cleaned, platform::fixed::Spaces);
    if (trimmed.empty() || trimmed == "-99")
        return std::nullopt;
    return text(trimmed);
}

// The name fields are set and the old description is dropped before the file is opened. After a
// failure the row therefore holds the new file's code and station and no description.
platform::Status readWeatherFileRow(const QString &path, WeatherFileRow &row)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The last dot counts, so "A.B.WTH" gives the code "A.B". A shorter code than four characters
    // is its own station.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    row.code = dot >= 0 ? name.left(dot) : name;
    row.station = row.code.isEmpty() ? std::nullopt : std::optional<QString>(row.code.left(4));
    row.description.reset();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::Status::failure(
            QStringLiteral("Cannot read the weather file: %1").arg(file.errorString()), path);
    // Only the first line is needed; weather files run to megabytes.
    const QByteArray head = file.read(4096);
    if (head.isEmpty())
        return platform::Status::failure(QStringLiteral("The weather file is empty."), path, 1);
    // A CR or an LF ends the line. If neither is in the bytes read, all of them count as the first
    // line.
    qsizetype end = 0;
    while (end < head.size() && head[end] != '\n' && head[end] != '\r')
        ++end;
    row.description = weatherDescription(std::string_view(head.constData(), size_t(end)));
    return {};
}

// ---- cultivar files -------------------------------------------------------------------------

std::vector<CultivarRow> parseCultivarLines(const std::vector<std::string> &fileLines)
{
    std::vector<CultivarRow> rows;
    for (const cultivarfile::CultivarLine &c : cultivarfile::read(fileLines).cultivars) {
        const std::string &line = c.text;
        if (line[0] == '*' || line[0] == '$')
            continue;
        CultivarRow row;
        // Blank number columns leave number without a value, but the line still makes a row.
        if (const auto n = platform::fixed::trimmedView(
                platform::fixed::columns(line, cultivarfile::culcol::IdFirst,
                                         cultivarfile::culcol::IdLast),
                platform::fixed::Spaces);
            !n.empty())
            row.number = text(n);
        // The columns are cut without trimming, so a blank in column 7 stays at the front of the
        // description.
        row.description = datacodes::descriptionOrDefault(platform::fixed::columns(line, 7, 22));
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- soil files -----------------------------------------------------------------------------

std::vector<SoilFileEntry> listSoilFiles(const QString &folder)
{
    std::vector<SoilFileEntry> files;
    // Number 1 is reserved for SOIL.SOL, so the others start at 2.
    int next = 2;
    for (const QString &path :
         platform::listFilesCaseInsensitive(folder, {QStringLiteral("*.sol")})) {
        const QString name = QFileInfo(path).fileName();
        // Compared without regard to case. Six characters are two plus ".SOL"; files with names of
        // other lengths are left out and use up no number.
        if (name.toUpper() == QLatin1String("SOIL.SOL"))
            files.push_back({path, 1});
        else if (name.size() == 6)
            files.push_back({path, next++});
    }
    return files;
}

void parseSoilFile(const std::vector<std::string> &fileLines, int fileNumber,
                   const QString &fileName, std::vector<std::string> &keptLines,
                   std::vector<SoilProfileRow> &profiles)
{
    bool titleSeen = false;
    int lineNumber = 0;
    for (const std::string &raw : fileLines) {
        // Counted before lines are skipped, so row.line is the place in the file and not the index
        // in keptLines.
        ++lineNumber;
        std::string line = platform::rightTrimmed(raw);
        // Only "!" in column 1 marks a comment here, unlike lineCounts, which also drops indented
        // ones.
        if (isBlank(line) || line[0] == '!')
            continue;
        const bool star = line[0] == '*';
        // titleSeen is set further down, after this test, so the first "*" line never becomes a
        // profile, whatever it holds.
        if (star && titleSeen) {
            SoilProfileRow row;
            using namespace soilfile::layout;
            if (const auto c = platform::fixed::columns(line, kIdStart, kIdStart + kIdWidth - 1);
                !isBlank(c))
                row.code = text(platform::fixed::trimmedView(c, platform::fixed::Spaces));
            if (const auto d = platform::fixed::columns(line, kDepthReadStart,
                                                        kDepthReadStart + kDepthReadWidth - 1);
                !isBlank(d))
                row.depth = text(d);
            // Quotes go before the trimming, so blanks they enclosed are trimmed too. The view
            // points into a temporary string that ends with this statement, so text() has to make
            // the QString here.
            QString desc = text(platform::fixed::trimmedView(
                withoutChar(
                    platform::fixed::columns(line, kDescriptionStart, kDescriptionStart + 30 - 1),
                    '\''),
                platform::fixed::Spaces));
            // Works on a copy of the code: remove() changes a text in place, and row.code must
            // keep its quotes for the later search to match.
            if (desc.isEmpty() && row.code)
                desc = QString(*row.code).remove(QLatin1Char('\'')).trimmed();
            row.description = desc;
            row.fileNumber = fileNumber;
            row.fileName = fileName.toUpper();
            row.line = lineNumber;
            profiles.push_back(std::move(row));
        }
        titleSeen = titleSeen || star; // a file's first "*" line is its title
        // The line is moved away last, because the fields above are cut from it.
        keptLines.push_back(std::move(line));
    }
}

namespace
{

// A "*" line whose identifier is code, as parseSoilFile lists it: the identifier columns of the
// soil file, blanks trimmed, as text.
bool isProfileLineOf(std::string_view line, const QString &code)
{
    using namespace soilfile::layout;
    // The empty test must come first, as reading line[0] of an empty view is undefined. The
    // identifier is decoded before comparing, since byte 0x80 is the euro sign in Windows-1252 and
    // would not match as a raw byte.
    return !line.empty() && line[0] == '*' &&
           text(platform::fixed::trimmedView(
               platform::fixed::columns(line, kIdStart, kIdStart + kIdWidth - 1),
               platform::fixed::Spaces)) == code;
}

} // namespace

exprules::SoilLayer soilLayerFromLine(std::string_view line)
{
    // The suite's soil-file library reads the layer by the file's one layout.
    const soilfile::Layer read = soilfile::readLayerLine(line);
    // The dereference relies on the layout knowing the column name. A known column without a value
    // on this line gives -99.
    const auto value = [&](std::string_view column) { return read.value(column)->value_or(-99); };
    exprules::SoilLayer layer;
    layer.slb = value("SLB");
    layer.slll = value("SLLL");
    layer.sdul = value("SDUL");
    layer.sbdm = value("SBDM");
    return layer;
}

SoilHeader soilHeader(const std::vector<std::string> &soilLines, const QString &soilCode)
{
    // Blanks around the wanted code are ignored here, while soilLayers compares its code as given.
    const QString wanted = soilCode.trimmed();
    SoilHeader header;
    for (const std::string &line : soilLines) {
        if (!isProfileLineOf(line, wanted))
            continue;
        using namespace soilfile::layout;
        header.texture = text(platform::fixed::trimmedView(
            platform::fixed::columns(line, kTextureStart, kTextureStart + kTextureReadWidth - 1),
            platform::fixed::Spaces));
        header.depth = text(platform::fixed::trimmedView(
            platform::fixed::columns(line, kDepthReadStart, kDepthReadStart + kDepthReadWidth - 1),
            platform::fixed::Spaces));
        // If a code occurs more than once, the first line in order wins, as it does in soilLayers.
        break;
    }
    return header;
}

std::vector<exprules::SoilLayer> soilLayers(const std::vector<std::string> &soilLines,
                                            const QString &soilCode)
{
    std::vector<exprules::SoilLayer> layers;
    // The size is no valid index, so it stands for "not found".
    size_t found = soilLines.size();
    for (size_t i = 0; i < soilLines.size(); ++i) {
        if (isProfileLineOf(soilLines[i], soilCode)) {
            found = i;
            break;
        }
    }
    if (found == soilLines.size())
        return layers;
    // Five header lines (site, surface, layer header) come between the profile line and the
    // first layer.
    for (size_t i = found + 6; i < soilLines.size(); ++i) {
        // With the profile line at index 1 the headers are at 2 to 6 and the first layer is at 7.
        const std::string &line = soilLines[i];
        // A further "@" line heads a block with other columns, which must not be read by this
        // layout.
        if (isBlank(line) || line[0] == '*' || line[0] == '@')
            break;
        layers.push_back(soilLayerFromLine(line));
    }
    return layers;
}

// ---- weather years ---------------------------------------------------------------------------

platform::Status readStartYears(const QString &path, std::vector<QString> &years)
{
    std::vector<std::string> lines;
    if (platform::Status s = platform::readTextLines(path, lines); !s)
        return s;
    return startYearsFromLines(lines, path, years);
}

// Appends to years without clearing it. When a later "@START" fails, the years found before it
// stay in the vector.
platform::Status startYearsFromLines(const std::vector<std::string> &lines, const QString &path,
                                     std::vector<QString> &years)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 looks only at the start of the line, so "@START  DURN" matches and
        // an indented "@START" does not.
        if (lines[i].rfind("@START", 0) != 0)
            continue;
        // Must come before lines[i + 1] is read. The number reported is that of the "@START" line,
        // counted from 1.
        if (i + 1 >= lines.size())
            return platform::Status::failure(
                QStringLiteral("The \"@START\" line has no year line after it."), path,
                static_cast<int>(i) + 1);
        // "  1982    20" gives "1982"; what follows column 6 is not read. Blank columns still add
        // an empty text.
        years.push_back(text(platform::fixed::trimmedView(
            platform::fixed::columns(lines[i + 1], 1, 6), platform::fixed::Spaces)));
    }
    return {};
}

} // namespace reffiles
