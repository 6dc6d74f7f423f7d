#include "crop_model_stand_in/core/observed.h"

#include "crop_model_stand_in/core/variable_codes.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

namespace standin
{

using namespace platform::fixed;
using platform::rows::Fault;
using platform::rows::Field;

namespace
{

// Where the value the view points at starts in its line (1-based).
int columnOf(const std::string &line, std::string_view value)
{
    return static_cast<int>(value.data() - line.data()) + 1;
}

double *target(Measured &m, const std::string &code)
{
    if (code == codes::observedAnthesis)
        return &m.anthesisDate;
    if (code == codes::observedMaturity)
        return &m.maturityDate;
    if (code == codes::observedYield)
        return &m.yield;
    if (code == codes::observedBiomass)
        return &m.biomass;
    if (code == codes::observedMaxLai)
        return &m.maxLai;
    if (code == codes::observedHarvestIndex)
        return &m.harvestIndex;
    return nullptr;
}

bool isDate(const std::string &code)
{
    return code == codes::observedAnthesis || code == codes::observedMaturity;
}

} // namespace

ObservedData readObservedFile(const QString &path)
{
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        return ObservedData{{}, platform::rows::Report(path), {}};
    return readObservedLines(path, lines);
}

ObservedData readObservedLines(const QString &path, const std::vector<std::string> &lines)
{
    ObservedData data{{}, platform::rows::Report(path), {}};
    std::vector<std::string> header;
    std::vector<std::string_view> values;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const std::string &line = lines[i];
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '!' || t[0] == '*')
            continue;
        if (upper(t).rfind("@TRNO", 0) == 0) {
            header = words(upper(t.substr(1)));
            continue;
        }
        if (header.empty())
            continue;
        platform::rows::values(line, values);
        if (values.size() > header.size()) {
            data.overlong.push_back(lineNumber);
            continue;
        }
        if (values.size() < header.size()) {
            const int end = static_cast<int>(platform::rightTrimmedView(line).size());
            data.problems.add(lineNumber, end + 1, Fault::MissingValue, {},
                              QString::fromStdString(header[values.size()]));
            continue;
        }
        int trno = 0;
        if (platform::rows::integer(values[0], trno) != Field::Value) {
            data.problems.add(lineNumber, columnOf(line, values[0]), Fault::NotAnInteger, values[0],
                              QStringLiteral("TRNO"));
            continue;
        }
        Measured m = data.measured[trno];
        for (size_t k = 1; k < values.size(); ++k) {
            double *into = target(m, header[k]);
            if (!into)
                continue;
            const QString name = QString::fromStdString(header[k]);
            double v = 0;
            if (platform::rows::number(values[k], v) != Field::Value) {
                data.problems.add(lineNumber, columnOf(line, values[k]), Fault::NotANumber,
                                  values[k], name, false);
                continue;
            }
            int year = 0, day = 0;
            if (isDate(header[k]) && v != -99 &&
                platform::rows::dayOfYear(values[k], year, day) != Field::Value) {
                data.problems.add(lineNumber, columnOf(line, values[k]), Fault::NotADay, values[k],
                                  name, false);
                continue;
            }
            *into = v;
        }
        data.measured[trno] = m;
    }
    return data;
}

} // namespace standin
