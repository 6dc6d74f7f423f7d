#include "formats/experiment/outline.h"

#include "formats/experiment/layout.h"

#include <QDir>
#include <algorithm>
#include <cctype>

namespace ostrel::expread
{

namespace
{

enum class Section { Other, Treatments, Cultivars, Fields, Planting };

Section sectionOf(const std::string &line)
{
    std::string up = line;
    std::transform(up.begin(), up.end(), up.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (up.rfind("*TRE", 0) == 0)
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

QString cut(const std::string &line, const expfile::Field &f)
{
    if (static_cast<int>(line.size()) < f.start)
        return {};
    const size_t from = static_cast<size_t>(f.start - 1);
    const std::string part =
        f.width > 0 ? line.substr(from, static_cast<size_t>(f.width)) : line.substr(from);
    return QString::fromLatin1(part.data(), static_cast<qsizetype>(part.size()));
}

const expfile::LineLayout *layoutNamed(const char *name)
{
    const std::string n = name;
    if (n == "treatment")
        return &expfile::treatmentLine();
    if (n == "cultivar")
        return &expfile::cultivarLine();
    if (n == "field1")
        return &expfile::fieldLine1();
    if (n == "planting")
        return &expfile::plantingLine();
    return nullptr;
}

int wholeOrZero(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *ok = true;
        return 0;
    }
    return t.toInt(ok);
}

} // namespace

QString outlineField(const std::string &line, const char *layoutLine, const char *field)
{
    const expfile::LineLayout *layout = layoutNamed(layoutLine);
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
    const expfile::LineLayout *layout = layoutNamed(layoutLine);
    if (!layout || layout->indexOf(field) < 0)
        return std::nullopt;
    const expfile::Field &f = layout->field(field);
    const int end = static_cast<int>(line.find_last_not_of(" \r") + 1);
    LevelField out;
    out.column = f.start;
    out.cut = f.width > 0 && end >= f.start && end < f.start + f.width - 1;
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
    if (!v || *v < 0)
        return std::nullopt;
    const std::optional<LevelField> f = levelField(level.line, layoutLine, field);
    // A four-figure date lost the leading zero of its year, as the builder reads it ("6120").
    std::string date = f->text;
    date.erase(0, date.find_first_not_of(' '));
    date.erase(date.find_last_not_of(' ') + 1);
    if (date.size() == 4)
        date.insert(0, 1, '0');
    int year = 0, day = 0;
    if (platform::rows::dayOfYear(date, year, day) != platform::rows::Field::Value) {
        report.add(level.fileLine, f->column,
                   *v == static_cast<int>(*v) ? Fault::NotADay : Fault::NotAnInteger, f->text,
                   QString::fromLatin1(field), false);
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

ExperimentOutline readOutline(const std::vector<std::string> &lines, const QString &path)
{
    ExperimentOutline out;
    out.path = path;
    Section section = Section::Other;
    int headers = 0; // header lines met in the current section
    auto problem = [&](int lineNo, const QString &what) {
        platform::Notice n;
        n.severity = platform::Severity::Warning;
        n.text = what;
        n.where.file = QDir::toNativeSeparators(path);
        n.where.line = lineNo;
        out.problems.append(n);
    };
    const expfile::LineLayout &treatment = expfile::treatmentLine();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const int lineNo = static_cast<int>(i) + 1;
        if (!line.empty() && line[0] == '*') {
            section = sectionOf(line);
            headers = 0;
            continue;
        }
        if (!line.empty() && line[0] == '@') {
            ++headers;
            continue;
        }
        if (section == Section::Other || isBlank(line) || line[0] == '!')
            continue;
        bool ok = false;
        const int level = QString::fromLatin1(line.substr(0, 3)).trimmed().toInt(&ok);
        if (!ok) {
            problem(lineNo, section == Section::Treatments
                                ? QStringLiteral("The treatment number is not a whole number.")
                                : QStringLiteral("The level is not a whole number."));
            continue;
        }
        switch (section) {
        case Section::Treatments: {
            OutlineTreatment t;
            t.number = level;
            t.fileLine = lineNo;
            t.name = cut(line, treatment.field("TITLET"));
            bool a = false, b = false, c = false;
            t.cultivar = wholeOrZero(cut(line, treatment.field("LNCU")), &a);
            t.field = wholeOrZero(cut(line, treatment.field("LNFLD")), &b);
            t.planting = wholeOrZero(cut(line, treatment.field("LNPLT")), &c);
            if (!(a && b && c)) {
                problem(lineNo, QStringLiteral("A factor level of treatment %1 is not a whole "
                                               "number.")
                                    .arg(level));
                continue;
            }
            out.treatments.push_back(std::move(t));
            break;
        }
        case Section::Cultivars:
            out.cultivars.push_back({level, line, lineNo});
            break;
        case Section::Fields:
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

} // namespace ostrel::expread
