/*
 * Gives a test its own folder tree and database, helpers that record what the tested code says or
 * asks, and a writer for parameter files with known numbers. A test creates a WeatherFolder first,
 * then passes its database handle, state and paths to the code under test. The recording classes
 * go in where that code expects a feedback or host object, and their lists are checked afterwards.
 * Failures in the helpers are reported through gtest, so they belong inside a running test.
 */
#pragma once
// A temporary weather folder with a station database for the weather core tests.
#include "formats/weather/tests/weather_test_support.h"
#include "platform/feedback.h"
#include "platform/text_io.h"
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/core/weather_tables.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wmtest
{

using weathertest::day;
using weathertest::readFile;
using weathertest::writeFile;

struct WeatherFolder {
    // Declared first and so destroyed last: the database object is gone before the temporary
    // folder is removed.
    QTemporaryDir dir;
    skyrel::ProgramState state;
    skyrel::StationDatabase database;
    WeatherFolder()
    {
        state = skyrel::ProgramState::forSuite(dir.path());
        for (const QString &f : {state.WeatherDir, state.GeneratedWeatherDir, state.ClimateDir,
                                 state.MonthlyDir, state.ProgramDir})
            QDir().mkpath(f);
        // A failed open marks the test as failed but does not stop it, since a constructor cannot
        // use the ASSERT macros.
        EXPECT_TRUE(database.open(state.databasePath()).ok);
    }
    QSqlDatabase db() const { return database.db(); }
    QString weather(const QString &name) const { return QDir(state.WeatherDir).filePath(name); }
};

// Records every message of long work, in order.
struct RecordingFeedback : platform::Feedback {
    QStringList messages;
    void message(const QString &text) override { messages << text; }
};

// A host that answers every question with a fixed answer and records what it was asked.
class RecordingHost : public skyrel::Host
{
public:
    bool answer = true;
    // Left empty, the proposed value is accepted as it stands; a value set here answers each input
    // question.
    std::optional<QString> typed;
    QStringList questions;
    QStringList notices;
    bool ask(const platform::Notice &q) override
    {
        questions << q.text;
        return answer;
    }
    void notify(const platform::Notice &n) override { notices << n.text; }
    std::optional<QString> inputValue(const QString &title, const QString &prompt,
                                      const QString &proposed) override
    {
        // Title and prompt share one entry, so a test can check the start for one and the end for
        // the other.
        questions << title + QStringLiteral(" | ") + prompt;
        return typed ? typed : std::optional<QString>(proposed);
    }
};

inline skyrel::MonthlyRow monthlyRow(double v)
{
    skyrel::MonthlyRow r;
    r.fill(v);
    return r;
}

// Writes a parameter file of known parameters for a station at 40 N: the high-frequency
// section, and the averages and low-frequency sections when given.
inline void writeKnownParameters(const QString &path, bool withXMeans,
                                 const std::vector<skyrel::MonthlyRow> &averages = {},
                                 const std::vector<skyrel::MonthlyRow> &lowFrequency = {})
{
    using namespace skyrel;
    std::vector<MonthlyRow> hf(HighFrequencyRows);
    hf[HfTxMND] = monthlyRow(25);
    hf[HfTxSDD] = monthlyRow(3);
    hf[HfTxMNW] = monthlyRow(21);
    hf[HfTxSDW] = monthlyRow(3);
    hf[HfTnMND] = monthlyRow(12);
    hf[HfTnSDD] = monthlyRow(2.5);
    hf[HfTnMNW] = monthlyRow(13);
    hf[HfTnSDW] = monthlyRow(2.5);
    hf[HfKu] = monthlyRow(0.75);
    hf[HfXMND] = monthlyRow(20);
    hf[HfXSDD] = monthlyRow(1.0);
    hf[HfXMNW] = monthlyRow(12);
    hf[HfXSDW] = monthlyRow(1.2);
    hf[HfXMeanDry] = monthlyRow(1.0);
    hf[HfXMeanWet] = monthlyRow(-0.5);
    hf[HfAlpha] = monthlyRow(0.3);
    hf[HfBeta1] = monthlyRow(2);
    hf[HfBeta2] = monthlyRow(12);
    hf[HfPDDW] = monthlyRow(0.2);
    hf[HfPWDW] = monthlyRow(0.3);
    hf[HfPWW] = monthlyRow(0.5);
    hf[HfPW] = monthlyRow(0.29);
    std::vector<std::string> lines = {"$CLIMATE: KNOW", ""};
    if (!averages.empty()) {
        const auto a = prmSectionLines(averagesSection(), averages);
        lines.insert(lines.end(), a.begin(), a.end());
    }
    std::vector<std::string> section = prmSectionLines(highFrequencySection(), hf);
    // The rows follow two heading lines, hence the 2. The end is exclusive, hence the 1, and
    // whatever lies between the two rows goes as well.
    if (!withXMeans)
        section.erase(section.begin() + 2 + HfXMeanDry, section.begin() + 2 + HfXMeanWet + 1);
    lines.insert(lines.end(), section.begin(), section.end());
    if (!lowFrequency.empty()) {
        const auto l = prmSectionLines(lowFrequencySection(), lowFrequency);
        lines.insert(lines.end(), l.begin(), l.end());
    }
    // On failure this leaves just the helper, and the calling test runs on.
    ASSERT_TRUE(platform::writeTextLines(path, lines).ok);
}

} // namespace wmtest
