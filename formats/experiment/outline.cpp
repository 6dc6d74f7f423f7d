/*
 * Scans the lines of an experiment file once and sorts its data lines into treatments, cultivars,
 * fields and plantings. A "*" line sets the current section, "@" lines are counted within it, and
 * each remaining data line is read by its level first and then by its section. Treatments are
 * decoded at once, whereas the other levels keep their raw line. Callers later cut single fields
 * from such a line with outlineField, outlineNumber or outlineDay, which find the column through a
 * layout name. Faulty lines are reported and left out, and reading goes on.
 */
#include "formats/experiment/outline.h"

#include "formats/experiment/layout.h"
#include "platform/cp1252.h"
#include "platform/fixed_format.h"

#include <QDir>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace expfile
{

namespace
{

enum class Section { Other, Treatments, Cultivars, Fields, Planting };

// Compares upper-cased prefixes, so "*Cultivars" and "*CULTIVARS" both count as cultivars. Four
// characters are enough for three of the sections, while treatments need the whole word.
Section sectionOf(const std::string &line)
{
    std::string up = line;
    // The unsigned char parameter matters: std::toupper has undefined behaviour for negative
    // values, which Windows-1252 letters above 127 would give where char is signed.
    std::transform(up.begin(), up.end(), up.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (up.rfind("*TREATMENTS", 0) == 0)
        return Section::Treatments;
    if (up.rfind("*CUL", 0) == 0)
        return Section::Cultivars;
    if (up.rfind("*FIE", 0) == 0)
        return Section::Fields;
    if (up.rfind("*PLA", 0) == 0)
        return Section::Planting;
    return Section::Other;
}

bool isBlank(const std::string &line)
{
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

QString cut(const std::string &line, const Field &f)
{
    const std::string_view part = fieldColumns(line, f);
    return QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size()));
}

const LineLayout *layoutNamed(const char *name)
{
    const std::string n = name;
    if (n == "treatment")
        return &treatmentLine();
    if (n == "cultivar")
        return &cultivarLine();
    if (n == "field1")
        return &fieldLine1();
    if (n == "planting")
        return &plantingLine();
    return nullptr;
}

} // namespace

QString outlineField(const std::string &line, const char *layoutLine, const char *field)
{
    const LineLayout *layout = layoutNamed(layoutLine);
    // Unknown layout and field names both end here with an empty text, before field() is asked for
    // a name the layout lacks.
    if (!layout || layout->indexOf(field) < 0)
        return {};
    return cut(line, layout->field(field)).trimmed();
}

namespace
{

// The field's text as the line holds it, where it starts, and whether the line ends inside it
// (a right-aligned value that lost its last characters); nullopt when the layout lacks it.
struct LevelField {
    std::string text;
    int column = 0;
    bool cut = false;
};

std::optional<LevelField> levelField(const std::string &line, const char *layoutLine,
                                     const char *field)
{
    const LineLayout *layout = layoutNamed(layoutLine);
    if (!layout || layout->indexOf(field) < 0)
        return std::nullopt;
    const Field &f = layout->field(field);
    // The 1-based column of the last character that is neither blank nor CR. For a blank line
    // find_last_not_of gives npos, and adding 1 wraps that to 0.
    const int end = static_cast<int>(line.find_last_not_of(" \r") + 1);
    LevelField out;
    out.column = f.start;
    // A field at column 10 with width 5 covers columns 10 to 14. A line ending at 12 is cut, one
    // ending at 14 is whole, and one ending at 9 never reached the field, so it counts as blank
    // instead.
    out.cut = f.width > 0 && end >= f.start && end < f.start + f.width - 1;
    // The size test keeps substr from throwing on a line that stops before the field. A width of 0
    // takes everything to the line's end.
    if (static_cast<int>(line.size()) >= f.start)
        out.text = line.substr(static_cast<size_t>(f.start - 1),
                               f.width > 0 ? static_cast<size_t>(f.width) : std::string::npos);
    return out;
}

} // namespace

std::optional<double> outlineNumber(const OutlineLevel &level, const char *layoutLine,
                                    const char *field, platform::rows::Report &report)
{
    using platform::rows::Fault;
    const std::optional<LevelField> f = levelField(level.line, layoutLine, field);
    if (!f)
        return std::nullopt;
    const QString name = QString::fromLatin1(field);
    // Must come before the number is read: the "12" left of a shortened "120" would pass as a
    // valid value.
    if (f->cut) {
        report.add(level.fileLine, f->column, Fault::CutShort, {}, name, false);
        return std::nullopt;
    }
    double v = 0;
    switch (platform::rows::number(f->text, v)) {
    case platform::rows::Field::Blank:
        return std::nullopt;
    case platform::rows::Field::Bad:
        report.add(level.fileLine, f->column, Fault::NotANumber, f->text, name, false);
        return std::nullopt;
    case platform::rows::Field::Value:
        break;
    }
    return v;
}

std::optional<int> outlineDay(const OutlineLevel &level, const char *layoutLine, const char *field,
                              platform::rows::Report &report)
{
    using platform::rows::Fault;
    const std::optional<double> v = outlineNumber(level, layoutLine, field, report);
    // Blank, bad and cut fields arrive here as nullopt, already reported where needed, so nothing
    // is added to the report a second time.
    if (!v || *v < 0)
        return std::nullopt;
    // Dereferencing f below relies on outlineNumber having returned a value, which it does only
    // when this same lookup succeeded.
    const std::optional<LevelField> f = levelField(level.line, layoutLine, field);
    // A four-figure date lost the leading zero of its year, as the builder reads it ("6120").
    std::string date = platform::fixed::trimmed(f->text, platform::fixed::Spaces);
    if (date.size() == 4)
        date.insert(0, 1, '0');
    int year = 0, day = 0;
    if (platform::rows::dayOfYear(date, year, day) != platform::rows::Field::Value) {
        // The text did parse as a number, so the fault depends on its fraction: 24400 is reported
        // as no day, 24060.5 as no integer.
        report.add(level.fileLine, f->column,
                   *v == static_cast<int>(*v) ? Fault::NotADay : Fault::NotAnInteger, f->text,
                   QString::fromLatin1(field), false);
        return std::nullopt;
    }
    // The day goes back as a plain number without the added zero, so both "06120" and "6120" give
    // 6120.
    return static_cast<int>(*v);
}

namespace
{

// A treatment line's rotation, option or crop component: a digit in the field's window and
// blanks after it, so that the name after them starts where the layout puts it.
bool keyDigit(const std::string &line, const Field &f, int &value)
{
    // The field's columns are split at its window: the digit must fill the window without a blank,
    // and the columns after it may hold nothing but blanks. A name shifted to the left therefore
    // fails here instead of being read with its first letters missing.
    const std::string_view all = fieldColumns(line, f);
    const std::string_view window = all.substr(0, std::min(all.size(), size_t(f.window)));
    const std::string_view rest = all.substr(window.size());
    return rest.find_first_not_of(' ') == std::string_view::npos &&
           window.find(' ') == std::string_view::npos &&
           platform::rows::integer(window, value) == platform::rows::Field::Value;
}

const char *const FactorColumns[] = {"LNCU",  "LNFLD", "LNSA",  "LNIC",  "LNPLT", "LNIR", "LNFER",
                                     "LNRES", "LNCHE", "LNTIL", "LNENV", "LNHAR", "LNSIM"};
// Names and Factor values are paired by position. This checks their number only, so a change of
// order has to be made in both places.
static_assert(std::size(FactorColumns) == static_cast<size_t>(Factor::Count));

// `word` must be upper case already, since only the line's characters are converted.
bool startsWithUpper(const std::string &line, std::string_view word)
{
    if (line.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != word[i])
            return false;
    return true;
}

} // namespace

ExperimentOutline readOutline(const std::vector<std::string> &lines, const QString &path,
                              OutlineParts parts)
{
    ExperimentOutline out;
    out.path = path;
    Section section = Section::Other;
    int headers = 0;           // header lines met in the current section
    int treatmentSections = 0; // *TREATMENTS lines met
    const QString file = QDir::toNativeSeparators(path);
    auto problem = [&](int lineNo, int column, const QString &what) {
        platform::Notice n;
        n.severity = platform::Severity::Warning;
        n.text = what;
        n.where.file = file;
        n.where.line = lineNo;
        n.where.column = column;
        out.problems.append(n);
    };
    const LineLayout &treatment = treatmentLine();
    // "*TREATMENTS", as the section's title line begins.
    const std::string_view treatmentsTitle = std::string_view(title::Treatments).substr(0, 11);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const int lineNo = static_cast<int>(i) + 1;
        if (!line.empty() && line[0] == '*') {
            section = sectionOf(line);
            // The treatments alone: the other sections' lines are passed over, their titles
            // still looked at for a second list of treatments.
            if (parts != OutlineParts::All && section != Section::Treatments)
                section = Section::Other;
            headers = 0;
            // The counter rises only when the title matches, because && stops before it otherwise.
            // From the second treatments title on, each one is reported and its lines are skipped
            // until another section begins.
            if (startsWithUpper(line, treatmentsTitle) && ++treatmentSections > 1) {
                // One experiment has one list of treatments: a second would give a number two
                // names, and no reader can tell which one the file means.
                problem(lineNo, 1,
                        QStringLiteral("A second *TREATMENTS section: its lines are not read."));
                section = Section::Other;
            }
            continue;
        }
        if (!line.empty() && line[0] == '@') {
            ++headers;
            continue;
        }
        // isBlank has to stand before the line[0] tests: it is true for an empty line, so they are
        // reached only when a first character exists.
        if (section == Section::Other || isBlank(line) || line[0] == '!' ||
            line[0] == EndOfFileMark)
            continue;
        int level = 0;
        // The level is checked before the section is looked at, so a bad level in a later block of
        // the fields section is reported too, although that block's lines are not kept.
        if (platform::rows::integer(fieldColumns(line, levelField()), level) !=
            platform::rows::Field::Value) {
            problem(lineNo, 1,
                    section == Section::Treatments
                        ? QStringLiteral("The treatment number is not a whole number.")
                        : QStringLiteral("The level is not a whole number."));
            continue;
        }
        switch (section) {
        case Section::Treatments: {
            OutlineTreatment t;
            t.number = level;
            t.fileLine = lineNo;
            // The pointers lead into t, so this table must be used up before t is moved into the
            // outline.
            const struct {
                const char *column;
                int *into;
            } key[] = {{"ROTNO", &t.rotation}, {"ROTOPT", &t.option}, {"CRPNO", &t.component}};
            bool keyRead = true;
            for (const auto &k : key) {
                const Field &f = treatment.field(k.column);
                if (!keyDigit(line, f, *k.into)) {
                    // A column left out moves the name and the levels out of their columns.
                    problem(lineNo, f.start,
                            QStringLiteral("Columns 1-8 do not hold the treatment's four numbers "
                                           "(N R O C); the line is not a treatment line."));
                    keyRead = false;
                    // Stops at the first bad component, which gives one problem for the line
                    // however many columns are shifted. keyRead carries the result out, since a
                    // `continue` here would act on the inner loop.
                    break;
                }
            }
            if (!keyRead)
                continue;
            // Start is 1-based, so start + window - 1 is the key's length: a one-column window at
            // column 8 gives 8 characters. A shorter line gives what it has.
            const Field &last = treatment.field("CRPNO");
            t.key = platform::fromCp1252(std::string_view(line).substr(
                0, std::min(line.size(), static_cast<size_t>(last.start + last.window - 1))));
            // The suite's files are Windows-1252 text.
            t.name = platform::fromCp1252(fieldColumns(line, treatment.field("TITLET")));
            bool levelsRead = true;
            // With Names the loop does not run at all, so every level stays empty and cultivar,
            // field and planting below become 0.
            for (size_t k = 0; parts != OutlineParts::Names && k < t.levels.size(); ++k) {
                const Field &f = treatment.field(FactorColumns[k]);
                int v = 0;
                switch (platform::rows::integer(fieldColumns(line, f), v)) {
                case platform::rows::Field::Blank:
                    break;
                case platform::rows::Field::Value:
                    t.levels[k] = v;
                    break;
                case platform::rows::Field::Bad:
                    problem(lineNo, f.start,
                            QStringLiteral("A factor level of treatment %1 is not a whole "
                                           "number.")
                                .arg(level));
                    levelsRead = false;
                    break;
                }
                // The break inside the switch leaves only the switch; this one ends the loop. A
                // single bad level drops the whole treatment, whereas a blank one just stays
                // empty.
                if (!levelsRead)
                    break;
            }
            if (!levelsRead)
                continue;
            // Blank and a written 0 look the same in these three numbers; `levels` still tells
            // them apart.
            t.cultivar = t.level(Factor::CU).value_or(0);
            t.field = t.level(Factor::FL).value_or(0);
            t.planting = t.level(Factor::MP).value_or(0);
            out.treatments.push_back(std::move(t));
            break;
        }
        case Section::Cultivars:
            out.cultivars.push_back({level, line, lineNo});
            break;
        case Section::Fields:
            // The count restarts at each "*" line, so lines after the section's first "@" header
            // are kept and those after its second are not.
            if (headers <= 1)
                out.fields.push_back({level, line, lineNo});
            break;
        case Section::Planting:
            out.plantings.push_back({level, line, lineNo});
            break;
        case Section::Other:
            break;
        }
    }
    return out;
}

} // namespace expfile
