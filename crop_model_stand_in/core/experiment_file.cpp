/*
 * Turns the lines of an experiment file into an Experiment: first the heading line, then the
 * treatments through the experiment outline, then one pass over the remaining sections. In that
 * pass a "*" line picks the section, an "@" line supplies the column names, and each data row goes
 * to the handler of its section, which stores it under its level number. The handlers share the
 * reader's current line and header line, which must be set before they run because the messages
 * are built from them. The first refused field ends the read, whereas a column the header does not
 * name only adds a note and leaves the default in place.
 */
#include "crop_model_stand_in/core/experiment_file.h"

#include <cmath>

#include "formats/experiment/layout.h"
#include "formats/experiment/outline.h"
#include "platform/fixed_format.h"

#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace standin
{

using namespace platform::fixed;

namespace
{

// Columns of a header line: every name's field ends under its last letter and begins after the
// previous name, the way the file's values are right-aligned. Names split at any blank.
class HeaderColumns
{
public:
    // Names ending at columns 2, 8 and 14 get the fields 1-2, 3-8 and 9-14, so the fields touch
    // and leave no column unread between them. Names are stored in upper case and compared
    // exactly, so lookups must pass upper-case names.
    explicit HeaderColumns(const std::string &header)
    {
        int previousEnd = 0;
        for (const HeadingName &n : headingNames(header)) {
            m_names.push_back(upper(n.name));
            m_first.push_back(previousEnd + 1);
            m_last.push_back(n.last);
            previousEnd = n.last;
        }
    }
    bool has(const std::string &name) const { return index(name) >= 0; }
    // The value under name, trimmed; the last word when a wide value spills into the field.
    // For codes and names only: a number field is read whole (numberField).
    std::string value(const std::string &line, const std::string &name) const
    {
        const int k = index(name);
        if (k < 0)
            return {};
        const std::vector<std::string> w = words(columns(line, m_first[k], m_last[k]));
        return w.empty() ? std::string() : w.back();
    }
    // A number field under name as it stands: its columns, the first column and whether the
    // line ends inside it while further fields follow (the line was cut short inside the
    // value). Absent when the header has no such name.
    struct NumberField {
        std::string text;
        int column = 0;
        bool cut = false;
    };
    std::optional<NumberField> numberField(const std::string &line, const std::string &name) const
    {
        const int k = index(name);
        if (k < 0)
            return std::nullopt;
        // The length without trailing blanks is also the 1-based column of the last character. For
        // a field in columns 9-14, a line ending at 12 is cut, one ending at 14 is whole, and one
        // ending at 8 leaves the field blank. The last field is exempt, since no later field shows
        // that the line should have gone on.
        const int end = static_cast<int>(platform::rightTrimmed(line).size());
        const bool last = static_cast<size_t>(k) + 1 == m_names.size();
        return NumberField{std::string(columns(line, m_first[k], m_last[k])), m_first[k],
                           !last && end >= m_first[k] && end < m_last[k]};
    }

private:
    // Gives the first match when a header repeats a name, and -1 when the name is absent.
    int index(const std::string &name) const
    {
        for (size_t k = 0; k < m_names.size(); ++k)
            if (m_names[k] == name)
                return static_cast<int>(k);
        return -1;
    }
    std::vector<std::string> m_names;
    // Parallel to m_names: entry k of all three describes one field, with 1-based columns and both
    // ends included.
    std::vector<int> m_first, m_last;
};

// The treatments are read by the experiment outline; these are the sections read here.
enum class Section {
    // The state before the first "*" line of the pass; rows met in it are skipped.
    None,
    Cultivars,
    Fields,
    Planting,
    Irrigation,
    Fertilizers,
    Simulation,
    // Sections whose rows the pass skips, *TREATMENTS among them, since its rows have already been
    // read through the outline.
    Other
};

// Compares only the start of the line and ignores case, so words after the section name do not
// matter.
Section sectionOf(const std::string &line)
{
    const std::string u = upper(line);
    if (u.rfind("*CULTIVARS", 0) == 0)
        return Section::Cultivars;
    if (u.rfind("*FIELDS", 0) == 0)
        return Section::Fields;
    if (u.rfind("*PLANTING", 0) == 0)
        return Section::Planting;
    if (u.rfind("*IRRIGATION", 0) == 0)
        return Section::Irrigation;
    if (u.rfind("*FERTILIZERS", 0) == 0)
        return Section::Fertilizers;
    if (u.rfind("*SIMULATION", 0) == 0)
        return Section::Simulation;
    return Section::Other;
}

// Holds a reference to the Experiment it fills, so that object must outlive the reader.
class Reader
{
public:
    Reader(const QString &path, Experiment &e) : m_path(path), m_e(e) {}

    platform::Status read(const std::vector<std::string> &lines)
    {
        if (lines.empty() || upper(lines[0]).rfind("*EXP.DETAILS:", 0) != 0)
            return fail(1, QStringLiteral("The first line must begin with \"*EXP.DETAILS:\"."));
        // Columns count from 1, so the tag's length plus one is the first column after it.
        const std::string rest = trimmed(columnsFrom(
            lines[0], static_cast<int>(std::string_view(expfile::title::ExpDetails).size()) + 1));
        const std::vector<std::string> w = words(rest);
        if (!w.empty()) {
            m_e.code = w[0];
            // rest is already trimmed, so its first word starts at position 0 and the word's
            // length is where the title begins: "ABCD0101MZ MAIZE TEST" gives the code
            // "ABCD0101MZ" and the title "MAIZE TEST".
            m_e.title = trimmed(rest.substr(w[0].size()));
        }
        // Runs before the section pass because it moves m_line as well; the loop below sets it
        // anew for each line.
        if (platform::Status st = treatments(lines); !st)
            return st;
        Section section = Section::None;
        std::string header;
        for (size_t i = 1; i < lines.size(); ++i) {
            m_line = static_cast<int>(i) + 1;
            const std::string line = platform::rightTrimmed(lines[i]);
            // Besides blank and "!" lines this skips a line starting with 0x1A, the end-of-file
            // character of old DOS text files. The current header stays in force across skipped
            // lines.
            if (line.empty() || line[0] == '!' || line[0] == '\x1a')
                continue;
            if (line[0] == '*') {
                section = sectionOf(line);
                // Without this, rows of the new section that come before its own header would be
                // read by the columns of the previous section.
                header.clear();
                continue;
            }
            if (line[0] == '@') {
                // A section may hold several headers; each one replaces the last and governs the
                // rows up to the next "@" or "*" line.
                header = line;
                m_headerLine = m_line;
                continue;
            }
            if (header.empty())
                continue;
            platform::Status st;
            switch (section) {
            case Section::Cultivars:
                st = cultivar(line);
                break;
            case Section::Fields:
                st = field(header, line);
                break;
            case Section::Planting:
                st = planting(header, line);
                break;
            case Section::Irrigation:
                st = irrigation(header, line);
                break;
            case Section::Fertilizers:
                st = fertilizer(header, line);
                break;
            case Section::Simulation:
                st = simulation(header, line);
                break;
            default:
                break;
            }
            if (!st)
                return st;
        }
        if (m_e.treatments.empty())
            return fail(0,
                        QStringLiteral("The experiment has no treatment (section *TREATMENTS)."));
        return platform::Status::success();
    }

private:
    platform::Status fail(int line, const QString &message, int column = 0) const
    {
        return platform::Status::failure(message, m_path, line, column);
    }

    // The number at the start of a row is the key its data is stored under. Zero is accepted and
    // negative numbers are refused. m_line must already point at the row, as the message uses it.
    platform::Status level(const std::string &line, int &value) const
    {
        if (!parseInt(expfile::fieldColumns(line, expfile::levelField()), value) || value < 0)
            return fail(m_line, QStringLiteral("Expected a level number in columns 1-3."));
        return platform::Status::success();
    }

    // A field the row rule refuses stops the read: the model runs nothing on a guessed value.
    platform::Status refuse(int column, platform::rows::Fault fault, std::string_view text,
                            const char *name) const
    {
        platform::rows::Report report(m_path);
        report.add(m_line, column, fault, text, QLatin1String(name));
        return report.status();
    }

    // A column the header line does not name keeps its fallback, and the run says so, once
    // for the header line.
    void notFound(const char *name)
    {
        // The header's line number is part of the text, so ten rows under one header give a single
        // note, while the same name missing from two headers gives two.
        const std::string note = "Line " + std::to_string(m_headerLine) + " of " +
                                 m_path.toStdString() + ": the header names no " + name +
                                 " column, so " + name + " keeps its default.";
        if (std::find(m_e.notes.begin(), m_e.notes.end(), note) == m_e.notes.end())
            m_e.notes.push_back(note);
    }

    // A number under a header name; missing (-99 or blank) leaves fallback.
    platform::Status number(const HeaderColumns &h, const std::string &line, const char *name,
                            double &value)
    {
        const std::optional<HeaderColumns::NumberField> field = h.numberField(line, name);
        if (!field) {
            notFound(name);
            return platform::Status::success();
        }
        // Tested before parsing, because a shortened number still parses: "12" left over from
        // "125" would pass as a value.
        if (field->cut)
            return refuse(field->column, platform::rows::Fault::CutShort, {}, name);
        double v = 0;
        switch (platform::rows::number(field->text, v)) {
        case platform::rows::Field::Blank:
            return platform::Status::success();
        case platform::rows::Field::Bad:
            return refuse(field->column, platform::rows::Fault::NotANumber, field->text, name);
        case platform::rows::Field::Value:
            break;
        }
        if (v != missingValue)
            value = v;
        return platform::Status::success();
    }

    // A whole number under a header name, inside [low, high]: the file's columns and the model
    // take nothing else, and a value outside an int's range must never reach a cast.
    platform::Status integer(const HeaderColumns &h, const std::string &line, const char *name,
                             int &value, int low, int high)
    {
        // Starting from the fallback lets the code below tell whether number() stored anything.
        // Equality skips the range check, which matters because a fallback may lie outside the
        // range: a missing date of -99 would fail a lower limit of 0.
        double v = value;
        if (platform::Status st = number(h, line, name, v); !st)
            return st;
        if (v == value)
            return platform::Status::success(); // missing: the fallback stands
        // Written as a negated "inside the range" so that a NaN, for which every comparison is
        // false, is refused too. The floor test turns away fractions such as 3.5.
        if (!(v >= low && v <= high) || v != std::floor(v)) {
            // The lookup can be dereferenced without a test: v differs from the fallback only if
            // the header names this column.
            const HeaderColumns::NumberField field = *h.numberField(line, name);
            return fail(
                m_line,
                QStringLiteral("%1: \"%2\" is not a whole number from %3 to %4.")
                    .arg(QLatin1String(name), QString::fromLatin1(trimmed(field.text).c_str()))
                    .arg(low)
                    .arg(high),
                field.column);
        }
        value = static_cast<int>(v);
        return platform::Status::success();
    }

    // A date as yyddd: two-digit year, day 1 to 366.
    // A date as yyddd: two-digit year, a day of that year (366 only in a leap year).
    platform::Status yearDay(const HeaderColumns &h, const std::string &line, const char *name,
                             int &value)
    {
        // The range check comes first, so the text built below has at most five digits. It cannot
        // catch a day such as 400 in 82400, which is why the calendar check follows.
        if (platform::Status st = integer(h, line, name, value, 0, 99366); !st)
            return st;
        int year = 0, day = 0;
        // Reading the date as a number drops its leading zeros; padding restores them, so 5032
        // becomes "05032", day 32 of year 05.
        const std::string text =
            QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0')).toStdString();
        if (value != missingValue &&
            platform::rows::dayOfYear(text, year, day) != platform::rows::Field::Value)
            return fail(m_line,
                        QStringLiteral("%1: \"%2\" is not a date (yyddd, a day of its year).")
                            .arg(QLatin1String(name))
                            .arg(value),
                        h.numberField(line, name)->column);
        return platform::Status::success();
    }

    // Only the first letter counts, in upper case: "yes" gives 'Y'. The fallback is returned for a
    // blank field, for -99 and for a column the header lacks. The whole text is compared with
    // "-99" first, as otherwise the code would be '-'.
    char code(const HeaderColumns &h, const std::string &line, const char *name, char fallback)
    {
        if (!h.has(name))
            notFound(name);
        const std::string text = upper(h.value(line, name));
        return text.empty() || text == "-99" ? fallback : text[0];
    }

    // The treatments as the experiment outline reads them, each field in the layout's columns;
    // the model runs no treatment whose line does not read whole.
    platform::Status treatments(const std::vector<std::string> &lines)
    {
        const expfile::ExperimentOutline outline =
            expfile::readOutline(lines, m_path, expfile::OutlineParts::TreatmentsOnly);
        // Any problem in the outline fails the read, and only the first one is reported, at its
        // own line and column.
        if (!outline.problems.isEmpty()) {
            const platform::Notice &p = outline.problems.front();
            return fail(p.where.line, p.text, p.where.column);
        }
        const expfile::LineLayout &layout = expfile::treatmentLine();
        for (const expfile::OutlineTreatment &o : outline.treatments) {
            // Set here because refuse() reports at m_line; fileLine counts from 1, hence the minus
            // one when indexing the lines.
            m_line = o.fileLine;
            const std::string &line = lines[static_cast<size_t>(o.fileLine - 1)];
            if (o.number < 1)
                return fail(m_line, QStringLiteral("Expected the treatment number in columns 1-3."),
                            1);
            Treatment t;
            t.line = o.fileLine;
            t.number = o.number;
            t.rotation = o.rotation;
            t.option = o.option;
            t.component = o.component;
            const expfile::Field &title = layout.field("TITLET");
            t.name = trimmed(expfile::fieldColumns(line, title));
            // The order must match the 13 consecutive layout fields that start at LNCU, since
            // entry k here receives field LNCU + k: k = 0 fills cu and k = 4 fills mp. Swapping
            // two entries would still compile and would silently swap two levels.
            int *levels[13] = {&t.cu, &t.fl, &t.sa, &t.ic, &t.mp, &t.mi, &t.mf,
                               &t.mr, &t.mc, &t.mt, &t.me, &t.mh, &t.sm};
            for (size_t k = 0; k < 13; ++k) {
                const expfile::Field &f = layout.fields[layout.indexOf("LNCU") + k];
                // An absent level and a negative one are refused with different faults; 0 is
                // accepted and stored.
                if (!o.levels[k])
                    return refuse(f.start, platform::rows::Fault::MissingValue, {}, f.name);
                if (*o.levels[k] < 0)
                    return refuse(f.start, platform::rows::Fault::NotAnInteger,
                                  trimmed(expfile::fieldColumns(line, f)), f.name);
                *levels[k] = *o.levels[k];
            }
            // Kept in file order, repeated numbers included.
            m_e.treatments.push_back(t);
        }
        return platform::Status::success();
    }

    // Takes its fields from the layout's fixed columns and not from the header, so a name holding
    // blanks stays whole. A later row with the same level replaces the earlier one.
    platform::Status cultivar(const std::string &line)
    {
        int n = 0;
        if (platform::Status st = level(line, n); !st)
            return st;
        CultivarLevel c;
        const expfile::LineLayout &layout = expfile::cultivarLine();
        c.crop = trimmed(expfile::fieldColumns(line, layout.field("CR")));
        c.id = trimmed(expfile::fieldColumns(line, layout.field("INGENO")));
        c.name = trimmed(expfile::fieldColumns(line, layout.field("CNAME")));
        m_e.cultivars[n] = c;
        return platform::Status::success();
    }

    platform::Status field(const std::string &header, const std::string &line)
    {
        // Tested before the level is read, so rows under any other field header are passed over
        // without being checked.
        if (upper(header).find("ID_FIELD") == std::string::npos)
            return platform::Status::success(); // the second field line: coordinates
        int n = 0;
        if (platform::Status st = level(line, n); !st)
            return st;
        FieldLevel f;
        const expfile::LineLayout &layout = expfile::fieldLine1();
        f.id = trimmed(expfile::fieldColumns(line, layout.field("ID_FIELD")));
        // Only the first word of the station field is kept; the test for an empty list covers a
        // blank field.
        const std::vector<std::string> w = words(expfile::fieldColumns(line, layout.field("WSTA")));
        f.station = w.empty() ? std::string() : w[0];
        f.soil = trimmed(expfile::fieldColumns(line, layout.field("ID_SOIL")));
        f.name = trimmed(expfile::fieldColumns(line, layout.field("FLNAME")));
        m_e.fields[n] = f;
        return platform::Status::success();
    }

    platform::Status planting(const std::string &header, const std::string &line)
    {
        int n = 0;
        if (platform::Status st = level(line, n); !st)
            return st;
        const HeaderColumns h(header);
        PlantingLevel p;
        // Both values are read into a local level first, so a row that fails leaves nothing in
        // plantings.
        if (platform::Status st = yearDay(h, line, "PDATE", p.date); !st)
            return st;
        if (platform::Status st = number(h, line, "PPOP", p.population); !st)
            return st;
        m_e.plantings[n] = p;
        return platform::Status::success();
    }

    platform::Status irrigation(const std::string &header, const std::string &line)
    {
        int n = 0;
        if (platform::Status st = level(line, n); !st)
            return st;
        const HeaderColumns h(header);
        // The entry is made before the IDATE test, so a level with no applications can be told
        // from one the file never mentions.
        auto &apps = m_e.irrigations[n]; // a level line alone makes the level known
        if (!h.has("IDATE"))
            return platform::Status::success();
        Application a;
        // Only the range from 0 to 99366 is checked here; the calendar check made for the planting
        // date is not applied.
        if (platform::Status st = integer(h, line, "IDATE", a.date, 0, 99366); !st)
            return st;
        if (platform::Status st = number(h, line, "IRVAL", a.amount); !st)
            return st;
        // A row without a date adds no application, though its level stays known.
        if (a.date != missingValue)
            apps.push_back(a);
        return platform::Status::success();
    }

    platform::Status fertilizer(const std::string &header, const std::string &line)
    {
        int n = 0;
        if (platform::Status st = level(line, n); !st)
            return st;
        const HeaderColumns h(header);
        Application a;
        if (platform::Status st = integer(h, line, "FDATE", a.date, 0, 99366); !st)
            return st;
        if (platform::Status st = number(h, line, "FAMN", a.amount); !st)
            return st;
        // Rows of one level add up in file order. Unlike an irrigation row, one without a date is
        // kept, with the date left at its default.
        m_e.fertilizers[n].push_back(a);
        return platform::Status::success();
    }

    // One simulation level is spread over several blocks, each with its own header. Every call
    // handles one row of one block and fills just that block's part of the level.
    platform::Status simulation(const std::string &header, const std::string &line)
    {
        int n = 0;
        if (platform::Status st = level(line, n); !st)
            return st;
        const HeaderColumns h(header);
        // Every block's title field stands in the same columns, on the header and on the line.
        const expfile::Field &title = expfile::simGeneralLine().field("GENERAL");
        const std::string block = upper(expfile::fieldColumns(header, title));
        // The line names its block by the first two letters of its title field; a line under
        // another block's header (two headers swapped) would read one block's values as
        // another's.
        const std::string lineCode =
            upper(trimmed(expfile::fieldColumns(line, title).substr(0, 2)));
        // A GENERAL header asks for rows marked "GE". If the header's title columns are blank
        // there is no code to compare, and the test is skipped.
        const std::string headerCode = trimmed(block).substr(0, 2);
        if (!headerCode.empty() && lineCode != headerCode)
            return fail(m_line, QStringLiteral("Expected the block code %1 in columns 4-5 under "
                                               "the %2 header; found \"%3\".")
                                    .arg(QString::fromLatin1(headerCode.c_str()),
                                         QString::fromLatin1(trimmed(block).c_str()),
                                         QString::fromLatin1(lineCode.c_str())));
        // The first block of a level creates the entry and later blocks get the same one back, so
        // their settings gather in one place. A block matching none of the names below adds no
        // settings.
        SimulationLevel &s = m_e.simulations[n];
        if (block.rfind("GENERAL", 0) == 0) {
            if (platform::Status st = integer(h, line, "NYERS", s.years, 1, maxSeasons); !st)
                return st;
            // Files written by hand often leave 0 for "once".
            if (platform::Status st = integer(h, line, "NREPS", s.replicates, 0, maxSeasons); !st)
                return st;
            // Turns the accepted 0 into 1, so at least one replicate is always stored.
            s.replicates = std::max(1, s.replicates);
            if (platform::Status st = yearDay(h, line, "SDATE", s.startDate); !st)
                return st;
            // Read from the layout's columns because a name may hold blanks, and a lookup by
            // header name would keep only its last word.
            s.name = trimmed(expfile::fieldColumns(line, expfile::simGeneralLine().field("SNAME")));
        } else if (block.rfind("OPTIONS", 0) == 0) {
            // Passing the current setting as the fallback means a blank or -99 leaves it
            // unchanged; the codes below work the same way.
            s.water = code(h, line, "WATER", s.water);
            s.nitrogen = code(h, line, "NITRO", s.nitrogen);
        } else if (block.rfind("MANAGEMENT", 0) == 0) {
            s.planting = code(h, line, "PLANT", s.planting);
            s.irrigation = code(h, line, "IRRIG", s.irrigation);
            s.fertilizer = code(h, line, "FERTI", s.fertilizer);
            s.harvest = code(h, line, "HARVS", s.harvest);
        } else if (block.rfind("OUTPUTS", 0) == 0) {
            if (platform::Status st = integer(h, line, "FROPT", s.outputFrequency, 1, 99); !st)
                return st;
            s.overview = code(h, line, "OVVEW", s.overview);
            s.summary = code(h, line, "SUMRY", s.summary);
            s.growth = code(h, line, "GROUT", s.growth);
        }
        return platform::Status::success();
    }

    QString m_path;
    Experiment &m_e;
    // The 1-based line being read, set by the section pass and by treatments() before any check
    // that may report it.
    int m_line = 0;
    // The line of the header in force, used in the notes about columns it does not name.
    int m_headerLine = 0;
};

} // namespace

// Cuts at the last dot, so "A.B.MZX" gives "A.B"; a name without a dot is returned whole.
std::string Experiment::baseName() const
{
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// The first two characters after the last dot, in upper case: "mzx" gives "MZ". Without a dot, or
// with nothing after it, the result is empty.
std::string Experiment::kindCode() const
{
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return {};
    return upper(fileName.substr(dot + 1, 2));
}

// The pointer leads into the treatments vector, so it is valid only until that vector changes or
// the Experiment is assigned anew. With repeated numbers the first in file order wins; an unknown
// number gives null.
const Treatment *Experiment::treatment(int number) const
{
    for (const Treatment &t : treatments)
        if (t.number == number)
            return &t;
    return nullptr;
}

platform::Status readExperimentFile(const QString &path, Experiment &experiment)
{
    experiment = Experiment{};
    // Set before the file is opened, so the path and name are there even when reading it fails.
    experiment.path = path;
    experiment.fileName = QFileInfo(path).fileName().toStdString();
    std::vector<std::string> lines;
    if (platform::Status st = platform::readTextLines(path, lines); !st)
        return st;
    return readExperimentLines(path, lines, experiment);
}

platform::Status readExperimentLines(const QString &path, const std::vector<std::string> &lines,
                                     Experiment &experiment)
{
    // Clears whatever the caller's object held, so nothing from an earlier file survives. After a
    // failure it holds the parts read up to that point and should be used only on success.
    experiment = Experiment{};
    experiment.path = path;
    experiment.fileName = QFileInfo(path).fileName().toStdString();
    return Reader(path, experiment).read(lines);
}

} // namespace standin
