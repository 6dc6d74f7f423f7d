// One number text reads as one value in every reader that takes it: the file readers of the
// families, the fixed-column field readers and the boxes users type numbers into, whatever the
// process's decimal separator.
#include "climate_phase_years/core/inputs.h"
#include "crop_model_stand_in/core/weather.h"
#include "experiment_builder/core/editors/levels.h"
#include "formats/cultivar/cultivar_file.h"
#include "formats/experiment/field_rules.h"
#include "formats/experiment/numbers.h"
#include "formats/observed/document.h"
#include "formats/soil/numbers.h"
#include "formats/summary/header.h"
#include "formats/weather/daily_weather_file.h"
#include "formats/weather/num_str.h"
#include "fourier_generator/core/weatherfile.h"
#include "graph_tool/core/text_rules.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/testsupport/comma_locale.h"
#include "quick_experiment/core/details/details.h"
#include "shell/core/station_map.h"
#include "soil_builder/core/estimate/estimators.h"
#include "tool_common/firstfamily/box_validator.h"
#include "weather_manager/core/wm_state.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace
{

// Typed as optional<double>, not as bare nullopt, so that it can be the other branch of the
// conditional expressions below.
constexpr std::optional<double> None = std::nullopt;

// The texts a fixed-column file or a user writes, with the value a person reads in them.
struct Case {
    const char *text;
    std::optional<double> value;
};
// The texts with None matter as much as the numbers: a reader that stops at the first odd
// character would give 1 for "1,5" or 1.2 for "1.2.3" and fail here. "1 2" must not become 12
// either, which is what the fixed-column rule tested further down makes of it.
const Case Cases[] = {
    {"12.5", 12.5},  {"-99", -99.0}, {"-99.0", -99.0}, {".5", 0.5},    {"-.5", -0.5},
    {"+1", 1.0},     {"1.", 1.0},    {" 3.2 ", 3.2},   {"1.500", 1.5}, {"0", 0.0},
    {"1.5E2", 150.}, {"1,5", None},  {"1.2.3", None},  {"+-1", None},  {"abc", None},
    {"inf", None},   {"nan", None},  {"1 2", None},    {"0x10", None}, {"1,000", None},
};

using Reader = std::function<std::optional<double>(const std::string &)>;

// The name appears in failure messages and is also the key by which expected() finds the readers
// with a rule of their own, so the two spellings must stay equal.
struct NamedReader {
    const char *name;
    Reader read;
};

// Brings readers of different shapes (optional result, success flag with an output argument, error
// position, QVariant) to one signature, where an empty optional means that the text is no number.
// A new reader needs just one more entry here to meet all the cases.
std::vector<NamedReader> textReaders()
{
    return {
        {"platform::parseNumber", [](const std::string &t) { return platform::parseNumber(t); }},
        {"fixed::parseDouble",
         [](const std::string &t) -> std::optional<double> {
             double v = 0;
             return platform::fixed::parseDouble(t, v) ? std::optional<double>(v) : None;
         }},
        {"weather field", // the weather core's field reader
         [](const std::string &t) -> std::optional<double> {
             // Start 1 and the text's own size make the field cover the whole text, blanks
             // included.
             double v = 0;
             return weather::FieldToReal(v, t, 1, static_cast<int>(t.size()))
                        ? std::optional<double>(v)
                        : None;
         }},
        {"graph data files", [](const std::string &t) { return penvik::parseNumber(t); }},
        {"weather manager typed value",
         [](const std::string &t) -> std::optional<double> {
             double v = 0;
             // Position 0 means that nothing stopped the reading; any other position counts as no
             // number, whatever v holds by then.
             return skyrel::numberErrorPosition(QString::fromLatin1(t), v) == 0
                        ? std::optional<double>(v)
                        : None;
         }},
        {"observed data cell",
         [](const std::string &t) { return observed::cellNumber(QString::fromLatin1(t)); }},
        {"experiment builder level box",
         [](const std::string &t) -> std::optional<double> {
             const QVariant v = ostrel::editors::numberOrNull(QString::fromLatin1(t));
             return v.typeId() == QMetaType::Double ? std::optional<double>(v.toDouble()) : None;
         }},
        {"experiment file",
         [](const std::string &t) { return expfile::parseNumber(QString::fromLatin1(t)); }},
        {"first-family box",
         [](const std::string &t) { return firstfamily::readNumber(QString::fromLatin1(t)); }},
        {"quick experiment box",
         [](const std::string &t) { return halvo::details::boxNumber(QString::fromLatin1(t)); }},
        {"sensitivity coefficient table",
         [](const std::string &t) {
             // A table of one row with one cell, so that the text goes through the table's own
             // number().
             cultivarfile::CoefficientTable table;
             table.rows.push_back({{}, {}, {}, {QString::fromLatin1(t)}});
             return table.number(0, 0);
         }},
        {"seasonal summary field",
         [](const std::string &t) -> std::optional<double> {
             const summary::FieldValue f = summary::readField(t);
             // Both conditions are needed to refuse "1 2": a field of several words is no single
             // number here.
             if (f.kind != summary::FieldValue::Number || f.severalWords)
                 return None;
             return f.value;
         }},
        {"climate-phase year list",
         [](const std::string &t) {
             // The token test comes first, so parseNumber() sees just what the year list would
             // accept as a number.
             return olbrek::isNumberToken(t) ? platform::parseNumber(t) : None;
         }},
    };
}

// The experiment file's reader takes a ',' for a '.', as it always has: its one documented
// leniency, kept. The coefficient table gives a start value, which -99, the missing value, is
// not.
std::optional<double> expected(const Case &c, const char *reader)
{
    if (std::string(reader) == "experiment file") {
        if (std::string(c.text) == "1,5")
            return 1.5;
        // The ',' stands for a decimal point, not for a thousands separator, so "1,000" is 1 and
        // not 1000.
        if (std::string(c.text) == "1,000")
            return 1.0;
    }
    // Catches "-99" and "-99.0" alike, as the value is compared and not the text. An empty
    // optional never equals -99.0, so the unreadable texts fall through to the last return.
    if (std::string(reader) == "sensitivity coefficient table" && c.value == -99.0)
        return std::nullopt;
    return c.value;
}

// Runs all readers over all cases with EXPECT_EQ, so one mismatch does not hide the next. The
// comparison is exact: "3.2" must give the very double that the literal 3.2 gives.
void checkTextReaders()
{
    for (const NamedReader &r : textReaders())
        for (const Case &c : Cases)
            EXPECT_EQ(r.read(c.text), expected(c, r.name)) << r.name << " \"" << c.text << '"';
}

TEST(NumberReaders, EveryTextReaderReadsTheSameValue)
{
    checkTextReaders();
}

// Two separators are changed: the process's, through CommaDecimalLocale, and Qt's default locale,
// set to German here. The second needs nothing from the machine, so a comma locale that could not
// be made is logged and the test is not skipped.
TEST(NumberReaders, TypedAndFileNumbersIgnoreACommaLocale)
{
    testsupport::CommaDecimalLocale comma;
    // A default-constructed QLocale is a copy of the current default. It is put back after the
    // check, so that tests run later in this process do not inherit the German one.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    checkTextReaders();
    QLocale::setDefault(before);
    if (!comma.active())
        GTEST_LOG_(INFO) << "comma locale not made: " << comma.reason();
}

// The old fixed-column rule (the number a field begins with, blanks inside skipped) is one rule
// in the experiment files (both readers) and soil files too.
TEST(NumberReaders, LeadingNumberFieldsReadTheSame)
{
    // These readers never refuse a text, so the expected value is a plain double: "7abc" gives 7,
    // "1,5" stops at the comma and gives 1, and both "abc" and the empty text give 0. "1.5D2" is
    // 150 because a D is taken as an exponent letter like E.
    const struct {
        const char *text;
        double value;
    } cases[] = {{" 12.5 ", 12.5}, {"-99", -99.0}, {".5", 0.5},    {"-.5", -0.5},
                 {"+1", 1.0},      {"1 2", 12.0},  {"1.5E2", 150}, {"1.5D2", 150},
                 {"7abc", 7.0},    {"abc", 0.0},   {"", 0.0},      {"1,5", 1.0}};
    for (const auto &c : cases) {
        EXPECT_EQ(platform::leadingNumber(std::string_view(c.text)), c.value) << c.text;
        EXPECT_EQ(platform::leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(soilfile::readNumber(c.text), c.value) << c.text;
        EXPECT_EQ(expfile::fieldNumber(c.text), c.value) << c.text;
    }
}

// Fields of two more files: the first cell of the soil builder's bulk-density grid (six columns
// from column 19) and the latitude of the shell's station line (words split at blanks, so "1 2"
// is a latitude of 1 and a longitude of 2 there).
TEST(NumberReaders, GridAndStationFieldsReadTheSame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gridPath = dir.filePath(QStringLiteral("grid.txt"));
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.text);
        std::string grid = "Minimum bulk density\r\nclay \\ sand\r\n";
        for (int row = 0; row <= druma::estimate::BDMinGrid::kLast; ++row) {
            std::string line(18, ' ');
            for (int column = 0; column <= druma::estimate::BDMinGrid::kLast; ++column) {
                // Just the first cell holds the case's text; the others hold a plain 1.00, so a
                // refused file can be blamed on that cell alone.
                std::string field = row == 0 && column == 0 ? c.text : "1.00";
                // Six columns for the value and two blanks before the next one. The longest text
                // in Cases has five characters, so nothing is cut off.
                field.resize(8, ' ');
                line += field;
            }
            grid += line + "\r\n";
        }
        // The same path is used for all cases; Truncate keeps the tail of a longer earlier grid
        // out of this one. The file is closed before the read so that all of it is on the disk.
        QFile file(gridPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(grid.data(), qint64(grid.size()));
        file.close();
        druma::estimate::BDMinGrid read;
        const platform::Status st = read.readBDMinFile(gridPath);
        // An unreadable cell must fail the whole file, not turn into a number. The value is
        // compared only if both sides have one.
        EXPECT_EQ(st.ok, c.value.has_value()) << st.message.toStdString();
        if (st.ok && c.value) {
            EXPECT_EQ(read.cell(0, 0), *c.value);
        }

        shell::Station station;
        const platform::Status stationRead = shell::readStation(
            {"*WEATHER", "@ INSI      LAT     LONG", std::string("ABCD ") + c.text + " -97"},
            QStringLiteral("f.WTH"), station);
        // With "1 2" the line reads "ABCD 1 2 -97", so the second word, 1, is the latitude.
        const std::optional<double> expected =
            std::string(c.text) == "1 2" ? std::optional<double>(1.0) : c.value;
        EXPECT_EQ(stationRead.ok, expected.has_value());
        if (stationRead.ok && expected) {
            EXPECT_EQ(station.latitude, *expected);
        }
    }
}

// The daily weather file: the same SRAD text read by the weather manager, the Fourier
// estimator and the crop model's stand-in.
TEST(NumberReaders, DailyWeatherReadersReadTheSameField)
{
    const struct {
        const char *field; // five columns
        std::optional<double> value;
    } cases[] = {{" 12.5", 12.5}, {"   .5", 0.5},  {"  -.5", -0.5}, {"   +1", 1.0},
                 {"   1.", 1.0},  {"  1,5", None}, {"  abc", None}, {"  inf", None}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const QString path = dir.filePath(QStringLiteral("TEST2601.WTH"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The date 26001 is day 1 of 2026, asked for below as 1 January 2026. The field under test
        // follows it directly, which is why the texts above are padded to five columns.
        file.write("*WEATHER DATA : TEST\r\n\r\n@DATE  SRAD  TMAX  TMIN  RAIN\r\n26001");
        file.write(c.field);
        file.write("  30.0  20.0   0.0\r\n");
        file.close();

        weather::DailyFileData manager;
        ASSERT_TRUE(weather::readDailyFile(path, "@DATE", manager));
        ASSERT_EQ(manager.days.size(), 1u);
        // The manager stores an unreadable field as missing.
        EXPECT_EQ(manager.days[0].values[weather::SRAD], c.value.value_or(-99.0));

        wxgen::weatherfile::DailyFile estimator;
        std::string error;
        const bool read = wxgen::weatherfile::read(path, estimator, error);
        EXPECT_EQ(read, c.value.has_value()) << error;
        if (read && c.value) {
            EXPECT_EQ(estimator.records.at(0).srad, *c.value);
        }

        standin::Weather standIn;
        const platform::Status st = standIn.readFile(path);
        EXPECT_EQ(st.ok, c.value.has_value()) << st.message.toStdString();
        if (st.ok && c.value) {
            EXPECT_EQ(standIn.day(QDate(2026, 1, 1)).srad, *c.value);
        }
    }
}

} // namespace
