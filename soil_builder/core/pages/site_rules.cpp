/*
 * Places stored soil values on the page's lists, completes and checks the site texts, and carries
 * out the table changes of saving, renaming and deleting a profile. The list look-ups share one
 * band search and read the number a text begins with, whereas the save checks want the text to be
 * a number as a whole. Defaults go in before the checks, because the checks refuse some texts that
 * the defaults replace. The table functions report the first failure and leave the remaining steps
 * undone.
 */
#include "soil_builder/core/pages/site_rules.h"

#include "platform/numbers.h"
#include "platform/rounding.h"

#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace druma::pages
{

using platform::db::exec;

std::optional<double> wholeNumber(const QString &text)
{
    return platform::parseNumber(text); // "." whatever the user's locale
}

QString roundedText(double value, int decimals)
{
    return QString::fromStdString(
        platform::numberText(platform::roundHalfEven(value, decimals), true));
}

namespace
{

// Index of the first band (lower, upper] holding v, or -1.
template <size_t N> int band(double v, const double (&uppers)[N], double lowest)
{
    // Each band starts where the one before ended, so the upper bounds must be in ascending order.
    // A value equal to lowest belongs to no band: an albedo of 0 gives -1.
    double lower = lowest;
    for (size_t i = 0; i < N; ++i) {
        if (v > lower && v <= uppers[i])
            return int(i);
        lower = uppers[i];
    }
    return -1;
}

} // namespace

int colourEntry(const QString &albedoText, const QString &colourCode)
{
    const double albedo = platform::leadingNumber(albedoText);
    static const double uppers[] = {0.09, 0.13, 0.14, 0.17};
    // The list isn't in albedo order, so each band is mapped by hand. An albedo of 0.12 falls in
    // the second band and gives entry 3 for a colour code starting with G or g, otherwise entry 0.
    switch (band(albedo, uppers, 0.0)) {
    case 0:
        return 2;
    case 1:
        return colourCode.startsWith(QLatin1Char('G'), Qt::CaseInsensitive) ? 3 : 0;
    case 2:
        return 1;
    case 3:
        return 4;
    default:
        return -1;
    }
}

int drainageEntry(const QString &drainageRateText)
{
    // Slowest band first; the list runs from the fastest class.
    static const double uppers[] = {0.01, 0.05, 0.25, 0.4, 0.6, 0.75, 0.85, 0.95};
    const int b = band(platform::leadingNumber(drainageRateText), uppers, 0.0);
    // Turns the band order round: a rate of 0.5 lies in (0.4, 0.6], band 4, and gives entry 3. The
    // 7 is the last index of uppers and must follow any change in its length.
    return b < 0 ? -1 : 7 - b;
}

std::optional<RunoffChoice> runoffFromCurveNumber(const QString &curveNumberText)
{
    const double cn = platform::leadingNumber(curveNumberText);
    struct Band {
        double upper;
        int entry;
        const char *slope;
    };
    // The bands ascend across the whole table, entry by entry, with the slope text rising within
    // each entry. A curve number of 75 lies in (73, 76] and gives entry 1 with slope "3". The last
    // bound is a catch-all for values above 94, so in practice only zero or less finds no band.
    static const Band bands[] = {{61, 0, "1"},    {64, 0, "3"}, {68, 0, "8"},  {71, 0, "12"},
                                 {73, 1, "1"},    {76, 1, "3"}, {80, 1, "8"},  {83, 1, "12"},
                                 {84, 2, "3"},    {88, 2, "8"}, {91, 2, "12"}, {94, 3, "8"},
                                 {1e300, 3, "12"}};
    double lower = 0;
    for (const Band &b : bands) {
        if (cn > lower && cn <= b.upper)
            return RunoffChoice{b.entry, QString::fromLatin1(b.slope)};
        lower = b.upper;
    }
    return std::nullopt;
}

bool isSlopeLabel(const QString &text)
{
    return text == QLatin1String("0-2") || text == QLatin1String("2-5") ||
           text == QLatin1String("5-10") || text == QLatin1String(">10");
}

double slopePercent(const QString &text, bool *valid)
{
    // Set at the start so that each early return counts as valid; only the final fallback turns it
    // to false.
    if (valid)
        *valid = true;
    if (text == QLatin1String("0-2"))
        return 1;
    if (text == QLatin1String("2-5"))
        return 3;
    if (text == QLatin1String("5-10"))
        return 6;
    if (text == QLatin1String(">10"))
        return 11;
    if (text.trimmed().isEmpty())
        return 0;
    if (const auto v = wholeNumber(text))
        return *v;
    if (valid)
        *valid = false;
    return platform::leadingNumber(text);
}

int slopeClass(double percent)
{
    if (percent < 0)
        return 0;
    // Upper bounds belong to the lower class: 5 gives class 2, while 5.1 gives class 3.
    if (percent <= 2)
        return 1;
    if (percent <= 5)
        return 2;
    if (percent <= 10)
        return 3;
    return 4;
}

QString siteCode(const QString &site)
{
    const QString t = site.trimmed();
    if (t.isEmpty())
        return QStringLiteral("00");
    // The length is counted after trimming, so " 7 " becomes "07". Longer codes are cut to eleven
    // characters.
    if (t.size() == 1)
        return QStringLiteral("0") + t;
    return t.left(11);
}

void applySaveDefaults(SiteFields &f, bool storedProfile)
{
    // Pointers to the boxes let the loop write into the caller's fields. The numeric defaults are
    // all values that checkSaveFields accepts, so an empty box doesn't stop a save.
    const std::pair<QString *, const char *> defaults[] = {
        {&f.fertility, "1"}, {&f.latitude, "-99"}, {&f.longitude, "-99"}, {&f.slope, "0"},
        {&f.country, "-99"}, {&f.source, "-99"},   {&f.series, "-99"},    {&f.family, "-99"}};
    for (const auto &[box, value] : defaults) {
        // For a stored profile only these four texts stay empty; its empty number boxes are still
        // filled.
        const bool text =
            box == &f.country || box == &f.source || box == &f.series || box == &f.family;
        if (box->isEmpty() && !(text && storedProfile))
            *box = QString::fromLatin1(value);
    }
    if (!storedProfile && f.site.trimmed().size() < 2)
        f.site = siteCode(f.site);
}

std::optional<SiteFailure> checkSaveFields(const SiteFields &f, bool storedProfile)
{
    const QString number = QStringLiteral(" Enter a valid number. ");
    const auto inRange = [](const QString &text, double low, double high, bool missingAllowed) {
        const auto v = wholeNumber(text);
        if (!v)
            return false;
        // Tested before the range because -99 means missing even where it would fit, as it does
        // between -180 and 180. A new profile's fertility of -99 is refused, while latitude and
        // longitude may be missing in either case.
        if (*v == -99)
            return missingAllowed;
        return *v >= low && *v <= high;
    };
    if (!inRange(f.fertility, 0, 1, storedProfile))
        return SiteFailure{SiteField::Fertility, number};
    if (!inRange(f.latitude, -90, 90, true))
        return SiteFailure{SiteField::Latitude, number};
    if (!inRange(f.longitude, -180, 180, true))
        return SiteFailure{SiteField::Longitude, number};
    // A class label isn't a number and passes as it is. A typed slope has no missing value: -99
    // fails as negative.
    if (!isSlopeLabel(f.slope)) {
        const auto v = wholeNumber(f.slope);
        if (!v || *v < 0 || *v > 100)
            return SiteFailure{SiteField::Slope, QStringLiteral(" Enter a valid percentage. ")};
    }
    return std::nullopt;
}

platform::Status storeSlopeInfo(const QSqlDatabase &db, const QString &profileId,
                                const QString &slope, int hydrologyIndex)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rowid FROM SLOPE_Info WHERE Soil_ID = ? LIMIT 1"));
    q.addBindValue(profileId);
    if (!q.exec())
        return platform::Status::failure(q.lastError().text());
    // Updating by rowid changes one row even if the identifier has several. There is no
    // transaction here, so a caller with further steps must open its own, as renameProfile does.
    if (q.next())
        return exec(
            db,
            QStringLiteral("UPDATE SLOPE_Info SET SLOPE = ?, Hydrology_Index = ? WHERE rowid = ?"),
            {slope, hydrologyIndex, q.value(0)});
    return exec(
        db,
        QStringLiteral("INSERT INTO SLOPE_Info (Soil_ID, SLOPE, Hydrology_Index) VALUES (?, ?, ?)"),
        {profileId, slope, hydrologyIndex});
}

platform::Status renameProfile(const QSqlDatabase &db, const QString &oldId, const QString &newId,
                               const QString &slope, int hydrologyIndex)
{
    platform::db::Transaction tx(db);
    platform::Status s;
    // Once a step has failed, later calls do nothing and s keeps the first error.
    const auto run = [&](const QString &sql, const QVariantList &values) {
        if (s)
            s = exec(db, sql, values);
    };
    run(QStringLiteral("UPDATE SoilLayers SET ID_SOIL = ? WHERE ID_SOIL = ?"), {newId, oldId});
    run(QStringLiteral("UPDATE Identifier SET ID_SOIL = ? WHERE ID_SOIL = ?"), {newId, oldId});
    run(QStringLiteral("UPDATE SLOPE_Info SET Soil_ID = ? WHERE Soil_ID = ?"), {newId, oldId});
    if (s)
        s = storeSlopeInfo(db, newId, slope, hydrologyIndex);
    // The backup rows carry the old identifier, so they may come back only after the renames
    // above; copied earlier, they would be renamed along with the edited rows.
    if (s)
        s = platform::db::copyRows(db, QStringLiteral("IdentifierTemp2"),
                                   QStringLiteral("Identifier"), QStringLiteral("ID_SOIL = ?"),
                                   {oldId});
    if (s)
        s = platform::db::copyRows(db, QStringLiteral("SoilLayersTemp2"),
                                   QStringLiteral("SoilLayers"), QStringLiteral("ID_SOIL = ?"),
                                   {oldId});
    if (!s)
        return s; // the transaction rolls back: every row keeps its old identifier
    return tx.commit();
}

platform::Status removeProfileRows(const QSqlDatabase &db, const QString &profileId)
{
    // One transaction for both deletes, so a failure can't leave layers behind without their
    // Identifier row.
    platform::db::Transaction tx(db);
    platform::Status s =
        exec(db, QStringLiteral("DELETE FROM Identifier WHERE ID_SOIL = ?"), {profileId});
    if (s)
        s = exec(db, QStringLiteral("DELETE FROM SoilLayers WHERE ID_SOIL = ?"), {profileId});
    if (!s)
        return s;
    return tx.commit();
}

} // namespace druma::pages
