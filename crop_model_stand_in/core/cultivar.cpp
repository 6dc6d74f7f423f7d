#include "crop_model_stand_in/core/cultivar.h"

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
    std::string header;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string line = platform::rightTrimmed(lines[i]);
        const std::string t = trimmed(line);
        if (header.empty()) {
            if (upper(line).rfind("@VAR#", 0) == 0)
                header = upper(line);
            continue;
        }
        if (t.empty() || t[0] == '!' || t[0] == '@')
            continue;
        if (upper(trimmed(columns(line, 1, 6))) != upper(trimmed(id)))
            continue;
        cultivar.id = trimmed(columns(line, 1, 6));
        cultivar.name = trimmed(columns(line, 8, 23));
        struct Coefficient {
            const char *name;
            double *target;
        } coefficients[] = {{"TTAN", &cultivar.ttAnthesis},
                            {"TTMA", &cultivar.ttMaturity},
                            {"BMAX", &cultivar.maxBiomass},
                            {"HIMX", &cultivar.maxHarvestIndex},
                            {"LAMX", &cultivar.maxLai}};
        for (const Coefficient &c : coefficients) {
            const auto p = header.find(std::string(" ") + c.name);
            if (p == std::string::npos)
                continue;
            const int last = static_cast<int>(p) + 1 + static_cast<int>(std::string(c.name).size());
            const std::string text = columns(line, last - 5, last);
            double v = 0;
            if (!parseDouble(text, v) || v <= 0)
                return platform::Status::failure(
                    QStringLiteral("%1 of cultivar %2: \"%3\" is not a positive number.")
                        .arg(QLatin1String(c.name), QString::fromStdString(cultivar.id),
                             QString::fromLatin1(trimmed(text).c_str())),
                    path, lineNo, last - 5);
            *c.target = v;
        }
        if (cultivar.ttMaturity <= cultivar.ttAnthesis)
            return platform::Status::failure(
                QStringLiteral("TTMA of cultivar %1 must be larger than TTAN.")
                    .arg(QString::fromStdString(cultivar.id)),
                path, lineNo);
        found = true;
        return platform::Status::success();
    }
    if (header.empty())
        return platform::Status::failure(QStringLiteral("The header line \"@VAR#\" is missing."),
                                         path);
    return platform::Status::success();
}

} // namespace standin
