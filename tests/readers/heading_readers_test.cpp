// The same "@" headings through every reader of the models' outputs and of the observed files:
// a heading whose names stand after a tab or a no-break space (one byte, or UTF-8's two in the
// place of two blanks) instead of blanks reads the names it reads with blanks, and every value
// stays under its name in the columns it stands in. The output list's names end at any blank
// the same way.
#include "crop_model_stand_in/core/observed.h"
#include "formats/observed/atfile.h"
#include "formats/observed/observed_rows.h"
#include "formats/outputs/evaluation.h"
#include "formats/outputs/output_list.h"
#include "formats/outputs/time_series.h"
#include "formats/summary/dataset.h"
#include "graph_tool/core/evaluate.h"
#include "graph_tool/core/observed.h"
#include "graph_tool/core/output_list.h"
#include "graph_tool/core/timeseries.h"
#include "platform/notice.h"
#include "platform/numbers.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"
#include "quick_experiment/core/simulation/simulation.h"
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/state.h"
#include "sunflower_model/core/stop.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

// How the blanks between the names of a heading are written. Each run of blanks keeps its
// width, so the names stay in their columns.
struct Blanks {
    const char *name;
    std::function<std::string(std::string run)> write;
};

const std::vector<Blanks> &blankForms()
{
    static const std::vector<Blanks> forms = {
        {"blanks", [](std::string run) { return run; }},
        {"a tab before each name",
         [](std::string run) {
             run.back() = '\t';
             return run;
         }},
        {"a tab after each name",
         [](std::string run) {
             run.front() = '\t';
             return run;
         }},
        {"tabs only", [](std::string run) { return std::string(run.size(), '\t'); }},
        {"a no-break space before each name",
         [](std::string run) {
             run.back() = '\xA0';
             return run;
         }},
        {"a UTF-8 no-break space for two blanks",
         [](std::string run) {
             if (run.size() >= 2)
                 run.replace(run.size() - 2, 2, "\xC2\xA0");
             return run;
         }},
    };
    return forms;
}

// The heading written with the blank form: every run of blanks after its first name.
std::string written(const std::string &heading, const Blanks &form)
{
    std::string out;
    size_t i = 0;
    while (i < heading.size()) {
        const size_t start = i;
        if (heading[i] == ' ') {
            while (i < heading.size() && heading[i] == ' ')
                ++i;
            out += form.write(heading.substr(start, i - start));
        } else {
            while (i < heading.size() && heading[i] != ' ')
                ++i;
            out += heading.substr(start, i - start);
        }
    }
    return out;
}

// What a reader made of a file: the column names it holds, in order, and the values of the
// data row under their names. The values are compared to hand-written ones.
struct Reading {
    QStringList names;
    std::map<QString, double> values;
    QStringList notices;
};

// The reading expected of a file: no notice.
Reading expecting(QStringList names, std::map<QString, double> values)
{
    Reading r;
    r.names = std::move(names);
    r.values = std::move(values);
    return r;
}

class Collecting : public platform::NoticeSink
{
public:
    void notify(const platform::Notice &n) override { texts << n.text; }
    QStringList texts;
};

using Read = std::function<Reading(const std::vector<std::string> &lines, const QString &folder)>;

struct ReaderCase {
    const char *reader;
    const char *fileName;
    std::vector<std::string> lines; // the heading is the line that begins with "@"
    Read read;
    Reading expected;
};

void writeLines(const QString &path, const std::vector<std::string> &lines)
{
    ASSERT_TRUE(platform::writeTextLines(path, lines).ok);
}

// ---- The readers -------------------------------------------------------------------------

// A daily output: the key columns and the variables, the date field holding DOY.
const std::vector<std::string> dailyOutput = {
    "*GROWTH ASPECTS OUTPUT FILE",
    "",
    "@YEAR DOY   DAS   DAP  LAID  CWAD",
    " 2026 150    30    25  1.25   410",
};

Reading ofTimeSeries(const outputs::ParsedOutput &out, const QStringList &notices)
{
    Reading r;
    r.names = out.columns;
    r.notices = notices;
    if (out.blocks.size() == 1 && out.blocks[0].runs.size() == 1) {
        const outputs::OutputBlock &b = out.blocks[0];
        for (size_t k = 0; k < b.columns.size(); ++k)
            if (!outputs::isNull(b.cells[k]))
                r.values[out.columns[b.columns[k]]] = b.cells[k];
    }
    return r;
}

Reading dailyOutputOfFormat(const std::vector<std::string> &lines, const QString &)
{
    Collecting notices;
    return ofTimeSeries(outputs::parseTimeSeries(lines, QStringLiteral("HEAD2601.OUT"), notices),
                        notices.texts);
}

Reading dailyOutputOfGraph(const std::vector<std::string> &lines, const QString &)
{
    Collecting notices;
    return ofTimeSeries(penvik::parseTimeSeries(lines, QStringLiteral("HEAD2601.OUT"), notices),
                        notices.texts);
}

// An evaluation summary: the names join in pairs, the simulated beside the measured.
const std::vector<std::string> evaluationSummary = {
    "*EVALUATION : HEAD2601MZ HEADINGS",
    "@RUN     EXCODE   TN  LAIDS LAIDM  CWADS CWADM",
    "   1   HEAD2601    1   4.10  3.90   9000  8800",
};

template <typename Parse>
Reading evaluationReading(const std::vector<std::string> &lines, Parse parse)
{
    Collecting notices;
    const outputs::ParsedEvaluation e = parse(lines, notices);
    Reading r;
    r.names = e.columns;
    r.notices = notices.texts;
    if (e.rows.size() == 1)
        for (qsizetype k = 0; k < e.columns.size(); ++k)
            if (!outputs::isNull(e.rows[0][static_cast<size_t>(k)]))
                r.values[e.columns[k]] = e.rows[0][static_cast<size_t>(k)];
    return r;
}

Reading evaluationOfFormat(const std::vector<std::string> &lines, const QString &)
{
    return evaluationReading(lines, [](const auto &l, Collecting &n) {
        return outputs::parseEvaluation(l, QStringLiteral("EVALUATE.OUT"), n);
    });
}

Reading evaluationOfGraph(const std::vector<std::string> &lines, const QString &)
{
    return evaluationReading(lines, [](const auto &l, Collecting &n) {
        return penvik::parseEvaluation(l, QStringLiteral("EVALUATE.OUT"), n);
    });
}

// A T file: each name in its six columns, treatment 1 on day 150 of 2026.
const std::vector<std::string> tFile = {
    "*EXP. DATA (T): HEAD2601MZ HEADINGS",
    "",
    "@TRNO   DATE  LAID  CWAD",
    "     1 26150  1.25 410.0",
};

Reading tFileOfGraph(const std::vector<std::string> &lines, const QString &)
{
    Collecting notices;
    const penvik::ParsedObserved parsed =
        penvik::parseObserved(lines, QStringLiteral("HEAD2601.MZT"), notices);
    Reading r;
    r.names = parsed.columns;
    r.notices = notices.texts;
    if (parsed.rows.size() == 1 && parsed.rows[0].TRNO == 1 && parsed.rows[0].DATE == 150)
        for (qsizetype k = 0; k < parsed.columns.size(); ++k)
            r.values[parsed.columns[k]] = parsed.rows[0].values[static_cast<size_t>(k)];
    return r;
}

// The rows the stand-in, the sensitivity and the calibration programs read observed files by.
Reading observedRows(const std::vector<std::string> &lines, const QString &)
{
    std::vector<observed::Block> blocks;
    platform::rows::Report problems(QStringLiteral("HEAD2601.MZT"));
    observed::indexObservedRows(lines, blocks, problems);
    Reading r;
    if (blocks.size() != 1 || blocks[0].rows.size() != 1)
        return r;
    r.names = blocks[0].codes;
    const std::string &row = lines[blocks[0].rows[0]];
    for (int k = 2; k < blocks[0].codes.size(); ++k)
        if (const auto v = observed::fieldValue(row, 4, blocks[0], k, problems))
            r.values[blocks[0].codes[k]] = *v;
    if (!problems.empty())
        r.notices << problems.message();
    return r;
}

// The observed-data editor's reader: the heading's words and the row's cells under them.
Reading tFileOfEditor(const std::vector<std::string> &lines, const QString &)
{
    QByteArray bytes;
    for (const std::string &l : lines)
        bytes += QByteArray::fromStdString(l) + "\r\n";
    const observed::ObservedFile file = observed::readBytes(bytes, QStringLiteral("HEAD2601.MZT"));
    Reading r;
    if (!file.problems.empty())
        r.notices << file.problems.message();
    if (!file.dropped.isEmpty())
        r.notices << file.dropped;
    if (file.sections.size() != 1 || file.sections[0].rows.size() != 1)
        return r;
    const observed::ReadSection &s = file.sections[0];
    r.names = s.headerWords;
    for (qsizetype k = 2; k < s.headerWords.size() && k < s.rows[0].size(); ++k)
        if (const auto v = platform::parseNumber(s.rows[0][k]))
            r.values[s.headerWords[k]] = *v;
    return r;
}

// The sunflower model's pest observations, LAID and CWAD taken as the pests' codes; planted on
// day 120, so the row is 30 days after planting.
Reading tFileOfSunflowerModel(const std::vector<std::string> &lines, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("HEAD2601.SUT"));
    writeLines(path, lines);
    kelmar::PestTable table;
    table.count = 2;
    table.entries[0].code = "LAID";
    table.entries[1].code = "CWAD";
    Reading r;
    try {
        kelmar::measured::IPPROG(path, "HEAD2601.SUT", 2026120, 1, table);
    } catch (const kelmar::StopError &e) {
        r.notices << QString::fromStdString(e.stop().detail);
        return r;
    }
    for (int e = 0; e < 2; ++e)
        if (table.columns[static_cast<size_t>(e)] > 0)
            r.names << QString::fromStdString(table.entries[static_cast<size_t>(e)].code);
    if (table.observations.size() == 1 && table.observations[0].daysAfterPlanting == 30)
        for (int e = 0; e < 2; ++e)
            r.values[QString::fromStdString(table.entries[static_cast<size_t>(e)].code)] =
                table.observations[0].values[static_cast<size_t>(e)];
    return r;
}

// An A file: treatment 1's harvest.
const std::vector<std::string> aFile = {
    "*EXP. DATA (A): HEAD2601MZ HEADINGS",
    "",
    "@TRNO   ADAT  MDAT  HWAM  CWAM",
    "     1 26200 26250  5000  9000",
};

// A measured value the reader holds, under its code; -99 is none.
void addMeasured(Reading &r, const char *code, double v)
{
    if (v != -99) {
        r.names << QLatin1String(code);
        r.values[QLatin1String(code)] = v;
    }
}

Reading aFileOfStandIn(const std::vector<std::string> &lines, const QString &folder)
{
    const standin::ObservedData data =
        standin::readObservedLines(QDir(folder).filePath(QStringLiteral("HEAD2601.MZA")), lines);
    Reading r;
    if (!data.problems.empty())
        r.notices << data.problems.message();
    const auto m = data.measured.find(1);
    if (m == data.measured.end())
        return r;
    // Dates by their day of the year: the models write the year each their own way.
    addMeasured(r, "ADAT", std::fmod(m->second.anthesisDate, 1000));
    addMeasured(r, "MDAT", std::fmod(m->second.maturityDate, 1000));
    addMeasured(r, "HWAM", m->second.yield);
    addMeasured(r, "CWAM", m->second.biomass);
    return r;
}

Reading aFileOfSunflowerModel(const std::vector<std::string> &lines, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("HEAD2601.SUA"));
    writeLines(path, lines);
    kelmar::Measured m;
    Reading r;
    try {
        kelmar::measured::ReadObservedHarvestData(path, "HEAD2601.SUA", 1, 2026100, m);
    } catch (const kelmar::StopError &e) {
        r.notices << QString::fromStdString(e.stop().detail);
        return r;
    }
    addMeasured(r, "ADAT", m.ADAT % 1000);
    addMeasured(r, "MDAT", m.MDAT % 1000);
    for (const char *code : {"HWAM", "CWAM"}) {
        const std::string &text =
            m.texts[static_cast<size_t>(kelmar::measured::measuredIndex(code))];
        addMeasured(r, code, platform::parseNumber(QString::fromStdString(text)).value_or(-99));
    }
    return r;
}

// A season summary: the treatment's number under TN, its crop under CR and the values under
// their codes. The codes the summary readers know are those of their code table.
const std::vector<std::string> seasonSummary = {
    "*SUMMARY : HEAD2601MZ HEADINGS",
    "",
    "@RP TN ROC CR TNAM                FNAM      SDAT  HWAM  CWAM",
    "  1  1 100 MZ Rainfed             HEAD0001 26110  2664  5328",
};

Reading seasonSummaryOfSummaryReaders(const std::vector<std::string> &lines, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Summary.OUT"));
    writeLines(path, lines);
    datacodes::SummaryVariables codes;
    for (const char *code : {"TNAM  ", "FNAM  ", "SDAT  ", "HWAM  ", "CWAM  "})
        codes.entries.push_back({QLatin1String(code), QLatin1String(code).trimmed(), {}});
    summary::SeasonalDataSet data;
    const summary::ReadResult read = summary::readSummaryFile(path, codes, data);
    Reading r;
    for (const platform::Notice &n : read.notices)
        r.notices << n.text;
    if (!read.status.ok) {
        r.notices << read.status.message;
        return r;
    }
    for (int c = 0; c < data.variableCount(); ++c) {
        const QString &code = data.variables()[size_t(data.layout.byColumn[size_t(c)])].code;
        r.names << code;
        r.values[code] = data.values[size_t(c)].at(0);
    }
    if (data.treatments.size() == 1) {
        r.values[QStringLiteral("TN")] = data.treatments[0].number;
        r.names << QStringLiteral("CR ") + data.treatments[0].crop;
    }
    return r;
}

std::vector<ReaderCase> readers()
{
    const Reading daily = expecting({"DAS", "DAP", "LAID", "CWAD"},
                                    {{"DAS", 30}, {"DAP", 25}, {"LAID", 1.25}, {"CWAD", 410}});
    const std::map<QString, double> evaluated = {
        {"TN", 1}, {"LAIDS", 4.1}, {"LAIDM", 3.9}, {"CWADS", 9000}, {"CWADM", 8800}};
    Reading evaluationFormat =
        expecting({"@RUN", "EXCODE", "TN", "LAIDS", "LAIDM", "CWADS", "CWADM"}, evaluated);
    evaluationFormat.values["@RUN"] = 1;
    // The graph program's columns carry "@" as 999.
    Reading evaluationGraph =
        expecting({"999RUN", "EXCODE", "TN", "LAIDS", "LAIDM", "CWADS", "CWADM"}, evaluated);
    evaluationGraph.values["999RUN"] = 1;
    const std::map<QString, double> observedValues = {{"LAID", 1.25}, {"CWAD", 410}};
    const Reading harvest =
        expecting({"ADAT", "MDAT", "HWAM", "CWAM"},
                  {{"ADAT", 200}, {"MDAT", 250}, {"HWAM", 5000}, {"CWAM", 9000}});
    return {
        {"daily output, output format", "HEAD2601.OUT", dailyOutput, dailyOutputOfFormat, daily},
        {"daily output, graph program", "HEAD2601.OUT", dailyOutput, dailyOutputOfGraph, daily},
        {"evaluation summary, output format", "EVALUATE.OUT", evaluationSummary, evaluationOfFormat,
         evaluationFormat},
        {"evaluation summary, graph program", "EVALUATE.OUT", evaluationSummary, evaluationOfGraph,
         evaluationGraph},
        {"T file, graph program", "HEAD2601.MZT", tFile, tFileOfGraph,
         expecting({"LAID", "CWAD"}, observedValues)},
        {"T file, observed rows", "HEAD2601.MZT", tFile, observedRows,
         expecting({"TRNO", "DATE", "LAID", "CWAD"}, observedValues)},
        {"T file, observed-data editor", "HEAD2601.MZT", tFile, tFileOfEditor,
         expecting({"TRNO", "DATE", "LAID", "CWAD"}, observedValues)},
        {"T file, sunflower model", "HEAD2601.SUT", tFile, tFileOfSunflowerModel,
         expecting({"LAID", "CWAD"}, observedValues)},
        {"A file, crop model stand-in", "HEAD2601.MZA", aFile, aFileOfStandIn, harvest},
        {"season summary, summary readers", "Summary.OUT", seasonSummary,
         seasonSummaryOfSummaryReaders,
         expecting({"SDAT", "HWAM", "CWAM", "CR MZ"},
                   {{"TN", 1}, {"SDAT", 110}, {"HWAM", 2664}, {"CWAM", 5328}})},
        {"A file, sunflower model", "HEAD2601.SUA", aFile, aFileOfSunflowerModel, harvest},
    };
}

} // namespace

TEST(HeadingsThroughEveryReader, TabsAndNoBreakSpacesReadAsBlanks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ReaderCase &c : readers()) {
        for (const Blanks &form : blankForms()) {
            SCOPED_TRACE(std::string(c.reader) + ", " + form.name);
            std::vector<std::string> lines = c.lines;
            for (std::string &l : lines)
                if (!l.empty() && l[0] == '@')
                    l = written(l, form);
            const Reading got = c.read(lines, dir.path());
            EXPECT_EQ(got.names, c.expected.names);
            EXPECT_EQ(got.values, c.expected.values);
            EXPECT_EQ(got.notices, QStringList());
        }
    }
}

// ---- The output list ----------------------------------------------------------------------

TEST(OutputListThroughEveryReader, ANameEndsAtAnyBlank)
{
    const struct {
        const char *name;
        const char *between; // what stands between a name and its description
    } cases[] = {
        {"blanks", "  "},
        {"a tab right after the name", "\t"},
        {"a tab after a blank", " \t"},
        {"a no-break space", "\xA0"},
        {"a UTF-8 no-break space", "\xC2\xA0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::vector<std::string> lines = {
            "*OUTPUT FILES OF THE LAST RUN",
            "",
            "@FILENAME     DESCRIPTION",
            std::string("PlantGro.OUT") + c.between + "Daily plant growth",
            std::string("Evaluate.OUT") + c.between + "Simulated and measured",
        };
        writeLines(dir.filePath(QStringLiteral("OUTPUT.LST")), lines);
        const QStringList expected = {"PLANTGRO.OUT", "EVALUATE.OUT"};

        EXPECT_EQ(outputs::listedNames(outputs::listedFiles(lines)), expected);
        int found = 0;
        EXPECT_EQ(penvik::FindFilesAPI(dir.path() + "/", QStringLiteral("OUTPUT.LST"), found),
                  expected);
        // The graph program's open dialog offers the output files listed, by their names.
        EXPECT_EQ(penvik::buildOutFilePattern(found, expected), QStringLiteral("PLANTGRO.OUT"));
        EXPECT_EQ(halvo::simulation::readOutputList(dir.path()), expected);
    }
}
