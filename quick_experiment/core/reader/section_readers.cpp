// The readers of an experiment file's sections: one line in, at most one row out. Values come
// from the file's one layout; a blank column takes the fall-back its section gives, a value that
// cannot be stored leaves its field unset or takes the section's missing value, and a line whose
// level cannot be read adds no row and is named in the read's notice.
#include "quick_experiment/core/reader/read_support.h"

#include "experiment_builder/core/expfile/notes.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"

#include <QSqlQuery>

namespace halvo::reader::detail
{

namespace er = ostrel::expread;
using ef::LineLayout;

namespace
{

const QString kUnknown = QStringLiteral("UNKNOWN");
// Kept as text because it goes into columns that otherwise take typed text, such as dates and
// codes; numeric columns get -99.0 through numberOr instead.
const QString kMissing = QStringLiteral("-99");

QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// A header or a second column line inside a section: no data, nothing to report.
bool isHeader(std::string_view line)
{
    return startsWith(line, "@");
}

// The level of a data line, or nothing (the line is named in the notice unless it is a header).
std::optional<int> lineLevel(ReadContext &c, std::string_view line, const LineLayout &layout,
                             const char *levelName)
{
    // Both reasons for returning nothing, an unreadable level and a cut-short line, look the same
    // to the callers: they return at once and store no row. The notice is written here, so a
    // caller must not report the line a second time.
    const std::optional<int> level = levelNumber(fieldValue(line, layout, levelName));
    if (!level && !isHeader(line))
        c.drop(QStringLiteral("the level is not a number"));
    if (!level)
        return level;
    // A line that ends inside a right-aligned field was cut short: what is left of the field
    // ("AP0" of "AP002") and the fields after it would be read as other values.
    const size_t last = line.find_last_not_of(" \t\r");
    // Trailing blanks, tabs and the carriage return do not count, so a line padded with blanks is
    // measured by its last visible character. An all-blank line has length 0.
    const int length = last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
    // The bound leaves out the layout's last field, so a line that ends inside that one is still
    // read.
    for (size_t i = 0; i + 1 < layout.fields.size(); ++i) {
        const ef::Field &f = layout.fields[i];
        // Only a right-aligned value has to reach the end of its field; a left-aligned one may
        // stop early and still be whole. A field without a positive width has no end to test
        // against.
        if (f.align != ef::Align::Right || f.width <= 0)
            continue;
        // Field starts count from 1, while these bounds count from 0 with the end excluded. With
        // start 4 and width 5 they are 3 and 8: a length of 3 or less means the field is absent, 8
        // or more means it is complete, and 4 to 7 means it was cut.
        const int first = f.start - 1, end = f.start - 1 + f.width;
        if (length > first && length < end) {
            c.drop(QStringLiteral("the line ends inside its %1 field; it was cut short and is "
                                  "not read")
                       .arg(QString::fromLatin1(f.name)));
            return std::nullopt;
        }
    }
    return level;
}

bool lookupHas(const QSqlDatabase &db, const char *sql, const QString &value)
{
    QSqlQuery q(db);
    q.prepare(QString::fromLatin1(sql));
    q.addBindValue(value);
    // A query that fails to run counts as "not found", the same as one that returns no row.
    return q.exec() && q.next();
}

// A single-precision value: the leading number; blank gives `blank`, a value beyond the field's
// range gives `failed` (an invalid variant leaves the field unset).
QVariant numberOr(const QString &text, const QVariant &blank, const QVariant &failed)
{
    const Number n = leadingNumber(text);
    if (n.blank)
        return blank;
    // Blank and unusable are kept apart on purpose: callers often give 0 for a column left empty
    // but an unset field or -99 for text that gives no usable number.
    return n.value ? QVariant(*n.value) : failed;
}

// A value from the default experiment's record. An absent name, a null and an empty text all come
// back as one invalid variant, so callers need a single test; a numeric 0 is a real value and is
// passed on.
QVariant templateValue(const QVariantMap &record, const char *name)
{
    const QVariant v = record.value(QString::fromLatin1(name));
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return {};
    return v;
}

QString numberAsText(double v)
{
    // Seven significant digits hide the tail a single-precision value shows once widened:
    // 0.10000000149 becomes "0.1", and 12.5 stays "12.5".
    return QString::number(v, 'g', 7);
}

} // namespace

// Works from the identification held in the state, not from a line, so that must be filled in
// before this is called.
void ExpDetailsRead(ReadContext &c)
{
    const writer::ReadIdentification &id = c.state.identification;
    auto &r = c.row(QStringLiteral("ExpDetails"));
    const QString t = QStringLiteral("ExpDetails");
    r.set(QStringLiteral("INSTE"), c.fitText(t, QStringLiteral("INSTE"), id.institute));
    r.set(QStringLiteral("SITEE"), c.fitText(t, QStringLiteral("SITEE"), id.site));
    r.set(QStringLiteral("EXPTNO"), c.fitText(t, QStringLiteral("EXPTNO"), id.number));
    r.set(QStringLiteral("CODE"), c.fitText(t, QStringLiteral("CODE"), id.cropCode));
    // The name line may give up to 70 characters; the box shows 60.
    r.set(QStringLiteral("ENAME"), id.name.left(60).trimmed());
    c.store(r);
}

// Works as a small state machine: a header line only stores its key in `header`, which the caller
// keeps between calls, and the next data line is read according to it. Clearing the key after a
// people, address or site line means one text line per header; further lines are ignored until a
// new header comes. Plot and notes headers stay in force, so several lines may follow them.
void GeneralRead(ReadContext &c, std::string_view line, std::string &header)
{
    if (isHeader(line)) {
        header = markerKey(line);
        return;
    }
    writer::QuickState &s = c.state;
    const QString text = platform::fromCp1252(line);
    if (header == "@PEOPLE") {
        s.generalPeople = text;
        header.clear();
    } else if (header == "@ADDRESS") {
        s.generalAddress = text;
        header.clear();
    } else if (header == "@SITE") {
        s.generalSite = text;
        header.clear();
    } else if (header == "@ PAREA") {
        const LineLayout &plot = ef::plotLine();
        auto &r = c.row(QStringLiteral("PLOTINFO"));
        for (const char *name :
             {"PAREA", "PRNO", "PLEN", "PLDR", "PLSP", "HAREA", "HRNO", "HLEN"}) {
            // A column for which wholeNumber gives nothing is set to an invalid variant, not to 0,
            // so the plot row shows it as not given.
            const std::optional<double> v = wholeNumber(fieldValue(line, plot, name));
            r.set(QString::fromLatin1(name), v ? QVariant(*v) : QVariant());
        }
        r.set(QStringLiteral("PLAY"), c.fitText(QStringLiteral("PLOTINFO"), QStringLiteral("PLAY"),
                                                fieldValue(line, plot, "PLAY")));
        r.set(QStringLiteral("HARM"), c.fitText(QStringLiteral("PLOTINFO"), QStringLiteral("HARM"),
                                                fieldValue(line, plot, "HARM")));
        c.store(r);
    } else if (header == "@NOTES") {
        // A notes line that would read as a header or comment was written with a blank in
        // front; the typed text is the line without it.
        const std::string_view typed =
            ef::isShieldedNotesLine(line) || ef::isShieldedShortNotesLine(line) ? line.substr(1)
                                                                                : line;
        appendNote(s.notesText, platform::fromCp1252(typed));
    }

    // The one general-information row holds the last people, address and site lines.
    QString people = s.generalPeople, address = s.generalAddress, site = s.generalSite;
    // The cut is made on copies, so the state keeps the full texts and only the stored row is
    // limited. 75 characters pass untouched; 76 are cut and reported.
    for (QString *t : {&people, &address, &site}) {
        if (t->size() > 75) {
            c.drop(QStringLiteral("the text is longer than 75 characters and was cut"));
            t->truncate(75);
        }
    }
    const qint64 rows = platform::db::rowCount(c.db, QStringLiteral("GeneralInfo"));
    // This point is reached after each data line, whatever its header, so the first one inserts
    // the row and later ones overwrite it with the texts gathered so far. Updating only the lowest
    // rowid keeps any further rows as they are.
    if (rows > 0)
        platform::db::exec(
            c.db,
            QStringLiteral("UPDATE GeneralInfo SET PEOPLE = ?, ADDRESS = ?, SITE = ? "
                           "WHERE rowid = (SELECT MIN(rowid) FROM GeneralInfo)"),
            {people, address, site});
    else
        platform::db::exec(
            c.db,
            QStringLiteral("INSERT INTO GeneralInfo (PEOPLE, ADDRESS, SITE) VALUES (?, ?, ?)"),
            {people, address, site});
}

// Block 1 inserts a field row; any other block number is taken as a coordinate line, which updates
// a row stored earlier. The first block's lines must therefore be read before the coordinates.
void FieldRead(ReadContext &c, std::string_view line, int block)
{
    writer::QuickState &s = c.state;
    // Counted before anything is stored, so a row added by this very call does not count as one
    // that was already there.
    const bool hadRows = platform::db::rowCount(c.db, QStringLiteral("Fields")) > 0;
    const auto done = [&] {
        // The early returns for dropped lines and failed stores skip this, so only a line that was
        // taken can raise the flag.
        if (hadRows && !s.newFile)
            s.flags.field = true;
    };
    if (isNoteLine(line)) {
        appendNote(s.notes.fields, noteText(line));
        return done();
    }
    const QString table = QStringLiteral("Fields");
    const QVariantMap &tpl = s.defaults.field;
    if (block == 1) {
        const LineLayout &l = ef::fieldLine1();
        const std::optional<int> level = lineLevel(c, line, l, "L");
        if (!level)
            return;
        auto &r = c.row(table);
        r.set(QStringLiteral("LNFLD"), *level);
        // The file's name for a column and the table's may differ (FLDT goes to DFDRN), hence two
        // names. The default experiment's value is looked up by the table's name and is set
        // without fitText.
        const auto text = [&](const char *name, const char *column) {
            const QString v = fieldValue(line, l, name);
            r.set(QString::fromLatin1(column),
                  v.isEmpty() ? templateValue(tpl, column)
                              : c.fitText(table, QString::fromLatin1(column), v));
        };
        const auto number = [&](const char *name, const char *column) {
            r.set(QString::fromLatin1(column), numberOr(fieldValue(line, l, name), 0.0, {}));
        };
        text("ID_FIELD", "FLDNAM");
        const QString station = fieldValue(line, l, "WSTA");
        // The station is kept only if the look-up knows it, in any letter case, and then in the
        // file's own spelling. An unknown station gives way to the default experiment's, unlike an
        // unknown soil below, which is kept.
        r.set(QStringLiteral("WSTA"),
              !station.isEmpty() &&
                      lookupHas(c.db,
                                "SELECT 1 FROM WeatherLookup WHERE UPPER(Code) = UPPER(?) LIMIT 1",
                                station)
                  ? QVariant(station)
                  : templateValue(tpl, "WSTA"));
        // The slope is stored as text, so both sources go through numberAsText to get one form:
        // "7.50" becomes "7.5". Only a blank column takes the default; text that gives no number
        // leaves the slope unset.
        const QString slope = fieldValue(line, l, "FLSA");
        if (slope.isEmpty()) {
            const QVariant v = templateValue(tpl, "SLOPE");
            r.set(QStringLiteral("SLOPE"), v.isValid() ? QVariant(numberAsText(v.toDouble())) : v);
        } else {
            const Number n = leadingNumber(slope);
            r.set(QStringLiteral("SLOPE"),
                  n.value ? c.fitText(table, QStringLiteral("SLOPE"), numberAsText(*n.value))
                          : QVariant());
        }
        number("FLOB", "FLOB");
        text("FLDT", "DFDRN");
        number("FLDD", "FLDD");
        number("FLDS", "SFDRN");
        text("FLST", "FLST");
        text("SLTX", "SLTX");
        number("SLDP", "SLDP");
        const QString soil = fieldValue(line, l, "ID_SOIL");
        if (soil.isEmpty()) {
            r.set(QStringLiteral("SLNO"), templateValue(tpl, "SLNO"));
        } else if (lookupHas(c.db,
                             "SELECT 1 FROM SoilLookup WHERE UPPER(SoilCode) = UPPER(?) LIMIT 1",
                             soil)) {
            r.set(QStringLiteral("SLNO"), soil);
        } else {
            // The soil stays the file's: another soil would contradict the file's soil analysis
            // and its measured layers.
            if (!s.newFile)
                c.message(Message::Icon::Warning, QString::fromLatin1(text::kSoilNotIncluded));
            r.set(QStringLiteral("SLNO"), c.fitText(table, QStringLiteral("SLNO"), soil));
        }
        // Trimmed after the cut, because cutting at 60 can leave a blank at the end; a name that
        // ends up empty takes the default.
        const QString name = fieldValue(line, l, "FLNAME").left(60).trimmed();
        r.set(QStringLiteral("FLNAME"), name.isEmpty() ? templateValue(tpl, "FLNAME") : name);
        if (!c.store(r))
            return;
        return done();
    }

    // A coordinate line completes the field of its level that has had none yet.
    const LineLayout &l = ef::fieldLine2();
    const std::optional<int> level = lineLevel(c, line, l, "L");
    if (!level)
        return;
    QSqlQuery rows(c.db);
    // Several fields may share a level, so their coordinate lines are matched in the order the
    // fields were stored. With rowids 4 and 7 on level 1, the first line completes 4, the second
    // 7, and a third is dropped.
    rows.prepare(QStringLiteral("SELECT rowid FROM Fields WHERE LNFLD = ? ORDER BY rowid"));
    rows.addBindValue(*level);
    // Stays -1 when the query fails, when the level has no field and when all its fields have
    // coordinates; all three end in the same notice.
    qint64 target = -1;
    if (rows.exec()) {
        while (rows.next()) {
            const qint64 id = rows.value(0).toLongLong();
            if (!c.coordinated.count(id)) {
                target = id;
                break;
            }
        }
    }
    if (target < 0) {
        c.drop(QStringLiteral("no field of level ") + QString::number(*level) +
               QStringLiteral(" for these coordinates"));
        return;
    }
    // Marked before the update runs, so if the update fails, the next line of this level moves on
    // to the next field.
    c.coordinated.insert(target);
    QVariantList values;
    // A blank column is a missing value, which the default experiment's field completes.
    for (const char *name : {"XCRD", "YCRD", "ELEV", "AREA", "SLEN", "FLWR", "SLAS"})
        values << numberOr(fieldValue(line, l, name), QVariant(), QVariant());
    // The rowid must come last: the seven values fill the SET columns in the order of the names
    // above, and the eighth placeholder is the WHERE condition.
    values << target;
    if (platform::Status st = platform::db::exec(
            c.db,
            QStringLiteral("UPDATE Fields SET XCRD = ?, YCRD = ?, ELEV = ?, AREA = ?, SLEN = ?, "
                           "FLWR = ?, SLAS = ? WHERE rowid = ?"),
            values);
        !st) {
        c.drop(st.message);
        return;
    }
    // A target row was found, so the table already had rows when the call began; outside a new
    // experiment this therefore raises the field flag.
    done();
}

void InitialCondRead(ReadContext &c, std::string_view line)
{
    const LineLayout &l = ef::initialConditionsLine();
    const std::optional<int> level = lineLevel(c, line, l, "C");
    if (!level)
        return;
    const QString table = QStringLiteral("InitialConditions");
    auto &r = c.row(table);
    r.set(QStringLiteral("LNIC"), *level);
    const QString crop = fieldValue(line, l, "PCR");
    // For a new experiment the file's previous crop is ignored and the missing value stored.
    // Otherwise a blank crop leaves the column unset rather than -99.
    if (c.state.newFile)
        r.set(QStringLiteral("PRCROP"), kMissing);
    else if (!crop.isEmpty())
        r.set(QStringLiteral("PRCROP"), c.fitText(table, QStringLiteral("PRCROP"), crop));
    const QString day = fieldValue(line, l, "ICDAT");
    if (day.isEmpty()) {
        r.set(QStringLiteral("IDAYIC"), kMissing);
    } else {
        // The day is kept as the file gives it, and the readable form goes into DATE beside it.
        // With a blank day DATE is not set at all.
        r.set(QStringLiteral("IDAYIC"), c.fitText(table, QStringLiteral("IDAYIC"), day));
        r.set(QStringLiteral("DATE"), readDate(day).shortText);
    }
    for (const char *name :
         {"ICRT", "ICND", "ICRN", "ICRE", "ICWD", "ICRES", "ICREN", "ICREP", "ICRIP", "ICRID"}) {
        // ICREN and ICREP take -9 where the other columns take -99, but only when the text gives
        // no usable number; a blank is 0 for all ten.
        const bool nine = qstrcmp(name, "ICREN") == 0 || qstrcmp(name, "ICREP") == 0;
        r.set(QString::fromLatin1(l.field(name).column),
              numberOr(fieldValue(line, l, name), 0.0, nine ? -9.0 : -99.0));
    }
    r.set(QStringLiteral("ICNAME"), orDefault(fieldValue(line, l, "ICNAME").left(60), kUnknown));
    c.store(r);
}

void ICLayersRead(ReadContext &c, std::string_view line)
{
    // Lines starting with "*" must be left out before the level is read, since lineLevel stays
    // silent only for "@" lines and would report these as dropped.
    if (startsWith(line, "*") || isHeader(line))
        return;
    const LineLayout &l = ef::initialLayerLine();
    const std::optional<int> level = lineLevel(c, line, l, "C");
    if (!level)
        return;
    auto &r = c.row(QStringLiteral("ICLayers"));
    r.set(QStringLiteral("LNIC"), *level);
    // Text that gives no usable number leaves the layer's field unset here, where the initial
    // conditions line stores a missing value instead. A blank column is still 0.
    for (const char *name : {"ICBL", "SH2O", "SNH4", "SNO3"})
        r.set(QString::fromLatin1(l.field(name).column),
              numberOr(fieldValue(line, l, name), 0.0, {}));
    c.store(r);
}

void PlantRead(ReadContext &c, std::string_view line)
{
    writer::QuickState &s = c.state;
    if (isNoteLine(line)) {
        appendNote(s.notes.planting, noteText(line));
        return;
    }
    const LineLayout &l = ef::plantingLine();
    const std::optional<int> level = lineLevel(c, line, l, "P");
    if (!level)
        return;
    const QString table = QStringLiteral("Planting");
    auto &r = c.row(table);
    r.set(QStringLiteral("LNPLT"), *level);
    const QString date = fieldValue(line, l, "PDATE");
    if (date.isEmpty()) {
        r.set(QStringLiteral("YRPLT"), kMissing);
    } else {
        r.set(QStringLiteral("YRPLT"), c.fitText(table, QStringLiteral("YRPLT"), date));
        // Kept in the state as well as in the row. With several planting lines the last date given
        // wins, since a line with a blank date leaves the earlier one standing.
        s.filePlantingDate = date;
        r.set(QStringLiteral("DATE"), readDate(date).shortText);
    }
    r.set(QStringLiteral("IEMRG"), c.fitText(table, QStringLiteral("IEMRG"),
                                             orDefault(fieldValue(line, l, "EDATE"), kMissing)));
    // Blank and unusable differ here: an empty PPOP is stored as 0, one that gives no usable
    // number as -99. The text columns PLME and PLDS below get "-99" when blank.
    for (const char *name :
         {"PPOP", "PPOE", "PLRS", "PLRD", "PLDP", "PLWT", "PAGE", "PENV", "PLPH", "SPRL"})
        r.set(QString::fromLatin1(l.field(name).column),
              numberOr(fieldValue(line, l, name), 0.0, -99.0));
    for (const char *name : {"PLME", "PLDS"})
        r.set(QString::fromLatin1(name), c.fitText(table, QString::fromLatin1(name),
                                                   orDefault(fieldValue(line, l, name), kMissing)));
    r.set(QStringLiteral("PLNAME"), orDefault(fieldValue(line, l, "PLNAME").left(60), kUnknown));
    c.store(r);
}

} // namespace halvo::reader::detail
