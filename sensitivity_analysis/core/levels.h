#pragma once
// The factor a sensitivity run varies and the texts of its levels. A level text begins with the
// value in the exact width of the experiment file's field it goes into, followed by a
// bracketed label; the varied-experiment writer takes the value part.
#include "platform/status.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace castiv
{

// Stored by number (the analysis page and the writer agree on them).
enum class VariedFactor {
    None = 0,
    Cultivar = 1,
    Soil = 2,
    PlantPopulation = 3,
    PlantingDate = 4,
    RowSpacing = 5,
    PlantingDepth = 6,
    Coefficient = 7,
    WeatherStation = 8,
};

// More levels or treatments than this do not fit the file's 3-column level and number fields.
inline constexpr int MaxLevels = 999;

struct Levels {
    platform::Status status; // a refusal names the level that does not fit
    QStringList texts;
};

// Fixed-width parts.
QString cultivarLevel(const QString &id, const QString &name);         // id 6, " ", name 16
QString soilLevel(const QString &profile, const QString &description); // "ID (desc)"
QString weatherLevel(const QString &station, const QString &fileName); // "STAT (FILE)"

// Series levels: iterations N give N + 1 levels, start + a × increment for a = 0..N.
Levels plantingDateLevels(const QDate &start, int incrementDays, int iterations);
Levels populationLevels(double start, double increment, int iterations);
Levels rowSpacingLevels(double start, double increment, int iterations);
Levels depthLevels(double start, double increment, int iterations);
// decimals 1-4; a value wider than 6 columns keeps fewer decimals, or is refused.
Levels coefficientLevels(double start, double increment, int iterations, int decimals,
                         const QString &coefficient);

// The value part of a level text: the characters the writer puts into the file.
QString levelValue(VariedFactor factor, const QString &levelText);

// A planting date YYDDD by the suite's two-digit-year rule (10001 is 1 January 2010); an
// invalid value gives a null date.
QDate dateFromYearDay(int yyddd);

} // namespace castiv
