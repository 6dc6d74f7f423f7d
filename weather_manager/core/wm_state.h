#pragma once
// What the weather core needs of the program around it: folders, options, limits and constants
// (one ProgramState handed to every core routine), the questions it may ask the user (Host) and
// the application log. The core opens no window: a window implements Host.
#include "formats/weather/weather_values.h"
#include "platform/notice.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace skyrel
{

// Indexes of OptionFlags, with their settings value names in optionValueName().
enum Option {
    FillMissing = 0,
    FillFlagged,
    FillPeriods,
    WriteFlags,
    BackupCliFiles,
    OverwritePrompt,
    EstimateRad,
    FillShort,
    HighFrequency,
    GenerateSRAD,
    YearlyFiles,
    OptionCount
};
const char *optionValueName(int option);
const char *optionText(int option);
std::array<bool, OptionCount> defaultOptionFlags();

// One record of the import limits: the lower and upper limit and the largest day-to-day change.
struct ImportLimit {
    QString name; // DATE, SRAD, ..., " PAR" keeps its leading blank
    QString description;
    double VarMin = 0;
    double VarMax = 0;
    double VarDelt = 0;
};
inline constexpr int LimitCount = 13;
using ImportLimits = std::array<ImportLimit, LimitCount>;
const ImportLimits &builtInImportLimits();
// Limit record of each table variable (RAIN, TMAX, ... in table order).
inline constexpr std::array<int, weather::VariableCount> LimitIndex = {4, 2, 3, 1,  7,  5,
                                                                       6, 8, 9, 10, 11, 12};

struct MetConstants {
    double Kl = 0.05;
    double Threshold = 0.05;
    double MinDT = 0.1;
    double PressAtmos = 101.3;
    double MissingCode = -99.0;
    double AdjCoeff = 0.16;
};

struct ProgramState {
    // Folders are native paths; file names are joined with QDir.
    QString ProgramDir;
    QString DatabaseDir;
    QString WeatherDir;
    QString GeneratedWeatherDir;
    QString ClimateDir;
    QString OldWeatherDir;
    QString ImportDir;
    QString MonthlyDir;
    QString DatabaseFileName; // empty: DatabaseDir/Skyrel.db
    QString StationCode;      // at most four characters
    std::array<bool, OptionCount> OptionFlags = defaultOptionFlags();
    int DataFillMethod = 2;
    ImportLimits ImportLimitTable = builtInImportLimits();
    MetConstants Met;
    double MaxImportValue = 1500.0;
    QString TextEditor;
    // The table the table chart opens on, and the summary statistics set the summary plots read.
    QString PlotTableName;
    QString SummaryFilePrefix;

    QString databasePath() const;
    // Every folder set under one suite folder: Weather, Weather/Generated, Weather/Climate,
    // Weather/Monthly, the database and imports in Weather.
    static ProgramState forSuite(const QString &suiteFolder, const QString &programDir = {});
};

// Where the core's notices and questions go while it works: a notice sink with one more
// question, a typed value. Without a user (this class as it is) every question is answered no
// and every value is the proposed one.
class Host : public platform::NoticeSink
{
public:
    void notify(const platform::Notice &notice) override { (void)notice; }
    bool ask(const platform::Notice &question) override
    {
        (void)question;
        return false;
    }
    // A yes/no question with the manager's title unless another is given.
    bool askYesNo(const QString &text, const QString &title = {})
    {
        return ask(platform::Notice::question(text, title));
    }
    // A yes/no question whose Yes throws work away (an overwrite): the box's default is No.
    bool askLosingWork(const QString &text, const QString &title = {})
    {
        return ask(platform::Notice::questionLosingWork(text, title));
    }
    // A value typed by the user; nullopt when the input box was cancelled.
    virtual std::optional<QString> inputValue(const QString &title, const QString &prompt,
                                              const QString &proposed)
    {
        (void)title;
        (void)prompt;
        return proposed;
    }
};

// "Skyrel.LOG": cleared at each start, entries numbered with date and time under a header.
class AppLog
{
public:
    AppLog() = default;
    explicit AppLog(QString path) : m_path(std::move(path)) {}
    // Empties the log and writes its header.
    void start(const QString &programTitle);
    void write(const QString &line);
    QString path() const { return m_path; }
    int entries() const { return m_count; }

private:
    QString m_path;
    int m_count = 0;
};

// The date and time the files record ("Created on day ..."); tests fix them.
QDateTime now();
void setClockForTests(const QDateTime &fixed);

} // namespace skyrel

namespace skyrel
{
// Reads a decimal number as the old Val did: 0 when the whole text is a number (leading and
// trailing blanks allowed), else the 1-based position of the first character that is not.
int numberErrorPosition(const QString &text, double &value);
// Serial day (days since 30 December 1899) as a date and back.
QDate serialToDate(int serial);
int dateToSerial(const QDate &date);
// A serial day in the user's short date form, as status lines and the log show dates.
QString shortDateText(int serial);
} // namespace skyrel
