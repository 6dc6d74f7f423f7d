/*
 * Loads crop and soil-nitrogen parameters from two fixed-column text files into their structures.
 * Each reader resets values to defaults, builds an empty report, then walks the lines in file
 * order, so a later record with the same key replaces the values of an earlier one. When the file
 * can't be read, the reader hands its default lines to writeNew and returns. Both readers take
 * their numbers through readFields, and the layouts written by the default-line builders have to
 * match the columns it is given. Bad fields end up in the report, which consoleLines turns into
 * text.
 */
#include "sunflower_model/core/parameters.h"

#include "sunflower_model/core/field_reader.h"
#include "sunflower_model/core/stop.h"

#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QFileInfo>
#include <optional>

namespace kelmar::parameters
{

using namespace platform::fixed;

namespace
{

// Fields of width w from column first; stops at the first that is no number or that the line
// cuts short, and names it in the report (it and the fields after it keep their defaults). The
// record's last value may end before its field does, as hand-written files have it.
int readFields(const FieldLine &line, const char *key, int first, int width, int count,
               int decimals, double *values, platform::rows::Report &problems)
{
    using platform::rows::Fault;
    // Trailing blanks don't count as line length, so a record padded with blanks is still cut
    // short where its last character stands.
    const int end = static_cast<int>(platform::rightTrimmedView(line.text()).size());
    for (int k = 0; k < count; ++k) {
        // Columns count from 1. With first 16 and width 5, the field k = 2 covers columns 26 to
        // 30. If the text ends at column 28, that field is cut short, unless it is the record's
        // last one, which is then read from what is there.
        const int start = first + k * width;
        const int last = start + width - 1;
        const bool lastField = k == count - 1;
        double v = 0;
        std::optional<Fault> fault;
        if (end < start || (end < last && !lastField))
            fault = Fault::CutShort;
        else if (!(lastField ? readReal(columns(line.text(), start, last), decimals, v)
                             : line.tryF(start, last, decimals, v)))
            fault = Fault::NotANumber;
        if (fault) {
            problems.add(line.lineNumber(), start, *fault,
                         trimmed(columns(line.text(), start, last)), QString::fromLatin1(key),
                         false);
            // The return value is the number of values stored, here those before the faulty field.
            // Because v is copied into values only after the check, the faulty field's own slot
            // stays untouched.
            return k;
        }
        values[k] = v;
    }
    return count;
}

// Both readers come here when reading fails for whatever reason, not just when the file is
// missing. The exists test therefore keeps a present but unreadable file from being replaced, and
// the reader carries on without it. A failed write does not pass quietly: it goes to raiseStop.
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
    // Two columns of crop code and seven of fixed text put the key at column 10. Four letters and
    // two blanks then put the first value at column 16, where ReadSpeciesParameters looks for it.
    const std::string lead = fmtText(cropCode, 2) + " OPT   ";
    std::vector<std::string> lines = {"*SPECIES DATA: " + cropCode, "", "*CHARACTERISTICS",
                                      "@C X(EN) Y(CH)  YSTD"};
    std::string x = lead + "CO2X  ", y = lead + "CO2Y  ";
    // Ten values of five columns each fill columns 16 to 65; the reader's count and width must
    // change along with this loop.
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
    // Four decimals and the point take up all five columns, leaving none for a digit before the
    // point.
    lines.push_back(lead + "SDSZ  " + fmtFixed(p.SDSZ, 5, 4));
    return lines;
}

void ReadSpeciesParameters(const QString &path, const std::string &cropCode, SpeciesParameters &p,
                           platform::rows::Report &problems)
{
    // Resetting the scalars first means a structure used for an earlier read does not carry that
    // file's values into this one.
    const SpeciesParameters defaults;
    p.RWEP = defaults.RWEP;
    p.PORM = defaults.PORM;
    p.RWMX = defaults.RWMX;
    p.RLWR = defaults.RLWR;
    p.SDSZ = defaults.SDSZ;
    problems = platform::rows::Report(QFileInfo(path).fileName());
    std::vector<std::string> lines;
    if (!QFileInfo(path).isFile() || !platform::readTextLines(path, lines)) {
        writeNew(path, defaultSpeciesLines(cropCode, p));
        return;
    }
    const std::string file = problems.file().toStdString();
    for (size_t n = 0; n < lines.size(); ++n) {
        const FieldLine l(lines[n], file, static_cast<int>(n) + 1, "KELMAR");
        // Only columns 10 to 13 choose the record. Titles, headings and unknown keys match no
        // branch and are skipped, and the crop code at the start of the line is not compared with
        // cropCode.
        const std::string key(columns(l.text(), 10, 13));
        if (key == "CO2X")
            readFields(l, "CO2X", 16, 5, 10, 0, p.CO2X.data(), problems);
        else if (key == "CO2Y")
            readFields(l, "CO2Y", 16, 5, 10, 2, p.CO2Y.data(), problems);
        else if (key == "RWEP")
            readFields(l, "RWEP", 16, 5, 1, 2, &p.RWEP, problems);
        else if (key == "PORM")
            readFields(l, "PORM", 16, 5, 1, 2, &p.PORM, problems);
        else if (key == "RWMX")
            readFields(l, "RWMX", 16, 5, 1, 2, &p.RWMX, problems);
        else if (key == "RLWR")
            readFields(l, "RLWR", 16, 5, 1, 2, &p.RLWR, problems);
        else if (key == "SDSZ")
            readFields(l, "SDSZ", 16, 5, 1, 4, &p.SDSZ, problems);
    }
}

// An empty report gives no lines at all, so nothing needs printing.
std::vector<std::string> consoleLines(const platform::rows::Report &problems)
{
    std::vector<std::string> lines;
    if (problems.empty())
        return lines;
    for (const QString &l : problems.message().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.push_back(" " + l.toStdString());
    return lines;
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
    // The exponent form keeps a rate as small as .8300E-04 readable; with one decimal, like the
    // two values below, it would print as zero. The prefix, ten-column name and blank put each
    // value at column 15.
    lines.push_back("DS " + fmtText("DMINR", 10) + " " + fmtExp(p.DMINR, 12, 4));
    lines.push_back("DS " + fmtText("RTCNR", 10) + " " + fmtFixed(p.RTCNR, 7, 1));
    lines.push_back("DS " + fmtText("DSNCV", 10) + " " + fmtFixed(p.DSNCV, 7, 1));
    // RE001 to RE009 all receive the same six values. Each takes eight columns, two blanks and six
    // for the number, so the fields begin at columns 15, 23 and so on up to 55.
    for (int k = 1; k <= 9; ++k) {
        std::string l = "DS " + fmtText("RE00" + std::to_string(k), 10) + " ";
        for (double v : p.residue)
            l += "  " + fmtFixed(v, 6, 4);
        lines.push_back(l);
    }
    return lines;
}

void ReadSoilNitrogenParameters(const QString &folder, const std::string &residueCode,
                                SoilNitrogenParameters &p, platform::rows::Report &problems)
{
    p = SoilNitrogenParameters();
    problems = platform::rows::Report(QStringLiteral("SOILN980.SOL"));
    const QString found = platform::findFileCaseInsensitive(folder, QStringLiteral("SOILN980.SOL"));
    std::vector<std::string> lines;
    if (found.isEmpty() || !platform::readTextLines(found, lines)) {
        writeNew(platform::pathInFolder(folder, QStringLiteral("SOILN980.SOL")),
                 defaultSoilNitrogenLines(p));
        return;
    }
    // The lookup ignores case, so the report is renamed to the file's actual spelling.
    problems.setFile(QFileInfo(found).fileName());
    const std::string file = problems.file().toStdString();
    // Padding to ten characters makes the code comparable with the ten-column key field.
    const std::string residueKey = fmtText(residueCode, 10);
    for (size_t n = 0; n < lines.size(); ++n) {
        const FieldLine l(lines[n], file, static_cast<int>(n) + 1, "KELMAR");
        const std::string key = field(l.text(), 4, 13);
        if (key == fmtText("DMINR", 10)) {
            readFields(l, "DMINR", 15, 12, 1, 0, &p.DMINR, problems);
        } else if (key == fmtText("RTCNR", 10)) {
            readFields(l, "RTCNR", 15, 9, 1, 0, &p.RTCNR, problems);
        } else if (key == fmtText("DSNCV", 10)) {
            readFields(l, "DSNCV", 15, 9, 1, 0, &p.DSNCV, problems);
        } else if (key == residueKey && key.substr(0, 2) == "RE") {
            // Only the row of the requested residue is read; the other RE rows are passed over,
            // and without a matching row the defaults stay. Testing for RE as well keeps a blank
            // residue code from matching a line whose key columns are blank.
            readFields(l, residueCode.c_str(), 15, 8, 6, 4, p.residue.data(), problems);
        }
    }
}

} // namespace kelmar::parameters
