#include "sunflower_model/core/parameters.h"

#include "sunflower_model/core/stop.h"

#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QFileInfo>

namespace kelmar::parameters
{

using namespace platform::fixed;

namespace
{

// Fields of width w from column first; stops at the first that does not read.
int readFields(const std::string &line, int first, int width, int count, int decimals,
               double *values)
{
    for (int k = 0; k < count; ++k) {
        const int start = first + k * width;
        double v = 0;
        if (!readReal(columns(line, start, start + width - 1), decimals, v))
            return k;
        values[k] = v;
    }
    return count;
}

void writeNew(const QString &path, const std::vector<std::string> &lines)
{
    if (QFileInfo::exists(path))
        return; // created only, never overwritten
    const platform::Status status = platform::writeTextLines(path, lines);
    if (!status)
        raiseStop("KELMAR", FileLayer::CannotWrite, QFileInfo(path).fileName().toStdString(), 0,
                  status.describe().toStdString());
}

} // namespace

std::vector<std::string> defaultSpeciesLines(const std::string &cropCode,
                                             const SpeciesParameters &p)
{
    const std::string lead = fmtText(cropCode, 2) + " OPT   ";
    std::vector<std::string> lines = {"*SPECIES DATA: " + cropCode, "", "*CHARACTERISTICS",
                                      "@C X(EN) Y(CH)  YSTD"};
    std::string x = lead + "CO2X  ", y = lead + "CO2Y  ";
    for (int k = 0; k < 10; ++k) {
        x += fmtFixed(p.CO2X[static_cast<size_t>(k)], 5, 0);
        y += fmtFixed(p.CO2Y[static_cast<size_t>(k)], 5, 2);
    }
    lines.push_back(x);
    lines.push_back(y);
    lines.push_back(lead + "RWEP  " + fmtFixed(p.RWEP, 5, 2));
    lines.push_back(lead + "PORM  " + fmtFixed(p.PORM, 5, 2));
    lines.push_back(lead + "RWMX  " + fmtFixed(p.RWMX, 5, 2));
    lines.push_back(lead + "RLWR  " + fmtFixed(p.RLWR, 5, 2));
    lines.push_back(lead + "SDSZ  " + fmtFixed(p.SDSZ, 5, 4));
    return lines;
}

void ReadSpeciesParameters(const QString &path, const std::string &cropCode, SpeciesParameters &p)
{
    const SpeciesParameters defaults;
    p.RWEP = defaults.RWEP;
    p.PORM = defaults.PORM;
    p.RWMX = defaults.RWMX;
    p.RLWR = defaults.RLWR;
    p.SDSZ = defaults.SDSZ;
    std::vector<std::string> lines;
    if (!QFileInfo(path).isFile() || !platform::readTextLines(path, lines)) {
        writeNew(path, defaultSpeciesLines(cropCode, p));
        return;
    }
    for (const std::string &l : lines) {
        const std::string key = columns(l, 10, 13);
        if (key == "CO2X")
            readFields(l, 16, 5, 10, 0, p.CO2X.data());
        else if (key == "CO2Y")
            readFields(l, 16, 5, 10, 2, p.CO2Y.data());
        else if (key == "RWEP")
            readFields(l, 16, 5, 1, 2, &p.RWEP);
        else if (key == "PORM")
            readFields(l, 16, 5, 1, 2, &p.PORM);
        else if (key == "RWMX")
            readFields(l, 16, 5, 1, 2, &p.RWMX);
        else if (key == "RLWR")
            readFields(l, 16, 5, 1, 2, &p.RLWR);
        else if (key == "SDSZ")
            readFields(l, 16, 5, 1, 4, &p.SDSZ);
    }
}

std::vector<std::string> defaultSoilNitrogenLines(const SoilNitrogenParameters &p)
{
    std::vector<std::string> lines = {
        "*SOIL NITROGEN PARAMETER FILE",
        "",
        "! Model parameter file which externalizes many of the   ",
        "! coefficients needed for simulating the decomposition  ",
        "! of soil organic matter (1 pool) and organic matter    ",
        "! added as residue or manure (3 pools). If SOILN980.PAR ",
        "! does not exist in the data directory, it is created   ",
        "! upon the first run of the model. Definitions follow:  ",
        "!                                                       ",
        "! DMINR: Potential decomposition rate of SOM pool.      ",
        "!        Default value is .8300E-04 per day.            ",
        "! RTCNR: C/N ratio of initial root residue.             ",
        "!        Default = 40.0.                                ",
        "! DSNCV: Depth to which soil C (SCDD) and total N (SNDD)",
        "!        values are integrated for output to CARBON.OUT.",
        "!        Default value is 20.0 cm.                      ",
        "! RE001: First 3 values are the potential decomposition ",
        "!        rates of the carbohydrate, cellulose, and      ",
        "!        lignin pools; next 3 values are the relative   ",
        "!        proportions of carbohydrate, cellulose, and    ",
        "!        lignin in the residue or manure dry matter.    ",
        "!        Defaults=.2000 .0500 .0095 .2000 .7000 .1000   ",
        "!        Up to 9 different residue or manure types can  ",
        "!        be defined.                                    ",
        "*CHARACTERISTICS",
        "@C VARIABLE      VALUE",
    };
    lines.push_back("DS " + fmtText("DMINR", 10) + " " + fmtExp(p.DMINR, 12, 4));
    lines.push_back("DS " + fmtText("RTCNR", 10) + " " + fmtFixed(p.RTCNR, 7, 1));
    lines.push_back("DS " + fmtText("DSNCV", 10) + " " + fmtFixed(p.DSNCV, 7, 1));
    for (int k = 1; k <= 9; ++k) {
        std::string l = "DS " + fmtText("RE00" + std::to_string(k), 10) + " ";
        for (double v : p.residue)
            l += "  " + fmtFixed(v, 6, 4);
        lines.push_back(l);
    }
    return lines;
}

void ReadSoilNitrogenParameters(const QString &folder, const std::string &residueCode,
                                SoilNitrogenParameters &p)
{
    p = SoilNitrogenParameters();
    const QString found = platform::findFileCaseInsensitive(folder, QStringLiteral("SOILN980.SOL"));
    std::vector<std::string> lines;
    if (found.isEmpty() || !platform::readTextLines(found, lines)) {
        writeNew(platform::pathInFolder(folder, QStringLiteral("SOILN980.SOL")),
                 defaultSoilNitrogenLines(p));
        return;
    }
    const std::string residueKey = fmtText(residueCode, 10);
    for (const std::string &l : lines) {
        const std::string key = field(l, 4, 13);
        if (key == fmtText("DMINR", 10)) {
            readFields(l, 15, 12, 1, 0, &p.DMINR);
        } else if (key == fmtText("RTCNR", 10)) {
            readFields(l, 15, 9, 1, 0, &p.RTCNR);
        } else if (key == fmtText("DSNCV", 10)) {
            readFields(l, 15, 9, 1, 0, &p.DSNCV);
        } else if (key == residueKey && key.substr(0, 2) == "RE") {
            readFields(l, 15, 8, 6, 4, p.residue.data());
        }
    }
}

} // namespace kelmar::parameters
