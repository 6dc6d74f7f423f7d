#pragma once
// What the summary-file tests share: the demo's variable codes, the fixtures' folder, and small
// summary files written line by line.
#include "formats/codes/data_cde.h"
#include "formats/summary/dataset.h"

#include "platform/text_io.h"

#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace summarytest
{

inline const QString DataDir = QStringLiteral(KAVEL_SOURCE_DIR "/formats/summary/tests/data");
// Two treatments of five seasons each.
inline const QString TwoTreatments = DataDir + QStringLiteral("/two_treatments.OSU");

// The demo's DATA.CDE, read once; a test run that cannot read it fails.
inline const datacodes::SummaryVariables &codes()
{
    static const datacodes::SummaryVariables table = [] {
        datacodes::SummaryVariables t;
        EXPECT_TRUE(datacodes::ReadDataCDE(QStringLiteral(KAVEL_SOURCE_DIR "/demo"),
                                           datacodes::SeasonalDescriptionWidth, t)
                        .ok);
        return t;
    }();
    return table;
}

// The header and record layout of the written fixtures: identifiers, then SDAT, PDAT (7-digit
// dates), HWAH, IR#M and IRCM.
inline const char *Header =
    "@RP TN ROC CR TNAM                FNAM        SDAT    PDAT  HWAH  IR#M  IRCM";

inline std::string record(int run, int treatment, const std::string &name,
                          const std::string &values)
{
    char head[64];
    std::snprintf(head, sizeof head, "%3d%3d 011 MZ %-19s FLD00001", run, treatment, name.c_str());
    return std::string(head) + values;
}

class Fixture
{
public:
    QString write(const QString &name, const std::vector<std::string> &lines)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(platform::writeTextLines(path, lines).ok);
        return path;
    }
    QTemporaryDir dir;
};

inline summary::ReadResult read(const QString &path, summary::SeasonalDataSet &data)
{
    return summary::readSummaryFile(path, codes(), data);
}

} // namespace summarytest
