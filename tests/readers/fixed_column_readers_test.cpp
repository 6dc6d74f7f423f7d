// The same damaged data lines fed to every fixed-column reader of the suite: a letter in a number
// field, a row short of a value, a value cut short by the line's end and a day that is no day.
// Each reader must name the file and the line (through the one row rule) and must not read the
// damage as a value; -9, an ordinary value, must be read as -9 wherever a reader holds it; and a
// row after a line that ends in a CR alone must be read as after any other line end.
#include "calibration/core/nearest/estimate.h"
#include "calibration/core/nearest/observed.h"
#include "climate_phase_years/core/inputs.h"
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/session/experiment_session.h"
#include "crop_model_stand_in/core/cultivar.h"
#include "crop_model_stand_in/core/experiment_file.h"
#include "crop_model_stand_in/core/observed.h"
#include "crop_model_stand_in/core/weather.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "formats/cultivar/cultivar_file.h"
#include "formats/observed/atfile.h"
#include "formats/observed/document.h"
#include "formats/soil/soil_file.h"
#include "formats/summary/dataset.h"
#include "formats/weather/daily_weather_file.h"
#include "fourier_generator/core/climate_file.h"
#include "fourier_generator/core/weatherfile.h"
#include "graph_tool/core/evaluate.h"
#include "graph_tool/core/observed.h"
#include "graph_tool/core/timeseries.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/notice.h"
#include "platform/row_rule.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "platform/years.h"
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/db/schema.h"
#include "quick_experiment/core/file_writer/state.h"
#include "quick_experiment/core/reader/reader.h"
#include "sensitivity_analysis/core/experiment_tree.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/parameters.h"
#include "sunflower_model/core/state.h"
#include "sunflower_model/core/stop.h"
#include "sunflower_model/core/weather.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

enum class Damage {
    LetterInNumber,
    MissingValue,
    CutShort,
    CutAtFieldEnd,
    NoDay,
    MinusNine,
    CrOnlyEndBefore
};

const char *nameOf(Damage d)
{
    switch (d) {
    case Damage::LetterInNumber:
        return "a letter in a number field";
    case Damage::MissingValue:
        return "a row short of a value";
    case Damage::CutShort:
        return "a value cut short";
    case Damage::CutAtFieldEnd:
        return "a line cut at a field's end";
    case Damage::NoDay:
        return "a day that is no day";
    case Damage::MinusNine:
        return "-9 in a value column";
    case Damage::CrOnlyEndBefore:
        return "a CR-only end before the row";
    }
    return "";
}

// What a reader made of its file: the notices it gave, and the value it holds for the damaged
// line's checked field (none when it holds no value there).
struct Outcome {
    std::vector<platform::Notice> notices;
    std::optional<double> value;
};

// The line of one case. A whole row (-9, or one after a CR-only line end) names the value the
// reader must hold for it.
struct CaseLine {
    Damage damage;
    std::string line;
    std::optional<double> value = {};
};

struct ReaderCase {
    const char *reader;
    const char *fileName;
    std::vector<std::string> lines; // the file before the damaged line
    // The damaged (or whole) line of each case; a case the format has no field for is left out.
    std::vector<CaseLine> damaged;
    std::function<Outcome(const QString &path)> read;
    std::vector<std::string> after = {}; // the file after the damaged line, for fixed-line formats
};

// The lines of a daily weather file before the damaged line, and the damaged lines fed to every
// daily weather reader; the checked field is TMAX of the second day. A reader that tells a row
// short of a value gives its own line for it.
const std::vector<std::string> DailyWeatherHead = {"*WEATHER DATA : Damaged", "",
                                                   "@DATE  SRAD  TMAX  TMIN  RAIN",
                                                   "26150  20.1  30.2  15.3   0.0"};

std::vector<CaseLine> dailyWeatherDamage(const std::string &shortOfAValue = {})
{
    std::vector<CaseLine> lines = {
        {Damage::LetterInNumber, "26151  20.1  3x.2  15.3   0.0"},
        {Damage::CutShort, "26151  20.1  30"},
        {Damage::CutAtFieldEnd, "26151  20.1"},
        {Damage::NoDay, "26400  20.1  30.2  15.3   0.0"},
        {Damage::MinusNine, "26151  20.1    -9  15.3   0.0"},
        {Damage::CrOnlyEndBefore, "26151  20.1  30.5  15.3   0.0", 30.5}};
    if (!shortOfAValue.empty())
        lines.insert(lines.begin() + 1, {Damage::MissingValue, shortOfAValue});
    return lines;
}

// Whether a notice names the file and the line, where and in its text.
bool named(const Outcome &o, const QString &path, const QString &fileName, int line)
{
    for (const platform::Notice &n : o.notices) {
        const bool fileNamed = n.where.file == path || n.where.file == fileName;
        if (fileNamed && n.where.line == line &&
            n.text.contains(QStringLiteral("line %1").arg(line)) &&
            (n.text.contains(path) || n.text.contains(fileName)))
            return true;
    }
    return false;
}

std::vector<ReaderCase> graphReaders()
{
    std::vector<ReaderCase> cases;
    // The graph program's time-series output; the checked field is LAID of the damaged line.
    cases.push_back({"graph program, time-series output",
                     "DAMAGED.OUT",
                     {"*GROWTH ASPECTS OUTPUT FILE", "", "*RUN   1        : Test",
                      " MODEL          : MZKAV045 - MAIZE", " EXPERIMENT     : ABCD2601 MZ    TEST",
                      " TREATMENT  1   : Test", "", "@YEAR DOY   DAS   DAP  LAID  CWAD",
                      " 2026 150    40    30  0.50   210"},
                     {{Damage::LetterInNumber, " 2026 151    41    31  0.5x   220"},
                      {Damage::MissingValue, " 2026 151    41    31   220"},
                      {Damage::CutShort, " 2026 151    41    31  0."},
                      {Damage::NoDay, " 2026 400    41    31  0.55   220"},
                      {Damage::MinusNine, " 2026 151    41    31    -9   220"},
                      {Damage::CrOnlyEndBefore, " 2026 151    41    31  0.55   220", 0.55}},
                     [](const QString &path) {
                         penvik::FileLines lines;
                         EXPECT_TRUE(penvik::myReadFile(path, penvik::ReadKind::Plain, lines).ok());
                         platform::CollectingSink sink;
                         const penvik::ParsedOutput p = penvik::parseTimeSeries(lines, path, sink);
                         Outcome o{{sink.notices.begin(), sink.notices.end()}, {}};
                         const int laid =
                             static_cast<int>(p.columns.indexOf(QStringLiteral("LAID")));
                         for (const penvik::OutputBlock &b : p.blocks)
                             for (size_t r = 0; r < b.runs.size(); ++r)
                                 if (b.dates[r] % 1000 != 150)
                                     for (size_t k = 0; k < b.columns.size(); ++k)
                                         if (b.columns[k] == laid &&
                                             !penvik::isNull(b.cells[r * b.columns.size() + k]))
                                             o.value = b.cells[r * b.columns.size() + k];
                         return o;
                     }});
    // The graph program's observed data (T file); the checked field is LAID.
    cases.push_back({"graph program, observed data",
                     "DAMAGED.MZT",
                     {"*EXP. DATA (T): ABCD2601MZ TEST", "", "@TRNO   DATE  LAID  CWAD",
                      "     1 26150  0.31   210"},
                     {{Damage::LetterInNumber, "     1 26165  0.4x   220"},
                      {Damage::LetterInNumber, "    1x 26165  0.40   220"}, // in TRNO
                      {Damage::MissingValue, "     1 26165   220"},
                      {Damage::CutShort, "     1 26165  0.4"},
                      {Damage::NoDay, "     1 26400  0.40   220"},
                      {Damage::MinusNine, "     1 26165    -9   220"},
                      {Damage::CrOnlyEndBefore, "     1 26165  0.40   220", 0.4}},
                     [](const QString &path) {
                         penvik::FileLines lines;
                         EXPECT_TRUE(penvik::myReadFile(path, penvik::ReadKind::TFile, lines).ok());
                         platform::CollectingSink sink;
                         const penvik::ParsedObserved p = penvik::parseObserved(lines, path, sink);
                         Outcome o{{sink.notices.begin(), sink.notices.end()}, {}};
                         const qsizetype laid = p.columns.indexOf(QStringLiteral("LAID"));
                         for (const penvik::ObservedRow &r : p.rows)
                             if (r.DATE != 150 && laid >= 0 &&
                                 !penvik::isNull(r.values[static_cast<size_t>(laid)]))
                                 o.value = r.values[static_cast<size_t>(laid)];
                         return o;
                     }});
    // The graph program's evaluation summary (no date column); the checked field is HWAMM.
    cases.push_back(
        {"graph program, evaluation summary",
         "EVALUATE.OUT",
         {"*EVALUATION", "", "@RUN  HWAMS HWAMM  LAIXS LAIXM", "   1   3150  3000   2.40  2.50"},
         {{Damage::LetterInNumber, "   2   3150  3x00   2.40  2.50"},
          {Damage::MissingValue, "   2   3150  3000   2.40"},
          {Damage::CutShort, "   2   3150  30"},
          {Damage::MinusNine, "   2   3150    -9   2.40  2.50"},
          {Damage::CrOnlyEndBefore, "   2   3150  3000   2.40  2.50", 3000}},
         [](const QString &path) {
             penvik::FileLines lines;
             EXPECT_TRUE(penvik::myReadFile(path, penvik::ReadKind::Plain, lines).ok());
             platform::CollectingSink sink;
             const penvik::ParsedEvaluation p = penvik::parseEvaluation(lines, path, sink);
             Outcome o{{sink.notices.begin(), sink.notices.end()}, {}};
             const qsizetype hwamm = p.columns.indexOf(QStringLiteral("HWAMM"));
             if (p.rows.size() == 2 && hwamm >= 0 &&
                 !penvik::isNull(p.rows[1][static_cast<size_t>(hwamm)]))
                 o.value = p.rows[1][static_cast<size_t>(hwamm)];
             return o;
         }});
    return cases;
}

// A reader that returns its problems as a row report (or refuses the file with a status), as
// the window shows them.
void addReport(Outcome &o, const platform::rows::Report &report)
{
    if (!report.empty())
        o.notices.push_back(platform::Notice::warning(report.message(), {}, report.status()));
}

// A stop of the sunflower model, as its console shows the file, the line and the field.
void addStop(Outcome &o, const kelmar::Stop &stop)
{
    const QString file = QString::fromStdString(stop.file);
    platform::Notice n = platform::Notice::warning(QStringLiteral("%1, line %2: %3")
                                                       .arg(file)
                                                       .arg(stop.line)
                                                       .arg(QString::fromStdString(stop.detail)));
    n.where.file = file;
    n.where.line = stop.line;
    o.notices.push_back(n);
}

void addRefusal(Outcome &o, const platform::Status &status)
{
    if (!status.ok)
        o.notices.push_back(platform::Notice::warning(status.describe(), {}, status));
}

std::vector<ReaderCase> otherReaders()
{
    std::vector<ReaderCase> cases;
    // The observed-data editor's T reader; the checked field is the damaged row's LAID cell.
    cases.push_back({"observed-data editor, T file",
                     "DAMAGED.MZT",
                     {"*EXP. DATA (T): ABCD2601MZ TEST", "", "@TRNO   DATE  LAID  CWAD",
                      "     1 26150  0.31   210"},
                     {{Damage::LetterInNumber, "     1 26165  0.4x   220"},
                      {Damage::LetterInNumber, "    1x 26165  0.40   220"}, // in TRNO
                      {Damage::MissingValue, "     1 26165   220"},
                      {Damage::CutShort, "     1 26165  0.4"},
                      {Damage::NoDay, "     1 26400  0.40   220"},
                      {Damage::MinusNine, "     1 26165    -9   220"},
                      {Damage::CrOnlyEndBefore, "     1 26165  0.40   220", 0.4}},
                     [](const QString &path) {
                         observed::ObservedFile file;
                         Outcome o;
                         addRefusal(o, observed::readObservedFile(path, file));
                         addReport(o, file.problems);
                         if (file.sections.size() == 1 && file.sections[0].rows.size() == 2) {
                             const QStringList &row = file.sections[0].rows[1];
                             if (row.size() > 2)
                                 o.value = observed::cellNumber(row[2]);
                         }
                         return o;
                     }});
    // The weather import: the weather core's daily reader, as the weather manager's import
    // reads; the checked field is TMAX. A blank value field is missing by that format's rule, so no
    // row with a blank field is fed to it; a line that ends before TMAX is cut short.
    cases.push_back({"weather import (weather core), daily weather file", "DAMA2601.WTH",
                     DailyWeatherHead, dailyWeatherDamage(), [](const QString &path) {
                         weather::DailyFileData data;
                         Outcome o;
                         addRefusal(o, weather::readDailyFile(path, "@DATE", data));
                         addReport(o, data.problems);
                         if (data.days.size() == 2 && data.days[1].values[weather::TMAX] != -99.0)
                             o.value = data.days[1].values[weather::TMAX];
                         return o;
                     }});
    // The climate-phase program's daily weather reader, which stops the run at a fault; its
    // window shows the fault's text, where it happened and what was wrong there.
    cases.push_back({"climate-phase program, daily weather file", "DAMA2601.WTH", DailyWeatherHead,
                     dailyWeatherDamage("26151  20.1  30.2  15.3"), [](const QString &path) {
                         olbrek::DailyFile file;
                         Outcome o;
                         if (const auto fault = olbrek::readDailyWeather(path, file)) {
                             platform::Notice shown = fault->notice;
                             shown.text =
                                 shown.fullText() + QLatin1Char('\n') + shown.where.message;
                             o.notices.push_back(shown);
                         } else if (file.values.size() == 2) {
                             o.value = file.values[1][1]; // TMAX
                         }
                         return o;
                     }});
    // The seasonal and sequence programs' summary pass, which refuses the file at the first
    // field it cannot read; the checked field is HWAH.
    const std::string summaryHead = "  2  1 011 MZ Rainfed             FLD00001";
    cases.push_back(
        {"seasonal and sequence summary pass",
         "ABCD2601.OSU",
         {"*SUMMARY : ABCD2601MZ TEST", "",
          "@RP TN ROC CR TNAM                FNAM        SDAT    PDAT  HWAH  CWAM",
          "  1  1 011 MZ Rainfed             FLD00001 2026001 2026120  5000  9000"},
         {{Damage::LetterInNumber, summaryHead + " 2026001 2026120  5x00  9000"},
          {Damage::MissingValue, summaryHead + " 2026001 2026120  9000"},
          {Damage::CutShort, summaryHead + " 2026001 2026120  50"},
          {Damage::NoDay, summaryHead + " 2026001 2026400  5000  9000"},
          {Damage::MinusNine, summaryHead + " 2026001 2026120    -9  9000"},
          {Damage::CrOnlyEndBefore, summaryHead + " 2026001 2026120  5500  9000", 5500}},
         [](const QString &path) {
             datacodes::SummaryVariables codes;
             for (const char *code : {"SDAT", "PDAT", "HWAH", "CWAM"})
                 codes.entries.push_back({QString::fromLatin1(code), {}, {}});
             summary::SummaryHead head;
             std::vector<std::vector<double>> rows;
             const summary::ReadResult r = summary::scanSummaryFile(
                 path, codes, head, [&](std::string_view, const std::vector<double> &values) {
                     rows.push_back(values);
                 });
             Outcome o;
             addRefusal(o, r.status);
             if (rows.size() == 2 && rows[1].size() == 4)
                 o.value = rows[1][2]; // HWAH
             return o;
         }});
    return cases;
}

// The sunflower model's simulation input file, whose lines stand at fixed places: the demo
// input with its planting line damaged. The model stops at a field it cannot read; the console
// shows the stop in its documented "File: ...   Line: ..." form, the notice here the same file,
// line and field. The checked field is PPOP.
std::vector<ReaderCase> sunflowerModelReaders()
{
    std::vector<std::string> demo;
    EXPECT_TRUE(platform::readTextLines(testsupport::demoFolder() + "/Sunflower/KELMAR.INP", demo));
    size_t planting = 0;
    while (planting < demo.size() && demo[planting].rfind("@P PDATE", 0) != 0)
        ++planting;
    EXPECT_LT(planting + 1, demo.size());
    const auto at = [&](size_t k) { return demo.begin() + static_cast<std::ptrdiff_t>(k); };
    const std::string tail = "     S     R   75.    0.   5.0";
    ReaderCase input{"sunflower model, simulation input file",
                     "KELMAR.INP",
                     {demo.begin(), at(planting + 1)},
                     {{Damage::LetterInNumber, "   26120   -99   5x0   5.0" + tail},
                      {Damage::MissingValue, "   26120   -99   5.0" + tail},
                      {Damage::CutShort, "   26120   -99   5."},
                      {Damage::NoDay, "   26400   -99   5.0   5.0" + tail},
                      {Damage::MinusNine, "   26120   -99  -9.0   5.0" + tail},
                      {Damage::CrOnlyEndBefore, "   26120   -99   6.0   5.0" + tail, 6.0}},
                     [](const QString &path) {
                         std::vector<std::string> lines;
                         EXPECT_TRUE(platform::readTextLines(path, lines));
                         kelmar::State s;
                         Outcome o;
                         try {
                             kelmar::input::ReadSimulationInput(lines, path.toStdString(), s);
                             o.value = s.management.PPOP;
                         } catch (const kelmar::StopError &e) {
                             addStop(o, e.stop());
                         }
                         return o;
                     },
                     {at(planting + 2), demo.end()}};
    // The species file, whose value that does not read ends its record (the rest keeping their
    // defaults) with a console line; the checked field is the fourth value of CO2Y.
    constexpr double unread = -999;
    ReaderCase species{
        "sunflower model, species file",
        "SUKAV045.SPE",
        {"*SPECIES DATA: SU", "", "*CHARACTERISTICS", "@C X(EN) Y(CH)  YSTD"},
        {{Damage::LetterInNumber,
          "SU OPT   CO2Y   0.00 0.71 1.00 1x08 1.17 1.25 1.32 1.38 1.43 1.50"},
         {Damage::MissingValue, "SU OPT   CO2Y   0.00 0.71 1.00"},
         {Damage::CutShort, "SU OPT   CO2Y   0.00 0.71 1.00 1."},
         {Damage::MinusNine, "SU OPT   CO2Y   0.00 0.71 1.00 -9.0 1.17 1.25 1.32 1.38 1.43 1.50"},
         {Damage::CrOnlyEndBefore,
          "SU OPT   CO2Y   0.00 0.71 1.00 1.08 1.17 1.25 1.32 1.38 1.43 1.50", 1.08}},
        [](const QString &path) {
            kelmar::SpeciesParameters p;
            p.CO2Y[3] = unread;
            platform::rows::Report problems;
            kelmar::parameters::ReadSpeciesParameters(path, "SU", p, problems);
            Outcome o;
            addReport(o, problems);
            if (p.CO2Y[3] != unread)
                o.value = p.CO2Y[3];
            return o;
        },
        {"SU OPT   RLWR   1.25"}};
    // The pest parameter file, whose line that does not read ends the reading with the console's
    // documented line naming the file and the line; the checked field is entry 1's value.
    ReaderCase pests{
        "sunflower model, pest parameter file",
        "DAMAGED.PST",
        {"*PESTS", " 2 PST02 Second pest          1 RC002     2.5000"},
        {{Damage::LetterInNumber, " 1 PST01 First pest           0 RC001     1.5x00"},
         {Damage::CutShort, " 1 PST01 First pest           0 RC001     1.5"},
         {Damage::MinusNine, " 1 PST01 First pest           0 RC001    -9.0000"},
         {Damage::CrOnlyEndBefore, " 1 PST01 First pest           0 RC001     1.5000", 1.5}},
        [](const QString &path) {
            kelmar::PestTable table;
            std::vector<std::string> console;
            kelmar::measured::IPPARM(path, "DAMAGED.PST", table, console);
            Outcome o;
            for (const std::string &l : console) {
                const QString text = QString::fromStdString(l);
                const auto m = QRegularExpression(QStringLiteral("line (\\d+)\\)")).match(text);
                platform::Notice n = platform::Notice::warning(text);
                n.where.file = QStringLiteral("DAMAGED.PST");
                n.where.line = m.hasMatch() ? m.captured(1).toInt() : 0;
                o.notices.push_back(n);
            }
            if (table.count >= 1 && table.entries[0].code == "PST01")
                o.value = table.entries[0].replicateValues[0];
            return o;
        }};
    // The pest columns of the T file, which stop the model at a date or value that does not
    // read; the checked field is the PST01 value of the damaged observation.
    ReaderCase progress{
        "sunflower model, pest observations (T file)",
        "DAMAGED.SUT",
        {"*EXP. DATA (T): ABCD2601SU TEST", "", "@TRNO   DATE PST01", "     1 26150   2.0"},
        {{Damage::LetterInNumber, "     1 26165   2x0"},
         {Damage::CutShort, "     1 26165   2."},
         {Damage::NoDay, "     1 26400   2.0"},
         {Damage::MinusNine, "     1 26165  -9.0"},
         {Damage::CrOnlyEndBefore, "     1 26165   2.0", 2.0}},
        [](const QString &path) {
            kelmar::PestTable table;
            table.count = 1;
            table.entries[0].code = "PST01";
            Outcome o;
            try {
                kelmar::measured::IPPROG(path, "DAMAGED.SUT", 2026120, 1, table);
                if (table.observations.size() == 2 && table.observations[1].values.size() == 1)
                    o.value = table.observations[1].values[0];
            } catch (const kelmar::StopError &e) {
                addStop(o, e.stop());
            }
            return o;
        }};
    return {input, species, pests, progress};
}

// The sensitivity program's defaults of an experiment (its first planting line, through the
// experiment outline) and the cultivar estimator's observed-data read.
std::vector<ReaderCase> sensitivityAndCalibrationReaders()
{
    const std::vector<std::string> experimentHead = {
        "*EXP.DETAILS: ABCD2601MZ ROW RULE",
        "*TREATMENTS",
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
        " 1 1 0 0 Rule                       0  0  0  0  1  0  0  0  0  0  0  0  0",
        " 2 1 0 0 Rule two                   0  0  0  0  1  0  0  0  0  0  0  0  0",
        "*PLANTING DETAILS",
        "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  "
        "SPRL                        PLNAME"};
    const std::string plantingTail =
        "     7     S     R    75     0     5   -99   -99   -99   -99   -99";
    std::vector<ReaderCase> cases;
    // The checked field is the population offered as the default, of a planting whose day was
    // read. A negative value offers no default by the program's rule, so no -9 line; a blank
    // field is missing, so no row short of a value.
    cases.push_back({"sensitivity program, experiment defaults",
                     "ABCD2601.MZX",
                     experimentHead,
                     {{Damage::LetterInNumber, " 1 26120   -99   7x5" + plantingTail},
                      {Damage::CutShort, " 1 26120   -99   7."},
                      {Damage::NoDay, " 1 26400   -99   7.5" + plantingTail},
                      {Damage::CrOnlyEndBefore, " 1 26120   -99   7.5" + plantingTail, 7.5}},
                     [](const QString &path) {
                         std::vector<std::string> lines;
                         EXPECT_TRUE(platform::readTextLines(path, lines));
                         const castiv::ExperimentDefaults d =
                             castiv::experimentDefaults(expfile::readOutline(lines, path));
                         Outcome o;
                         addReport(o, d.problems);
                         if (d.date.isValid() && d.population)
                             o.value = d.population;
                         return o;
                     }});
    // The estimator reads treatment 2's row of the A file beside the experiment; the checked
    // field is HWAM (the yield cell, t/ha, back in kg/ha). A blank field is missing by the
    // format's rule, so no row short of a value.
    cases.push_back(
        {"cultivar estimator, observed data",
         "ABCD2601.MZA",
         {"*EXP. DATA (A): ABCD2601MZ TEST", "", "@TRNO  ADAT  MDAT  HWAM  CWAM",
          "     1 26200 26250  5000  9000"},
         {{Damage::LetterInNumber, "     2 26200 26250  5x00  9000"},
          {Damage::CutShort, "     2 26200 26250  50"},
          {Damage::NoDay, "     2 26400 26250  5000  9000"},
          {Damage::MinusNine, "     2 26200 26250    -9  9000"},
          {Damage::CrOnlyEndBefore, "     2 26200 26250  5000  9000", 5000}},
         [experimentHead, plantingTail](const QString &path) {
             const QString experiment = QFileInfo(path).absolutePath() + "/ABCD2601.MZX";
             std::vector<std::string> lines = experimentHead;
             lines.push_back(" 1 26120   -99   7.5" + plantingTail);
             EXPECT_TRUE(platform::writeTextLines(experiment, lines));
             const calibration::nearest::ObservedRead r =
                 calibration::nearest::readObserved(experiment, {2, 1, QStringLiteral("Rule two")});
             Outcome o{{r.problems.begin(), r.problems.end()}, {}};
             if (r.error.isEmpty())
                 o.value = r.cells.yield.toDouble() * 1000;
             return o;
         }});
    // The estimator's outcome table, searched for the row nearest the observed values; the
    // checked field is the anthesis of row 2, which the observed values equal when -9 is read
    // there (distance 0). Its values are blank-separated, so a value cut short is still one.
    cases.push_back({"cultivar estimator, outcome table",
                     "crop.txt",
                     {"RUN ADAT MDAT HWAM CWAM LAIX", "1 60 120 6.3 8.5 1.36"},
                     {{Damage::LetterInNumber, "2 6x 125 7.1 9.2 1.40"},
                      {Damage::MissingValue, "2 61 125 7.1"},
                      {Damage::MinusNine, "2 -9 125 7.1 9.2 1.40"},
                      {Damage::CrOnlyEndBefore, "2 -9 125 7.1 9.2 1.40", -9.0}},
                     [](const QString &path) {
                         calibration::nearest::Nearest n;
                         const platform::Status st = calibration::nearest::nearestRow(
                             path, {-9, 125, 7.1, 9.2, 1.40},
                             calibration::nearest::Measure::Euclidean5, n);
                         Outcome o;
                         addRefusal(o, st);
                         if (st.ok && n.row == 2 && n.distance == 0)
                             o.value = -9.0;
                         return o;
                     }});
    // The sensitivity program's coefficient table, whose value of a template offers the start
    // of the varied coefficient; the checked field is BMAX of cultivar KV0002. Its values are
    // blank-separated words, so a value cut short is still a word of digits.
    cases.push_back(
        {"sensitivity program, coefficient table",
         "MZKAV045.CUL",
         {"*MAIZE CULTIVAR COEFFICIENTS", "",
          "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA  BMAX  HIMX",
          "KV0001 Demo hybrid 500      . DFAULT   900  1650 21000   .50"},
         {{Damage::LetterInNumber, "KV0002 Demo early 300       . DFAULT   760  1380 17x00   .48"},
          {Damage::MissingValue, "KV0002 Demo early 300       . DFAULT   760  1380"},
          {Damage::CutShort, "KV0002 Demo early 300       . DFAULT   760  13"},
          {Damage::MinusNine, "KV0002 Demo early 300       . DFAULT   760  1380    -9   .48"},
          {Damage::CrOnlyEndBefore, "KV0002 Demo early 300       . DFAULT   760  1380 17500   .48",
           17500}},
         [](const QString &path) {
             std::vector<std::string> lines;
             EXPECT_TRUE(platform::readTextLines(path, lines));
             const cultivarfile::CoefficientTable t =
                 cultivarfile::readCoefficientTable(lines, {}, QFileInfo(path).fileName());
             Outcome o;
             addReport(o, t.problems);
             o.value = t.number(1, 2);
             return o;
         }});
    return cases;
}

// The Fourier generator's climate file, written by its estimator and read by its generator: a
// precipitation row damaged. The generator stops at the first field it cannot read and names
// the file, the line and the column on the console; the checked field is P0 of January. A blank
// field is no number there, so a row short of a value is refused as well.
std::vector<ReaderCase> climateFileReaders()
{
    wxgen::climatefile::Parameters p;
    p.code = "DAMA";
    for (auto &month : p.precipitation)
        month.fill(0.5);
    const std::vector<std::string> written = wxgen::climatefile::write(p);
    size_t head = 0;
    while (head < written.size() && written[head].rfind("@ MTH    P0", 0) != 0)
        ++head;
    EXPECT_LT(head + 1, written.size());
    const auto at = [&](size_t k) { return written.begin() + static_cast<std::ptrdiff_t>(k); };
    const std::string row = written[head + 1];
    // January's row with its first value (columns 7-11) replaced.
    const auto withP0 = [&](const std::string &p0) {
        return row.substr(0, 6) + p0 + row.substr(11);
    };
    ReaderCase climate{"Fourier generator, climate file",
                       "DAMA.cli",
                       {written.begin(), at(head + 1)},
                       {{Damage::LetterInNumber, withP0(" .5x0")},
                        {Damage::MissingValue, withP0("     ")},
                        {Damage::CutShort, row.substr(0, 9)},
                        {Damage::CutAtFieldEnd, row.substr(0, 11)},
                        {Damage::MinusNine, withP0("   -9")},
                        {Damage::CrOnlyEndBefore, withP0("  .25"), 0.25}},
                       [](const QString &path) {
                           std::vector<std::string> lines;
                           EXPECT_TRUE(platform::readTextLines(path, lines));
                           wxgen::climatefile::Parameters read;
                           wxgen::climatefile::ReadError error;
                           Outcome o;
                           if (wxgen::climatefile::read(lines, read, error)) {
                               o.value = read.precipitation[0][0];
                           } else {
                               // As the generator's console says it.
                               platform::Notice n = platform::Notice::warning(
                                   QStringLiteral("%1, line %2, column %3: expected %4")
                                       .arg(QFileInfo(path).fileName())
                                       .arg(error.line)
                                       .arg(error.column)
                                       .arg(QString::fromStdString(error.message)));
                               n.where.file = QFileInfo(path).fileName();
                               n.where.line = error.line;
                               o.notices.push_back(n);
                           }
                           return o;
                       },
                       {at(head + 2), written.end()}};
    // The estimator's daily weather file, read strictly: it stops at the first line it cannot
    // read and names the file, the line and the column on the console. The checked field is
    // TMAX of the second day.
    ReaderCase daily{"Fourier generator, estimator's daily weather file", "DAMA2601.WTH",
                     DailyWeatherHead, dailyWeatherDamage(), [](const QString &path) {
                         wxgen::weatherfile::DailyFile file;
                         std::string error;
                         Outcome o;
                         if (!wxgen::weatherfile::read(path, file, error)) {
                             const QString text = QString::fromStdString(error);
                             platform::Notice n = platform::Notice::warning(text);
                             n.where.file = QFileInfo(path).fileName();
                             n.where.line = text.section(QStringLiteral(", line "), 1)
                                                .section(QLatin1Char(','), 0, 0)
                                                .section(QLatin1Char(':'), 0, 0)
                                                .toInt();
                             o.notices.push_back(n);
                         } else if (file.records.size() == 2 &&
                                    file.records[1].tmax != wxgen::weatherfile::Missing) {
                             o.value = file.records[1].tmax;
                         }
                         return o;
                     }};
    return {climate, daily};
}

// The experiment builder's reader reads into its temporary database, which needs a suite
// folder and its look-ups; one is made for the whole table.
struct BuilderReading {
    BuilderReading()
    {
        const QString app = suite.driveRoot() + QStringLiteral("/app");
        QDir().mkpath(app);
        ok = exptables::CreateDataBaseX(conn, app + "/OSTRELTEMP2.db").ok;
        ostrel::lookups::ReferenceLookups lookups(conn.database(), suite.path(), suite.driveRoot());
        ok = ok && !lookups.Fill_All_Lookups().endProgram &&
             exptables::DeleteRelations(conn.database()).ok;
    }
    testsupport::TempSuite suite{"DETAIL.CDE",
                                 "GRSTAGE.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Simulation.cde",
                                 "Soil/DE.SOL",
                                 "Soil/SOIL.SOL",
                                 "Tools/Ostrel/Simulate.def",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH",
                                 "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH",
                                 "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH",
                                 "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH",
                                 "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH",
                                 "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH"};
    platform::db::Connection conn;
    bool ok = false;
};

std::vector<ReaderCase> builderAndSoilReaders()
{
    std::vector<ReaderCase> cases;
    // The experiment builder's level lines, planting here: a field it cannot read is left
    // missing and named. The checked field is PPOP of a planting whose day was read (a planting
    // left without its day holds nothing to run). A blank field is missing by the format's rule,
    // so no row short of a value is fed to it; a negative planting value is no value there
    // either, so no -9 line.
    const std::string plantingTail =
        "     7     S     R    75     0     5   -99   -99   -99   -99   -99";
    cases.push_back(
        {"experiment builder, planting level line",
         "ABCD2601.MZX",
         {"*EXP.DETAILS: ABCD2601MZ ROW RULE", "*TREATMENTS",
          "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
          " 1 1 0 0 Rule                       0  0  0  0  1  0  0  0  0  0  0  0  0",
          "*PLANTING DETAILS",
          "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  "
          "SPRL                        PLNAME"},
         {{Damage::LetterInNumber, " 1 26120   -99   7x5" + plantingTail},
          {Damage::CutShort, " 1 26120   -99   7."},
          {Damage::NoDay, " 1 26400   -99   7.5" + plantingTail},
          {Damage::CrOnlyEndBefore, " 1 26120   -99   7.5" + plantingTail, 7.5}},
         [](const QString &path) {
             static BuilderReading builder;
             EXPECT_TRUE(builder.ok);
             exptables::ExperimentSession session(builder.conn.database(),
                                                  builder.suite.path() + "/Tools/Ostrel");
             platform::CollectingSink sink;
             EXPECT_TRUE(session.read(path, sink).ok);
             Outcome o{{sink.notices.begin(), sink.notices.end()}, {}};
             QSqlQuery q(builder.conn.database());
             EXPECT_TRUE(q.exec(QStringLiteral("SELECT YRPLT, PLANTS FROM Planting")));
             while (q.next()) {
                 const QString day = q.value(0).toString().trimmed();
                 if (!day.isEmpty() && day != QLatin1String("-99") && !q.value(1).isNull() &&
                     q.value(1).toDouble() != -99.0)
                     o.value = q.value(1).toDouble();
             }
             return o;
         }});
    // The soil builder: its soil-file library's layer lines; the checked field is SLLL of the
    // second layer. A
    // blank field is missing (-99) by the format's rule, so no row short of a value is fed to it.
    const std::string layerTail =
        "   .27   .43   .82   1.3   1.4   1.1    19    57   -99   .11   6.9   -99   -99   -99";
    cases.push_back(
        {"soil builder (soil-file library), layer line",
         "DAMAGED.SOL",
         {"*SOILS: Damaged", "", "*DEMO260001  KAVEL45     SIL     150 Demo Valley silt loam",
          "@SITE        COUNTRY          LAT     LONG SCS FAMILY",
          " Demo Valley Demoland         40.5   -4.25 Fine-silty, mixed, mesic",
          "@ SCOM  SALB  SLU1  SLDR  SLRO  SLNF  SLPF  SMHB  SMPX  SMKE",
          "    BN   .13     6    .5    73     1     1 IB001 IB001 IB001",
          "@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  SBDM  SLOC  SLCL  SLSI  SLCF  SLNI  SLHW  "
          "SLHB  SCEC  SADC",
          "    15    Ap   .11   .27   .43     1   1.3  1.38  1.25    18    58   -99   .13   6.8"
          "   -99   -99   -99"},
         {{Damage::LetterInNumber, "    30    Ap   .1x" + layerTail},
          {Damage::CutShort, "    30    Ap   .1"},
          {Damage::MinusNine, "    30    Ap    -9" + layerTail},
          {Damage::CrOnlyEndBefore, "    30    Ap   .12" + layerTail, 0.12}},
         [](const QString &path) {
             soilfile::ReadResult result;
             Outcome o;
             addRefusal(o, soilfile::readSoilFile(path, result));
             o.notices.insert(o.notices.end(), result.warnings.begin(), result.warnings.end());
             const auto &profiles = result.document.profiles;
             if (profiles.size() == 1 && profiles[0].layers.size() == 2)
                 if (const soilfile::Number *slll = profiles[0].layers[1].value("SLLL");
                     slll && *slll && **slll != -99.0)
                     o.value = **slll;
             return o;
         }});
    // A file that ends inside a layer heading: the profile is left without layers, which is
    // said at the heading's line. No layer is read, so no value either.
    cases.push_back(
        {"soil-file library, layer heading",
         "CUTSHORT.SOL",
         {"*SOILS: Cut short", "", "*DEMO260001  KAVEL45     SIL     150 Demo Valley silt loam",
          "@SITE        COUNTRY          LAT     LONG SCS FAMILY",
          " Demo Valley Demoland         40.5   -4.25 Fine-silty, mixed, mesic",
          "@ SCOM  SALB  SLU1  SLDR  SLRO  SLNF  SLPF  SMHB  SMPX  SMKE",
          "    BN   .13     6    .5    73     1     1 IB001 IB001 IB001"},
         {{Damage::CutShort, "@  SLB  SLMH  SLLL  SDUL  SS"}},
         [](const QString &path) {
             soilfile::ReadResult result;
             Outcome o;
             addRefusal(o, soilfile::readSoilFile(path, result));
             o.notices.insert(o.notices.end(), result.warnings.begin(), result.warnings.end());
             return o;
         }});
    return cases;
}

// The crop model's stand-in, which every simulation runs.
std::vector<ReaderCase> standInReaders()
{
    std::vector<ReaderCase> cases;
    // Its experiment reader stops the run at a field it cannot read; the checked field is PPOP
    // of the planting. A blank field leaves the model's fallback by the format's rule, so no row
    // short of a value is fed to it.
    const std::string plantingTail =
        "     7     S     R    75     0     5   -99   -99   -99   -99   -99";
    cases.push_back({"crop model stand-in, experiment file",
                     "ABCD2601.MZX",
                     {"*EXP.DETAILS: ABCD2601MZ ROW RULE", "*TREATMENTS",
                      "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
                      " 1 1 0 0 Rule                       0  0  0  0  1  0  0  0  0  0  0  0  0",
                      "*PLANTING DETAILS",
                      "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  "
                      "PLPH  SPRL                        PLNAME"},
                     {{Damage::LetterInNumber, " 1 26120   -99   7x5" + plantingTail},
                      {Damage::CutShort, " 1 26120   -99   7."},
                      {Damage::NoDay, " 1 26400   -99   7.5" + plantingTail},
                      {Damage::MinusNine, " 1 26120   -99    -9" + plantingTail},
                      {Damage::CrOnlyEndBefore, " 1 26120   -99   7.5" + plantingTail, 7.5}},
                     [](const QString &path) {
                         standin::Experiment e;
                         Outcome o;
                         addRefusal(o, standin::readExperimentFile(path, e));
                         const auto p = e.plantings.find(1);
                         if (o.notices.empty() && p != e.plantings.end() &&
                             p->second.population != standin::missingValue)
                             o.value = p->second.population;
                         return o;
                     }});
    // Its cultivar reader, which stops the run at a coefficient it cannot read; the checked
    // field is BMAX of cultivar KV0002. A blank coefficient is no positive number there, so a
    // row short of a value is refused too.
    cases.push_back(
        {"crop model stand-in, cultivar file",
         "MZKAV045.CUL",
         {"*MAIZE CULTIVAR COEFFICIENTS", "",
          "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA  BMAX  HIMX  LAMX",
          "KV0001 Demo hybrid 500      . DFAULT   900  1650 21000   .50   5.2"},
         {{Damage::LetterInNumber,
           "KV0002 Demo early 300       . DFAULT   760  1380 17x00   .48   4.4"},
          {Damage::MissingValue, "KV0002 Demo early 300       . DFAULT   760  1380   .48   4.4"},
          {Damage::CutShort, "KV0002 Demo early 300       . DFAULT   760  1380 175"},
          {Damage::CrOnlyEndBefore,
           "KV0002 Demo early 300       . DFAULT   760  1380 17500   .48   4.4", 17500}},
         [](const QString &path) {
             standin::Cultivar c;
             bool found = false;
             Outcome o;
             addRefusal(o, standin::readCultivar(path, "KV0002", c, found));
             if (o.notices.empty() && found)
                 o.value = c.maxBiomass;
             return o;
         }});
    // Its observed-data reader, whose observations go into the evaluation summary; the checked
    // field is HWAM of a treatment whose anthesis day was read.
    cases.push_back({"crop model stand-in, observed data",
                     "ABCD2601.MZA",
                     {"*EXP. DATA (A): ABCD2601MZ TEST", "", "@TRNO  ADAT  MDAT  HWAM  CWAM",
                      "     1 26200 26250  5000  9000"},
                     {{Damage::LetterInNumber, "     2 26200 26250  5x00  9000"},
                      {Damage::MissingValue, "     2 26200 26250  9000"},
                      {Damage::CutShort, "     2 26200 26250  50"},
                      {Damage::NoDay, "     2 26400 26250  5000  9000"},
                      {Damage::MinusNine, "     2 26200 26250    -9  9000"},
                      {Damage::CrOnlyEndBefore, "     2 26200 26250  5000  9000", 5000}},
                     [](const QString &path) {
                         const standin::ObservedData data = standin::readObservedFile(path);
                         Outcome o;
                         addReport(o, data.problems);
                         const auto m = data.measured.find(2);
                         if (m != data.measured.end() && m->second.anthesisDate != -99 &&
                             m->second.yield != -99)
                             o.value = m->second.yield;
                         return o;
                     }});
    return cases;
}

// The observed files' reader under a heading whose DATE stands after a no-break space: the
// writer trims the name to DATE, so the reader checks the column as a date too.
std::vector<ReaderCase> observedHeadingReaders()
{
    std::vector<ReaderCase> cases = otherReaders();
    ReaderCase heading = cases.front(); // the observed-data editor's T reader
    heading.reader = "observed files, DATE heading after a no-break space";
    heading.lines[2] = "@TRNO  \xA0"
                       "DATE  LAID  CWAD";
    return {heading};
}

// The quick experiment reads its planting through the builder's reader with every value as the
// line gives it, into its own tables; what it could not read is among the lines it names as not
// read. The checked field is PPOP of a planting whose day was read.
struct QuickReading {
    QuickReading()
    {
        ok = connection.open(halvo::db::TempDbPath(suite.path()),
                             platform::db::Connection::Mode::CreateIfMissing, true) &&
             platform::db::createSchema(connection.database(), halvo::db::schema());
    }
    testsupport::TempSuite suite{false};
    platform::db::Connection connection;
    halvo::writer::QuickState state;
    bool ok = false;
};

std::vector<ReaderCase> quickExperimentReaders()
{
    const std::string plantingTail =
        "     7     S     R    75     0     5   -99   -99   -99   -99   -99";
    ReaderCase planting{
        "quick experiment, planting line",
        "ABCD2601.MZX",
        {"*EXP.DETAILS: ABCD2601MZ ROW RULE", "*TREATMENTS",
         "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
         " 1 1 0 0 Rule                       0  0  0  0  1  0  0  0  0  0  0  0  0",
         "*PLANTING DETAILS",
         "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  "
         "SPRL                        PLNAME"},
        {{Damage::LetterInNumber, " 1 26120   -99   7x5" + plantingTail},
         {Damage::CutShort, " 1 26120   -99   7."},
         {Damage::NoDay, " 1 26400   -99   7.5" + plantingTail},
         {Damage::MinusNine, " 1 26120   -99    -9" + plantingTail},
         {Damage::CrOnlyEndBefore, " 1 26120   -99   7.5" + plantingTail, 7.5}},
        [](const QString &path) {
            static QuickReading quick;
            EXPECT_TRUE(quick.ok);
            const QSqlDatabase db = quick.connection.database();
            EXPECT_TRUE(halvo::reader::CleanDataBase(db));
            halvo::reader::ReadReport report;
            EXPECT_TRUE(halvo::reader::ReadFile(db, quick.state, path, report));
            Outcome o;
            // "<file>, line <n>: <cause>", as the window lists them.
            for (const QString &dropped : report.droppedLines) {
                platform::Notice n = platform::Notice::warning(dropped);
                n.where.file = QDir::toNativeSeparators(path);
                n.where.line = dropped.section(QStringLiteral(", line "), 1)
                                   .section(QLatin1Char(':'), 0, 0)
                                   .toInt();
                o.notices.push_back(n);
            }
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT YRPLT, PLANTS FROM Planting")));
            while (q.next())
                if (q.value(0).toString().trimmed() != QLatin1String("-99") &&
                    !q.value(1).isNull() && q.value(1).toDouble() != -99.0)
                    o.value = q.value(1).toDouble();
            return o;
        }};
    return {planting};
}

// The daily weather of the sunflower model, supplied day by day from the file the run names; a
// day it cannot read stops the run with the file, the line and the field. The checked field is
// TMIN of the second day (a -9 maximum would fall below the minimum, which stops any day).
std::vector<ReaderCase> sunflowerWeatherReaders()
{
    ReaderCase weather{
        "sunflower model, daily weather file",
        "DAMA2601.WTH",
        {"*WEATHER DATA : Damaged", "", "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT",
         "  DAMA   40.000   -4.000   600  15.0  20.0   2.0   2.0", "@DATE  SRAD  TMAX  TMIN  RAIN",
         "26150  20.1  30.2  15.3   0.0"},
        {{Damage::LetterInNumber, "26151  20.1  30.2  1x.3   0.0"},
         // Cut before TMIN and RAIN: no day's weather without them.
         {Damage::MissingValue, "26151  20.0  25.0"},
         {Damage::CutShort, "26151  20.1  30.2  1"},
         {Damage::NoDay, "26400  20.1  30.2  15.3   0.0"},
         {Damage::MinusNine, "26151  20.1  30.2    -9   0.0"},
         {Damage::CrOnlyEndBefore, "26151  20.1  30.2  14.0   0.0", 14.0}},
        [](const QString &path) {
            kelmar::State s;
            s.id.weatherFolder = QFileInfo(path).absolutePath().toStdString();
            s.id.weatherFileName = QFileInfo(path).fileName().toStdString();
            s.controls.WTHER = 'M';
            s.controls.SDATE = 2026150;
            s.currentDate = s.controls.SDATE;
            Outcome o;
            try {
                for (int day = 0; day < 2; ++day) {
                    kelmar::dates::SplitYearDay(s.currentDate, s.currentYear, s.dayOfYear);
                    kelmar::dailyweather::supplyDailyWeather(s);
                    s.currentDate = kelmar::dates::AddDays(s.currentDate, 1);
                }
                o.value = s.dayWeather.TMIN;
            } catch (const kelmar::StopError &e) {
                addStop(o, e.stop());
            }
            return o;
        }};
    // The initial soil layers of the simulation input: a row that does not read stops at its
    // own line and field, and the rows after it are not read as the ones the file has further
    // on. The checked field is SH2O of the first layer.
    std::vector<std::string> demo;
    EXPECT_TRUE(platform::readTextLines(testsupport::demoFolder() + "/Sunflower/KELMAR.INP", demo));
    size_t header = 0;
    while (header < demo.size() && demo[header].rfind("@C   PCR", 0) != 0)
        ++header;
    EXPECT_LT(header + 2, demo.size());
    const auto at = [&](size_t k) { return demo.begin() + static_cast<std::ptrdiff_t>(k); };
    ReaderCase layers{"sunflower model, initial soil layers",
                      "KELMAR.INP",
                      {demo.begin(), at(header + 2)},
                      {{Damage::LetterInNumber, "      15 0.2x0   0.5   3.0"},
                       {Damage::CutShort, "      15 0.2"},
                       {Damage::MinusNine, "      15  -9.0   0.5   3.0"},
                       {Damage::CrOnlyEndBefore, "      15 0.230   0.5   3.0", 0.23}},
                      [](const QString &path) {
                          std::vector<std::string> lines;
                          EXPECT_TRUE(platform::readTextLines(path, lines));
                          kelmar::State s;
                          Outcome o;
                          try {
                              kelmar::input::ReadSimulationInput(lines, path.toStdString(), s);
                              o.value = s.soil.initialWater[0];
                          } catch (const kelmar::StopError &e) {
                              addStop(o, e.stop());
                          }
                          return o;
                      },
                      {at(header + 3), demo.end()}};
    return {weather, layers};
}

// The crop model stand-in's daily weather: a value it cannot read refuses the file in the
// weather format's words; a blank one is filled from its fixed climate and said. The checked
// field is TMAX of 31 May 2026, the second day.
std::vector<ReaderCase> standInWeatherReaders()
{
    ReaderCase weather{
        "crop model stand-in, daily weather file", "DAMA2601.WTH", DailyWeatherHead,
        dailyWeatherDamage("26151  20.1        15.3   0.0"), [](const QString &path) {
            standin::Weather weather;
            Outcome o;
            addRefusal(o, weather.readFile(path));
            for (const std::string &note : weather.fillNotes()) {
                const QString text = QString::fromStdString(note);
                platform::Notice n = platform::Notice::warning(text);
                n.where.file = QFileInfo(path).fileName();
                n.where.line = text.section(QStringLiteral(", line "), 1)
                                   .section(QLatin1Char(':'), 0, 0)
                                   .toInt();
                o.notices.push_back(n);
            }
            // A value the fixed climate stood in for is none the file gave.
            if (o.notices.empty() && !weather.empty())
                if (const standin::WeatherDay d = weather.day(QDate(2026, 5, 31)); d.measured)
                    o.value = d.tmax;
            return o;
        }};
    return {weather};
}

class FixedColumnReaders : public ::testing::Test
{
protected:
    const platform::ReferenceYearScope referenceYear{2026};

    void check(const std::vector<ReaderCase> &readers)
    {
        for (const ReaderCase &reader : readers)
            for (const CaseLine &c : reader.damaged) {
                SCOPED_TRACE(std::string(reader.reader) + ": " + nameOf(c.damage));
                QTemporaryDir dir;
                const QString path = dir.filePath(QString::fromLatin1(reader.fileName));
                std::vector<std::string> lines = reader.lines;
                lines.push_back(c.line);
                const int lineNumber = static_cast<int>(lines.size());
                lines.insert(lines.end(), reader.after.begin(), reader.after.end());
                // Lines end in CR LF, as the suite writes them; the line before the row in a CR
                // alone, where the case says so.
                QByteArray bytes;
                for (size_t k = 0; k < lines.size(); ++k) {
                    bytes += QByteArray::fromStdString(lines[k]);
                    const bool crOnly = c.damage == Damage::CrOnlyEndBefore &&
                                        static_cast<int>(k) == lineNumber - 2;
                    bytes += crOnly ? "\r" : "\r\n";
                }
                ASSERT_TRUE(platform::writeFileAtomically(path, bytes));
                const Outcome o = reader.read(path);
                if (c.damage == Damage::MinusNine || c.damage == Damage::CrOnlyEndBefore) {
                    EXPECT_EQ(o.value, c.damage == Damage::MinusNine ? -9.0 : c.value);
                    EXPECT_TRUE(o.notices.empty()) << o.notices.front().text.toStdString();
                    continue;
                }
                EXPECT_TRUE(named(o, path, QString::fromLatin1(reader.fileName), lineNumber))
                    << (o.notices.empty() ? std::string("no notice")
                                          : o.notices.front().text.toStdString());
                // The damage is never read as a value, nor does the next column's value slide
                // under the damaged one's name.
                EXPECT_FALSE(o.value) << *o.value;
            }
    }
};

TEST_F(FixedColumnReaders, NameTheFileAndTheLineOfEveryDamagedRow)
{
    check(graphReaders());
}

TEST_F(FixedColumnReaders, EveryOtherReaderNamesTheFileAndTheLine)
{
    check(otherReaders());
}

TEST_F(FixedColumnReaders, TheModelStandInNamesTheFileAndTheLine)
{
    check(standInReaders());
}

TEST_F(FixedColumnReaders, TheSunflowerModelNamesTheFileAndTheLine)
{
    check(sunflowerModelReaders());
}

TEST_F(FixedColumnReaders, TheSensitivityAndCalibrationProgramsNameTheFileAndTheLine)
{
    check(sensitivityAndCalibrationReaders());
}

TEST_F(FixedColumnReaders, TheFourierGeneratorNamesTheFileAndTheLine)
{
    check(climateFileReaders());
}

TEST_F(FixedColumnReaders, TheBuilderAndTheSoilLibraryNameTheFileAndTheLine)
{
    check(builderAndSoilReaders());
}

TEST_F(FixedColumnReaders, TheQuickExperimentNamesTheFileAndTheLine)
{
    check(quickExperimentReaders());
}

TEST_F(FixedColumnReaders, TheSunflowerModelsWeatherAndLayersNameTheFileAndTheLine)
{
    check(sunflowerWeatherReaders());
}

TEST_F(FixedColumnReaders, TheModelStandInsWeatherNamesTheFileAndTheLine)
{
    check(standInWeatherReaders());
}

TEST_F(FixedColumnReaders, TheObservedFilesCheckADateHeadingAsTheWriterWritesIt)
{
    check(observedHeadingReaders());
}

} // namespace
