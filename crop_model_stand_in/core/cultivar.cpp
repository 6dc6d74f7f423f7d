/*
 * Looks up one cultivar by its id and fills in its name and five coefficients, taking each value
 * from the columns the header gives that coefficient. The path form only loads the lines and
 * passes them on; the line form does the lookup and the checks. Callers need both results: a
 * success status with found still false means the id is not in the file. After a failure the
 * cultivar may be partly filled, so its values must not be used.
 */
#include "crop_model_stand_in/core/cultivar.h"

#include "formats/cultivar/cultivar_file.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

namespace standin
{

using namespace platform::fixed;

platform::Status readCultivar(const QString &path, const std::string &id, Cultivar &cultivar,
                              bool &found)
{
    found = false;
    std::vector<std::string> lines;
    if (platform::Status st = platform::readTextLines(path, lines); !st)
        return st;
    return readCultivarLines(path, lines, id, cultivar, found);
}

platform::Status readCultivarLines(const QString &path, const std::vector<std::string> &lines,
                                   const std::string &id, Cultivar &cultivar, bool &found)
{
    found = false;
    const cultivarfile::Contents file = cultivarfile::read(lines);
    const cultivarfile::CultivarLine *entry = cultivarfile::find(file, id);
    if (entry) {
        const std::string &line = entry->text;
        const int lineNo = entry->line;
        cultivar.id = cultivarfile::cultivarId(line);
        cultivar.name =
            trimmed(columns(line, cultivarfile::culcol::NameFirst, cultivarfile::culcol::NameLast));
        struct Coefficient {
            const char *name;
            double *target;
        } coefficients[] = {{"TTAN", &cultivar.ttAnthesis},
                            {"TTMA", &cultivar.ttMaturity},
                            {"BMAX", &cultivar.maxBiomass},
                            {"HIMX", &cultivar.maxHarvestIndex},
                            {"LAMX", &cultivar.maxLai}};
        for (const Coefficient &c : coefficients) {
            const auto field = cultivarfile::coefficientColumns(file.header, c.name);
            if (!field) {
                size_t header = 0;
                while (header < lines.size() && !cultivarfile::isHeader(lines[header]))
                    ++header;
                cultivar.notes.push_back("Line " + std::to_string(header + 1) + " of " +
                                         path.toStdString() + ": the header names no " + c.name +
                                         " column, so cultivar " + cultivar.id +
                                         " keeps the default " + c.name + ".");
                continue;
            }
            const std::string text(columns(line, field->first, field->second));
            // A line that ends inside the coefficient lost the value's last figures ("1." of
            // "1.25"), which would still read as a number.
            const int end = static_cast<int>(platform::rightTrimmed(line).size());
            // With a field in columns 20 to 25, a line ending at column 22 is refused here, while
            // one ending at 25 is whole. A line ending before column 20 has no figures to lose and
            // is left to the number check below.
            if (end >= field->first && end < field->second)
                return platform::Status::failure(
                    QStringLiteral("%1 of cultivar %2: the line is cut short inside the value.")
                        .arg(QLatin1String(c.name), QString::fromStdString(cultivar.id)),
                    path, lineNo, field->first);
            double v = 0;
            if (!parseDouble(text, v) || v <= 0)
                return platform::Status::failure(
                    QStringLiteral("%1 of cultivar %2: \"%3\" is not a positive number.")
                        .arg(QLatin1String(c.name), QString::fromStdString(cultivar.id),
                             QString::fromLatin1(trimmed(text).c_str())),
                    path, lineNo, field->first);
            *c.target = v;
        }
        // Defaults take part in this check too: if the header names no TTMA, a TTAN of 1750 fails
        // against the default maturity of 1700.
        if (cultivar.ttMaturity <= cultivar.ttAnthesis)
            return platform::Status::failure(
                QStringLiteral("TTMA of cultivar %1 must be larger than TTAN.")
                    .arg(QString::fromStdString(cultivar.id)),
                path, lineNo);
        // Set only after every check has passed, so a failure never comes with found true.
        found = true;
        return platform::Status::success();
    }
    // A missing header is reported only when the id was not found either; with a header present,
    // an unknown id is a success.
    if (!file.hasHeader)
        return platform::Status::failure(QStringLiteral("The header line \"@VAR#\" is missing."),
                                         path);
    return platform::Status::success();
}

} // namespace standin
