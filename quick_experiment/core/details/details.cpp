/*
 * Turns what is typed or picked in the experiment's boxes into database rows and values of the
 * quick state, and fills the boxes again from those rows. load() sends stored values through the
 * same change methods that take a new pick, with m_loading set so that they spare what an opened
 * file already says. Order matters: the crop needs a complete identification, and the cultivar
 * look-up needs the crop's name. A picked station or soil name leads to its first code, whose
 * change method does the storing. Rows are edited in place, the first of a table standing for the
 * experiment.
 */
#include "quick_experiment/core/details/details.h"

#include "quick_experiment/core/file_writer/writer.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"

#include <QDir>
#include <QSqlQuery>
#include <QVariant>

namespace halvo::details
{

namespace
{

using platform::Status;

// Look-ups of the program's own tables for the boxes: a failure leaves the box as if nothing
// matched and is logged, since a box change has no room for a message.
QVariant first(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const auto v = platform::db::scalar(db, sql, values);
    if (!v)
        qWarning("%s", qPrintable(v.status.message));
    // A missing value becomes a null QVariant, whose toString() is empty, so callers can convert
    // without testing first.
    return v.value.value_or(QVariant());
}

QStringList column(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    auto list = platform::db::textColumn(db, sql, values);
    if (!list)
        qWarning("%s", qPrintable(list.status.message));
    return list.value;
}

bool hasRows(const QSqlDatabase &db, const char *table)
{
    return platform::db::rowCount(db, QString::fromLatin1(table)) > 0;
}

// %1 is the table again. On an empty table MIN(rowid) is NULL and equals no rowid, so an UPDATE
// succeeds without touching a row; callers that need a row insert one first.
const QString kFirstRow = QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) FROM %1)");

// sets becomes part of the SQL, so callers pass fixed text with ? marks; the values are bound in
// the order of those marks.
Status updateFirst(const QSqlDatabase &db, const char *table, const QString &sets,
                   const QVariantList &values)
{
    const QString t = QString::fromLatin1(table);
    return platform::db::exec(
        db, QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + sets + kFirstRow.arg(t),
        values);
}

QString numberText(double v)
{
    // Seven significant digits without trailing zeros: 25.0 gives "25" and 33.333333333 gives
    // "33.33333".
    return QString::number(v, 'g', 7);
}

bool validSoil(const QString &id)
{
    // A blank id and -99 both count as no soil.
    return !id.trimmed().isEmpty() && id.trimmed() != QLatin1String("-99");
}

} // namespace

// A blank box gives no value, so a caller that must tell blank from unreadable text tests for
// blank first.
std::optional<double> boxNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // '.' is the decimal point whatever the user's locale: under a German locale "1.500" is
    // one and a half, never fifteen hundred.
    return platform::parseNumber(t);
}

QString numberCheck(const QString &text)
{
    const QString t = text.trimmed();
    // Four characters, each an ASCII digit: "2603" passes, while "263" and "26A3" give the
    // message. QChar::isDigit() would also let digits of other scripts through.
    bool digits = t.size() == 4;
    for (const QChar c : t)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digits ? QString() : QString::fromLatin1(text::kInvalidNumber);
}

QString codeCheck(const QString &text)
{
    for (const QChar c : text.trimmed())
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return QString::fromLatin1(writer::text::kCodeCharacters);
    return {};
}

QString waterCheck(const QString &text)
{
    // A blank passes, so callers that need an amount test for that as well. Both limits belong to
    // the range: 0 and 100 pass, 100.5 does not.
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<double> v = boxNumber(text);
    return v && *v >= 0 && *v <= 100 ? QString() : QString::fromLatin1(text::kInvalidWater);
}

QString nitrogenCheck(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    // The same rule as for water, with 1000 as the highest amount accepted.
    const std::optional<double> v = boxNumber(text);
    return v && *v >= 0 && *v <= 1000 ? QString() : QString::fromLatin1(text::kInvalidEntry);
}

// soils may be null: a soil can still be picked then, but the field keeps its texture and depth
// and SoilData gets no layers.
ExperimentDetails::ExperimentDetails(const QSqlDatabase &db, writer::QuickState &state,
                                     const soilfile::Document *soils)
    : m_db(db), m_state(state), m_soils(soils)
{
}

Boxes ExperimentDetails::load()
{
    // While this is set, soilIdChanged() keeps an opened file's field data and initial-conditions
    // flag, and cropChanged() leaves the cultivar to the last step of the load.
    m_loading = true;
    m_boxes = {};
    m_titleFolder.clear();
    m_cultivarCrop.clear();
    QSqlQuery id(m_db);
    QString code;
    if (id.exec(QStringLiteral("SELECT INSTE, SITEE, EXPTNO, ENAME, CODE FROM ExpDetails ORDER BY "
                               "rowid LIMIT 1")) &&
        id.next()) {
        m_boxes.institute = id.value(0).toString();
        m_boxes.site = id.value(1).toString();
        m_boxes.number = id.value(2).toString();
        m_boxes.name = id.value(3).toString();
        code = id.value(4).toString().trimmed();
    }
    m_state.experimentName = m_boxes.name;
    // cropChanged() takes a name, so the stored code is translated first. The identification boxes
    // must be filled by now, since it refuses a crop while they hold fewer than eight characters
    // together.
    const QString cropName =
        first(m_db, QStringLiteral("SELECT Name FROM CropLookup WHERE UPPER(CODE) = UPPER(?)"),
              {code})
            .toString();
    cropChanged(cropName);

    if (!m_state.newFile && m_state.waterText.trimmed().isEmpty() &&
        m_state.nitrogenText.trimmed().isEmpty()) {
        // An opened file without a water line keeps its own initial layers: blank boxes.
        m_boxes.water.clear();
        m_boxes.nitrogen.clear();
    } else {
        m_boxes.water = numberText(m_state.water == 0 ? 100 : m_state.water);
        m_boxes.nitrogen = numberText(m_state.nitrogen == 0 ? 25 : m_state.nitrogen);
        m_state.waterText = m_boxes.water;
        m_state.nitrogenText = m_boxes.nitrogen;
        // Read back from the box text, so that state and box agree to the digits shown:
        // 33.333333333 becomes 33.33333 in both.
        m_state.water = boxNumber(m_boxes.water).value_or(100);
        m_state.nitrogen = boxNumber(m_boxes.nitrogen).value_or(25);
    }

    QSqlQuery field(m_db);
    if (field.exec(QStringLiteral("SELECT WSTA, SLNO FROM Fields ORDER BY rowid LIMIT 1")) &&
        field.next()) {
        const QString station = field.value(0).toString().trimmed();
        const QString soil = field.value(1).toString().trimmed();
        // The station's name is looked up by the first four characters of its code: "DEMO2601"
        // takes the first row whose code begins with DEMO, in capitals or not.
        const QString prefix = station.left(4);
        m_boxes.stationName =
            first(m_db,
                  QStringLiteral("SELECT Description FROM TotalWeatherLookup WHERE "
                                 "UPPER(SUBSTR(Code, 1, ?)) = UPPER(?) ORDER BY rowid LIMIT 1"),
                  {prefix.size(), prefix})
                .toString();
        // Also marks the field as present and fills the list of weather file codes.
        stationCodeChanged(station);
        m_boxes.soilName =
            first(m_db, QStringLiteral("SELECT SoilDesc FROM SoilLookup WHERE SoilCode = ?"),
                  {soil})
                .toString();
        // Refills SoilData from the soil's profile as well as showing the id.
        soilIdChanged(soil);
    }
    if (m_boxes.stationName.isEmpty())
        m_weatherFileCodes = QStringList{QString(), QString()};

    // The stored cultivar is shown by its description and code ("No description" alone), the
    // way the list's rows were made in earlier versions. A stored cultivar the suite's list
    // lacks stays with its level, shown by its own code and name, until the user picks another.
    const QString varno =
        first(m_db, QStringLiteral("SELECT VARNO FROM Cultivars ORDER BY rowid LIMIT 1"))
            .toString()
            .trimmed();
    QSqlQuery stored(m_db);
    // Relies on the crop name cropChanged() put in the state: the same cultivar code under another
    // crop is not a match.
    stored.prepare(QStringLiteral("SELECT Description, Code, Code_Description FROM "
                                  "CropCodesLookup WHERE UPPER(Name) = UPPER(?) AND Code = ? "
                                  "ORDER BY rowid LIMIT 1"));
    stored.addBindValue(m_state.cropName);
    stored.addBindValue(varno);
    if (!varno.isEmpty() && stored.exec() && stored.next()) {
        const QString description = stored.value(0).toString().trimmed();
        // A description "Early" with code "AB0001" is shown as "Early   (AB0001)", with three
        // spaces. It must equal the row's Code_Description, because cultivarChanged() searches by
        // that text.
        const QString shown = description == QLatin1String("No description")
                                  ? description
                                  : description + QStringLiteral("   (") +
                                        stored.value(1).toString() + QLatin1Char(')');
        if (shown == stored.value(2).toString().trimmed()) {
            cultivarChanged(shown);
        } else {
            // Not a text of the list: the stored cultivar and its level stay as they are.
            updateFirst(m_db, "Treatments", QStringLiteral("LNCU = 1"), {});
            m_state.flags.cultivar = true;
            m_boxes.cultivar = shown;
        }
    } else if (!varno.isEmpty() && m_state.flags.cultivar) {
        // The state has a cultivar that the look-up does not know: the box shows its code and
        // name, and the tables are left alone.
        m_boxes.cultivar =
            varno + QLatin1Char(' ') +
            first(m_db, QStringLiteral("SELECT CNAME FROM Cultivars ORDER BY rowid LIMIT 1"))
                .toString()
                .trimmed();
    } else {
        // Without a cultivar to keep, this removes the first Cultivars row and sets the
        // treatment's level to 0.
        cultivarChanged(QString());
    }
    m_loading = false;
    return m_boxes;
}

Boxes ExperimentDetails::clearForNew()
{
    m_loading = true;
    // A blank id returns early from soilIdChanged(): the box and, for a new file, the
    // initial-conditions flag change, while the SLNO of the Fields row stays.
    soilIdChanged(QString());
    m_boxes.soilName.clear();
    m_boxes.stationName.clear();
    m_boxes.stationCode.clear();
    m_stationCode.clear();
    m_state.cropName.clear();
    m_state.cropCode.clear();
    m_boxes.crop.clear();
    // A blank text takes the cultivar out of the tables too, not just out of the box.
    cultivarChanged(QString());
    // Each of these four setters writes all the identification columns, so the row is blank once
    // the last has run. The water and nitrogen boxes keep their text.
    setName(QString());
    setNumber(QString());
    setInstitute(QString());
    setSite(QString());
    m_loading = false;
    return m_boxes;
}

QStringList ExperimentDetails::cropNames() const
{
    // The join keeps the crops whose code is listed in CodeLookup under this type; DISTINCT drops
    // the repeats a join can bring.
    return column(m_db,
                  QStringLiteral("SELECT DISTINCT c.Name FROM CropLookup c JOIN CodeLookup k "
                                 "ON UPPER(k.Code) = UPPER(c.CODE) WHERE k.Type = ? ORDER "
                                 "BY c.Name"),
                  {QStringLiteral("Crop and Weed Species")});
}

QStringList ExperimentDetails::cultivarList() const
{
    // The list follows the crop code in the state, so it has to be fetched again after
    // cropChanged().
    return column(m_db,
                  QStringLiteral("SELECT Code_Description FROM CropCodesLookup WHERE Crop = ? "
                                 "ORDER BY rowid"),
                  {m_state.cropCode});
}

QStringList ExperimentDetails::stationNames() const
{
    return column(m_db, QStringLiteral("SELECT DISTINCT Description FROM WeatherLookup ORDER BY "
                                       "Description"));
}

QStringList ExperimentDetails::soilNames() const
{
    return column(m_db, QStringLiteral("SELECT DISTINCT SoilDesc FROM SoilLookup ORDER BY "
                                       "SoilDesc"));
}

QStringList ExperimentDetails::soilIds(const QString &soilName) const
{
    // Several soils can share a description; soilNameChanged() takes the first in this order.
    return column(m_db,
                  QStringLiteral("SELECT SoilCode FROM SoilLookup WHERE SoilDesc = ? ORDER BY "
                                 "rowid"),
                  {soilName});
}

void ExperimentDetails::storeIdentification()
{
    // updateFirst() cannot create a row, so an empty one is inserted for the first identification
    // stored.
    if (!hasRows(m_db, "ExpDetails"))
        platform::db::exec(m_db, QStringLiteral("INSERT INTO ExpDetails (INSTE) VALUES (NULL)"));
    // The columns get at most 2, 2, 4 and 60 characters while the boxes keep the full text: an
    // institute typed as "DEMO" is stored as "DE".
    updateFirst(m_db, "ExpDetails", QStringLiteral("INSTE = ?, SITEE = ?, EXPTNO = ?, ENAME = ?"),
                {m_boxes.institute.left(2), m_boxes.site.left(2), m_boxes.number.left(4),
                 m_boxes.name.left(60)});
}

void ExperimentDetails::setInstitute(const QString &text)
{
    m_boxes.institute = text;
    storeIdentification();
}

void ExperimentDetails::setSite(const QString &text)
{
    m_boxes.site = text;
    storeIdentification();
}

void ExperimentDetails::setNumber(const QString &text)
{
    m_boxes.number = text;
    storeIdentification();
}

void ExperimentDetails::setName(const QString &text)
{
    m_boxes.name = text;
    // The state carries the name as well; load() sets both in the same way.
    m_state.experimentName = text;
    storeIdentification();
}

// The folder is blank after load() begins until cropChanged() gets past its identification check.
// The extension is the crop code in small letters plus x.
QString ExperimentDetails::title() const
{
    // The path below the suite folder in this system's form ("HALVO/DEMO2603.mzx" here).
    return QDir::toNativeSeparators(m_titleFolder + QLatin1Char('/') + m_boxes.institute +
                                    m_boxes.site + m_boxes.number + QLatin1Char('.') +
                                    m_state.cropCode.toLower() + QLatin1Char('x'));
}

QString ExperimentDetails::caption(const QString &captionWithoutFile) const
{
    return captionWithoutFile + QStringLiteral("- ") + title().toUpper() + QLatin1Char('(') +
           QString::fromLatin1(text::kFileKind) + QLatin1Char(')');
}

writer::Identification ExperimentDetails::identification() const
{
    return {m_boxes.institute, m_boxes.site, m_boxes.number, m_boxes.crop, m_boxes.name};
}

bool ExperimentDetails::identificationComplete() const
{
    // Institute, site and number take 2 + 2 + 4 characters. Just the total length counts here;
    // codeCheck() and numberCheck() judge the characters.
    return (m_boxes.institute + m_boxes.site + m_boxes.number).size() >= 8;
}

QString ExperimentDetails::cropChanged(const QString &name)
{
    if (!identificationComplete()) {
        // Clearing the crop box needs no message. A real name is refused, and its box blanked,
        // before the state or the tables change.
        if (name.isEmpty())
            return {};
        m_boxes.crop.clear();
        return QString::fromLatin1(text::kSpecifyIdentifier);
    }
    // Kept for the comparison below: picking the same crop again leaves its cultivar alone.
    const QString previous = m_state.cropCode;
    // The name is put in capitals to match the look-up's. An unknown crop gives an empty code.
    const QString code = first(m_db, QStringLiteral("SELECT CODE FROM CropLookup WHERE Name = ?"),
                               {name.trimmed().toUpper()})
                             .toString()
                             .trimmed();
    m_boxes.crop = name;
    m_state.cropName = name.trimmed();
    m_state.cropCode = code;
    m_titleFolder = QStringLiteral("HALVO");
    if (hasRows(m_db, "ExpDetails"))
        updateFirst(m_db, "ExpDetails", QStringLiteral("CODE = ?"), {code});
    // A crop picked by the user starts without a cultivar: the list is the new crop's.
    if (!m_loading && code != previous)
        cultivarChanged(QString());
    return {};
}

void ExperimentDetails::cultivarChanged(const QString &text)
{
    // The cultivar shown already (one the list may lack, kept as the file had it) stays.
    if (!m_loading && !text.isEmpty() && text == m_boxes.cultivar)
        return;
    // A text of one character counts as blank and so ends in the branch that removes the cultivar.
    const QString t = text.size() == 1 ? QString() : text;
    QSqlQuery row(m_db);
    row.prepare(QStringLiteral("SELECT Description, Crop, Code FROM CropCodesLookup WHERE "
                               "UPPER(Name) = UPPER(?) AND Code_Description = ? ORDER BY rowid "
                               "LIMIT 1"));
    row.addBindValue(m_state.cropName);
    row.addBindValue(t.trimmed());
    // The tests run from left to right, so a blank text is not looked up at all.
    const bool found = !t.isEmpty() && row.exec() && row.next();
    if (found) {
        m_cultivarCrop = row.value(1).toString();
        // These stand in the order of the ? marks in both statements below; the name is cut to 16
        // characters.
        const QVariantList values{row.value(0).toString().left(16), row.value(2).toString(),
                                  m_cultivarCrop};
        if (hasRows(m_db, "Cultivars"))
            updateFirst(m_db, "Cultivars",
                        QStringLiteral("CNAME = ?, VARNO = ?, CODE = ?, LNCU = 1"), values);
        else
            platform::db::exec(m_db,
                               QStringLiteral("INSERT INTO Cultivars (CNAME, VARNO, CODE, LNCU) "
                                              "VALUES (?, ?, ?, 1)"),
                               values);
    }
    // The previous crop (PRCROP) is the field's history, not this cultivar's crop: it stays.
    if (found) {
        // The 1 matches the LNCU given to the Cultivars row above; the two have to stay equal for
        // the treatment to refer to that row.
        updateFirst(m_db, "Treatments", QStringLiteral("LNCU = 1"), {});
        m_state.flags.cultivar = true;
    } else {
        // No cultivar the list knows: the experiment has none.
        if (hasRows(m_db, "Cultivars"))
            platform::db::exec(m_db, QStringLiteral("DELETE FROM Cultivars") +
                                         kFirstRow.arg(QStringLiteral("Cultivars")));
        // Level 0 goes with the row deleted above, so that the treatment does not refer to a
        // cultivar that is gone.
        updateFirst(m_db, "Treatments", QStringLiteral("LNCU = 0"), {});
        m_state.flags.cultivar = false;
    }
    m_boxes.cultivar = found ? t : QString();
}

bool ExperimentDetails::hasCultivar() const
{
    return m_state.flags.cultivar && hasRows(m_db, "Cultivars");
}

QString ExperimentDetails::stationNameChanged(const QString &name)
{
    m_boxes.stationName = name;
    // Codes come in sorted order, and the first is stored and returned for the code box. When the
    // name has no code, the station stored before stays.
    const QStringList codes = column(
        m_db, QStringLiteral("SELECT Code FROM WeatherLookup WHERE Description = ? ORDER BY Code"),
        {name});
    if (codes.isEmpty())
        return {};
    stationCodeChanged(codes.first());
    return codes.first();
}

void ExperimentDetails::stationCodeChanged(const QString &code)
{
    // A blank code changes just the remembered code and its box; the tables, the flag and the file
    // codes stay.
    if (!code.isEmpty()) {
        if (!hasRows(m_db, "Fields")) {
            // The first station creates the field, as level 1, from the defaults in the state.
            const QVariantMap &t = m_state.defaults.field;
            const auto v = [&](const char *name) {
                const QVariant x = t.value(QString::fromLatin1(name));
                // An absent default and an empty one both become NULL, not an empty text in the
                // column.
                return x.isValid() && !x.toString().isEmpty() ? x : QVariant();
            };
            const QVariant slope = v("SLOPE");
            platform::db::exec(
                m_db,
                QStringLiteral("INSERT INTO Fields (LNFLD, WSTA, FLDNAM, SLOPE, FLOB, DFDRN, FLDD, "
                               "SFDRN, FLST, SLTX, SLDP, SLNO, FLNAME) VALUES (1, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?)"),
                {code, v("FLDNAM"),
                 slope.isValid() ? QVariant(numberText(slope.toDouble())) : slope, v("FLOB"),
                 v("DFDRN"), v("FLDD"), v("SFDRN"), v("FLST"), v("SLTX"), v("SLDP"), v("SLNO"),
                 v("FLNAME")});
        } else {
            updateFirst(m_db, "Fields", QStringLiteral("WSTA = ?"), {code});
        }
        m_state.flags.field = true;
        if (code == QLatin1String("-99")) {
            m_weatherFileCodes = QStringList{QString(), QStringLiteral("0000")};
        } else {
            // The code serves as a prefix of the file codes: "DEMO" finds "DEMO2601" and
            // "DEMO2701", and the list becomes a blank, "DEMO2601" and "DEMO2701".
            const QStringList files = column(
                m_db,
                QStringLiteral("SELECT Code FROM TotalWeatherLookup WHERE UPPER(SUBSTR(Code, "
                               "1, ?)) = UPPER(?) ORDER BY rowid"),
                {code.size(), code});
            if (!files.isEmpty())
                m_weatherFileCodes = QStringList{QString()} + files;
        }
    }
    m_stationCode = code;
    m_boxes.stationCode = code;
}

void ExperimentDetails::storeField(const char *column, const QString &value)
{
    // column goes into the SQL as it stands, so it has to be a name fixed in the code; the value
    // is bound. Without a field there is nothing to store in.
    if (hasRows(m_db, "Fields"))
        updateFirst(m_db, "Fields", QString::fromLatin1(column) + QStringLiteral(" = ?"), {value});
}

QString ExperimentDetails::soilNameChanged(const QString &name)
{
    m_boxes.soilName = name;
    // A description without a soil changes the name box alone.
    const QStringList ids = soilIds(name);
    if (ids.isEmpty())
        return {};
    if (hasRows(m_db, "Fields"))
        m_state.flags.field = true;
    soilIdChanged(ids.first());
    return ids.first();
}

QString ExperimentDetails::soilIdChanged(const QString &id)
{
    m_boxes.soilId = id;
    // Loading an opened file shows its soil; whether the experiment has initial conditions
    // stays as the file says. A soil picked (or a new experiment's) brings computed layers.
    const bool keepFlag = m_loading && !m_state.newFile;
    // Without a soil the SLNO of the field and the SoilData rows stay as they were, but a user's
    // choice or a new file loses its initial conditions.
    if (!validSoil(id)) {
        if (!keepFlag)
            m_state.flags.initialConditions = false;
        return {};
    }
    // Another soil picked brings its own texture, depth and place: the field must not keep those
    // of the soil it had (the default experiment's, after New). An opened file's load keeps its
    // field as the file gives it.
    const bool otherSoil =
        !keepFlag && hasRows(m_db, "Fields") &&
        first(m_db, QStringLiteral("SELECT SLNO FROM Fields ORDER BY rowid LIMIT 1"))
                .toString()
                .trimmed()
                .compare(id.trimmed(), Qt::CaseInsensitive) != 0;
    // Has to follow the comparison above, which reads the old SLNO: written first, the two ids
    // would match and the new soil's data would not be stored.
    storeField("SLNO", id);
    if (otherSoil)
        storeSoilOfField(id);
    if (!keepFlag)
        m_state.flags.initialConditions = true;
    // The text returned is a message for the user, empty when there is nothing to tell.
    return FillSoilTable();
}

void ExperimentDetails::storeSoilOfField(const QString &id)
{
    // Without a soil file, or a profile for this id, the field keeps its values.
    const soilfile::Profile *profile = m_soils ? m_soils->profile(id.trimmed()) : nullptr;
    if (!profile)
        return;
    // What the profile lacks becomes NULL, so that nothing of the previous soil stays in these
    // columns.
    const auto number = [](const soilfile::Number &n) { return n ? QVariant(*n) : QVariant(); };
    const QString texture = profile->texture.value_or(QString()).trimmed();
    // The elevation belongs to the place of the soil the field had; the soil file gives none.
    updateFirst(m_db, "Fields",
                QStringLiteral("SLTX = ?, SLDP = ?, XCRD = ?, YCRD = ?, ELEV = NULL"),
                {texture.isEmpty() ? QVariant() : QVariant(texture.left(5)), number(profile->depth),
                 number(profile->lon), number(profile->lat)});
}

QString ExperimentDetails::FillSoilTable()
{
    const QString id = m_boxes.soilId.trimmed();
    // An id outside SoilLookup leaves the present SoilData rows alone and gives no message.
    if (!first(m_db, QStringLiteral("SELECT 1 FROM SoilLookup WHERE SoilCode = ?"), {id}).isValid())
        return {};
    // One commit covers the delete and the inserts, which is also much faster than a commit for
    // every layer.
    platform::db::Transaction tx(m_db);
    platform::db::exec(m_db, QStringLiteral("DELETE FROM SoilData"));
    const soilfile::Profile *profile = m_soils ? m_soils->profile(id) : nullptr;
    if (!profile || profile->layers.empty()) {
        // The delete is committed here too: the table ends empty, so the previous soil's layers
        // cannot pass for this one's.
        tx.commit();
        return QString::fromLatin1(text::kSoilNotCalculated);
    }
    for (const soilfile::Layer &layer : profile->layers) {
        // value() gives a pointer to an optional number; a null pointer and an empty number both
        // count as 0.0.
        const auto value = [&](const char *name) {
            const soilfile::Number *n = layer.value(name);
            return n && *n ? **n : 0.0;
        };
        if (Status s = platform::db::exec(
                m_db,
                QStringLiteral("INSERT INTO SoilData (SLB, SLLL, SDUL, SBDM) VALUES (?, ?, ?, ?)"),
                {layer.slb.value_or(0.0), value("SLLL"), value("SDUL"), value("SBDM")});
            !s) {
            tx.commit();
            return QString::fromLatin1(text::kSoilDataError) + s.message;
        }
    }
    tx.commit();
    return {};
}

void ExperimentDetails::waterChanged(const QString &text)
{
    // Box and text take whatever was typed, but the number follows only when it is in range: "150"
    // typed after "80" leaves m_state.water at 80.
    m_boxes.water = text;
    m_state.waterText = text;
    const std::optional<double> v = boxNumber(text);
    if (!v || *v < 0 || *v > 100)
        return;
    m_state.water = *v;
    // nitrogenCheck() passes a blank box, hence the separate test. Initial conditions come on once
    // soil, water and nitrogen are all given.
    if (validSoil(m_boxes.soilId) && nitrogenCheck(m_boxes.nitrogen).isEmpty() &&
        !m_boxes.nitrogen.trimmed().isEmpty()) {
        m_state.flags.initialConditions = true;
        FillSoilTable();
    }
}

void ExperimentDetails::nitrogenChanged(const QString &text)
{
    m_boxes.nitrogen = text;
    m_state.nitrogenText = text;
    const std::optional<double> v = boxNumber(text);
    // As for water, a blank, unreadable or out-of-range text leaves the last accepted amount in
    // the state.
    if (!v || *v < 0 || *v > 1000)
        return;
    m_state.nitrogen = *v;
    if (validSoil(m_boxes.soilId) && waterCheck(m_boxes.water).isEmpty() &&
        !m_boxes.water.trimmed().isEmpty()) {
        m_state.flags.initialConditions = true;
        FillSoilTable();
    }
}

GeneralInfo ExperimentDetails::generalInfo() const
{
    QSqlQuery q(m_db);
    // Its texts stay empty when the table has no row or cannot be read.
    GeneralInfo info;
    if (q.exec(QStringLiteral("SELECT PEOPLE, ADDRESS, SITE FROM GeneralInfo ORDER BY rowid LIMIT "
                              "1")) &&
        q.next())
        info = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return info;
}

Status ExperimentDetails::storeGeneralInfo(const GeneralInfo &info)
{
    // Each text is cut to 75 characters, and the order fits the ? marks of both statements below.
    const QVariantList values{info.people.left(75), info.address.left(75), info.site.left(75)};
    if (hasRows(m_db, "GeneralInfo"))
        return updateFirst(m_db, "GeneralInfo", QStringLiteral("PEOPLE = ?, ADDRESS = ?, SITE = ?"),
                           values);
    return platform::db::exec(
        m_db, QStringLiteral("INSERT INTO GeneralInfo (PEOPLE, ADDRESS, SITE) VALUES (?, ?, ?)"),
        values);
}

QByteArray changeSnapshot(const QSqlDatabase &db, writer::QuickState &state, const Boxes &boxes)
{
    // The writer takes the state by reference; with a copy, whatever it sets there does not reach
    // the caller's.
    writer::QuickState copy = state;
    const writer::WriteResult preview =
        writer::WriteFileX(db, copy, QStringLiteral("snapshot.MZX"), writer::WriteMode::Preview);
    QByteArray out = preview.bytes;
    // With the message included, two states that fail for different reasons still give different
    // snapshots.
    out += preview.status.message.toUtf8();
    // Box texts are added because the written file need not show them, such as a refused water
    // amount. The line break before each keeps "DE" and "MO" distinct from "DEM" and "O".
    for (const QString &box :
         {boxes.institute, boxes.site, boxes.number, boxes.name, boxes.crop, boxes.cultivar,
          boxes.stationCode, boxes.soilId, boxes.water, boxes.nitrogen})
        out += '\n' + box.toUtf8();
    return out;
}

} // namespace halvo::details
