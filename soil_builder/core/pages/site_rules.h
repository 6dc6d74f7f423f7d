#pragma once
// The rules of the site and surface page and of the profile save, apart from their windows:
// placing the colour, drainage and runoff lists on stored values, the slope classes, the site
// code, the save defaults and checks, and the table updates of Save and Save As.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace druma::pages
{

// The value of a text that reads as a number as a whole ("." as the decimal point).
std::optional<double> wholeNumber(const QString &text);
// Rounds half to even to `decimals` places and gives the shortest text ("12.346", "-99").
QString roundedText(double value, int decimals);

// List positions for stored values; -1 when the value lies outside every band (the list then
// stays as it is). Bands exclude their lower bound and include their upper one.
int colourEntry(const QString &albedoText, const QString &colourCode);
int drainageEntry(const QString &drainageRateText);
struct RunoffChoice {
    int entry = -1;
    QString slope; // the slope text that goes with the curve number
};
std::optional<RunoffChoice> runoffFromCurveNumber(const QString &curveNumberText);

// "0-2", "2-5", "5-10" and ">10".
bool isSlopeLabel(const QString &text);
// The slope in per cent for the curve-number look-up: a class label stands for 1, 3, 6 or 11,
// an empty text for 0. `valid` is false for any other text that is not a number; the value is
// then the number the text begins with.
double slopePercent(const QString &text, bool *valid = nullptr);
// HydrologyLookUp's SlopeNumber for a slope: 1 up to 2 %, 2 up to 5, 3 up to 10, 4 above; 0
// (no row) for a negative slope.
int slopeClass(double percent);

// A new profile's site code: a single character gets a "0" in front, an empty site is "00".
QString siteCode(const QString &site);

// The site and surface texts that Save completes and checks.
struct SiteFields {
    QString fertility, latitude, longitude, slope, country, site, source, series, family;
};
// Save's defaults: each applies only to an empty box. A stored profile keeps its empty texts
// and its site as stored.
void applySaveDefaults(SiteFields &fields, bool storedProfile = false);

enum class SiteField { Fertility, Latitude, Longitude, Slope };
struct SiteFailure {
    SiteField field;
    QString prompt;
};
// Save's and Save As's checks, in order; the first failure. A stored profile may keep a
// missing (-99) fertility factor.
std::optional<SiteFailure> checkSaveFields(const SiteFields &fields, bool storedProfile = false);

// The profile's row of SLOPE_Info: the first row of the identifier is updated, else one added.
platform::Status storeSlopeInfo(const QSqlDatabase &db, const QString &profileId,
                                const QString &slope, int hydrologyIndex);

// Save As under a new identifier, as one transaction: the edited rows take the new identifier,
// its slope row is stored, and the old profile comes back from the backup tables as it was
// when editing began. Never leaves rows under both identifiers half-renamed.
platform::Status renameProfile(const QSqlDatabase &db, const QString &oldId, const QString &newId,
                               const QString &slope, int hydrologyIndex);

// Deletes a profile's Identifier and SoilLayers rows (its notes and slope row stay).
platform::Status removeProfileRows(const QSqlDatabase &db, const QString &profileId);

} // namespace druma::pages
