/*
 * Edits the dated applications of one management section of an experiment, with a settings record
 * per section supplying the tables, columns and captions. ApplicationSession::open copies the
 * section's rows into a working table, adds triggers that check later updates, and creates a
 * backup. Row edits then go to the working table, while level and management edits go straight to
 * the section's own tables. ok writes the working rows back and drops the backup; cancel restores
 * the backup instead. A days-or-dates mode, remembered per section between sessions, decides which
 * of two date columns is shown, edited and written.
 */
#include "experiment_builder/core/editors/applications.h"

#include "common/experiment_tables/db/temp_database.h"
#include "experiment_builder/core/editors/fields.h"
#include "experiment_builder/core/editors/levels.h"
#include "experiment_builder/core/frame/file_date.h"
#include "formats/experiment/dates.h"
#include "platform/db/database.h"
#include "platform/numbers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ostrel::editors
{

using platform::Status;
using platform::db::quoteIdentifier;

namespace
{

// The working table has this one fixed name, so a database serves one session at a time: a second
// open would drop the table the first one is using.
const QString kWork = QStringLiteral("Applications");
const QString kApplicationLevel = QStringLiteral("LevelNumber");
const QString kDate = QStringLiteral("TheDate");
const QString kDay = QStringLiteral("DayAfterPlanting");
// The date text exactly as the section table held it. ok falls back on it for rows whose text
// could not be shown in the current mode, so unread text survives an edit of other rows.
const QString kStored = QStringLiteral("StoredDate");
// Set to 1 by setDate and on rows made during the session. ok does not fall back on the stored
// text for such a row unless it is forced.
const QString kEdited = QStringLiteral("DateEdited");
const QString kInvalidDate = QStringLiteral("Invalid date.");

// The shown column and the stored column share one name here, so the value is copied both ways
// without a lookup. max becomes the upper bound of the rule the session constructor builds.
ApplicationColumn number(const char *name, double max, int caption, const char *text,
                         int width = 680)
{
    ApplicationColumn c;
    c.kind = ApplicationColumn::Number;
    c.name = c.source = QString::fromLatin1(name);
    c.max = max;
    c.caption = caption;
    c.captionText = QString::fromLatin1(text);
    c.width = width;
    return c;
}

// A code column takes two columns of the working table: name holds the description the user sees,
// source the code that ok writes back. lookupType selects the entries of the code list that belong
// to it.
ApplicationColumn code(const char *name, const char *source, const char *type, int caption,
                       const char *text, int width, double pickWidth)
{
    ApplicationColumn c;
    c.pickWidth = pickWidth;
    c.kind = ApplicationColumn::Code;
    c.name = QString::fromLatin1(name);
    c.source = QString::fromLatin1(source);
    c.lookupType = QString::fromLatin1(type);
    c.caption = caption;
    c.captionText = QString::fromLatin1(text);
    c.width = width;
    return c;
}

ApplicationColumn text(const char *name, int caption, const char *captionText)
{
    ApplicationColumn c;
    c.kind = ApplicationColumn::Text;
    c.name = c.source = QString::fromLatin1(name);
    c.caption = caption;
    c.captionText = QString::fromLatin1(captionText);
    return c;
}

// A factor column follows its variable's value column; its heading names the variable, so no
// one takes it for the next variable's.
ApplicationColumn factor(const char *name, const char *source, const char *heading)
{
    // typedCode lets setValue accept a code typed into the cell. The code columns made directly by
    // code() leave it alone, and setValue refuses text for a code column without it, so those are
    // filled through pick.
    ApplicationColumn c = code(name, source, "Environment Modification", 0, heading, 640, 1.4);
    c.typedCode = true;
    return c;
}

// Turning missing off removes the "OR = -99" part from the column's rule. DAYADJ therefore takes 0
// to 24 as an edit, and -99 is refused.
ApplicationColumn adjustment(const char *name, double max, int caption, const char *text)
{
    ApplicationColumn c = number(name, max, caption, text, 360);
    c.missing = false;
    return c;
}

ApplicationColumn stage(const char *name, const char *text, int width)
{
    ApplicationColumn c;
    c.kind = ApplicationColumn::Stage;
    c.name = c.source = QString::fromLatin1(name);
    c.captionText = QString::fromLatin1(text);
    c.width = width;
    // The ratio makes width times pickWidth come to 3375 whatever the column's own width is: for
    // 730 it is about 4.62.
    c.pickWidth = 3375.0 / width;
    return c;
}

std::array<ApplicationSettings, 7> makeSettings()
{
    ApplicationSettings fer;
    fer.section = ApplicationSection::Fertilizer;
    fer.levelTable = QStringLiteral("FerLevelNames");
    fer.levelColumn = QStringLiteral("LNFER");
    fer.nameColumn = QStringLiteral("FERNAME");
    fer.applicationTable = QStringLiteral("Fertilization");
    fer.dateColumn = QStringLiteral("FDAY");
    fer.managementTable = QStringLiteral("FerManagement");
    fer.managementColumn = QStringLiteral("IFERI");
    fer.managementType = 13;
    fer.columns = {
        code("IFTYPEDescription", "IFTYPE", "Fertilizers, Inoculants", 3075, "Fertilizer material",
             1550, 1.5),
        code("FERCODDescription", "FERCOD", "Methods - Fertilizer and", 3076,
             "Fertilizer applications", 1550, 2.5),
        number("DFERT", 999, 3116, "Depth, cm"),
        number("ANFER", 9999, 3078, "N, kg ha-1"),
        number("APFER", 9999, 3079, "P, kg ha-1"),
        number("AKFER", 9999, 3080, "K, kg ha-1"),
        number("ACFER", 9999, 3100, "Ca, kg ha-1"),
        number("AOFER", 9999, 3101, "Other elements, kg ha-1"),
        text("FOCOD", 3074, "Other element code"),
    };
    // Copies of the names set above, so this must come after them; placed earlier it would hold
    // empty strings. cancel passes the list to the backup's restore when the menu made the level.
    fer.emptiedAfterMenuLevel = {fer.applicationTable, fer.levelTable};
    fer.title = 3073;
    fer.titleText = QStringLiteral("Fertilizers");
    fer.frameCaption = 3076;
    fer.frameCaptionText = QStringLiteral("Fertilizer applications");
    fer.levelKind = 3073;
    fer.levelKindText = QStringLiteral("Fertilizers");
    fer.smallPicture = QStringLiteral("Fert1.jpg");
    fer.largePicture = QStringLiteral("Fert2.jpg");
    fer.dayMessage = QStringLiteral("Please enter day.");
    fer.deleteDayMessage = QStringLiteral("Invalid day.");
    fer.messageForm = QStringLiteral("frmFertEdit");
    fer.form = frame::SectionForm::fertilizer;
    fer.menuSection = frame::Section::Fertilizer;

    ApplicationSettings irr;
    irr.section = ApplicationSection::Irrigation;
    irr.levelTable = QStringLiteral("Irrigation");
    irr.levelColumn = QStringLiteral("LNIR");
    irr.nameColumn = QStringLiteral("IRNAME");
    irr.applicationTable = QStringLiteral("IrrigApplications");
    irr.dateColumn = QStringLiteral("IDLAPL");
    irr.managementTable = QStringLiteral("IrrManagement");
    irr.managementColumn = QStringLiteral("IIRRI");
    irr.managementType = 12;
    irr.columns = {
        number("AMT", 999.9, 4095, "Amount of water, mm"),
        code("Description", "IRRCOD", "Methods - Irrigation and", 3221, "Operation", 1700, 1),
        number("IIRV", 100, 3092, "Irrigation Type"),
    };
    // With this flag a short first date that is not a number, a blank one included, leaves the
    // mode as it was instead of switching to days; see daysModeFor.
    irr.modeNeedsNumber = true;
    // The management table is listed as well, unlike in the fertilizer, residue and harvest
    // settings, so a cancelled menu-made level passes it to restore too.
    irr.emptiedAfterMenuLevel = {irr.applicationTable, irr.levelTable, irr.managementTable};
    irr.title = 4023;
    irr.titleText = QStringLiteral("Irrigation");
    irr.frameCaption = 3207;
    irr.frameCaptionText = QStringLiteral("Irrigation Applications");
    irr.levelKind = 2027;
    irr.levelKindText = QStringLiteral("Irrigat.");
    irr.smallPicture = QStringLiteral("Irrigation1.jpg");
    irr.largePicture = QStringLiteral("Irrigation2.jpg");
    irr.dayMessage = QStringLiteral("Please enter a day.");
    irr.messageForm = QStringLiteral("frmIrrigation");
    irr.form = frame::SectionForm::irrigation;
    irr.menuSection = frame::Section::Irrigation;

    ApplicationSettings res;
    res.section = ApplicationSection::Residue;
    res.levelTable = QStringLiteral("ResLevelNames");
    res.levelColumn = QStringLiteral("LNRES");
    res.nameColumn = QStringLiteral("RENAME");
    res.applicationTable = QStringLiteral("Residue");
    res.dateColumn = QStringLiteral("RESDAY");
    res.managementTable = QStringLiteral("ResManagement");
    res.managementColumn = QStringLiteral("IRESI");
    res.managementType = 14;
    res.columns = {
        code("RESCODDescription", "RESCOD", "Residues and Organic Fer", 3311, "Residue material",
             1550, 1.7),
        number("RESIDUE", 99999, 3385, "Amount, kg/ha"),
        number("RESN", 100, 3298, "Nitrogen concent- ration, %"),
        number("RESP", 100, 3299, "Phosph. concent- ration, %"),
        number("RESK", 100, 3300, "Potass. concent- ration, %"),
        number("RINP", 100, 3309, "Incorpo- ration, %"),
        number("DEPRES", 999, 3310, "Incorpo- ration depth, cm"),
        code("RMETDescription", "RMET", "Methods - Fertilizer and", 3303, "Method of incorp. code",
             1560, 2.3),
    };
    res.emptiedAfterMenuLevel = {res.applicationTable, res.levelTable};
    res.title = 3200;
    res.titleText = QStringLiteral("Organic Amendments");
    res.frameCaption = 3305;
    res.frameCaptionText = QStringLiteral("Organic Amendments Applications");
    res.levelKind = 4025;
    res.levelKindText = QStringLiteral("Residue");
    res.smallPicture = QStringLiteral("Residue1.jpg");
    res.largePicture = QStringLiteral("Residue2.jpg");
    res.dayMessage = QStringLiteral("Please enter a day.");
    res.deleteDateMessage = QStringLiteral("Invalid entry.");
    res.messageForm = QStringLiteral("frmResidueEdit");
    res.form = frame::SectionForm::residues;
    res.menuSection = frame::Section::OrganicAmendments;

    ApplicationSettings che;
    che.section = ApplicationSection::Chemical;
    che.levelTable = QStringLiteral("ChemLevelNames");
    che.levelColumn = QStringLiteral("LNCHE");
    che.nameColumn = QStringLiteral("CHNAME");
    che.applicationTable = QStringLiteral("Chemicals");
    che.dateColumn = QStringLiteral("CDATE");
    // No management table is named for this section, nor for tillage and environment below. Code
    // that touches management has to test datesOnly() first.
    che.columns = {
        code("CHCODDescription", "CHCOD", "Chemicals (Herbicides, I", 3014, "Chemical material",
             2150, 3150.0 / 2150),
        number("CHAMT", 999, 3015, "Application amount, kg/ha", 770),
        code("CHMETDescription", "CHMET", "Methods - Fertilizer and", 3012,
             "Chemical application method", 2150, 3550.0 / 2150),
        number("CHDEP", 999, 3016, "Chemical application depth, cm", 770),
        text("CHT", 3011, "Chemical targets"),
    };
    che.emptiedAfterMenuLevel = {che.applicationTable, che.levelTable};
    che.title = 3017;
    che.titleText = QStringLiteral("Chemicals");
    che.frameCaption = 4027;
    che.frameCaptionText = QStringLiteral("Chemical Applications");
    che.levelKind = 3026;
    che.levelKindText = QStringLiteral("chem. applications");
    che.smallPicture = QStringLiteral("Chem1.jpg");
    che.largePicture = QStringLiteral("Chem2.jpg");
    che.messageForm = QStringLiteral("frmChemEdit");
    che.form = frame::SectionForm::chemicals;
    che.menuSection = frame::Section::ChemicalApplications;

    ApplicationSettings til;
    til.section = ApplicationSection::Tillage;
    til.levelTable = QStringLiteral("TillLevelNames");
    til.levelColumn = QStringLiteral("LNTIL");
    til.nameColumn = QStringLiteral("TNAME");
    til.applicationTable = QStringLiteral("Tillage");
    til.dateColumn = QStringLiteral("TDATE");
    til.columns = {
        code("TIMPLDescription", "TIMPL", "Tillage Implements", 3398, "Tillage implement", 2100,
             2.2),
        number("TDEP", 999, 3399, "Tillage depth", 985),
    };
    til.emptiedAfterMenuLevel = {til.applicationTable, til.levelTable};
    til.title = 3400;
    til.titleText = QStringLiteral("Tillage");
    til.frameCaption = 4160;
    til.frameCaptionText = QStringLiteral("Tillage Applications");
    til.levelKind = 3400;
    til.levelKindText = QStringLiteral("Tillage");
    til.smallPicture = QStringLiteral("Tillage1.jpg");
    til.largePicture = QStringLiteral("Tillage2.jpg");
    til.messageForm = QStringLiteral("frmTillEdit");
    til.form = frame::SectionForm::tillage;
    til.menuSection = frame::Section::Tillage;

    ApplicationSettings env;
    env.section = ApplicationSection::Environment;
    env.levelTable = QStringLiteral("EnvLevelNames");
    env.levelColumn = QStringLiteral("LNENV");
    env.nameColumn = QStringLiteral("ENVNAME");
    env.applicationTable = QStringLiteral("EnvironMod");
    env.dateColumn = QStringLiteral("WMDATE");
    env.columns = {
        adjustment("DAYADJ", 24, 3055, "Daylength   (hours)"),
        factor("DAYFACDescription", "DAYFAC", "Daylength factor"),
        adjustment("RADADJ", 99, 3056, "Radiation , MJ/m2/d"),
        factor("RADFACDescription", "RADFAC", "Radiation factor"),
        adjustment("TXADJ", 99, 3129, "Max Temp. C"),
        factor("TXFACDescription", "TXFAC", "Max Temp. factor"),
        adjustment("TMADJ", 99, 3131, "Min Temp.  C"),
        factor("TMFACDescription", "TMFAC", "Min Temp. factor"),
        adjustment("PRCADJ", 99, 3046, "Precipitation, mm"),
        factor("PRCFACDescription", "PRCFAC", "Precipitation factor"),
        adjustment("CO2ADJ", 999, 3049, "CO2 , vpm"),
        factor("CO2FACDescription", "CO2FAC", "CO2 factor"),
        adjustment("DPTADJ", 99, 3051, "Humidity  (%)"),
        factor("DPTFACDescription", "DPTFAC", "Humidity factor"),
        adjustment("WNDADJ", 99, 3053, "Wind, km/hour"),
        factor("WNDFACDescription", "WNDFAC", "Wind factor"),
    };
    // Turns on pairOf, which finds partners by position alone. The columns above must stay in
    // strict value, factor order: indexes 0 and 1 are daylength, 2 and 3 radiation, and so on. A
    // column inserted between two halves would pair the wrong ones.
    env.valueThenFactor = true;
    env.emptiedAfterMenuLevel = {env.applicationTable, env.levelTable};
    env.title = 4014;
    env.titleText = QStringLiteral("Environmental Modifications");
    env.frameCaption = 3045;
    env.frameCaptionText = QStringLiteral("Environmental Modification Applications");
    env.levelKind = 3133;
    env.levelKindText = QStringLiteral("env. modifications");
    env.smallPicture = QStringLiteral("Env1.jpg");
    env.largePicture = QStringLiteral("Env2.jpg");
    env.messageForm = QStringLiteral("frmEnvMod");
    env.form = frame::SectionForm::environment;
    env.menuSection = frame::Section::EnvironmentalModifications;

    ApplicationSettings har;
    har.section = ApplicationSection::Harvest;
    har.levelTable = QStringLiteral("HarLevelNames");
    har.levelColumn = QStringLiteral("LNHAR");
    har.nameColumn = QStringLiteral("HNAME");
    har.applicationTable = QStringLiteral("Harvest");
    har.dateColumn = QStringLiteral("HDATE");
    har.managementTable = QStringLiteral("HarManagement");
    har.managementColumn = QStringLiteral("IHARI");
    har.managementType = 15;
    har.columns = {
        stage("HSTG", "Stage", 730),
        code("HCOMDescription", "HCOM", "Harvest components", 0, "Component", 1500, 1.5),
        code("HSIZDescription", "HSIZ", "Harvest size categories", 0, "Size Group", 2500,
             2700.0 / 2500),
        number("HPC", 100, 0, "Grain Harvest, %", 985),
        number("HBPC", 100, 0, "Byproduct takeoff, %", 985),
    };
    // Rows may mix dates and days: build reads each text by its own form instead of by the mode of
    // the section, and ok then refuses a row whose only value is in the mode not shown.
    har.readsEachRow = true;
    // When a copied level finds no management code at its source, addLevel gives it the mode in
    // force, D for days or R for dates, rather than null.
    har.addedLevelTakesMode = true;
    // The management row the menu made for level 1 stays.
    har.emptiedAfterMenuLevel = {har.applicationTable, har.levelTable};
    har.title = 3136;
    har.titleText = QStringLiteral("Harvest");
    har.frameCaption = 0;
    har.frameCaptionText = QStringLiteral("Harvest Numbers");
    har.levelKind = 3136;
    har.levelKindText = QStringLiteral("Harvest");
    har.smallPicture = QStringLiteral("Harvest1.jpg");
    har.largePicture = QStringLiteral("Harvest2.jpg");
    har.dayMessage = QStringLiteral("Please enter a day.");
    har.deleteDayMessage = QStringLiteral("Invalid day.");
    har.addRowCaption = 3103;
    har.addRowCaptionText = QStringLiteral("Add Harves&t");
    har.deleteRowCaption = 3104;
    har.deleteRowCaptionText = QStringLiteral("Delete Ha&rvest");
    har.addRowKey = Qt::Key_T;
    har.deleteRowKey = Qt::Key_R;
    har.okDayMessage = QStringLiteral("Please enter a day.");
    har.messageForm = QStringLiteral("frmHarvest");
    har.form = frame::SectionForm::harvest;
    har.menuSection = frame::Section::Harvest;
    // applicationSettings indexes this array with the numeric value of the section, so the order
    // here must be that of ApplicationSection. A new section needs its place in both, and a larger
    // array size.
    return {fer, irr, res, che, til, env, har};
}

// Pairs each table the session can change outside its working table with the name of its backup.
// The management table joins only where the section has one; otherwise its name would be empty.
QList<platform::db::BackupTable> backupTables(const ApplicationSettings &s)
{
    QList<platform::db::BackupTable> tables{
        {s.levelTable, QStringLiteral("BackUp")},
        {s.applicationTable, QStringLiteral("BackUp_Applications")}};
    if (!s.datesOnly())
        tables.append({s.managementTable, QStringLiteral("BackUp2")});
    return tables;
}

// One flag per section for as long as the program runs, starting as false, that is, dates.
// Sessions read it in open and write it back there and in setManagement, so a section without rows
// opens in the mode last used.
std::array<bool, static_cast<size_t>(ApplicationSection::Count)> g_daysMode{};

// Null and blank both come out as empty text, so callers can go by length and comparison alone.
QString trimmedText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A stored day after planting: a whole number from -99 to 999 (four digits would read back as
// a date).
std::optional<int> storedDay(const QString &text)
{
    bool ok = false;
    const int day = text.toInt(&ok);
    // Text such as "45" gives 45. "01120" parses to 1120 and is refused here, and "-100" falls
    // below the lower bound. Empty text already fails in toInt.
    if (!ok || day < -99 || day > 999)
        return std::nullopt;
    return day;
}

// Null, blank and the text -99 all count as no date. ok uses this to let such rows keep their text
// even after the mode was changed.
bool isMissing(const QVariant &stored)
{
    const QString t = trimmedText(stored);
    return t.isEmpty() || t == QLatin1String("-99");
}

} // namespace

const ApplicationSettings &applicationSettings(ApplicationSection section)
{
    // Built at the first call and kept until the program ends, so references to an entry stay
    // good. The index is not checked: a section value without an entry must not be passed.
    static const std::array<ApplicationSettings, 7> settings = makeSettings();
    return settings[static_cast<size_t>(section)];
}

bool rememberedDaysMode(ApplicationSection section)
{
    return g_daysMode[static_cast<size_t>(section)];
}

void setRememberedDaysMode(ApplicationSection section, bool days)
{
    g_daysMode[static_cast<size_t>(section)] = days;
}

bool daysModeFor(const ApplicationSettings &settings, const QVariant &firstDate, bool current)
{
    // Length decides first: "25121" has five characters and means dates, "45" and "-99" mean days.
    // Blank text also means days, except where modeNeedsNumber is set: there blank or non-numeric
    // text keeps the current mode.
    const QString t = trimmedText(firstDate);
    if (t.size() > 3)
        return false;
    if (!settings.modeNeedsNumber)
        return true;
    return platform::parseNumber(t) ? true : current;
}

// Besides the members, this prepares m_rules, a description of the working table's checks.
// addRules turns it into triggers, and run uses it to find the message for a refused value. The
// backup list is made from m_settings, so m_settings has to be initialised before m_backup.
ApplicationSession::ApplicationSession(const QSqlDatabase &db, ApplicationSection section)
    : m_db(db), m_settings(applicationSettings(section)),
      m_backup(db, backupTables(m_settings), m_settings.levelColumn)
{
    platform::db::Table work;
    work.name = kWork;
    auto ruled = [&work](const QString &name, const QString &condition, const QString &message) {
        platform::db::Column c;
        c.name = name;
        c.rule.condition = condition;
        c.rule.message = message;
        work.columns << c;
    };
    // Dates are held as ISO text, year first, so comparing the text compares the dates.
    ruled(kDate, QStringLiteral("%1 BETWEEN '1910-01-01' AND '3000-01-01'"), kInvalidDate);
    // The CAST comparison refuses fractions: 12.5 becomes 12 and no longer equals itself.
    ruled(kDay, QStringLiteral("%1 BETWEEN -99 AND 999 AND %1 = CAST(%1 AS INTEGER)"),
          kInvalidEntry);
    // For AMT the condition reads "%1 BETWEEN 0 AND 999.9 OR %1 = -99". Text columns are held to
    // five characters. Code and stage columns get no rule, because their values come from lists
    // that setValue and pick check.
    for (const ApplicationColumn &c : m_settings.columns) {
        if (c.kind == ApplicationColumn::Number)
            ruled(c.name,
                  QStringLiteral("%1 BETWEEN 0 AND ") + QString::number(c.max) +
                      (c.missing ? QStringLiteral(" OR %1 = -99") : QString()),
                  kInvalidEntry);
        else if (c.kind == ApplicationColumn::Text)
            ruled(c.name, QStringLiteral("length(%1) <= 5"), kInvalidEntry);
    }
    m_rules.tables << work;
}

// Executes one statement, binding the values in order to its question marks, so the list must
// match the marks in number and order. Nothing is opened or rolled back here; callers with several
// statements wrap them in inTransaction and return the first failure.
Status ApplicationSession::run(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q(m_db);
    if (!q.prepare(sql))
        return Status::failure(platform::db::describeRefusal(q.lastError(), &m_rules).message);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        // m_rules knows just the working table. A broken rule there gets the message set in the
        // constructor; a refusal that came from another table, or for another reason, is described
        // by exptables instead.
        const platform::db::Refusal r = platform::db::describeRefusal(q.lastError(), &m_rules);
        if (r.kind == platform::db::RefusalKind::ValidationRule &&
            r.table.compare(kWork, Qt::CaseInsensitive) == 0)
            return Status::failure(r.message);
        return Status::failure(exptables::describeRefusal(q.lastError()).message);
    }
    return Status::success();
}

int ApplicationSession::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_settings.columns.size(); ++i)
        if (m_settings.columns.at(i).name == name)
            return i;
    return -1;
}

Status ApplicationSession::open()
{
    // Start from the remembered mode. build may change it when it meets the first row, and with no
    // rows it stands. Sections with dates only never use days.
    m_useDays = !m_settings.datesOnly() && rememberedDaysMode(m_settings.section);
    const Status s = inTransaction(m_db, [this]() -> Status {
        // A working table left over from an earlier session goes first. SQLite drops its triggers
        // with it, so addRules can create them again under the same names.
        if (Status d = run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kWork)); !d)
            return d;
        if (Status b = build(); !b)
            return b;
        if (Status r = addRules(); !r)
            return r;
        return m_backup.create();
    });
    if (!s) {
        // build may have switched the mode before the failure, so it is set back to the remembered
        // one.
        m_useDays = !m_settings.datesOnly() && rememberedDaysMode(m_settings.section);
        return s;
    }
    if (!m_settings.datesOnly())
        setRememberedDaysMode(m_settings.section, m_useDays);
    // The mode and rows as opened are the reference for untouched, and ok uses the mode to tell
    // whether an unread date still belongs to the mode shown. Both are taken after build has
    // settled the mode.
    m_openedInDays = m_useDays;
    m_openedRows = platform::db::tableRows(m_db, kWork).value_or(QList<QVariantList>());
    m_open = true;
    return s;
}

// Tells whether leaving the session would lose anything, by comparing the mode, the backed-up
// tables and the working rows with their state at open. If the rows cannot be read, the answer is
// false, so an unknown state counts as a change.
bool ApplicationSession::untouched() const
{
    if (!m_open || m_useDays != m_openedInDays || !m_backup.unchanged())
        return false;
    const std::optional<QList<QVariantList>> rows = platform::db::tableRows(m_db, kWork);
    return rows && *rows == m_openedRows;
}

// Creates the working table and fills it from the section table. Its columns are level, date, day,
// the shown columns, the hidden codes, the stored text and the edited flag. The insert names them
// in that order and leaves out the flag, which defaults to 0, so the value list built per row must
// follow the same sequence.
Status ApplicationSession::build()
{
    QStringList columns{kApplicationLevel + QStringLiteral(" INTEGER"),
                        kDate + QStringLiteral(" TEXT"), kDay + QStringLiteral(" INTEGER")};
    for (const ApplicationColumn &c : m_settings.columns)
        columns << quoteIdentifier(c.name) + (c.kind == ApplicationColumn::Number
                                                  ? QStringLiteral(" REAL")
                                                  : QStringLiteral(" TEXT"));
    // The stored codes, hidden from the grid.
    for (const ApplicationColumn &c : m_settings.columns)
        if (c.kind == ApplicationColumn::Code)
            columns << quoteIdentifier(c.source) + QStringLiteral(" TEXT");
    columns << kStored + QStringLiteral(" TEXT") << kEdited + QStringLiteral(" INTEGER DEFAULT 0");
    if (Status s = run(
            QStringLiteral("CREATE TABLE %1 (%2)").arg(kWork, columns.join(QStringLiteral(", "))));
        !s)
        return s;

    // File order matters, since the first row read decides the mode for the section.
    QSqlQuery in(m_db);
    if (!in.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                     .arg(quoteIdentifier(m_settings.applicationTable))))
        return Status::failure(exptables::describeRefusal(in.lastError()).message);
    QStringList names{kApplicationLevel, kDate, kDay};
    for (const ApplicationColumn &c : m_settings.columns)
        names << quoteIdentifier(c.name);
    for (const ApplicationColumn &c : m_settings.columns)
        if (c.kind == ApplicationColumn::Code)
            names << quoteIdentifier(c.source);
    names << kStored;
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(kWork, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // Prepared once and run again for each code. Case is ignored, and where the list has a code
    // twice the earliest entry wins.
    QSqlQuery describe(m_db);
    describe.prepare(QStringLiteral("SELECT Description FROM CodeLookup WHERE Type = ? COLLATE "
                                    "NOCASE AND Code = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"));
    bool first = true;
    while (in.next()) {
        const QSqlRecord r = in.record();
        const QVariant stored = r.value(m_settings.dateColumn);
        // Just the first row is asked. If it reads "25121" the section opens in dates, and a later
        // "45" gets neither date nor day outside harvest; its text still lives on in the stored
        // column.
        if (first && !m_settings.datesOnly())
            m_useDays = daysModeFor(m_settings, stored, m_useDays);
        first = false;
        QVariantList values{r.value(m_settings.levelColumn)};
        const QString t = trimmedText(stored);
        QVariant date;
        QVariant day;
        // Text of another length is not tried as a file date, so "120" can be read as a day and
        // never as a date.
        const auto f = t.size() == 5 ? expfile::filexDate(t) : std::nullopt;
        if (m_settings.readsEachRow) {
            // Each text by its own form: 01120 is a date, never 1120 days.
            if (f)
                date = f->date().toString(Qt::ISODate);
            else if (const auto d = storedDay(t))
                day = *d;
        } else if (m_useDays) {
            if (const auto d = storedDay(t))
                day = *d;
        } else if (f) {
            date = f->date().toString(Qt::ISODate);
        }
        values << date << day;
        // Codes are gathered apart because the table places them after all shown columns; they are
        // appended once the row's shown values are complete.
        QVariantList codes;
        for (const ApplicationColumn &c : m_settings.columns) {
            const QVariant v = r.value(c.source);
            if (c.kind != ApplicationColumn::Code) {
                values << v;
                continue;
            }
            codes << v;
            const QString codeText = v.isNull() ? QString() : v.toString();
            // An empty code has no description to look up, so the cell shows nothing, but the code
            // column keeps what was read.
            if (codeText.isEmpty()) {
                values << QVariant();
                continue;
            }
            describe.addBindValue(c.lookupType);
            describe.addBindValue(codeText);
            // A code the list lacks is shown as the code itself.
            values << (describe.exec() && describe.next() ? describe.value(0) : QVariant(codeText));
            describe.finish();
        }
        values << codes << stored;
        if (Status s = run(insert, values); !s)
            return s;
    }
    return Status::success();
}

Status ApplicationSession::addRules()
{
    // After the opening copy: values already stored out of range stay, new ones are refused.
    for (const platform::db::Column &c : m_rules.tables.first().columns) {
        // For DFERT the condition becomes NEW.DFERT BETWEEN 0 AND 999 OR NEW.DFERT = -99, with the
        // column name quoted. The trigger puts it in parentheses behind NOT, so the OR stays
        // inside the negation.
        const QString condition =
            QString(c.rule.condition)
                .replace(QStringLiteral("%1"), QStringLiteral("NEW.") + quoteIdentifier(c.name));
        // Null passes, so a cell can be emptied. The trigger fires on updates and not on inserts,
        // so copying a row that already holds an out-of-range value still works. The raised text
        // names the table and column, which is how run can find the rule's message.
        const QString sql =
            QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN NEW.%2 IS NOT NULL "
                           "AND NOT (%4) BEGIN SELECT RAISE(ABORT, '%3.%5:rule'); END")
                .arg(quoteIdentifier(kWork + QStringLiteral("_rule_") + c.name),
                     quoteIdentifier(c.name), kWork, condition, c.name);
        if (Status s = run(sql); !s)
            return s;
    }
    return Status::success();
}

// Levels come in numeric order. A failed query gives the same empty list as a section without
// levels.
QList<QPair<int, QString>> ApplicationSession::levels() const
{
    QList<QPair<int, QString>> out;
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                   .arg(quoteIdentifier(m_settings.levelColumn),
                        quoteIdentifier(m_settings.nameColumn),
                        quoteIdentifier(m_settings.levelTable))))
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// Returns the rows of a level with the date of the current mode, each value list running parallel
// to the settings' columns. The work lies in the order: after a change of mode the shown column
// may still be blank, and sorting by it would lose the sequence the user knows.
QList<ApplicationRow> ApplicationSession::rows(int level) const
{
    const QString shown = m_useDays ? kDay : kDate;
    const QString other = m_useDays ? kDate : kDay;
    QSqlQuery count(m_db);
    // COUNT(*) counts rows and COUNT(column) the non-null ones, so equal numbers mean each row has
    // a value in the other mode. Three rows that all have dates keep date order in days mode. Once
    // a row lacks its date the counts are 4 and 3, and the shown column sorts instead.
    count.prepare(QStringLiteral("SELECT COUNT(*), COUNT(%1) FROM %2 WHERE %3 = ?")
                      .arg(other, kWork, kApplicationLevel));
    count.addBindValue(level);
    bool byOther = false;
    if (count.exec() && count.next())
        byOther = count.value(0).toInt() > 0 && count.value(0) == count.value(1);
    QStringList names{QStringLiteral("rowid"), shown};
    for (const ApplicationColumn &c : m_settings.columns)
        names << quoteIdentifier(c.name);
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4, rowid")
                  .arg(names.join(QStringLiteral(", ")), kWork, kApplicationLevel,
                       byOther ? other : shown));
    q.addBindValue(level);
    QList<ApplicationRow> out;
    if (q.exec())
        while (q.next()) {
            ApplicationRow row;
            row.rowid = q.value(0).toLongLong();
            const QVariant d = q.value(1);
            // A blank date stays an invalid QVariant. Otherwise days come out as int and dates as
            // QDate, so callers must go by the mode.
            if (!d.isNull())
                row.date = m_useDays ? QVariant(d.toInt())
                                     : QVariant(QDate::fromString(d.toString(), Qt::ISODate));
            // The first two fields are the rowid and the date, hence the shift by 2.
            for (int i = 0; i < m_settings.columns.size(); ++i)
                row.values << q.value(i + 2);
            out << row;
        }
    return out;
}

// A failed query also gives 0, which addLevel treats like a level without applications.
int ApplicationSession::rowCount(int level) const
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(kWork, kApplicationLevel));
    q.addBindValue(level);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// Gives code and description pairs for a column's list. pick and setValue match against this same
// list, so a value not offered here cannot be entered. Columns of other kinds and bad indexes give
// an empty list.
QList<QPair<QString, QString>> ApplicationSession::choices(int column) const
{
    if (column < 0 || column >= m_settings.columns.size())
        return {};
    const ApplicationColumn &c = m_settings.columns.at(column);
    if (c.kind == ApplicationColumn::Code)
        return codeList(m_db, c.lookupType);
    // Stage codes depend on the crop. Until one is set there is nothing to offer, and pick refuses
    // stage codes as a result.
    if (c.kind != ApplicationColumn::Stage || m_stageCrop.isEmpty())
        return {};
    QList<QPair<QString, QString>> out;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT Code, Description FROM CodeStageLookup WHERE Name = ? ORDER "
                             "BY rowid"));
    // Stage names are matched in upper case, the same way stageCrops joins them with upper().
    q.addBindValue(m_stageCrop.toUpper());
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return out;
}

// Lists the crops that have both a cultivar in the experiment and stage codes of their own, so a
// crop offered here leads to a stage list with entries. DISTINCT folds several cultivars of one
// crop into one name.
QStringList ApplicationSession::stageCrops() const
{
    QStringList out;
    QSqlQuery q(m_db);
    if (q.exec(
            QStringLiteral("SELECT DISTINCT CropLookup.Name FROM CropLookup JOIN Cultivars ON "
                           "CropLookup.CODE = Cultivars.CODE WHERE EXISTS (SELECT 1 FROM "
                           "CodeStageLookup WHERE CodeStageLookup.Name = upper(CropLookup.Name))")))
        while (q.next())
            out << q.value(0).toString();
    return out;
}

// Stores the date of a row in the column of the current mode and leaves the other mode's column as
// it is. Blank text empties the date; since the row is then marked as edited, ok refuses it until
// a new date is given, unless forced.
Status ApplicationSession::setDate(qint64 rowid, const QString &text, const QString &pattern)
{
    const QString t = text.trimmed();
    QVariant value;
    if (!t.isEmpty()) {
        // Only the form is checked here. A day such as 1200 parses, and then the trigger on the
        // day column refuses it, because it allows -99 to 999.
        if (m_useDays) {
            bool ok = false;
            const int day = t.toInt(&ok);
            if (!ok)
                return Status::failure(kInvalidEntry);
            value = day;
        } else {
            const QDate date = QDate::fromString(t, pattern);
            if (!date.isValid() || !frame::dateFitsFile(date))
                return Status::failure(kInvalidDate);
            value = date.toString(Qt::ISODate);
        }
    }
    return inTransaction(m_db, [&] {
        return run(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = 1 WHERE rowid = ?")
                       .arg(kWork, m_useDays ? kDay : kDate, kEdited),
                   {value, rowid});
    });
}

// Stores typed text in a cell, with the handling chosen by the column's kind. Blank text becomes
// null, which the triggers let through. Number ranges and text length are not tested here but by
// the triggers, whose refusal comes back through run.
Status ApplicationSession::setValue(qint64 rowid, int column, const QString &text)
{
    if (column < 0 || column >= m_settings.columns.size())
        return Status::failure(kInvalidEntry);
    const ApplicationColumn &c = m_settings.columns.at(column);
    const QString t = text.trimmed();
    QVariant value;
    switch (c.kind) {
    case ApplicationColumn::Code: {
        if (!c.typedCode)
            return Status::failure(kInvalidEntry);
        // A typed code becomes its description; anything else empties the cell.
        QVariant code;
        // Both stay null when nothing matches, so an unknown code clears the old description and
        // the old code together. On a match the list's own spelling is stored, so "a" typed for
        // "A" is kept as "A".
        QVariant description;
        for (const auto &[k, d] : choices(column))
            if (!t.isEmpty() && k.compare(t, Qt::CaseInsensitive) == 0) {
                code = k;
                description = d;
                break;
            }
        return inTransaction(m_db, [&]() -> Status {
            if (Status u = run(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE rowid = ?")
                                   .arg(kWork, quoteIdentifier(c.name), quoteIdentifier(c.source)),
                               {description, code, rowid});
                !u)
                return u;
            return completePair(rowid, column);
        });
    }
    case ApplicationColumn::Number:
        if (!t.isEmpty()) {
            const std::optional<double> v = platform::parseNumber(t);
            if (!v)
                return Status::failure(kInvalidEntry);
            value = *v;
        }
        break;
    case ApplicationColumn::Text:
        if (!t.isEmpty())
            value = t;
        break;
    // Stage codes come from the list through pick, so typed text is refused.
    case ApplicationColumn::Stage:
        return Status::failure(kInvalidEntry);
    }
    return inTransaction(m_db, [&]() -> Status {
        if (Status u = run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                               .arg(kWork, quoteIdentifier(c.name)),
                           {value, rowid});
            !u)
            return u;
        return completePair(rowid, column);
    });
}

// Finds the value and factor indexes of the pair a column belongs to, given either half. In the
// environment settings columns 2 and 3 both give {2, 3}. Sections without pairs give {-1, -1}, and
// callers test for that.
std::pair<int, int> ApplicationSession::pairOf(int column) const
{
    if (!m_settings.valueThenFactor || column < 0 || column >= m_settings.columns.size())
        return {-1, -1};
    const auto isFactor = [this](int i) {
        // The bounds test is needed because the second question below looks at column + 1, which
        // may lie past the end.
        return i >= 0 && i < m_settings.columns.size() &&
               m_settings.columns.at(i).kind == ApplicationColumn::Code;
    };
    if (isFactor(column))
        return {column - 1, column};
    if (isFactor(column + 1))
        return {column, column + 1};
    return {-1, -1};
}

// Fills the empty partner after one half of a pair was stored. It runs inside the caller's
// transaction, so a failure here also makes the edit itself fail. Columns without a partner
// succeed with nothing done.
Status ApplicationSession::completePair(qint64 rowid, int column)
{
    const auto [value, factor] = pairOf(column);
    if (value < 0)
        return Status::success();
    const ApplicationColumn &v = m_settings.columns.at(value);
    const ApplicationColumn &f = m_settings.columns.at(factor);
    // Only the half not just set is filled: a factor emptied by the user stays empty until the
    // value is set again (or OK completes it).
    if (column == factor)
        return run(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE rowid = ? AND %2 IS NULL AND %3 IS "
                                  "NOT NULL")
                       .arg(kWork, quoteIdentifier(v.name), quoteIdentifier(f.source)),
                   {rowid});
    // Setting RADADJ to 5 on a row without a factor stores code A and its description. An existing
    // factor is kept, and clearing the value fills in nothing, as %4 is then null.
    return run(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE rowid = ? AND %3 IS NULL AND "
                              "%4 IS NOT NULL")
                   .arg(kWork, quoteIdentifier(f.name), quoteIdentifier(f.source),
                        quoteIdentifier(v.name)),
               {defaultFactorDescription(factor), QStringLiteral("A"), rowid});
}

// Stores an entry chosen from a column's list. The code must match exactly, unlike in setValue,
// where case is ignored. A code column receives description and code in one update, so the text
// shown and the code saved cannot drift apart.
Status ApplicationSession::pick(qint64 rowid, int column, const QString &code)
{
    if (column < 0 || column >= m_settings.columns.size())
        return Status::failure(kInvalidEntry);
    const ApplicationColumn &c = m_settings.columns.at(column);
    if (c.kind == ApplicationColumn::Stage) {
        // The stage column holds the code itself.
        for (const auto &[k, d] : choices(column))
            if (k == code)
                return inTransaction(m_db, [&] {
                    return run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                   .arg(kWork, quoteIdentifier(c.name)),
                               {code, rowid});
                });
        return Status::failure(kInvalidEntry);
    }
    if (c.kind != ApplicationColumn::Code)
        return Status::failure(kInvalidEntry);
    QString description;
    for (const auto &[k, d] : choices(column))
        if (k == code) {
            description = d;
            break;
        }
    // Catches a code that is not in the list as well as an entry without a description, which
    // would leave the cell looking empty.
    if (description.isEmpty())
        return Status::failure(kInvalidEntry);
    return inTransaction(m_db, [&]() -> Status {
        if (Status u = run(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE rowid = ?")
                               .arg(kWork, quoteIdentifier(c.name), quoteIdentifier(c.source)),
                           {description, code, rowid});
            !u)
            return u;
        return completePair(rowid, column);
    });
}

QString ApplicationSession::defaultFactorDescription(int factor) const
{
    for (const auto &[code, description] : choices(factor))
        if (code == QLatin1String("A"))
            return description;
    return QStringLiteral("A"); // a code the list lacks is shown as the code itself
}

// Adds a row that has a level and nothing else. It is marked as edited from the start, so without
// a date an unforced ok refuses it instead of writing a blank one.
Status ApplicationSession::newRow(int level, qint64 *rowid)
{
    return inTransaction(m_db, [&]() -> Status {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 1)")
                      .arg(kWork, kApplicationLevel, kEdited));
        q.addBindValue(level);
        if (!q.exec())
            return Status::failure(exptables::describeRefusal(q.lastError()).message);
        if (rowid)
            *rowid = q.lastInsertId().toLongLong();
        return Status::success();
    });
}

// Creates a level in one of two ways. With no source, a section that has dates only gets level 1
// with one application on the planting date. Otherwise the source level is copied with its
// applications and, where the section has it, its management. A section with management and no
// source ends at the row count below, since level 0 has no rows.
Status ApplicationSession::addLevel(int source, int *added)
{
    if (source < 1 && m_settings.datesOnly()) {
        QSqlQuery planting(m_db);
        planting.exec(QStringLiteral("SELECT YRPLT FROM Planting ORDER BY rowid LIMIT 1"));
        const QString yrplt = planting.next() ? trimmedText(planting.value(0)) : QString();
        const std::optional<double> number = platform::parseNumber(yrplt);
        const auto date = yrplt.size() == 5 ? expfile::filexDate(yrplt) : std::nullopt;
        // The planting date must be five characters that read as a number of at least 5 and as a
        // file date. A missing value such as -99 already fails on its length.
        if (!number || *number < 5 || !date)
            return Status::failure(QStringLiteral("Please enter the planting date."));
        return inTransaction(m_db, [&]() -> Status {
            if (Status s = run(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)")
                                   .arg(quoteIdentifier(m_settings.levelTable),
                                        quoteIdentifier(m_settings.levelColumn)));
                !s)
                return s;
            if (Status s = run(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (1, ?, 1)")
                                   .arg(kWork, kApplicationLevel, kDate, kEdited),
                               {date->date().toString(Qt::ISODate)});
                !s)
                return s;
            if (added)
                *added = 1;
            return Status::success();
        });
    }
    if (rowCount(source) == 0)
        return Status::failure(QStringLiteral("Please add applications."));
    // addLevelCopy supplies the new number in next, and the statements after it depend on that. A
    // failure in one makes the whole copy fail.
    return inTransaction(m_db, [&]() -> Status {
        int next = 0;
        if (Status s =
                addLevelCopy(m_db, m_settings.levelTable, m_settings.levelColumn, source, &next);
            !s)
            return s;
        QStringList copied;
        // The stored text and the edited flag are copied too, so ok treats the new rows just as it
        // would treat those of the source level.
        for (const QString &c : platform::db::tableColumns(m_db, kWork))
            if (c != kApplicationLevel)
                copied << quoteIdentifier(c);
        const QString list = copied.join(QStringLiteral(", "));
        if (Status s = run(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %1 WHERE %2 = "
                                          "? ORDER BY rowid")
                               .arg(kWork, kApplicationLevel, list),
                           {next, source});
            !s)
            return s;
        if (m_settings.datesOnly()) {
            if (added)
                *added = next;
            return Status::success();
        }
        const QString level = quoteIdentifier(m_settings.levelColumn);
        const QString table = quoteIdentifier(m_settings.managementTable);
        const QString column = quoteIdentifier(m_settings.managementColumn);
        // The new level takes the source's management; without one, none (harvest: the mode
        // in force).
        const QVariant fallback =
            m_settings.addedLevelTakesMode
                ? QVariant(m_useDays ? QStringLiteral("D") : QStringLiteral("R"))
                : QVariant();
        // A SELECT without FROM yields exactly one row, so the new level gets one management row
        // even if the source has none or several. COALESCE turns to the fallback both for a
        // missing row and for a null code: a source with D gives D, and a harvest source without a
        // code gives D in days mode.
        if (Status s = run(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, COALESCE((SELECT %3 "
                                          "FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1), ?)")
                               .arg(table, level, column),
                           {next, source, fallback});
            !s)
            return s;
        if (added)
            *added = next;
        return Status::success();
    });
}

// Refuses while a treatment refers to the level. Otherwise its working rows go together with its
// rows in the section's own tables, at once and not at ok; cancel brings the latter back from the
// backup.
Status ApplicationSession::deleteLevel(int level, bool *last)
{
    if (!treatmentsUsingLevel(m_db, m_settings.levelColumn, level).isEmpty())
        return Status::failure(QStringLiteral("The level is used by treatments."));
    const Status s = inTransaction(m_db, [&]() -> Status {
        if (Status w =
                run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kWork, kApplicationLevel),
                    {level});
            !w)
            return w;
        return deleteLevelRows(m_db, m_settings.levelTable, m_settings.levelColumn, level,
                               childTables());
    });
    // last is written after a successful deletion and left alone on failure, so the caller must
    // not read it then.
    if (s && last)
        *last = levels().isEmpty();
    return s;
}

Status ApplicationSession::renumber(int from, const QString &to)
{
    // Whole numbers only: "2.5" must not become level 2.
    const QString t = to.trimmed();
    bool whole = false;
    t.toInt(&whole);
    if (!whole)
        return Status::failure(kInvalidEntry);
    return inTransaction(m_db, [&]() -> Status {
        // The section tables are changed first, as renumberLevel can refuse the new number. The
        // working table is not among childTables, so it needs its own update.
        if (Status s = renumberLevel(m_db, m_settings.levelTable, m_settings.levelColumn, from, t,
                                     childTables());
            !s)
            return s;
        // Compared as numbers: "03" for level 3 is no change.
        if (t.toInt() == from)
            return Status::success();
        return run(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(kWork, kApplicationLevel),
            {t.toInt(), from});
    });
}

Status ApplicationSession::rename(int level, const QString &name)
{
    // Names are cut to 60 characters without a message.
    return editors::setLevelValue(m_db, m_settings.levelTable, m_settings.levelColumn, level,
                                  m_settings.nameColumn, name.left(60));
}

QVariant ApplicationSession::levelValue(int level, const QString &column) const
{
    return loadLevelValues(m_db, m_settings.levelTable, m_settings.levelColumn, {column}, level)
        .value(column);
}

Status ApplicationSession::setLevelValue(int level, const QString &column, const QVariant &value)
{
    // The table's actual columns are read and handed over with the requested name, so the check
    // follows the opened file and not a fixed list.
    return setCheckedLevelValue(m_db, m_settings.levelTable, m_settings.levelColumn, level,
                                platform::db::tableColumns(m_db, m_settings.levelTable), column,
                                value);
}

// The tables whose rows belong to a level besides the level table itself. deleteLevel and renumber
// hand them to the shared helpers and treat the working table separately.
QStringList ApplicationSession::childTables() const
{
    QStringList tables{m_settings.applicationTable};
    if (!m_settings.datesOnly())
        tables << m_settings.managementTable;
    return tables;
}

// Empty text can mean a section without management, a level without a row, a null code or a failed
// query; the caller cannot tell them apart.
QString ApplicationSession::management(int level) const
{
    if (m_settings.datesOnly())
        return {};
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                  .arg(quoteIdentifier(m_settings.managementColumn),
                       quoteIdentifier(m_settings.managementTable),
                       quoteIdentifier(m_settings.levelColumn)));
    q.addBindValue(level);
    return q.exec() && q.next() ? q.value(0).toString().trimmed() : QString();
}

// Sets the management code of one level and, with it, the mode of the whole session: D in either
// case selects days, and other codes select dates. Dates and days already entered stay in their
// columns, so switching back shows them again.
Status ApplicationSession::setManagement(int level, const QString &code)
{
    if (m_settings.datesOnly())
        return Status::failure(kInvalidEntry);
    const QString table = quoteIdentifier(m_settings.managementTable);
    const QString levelColumn = quoteIdentifier(m_settings.levelColumn);
    const QString column = quoteIdentifier(m_settings.managementColumn);
    const Status s = inTransaction(m_db, [&]() -> Status {
        if (Status u = run(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, levelColumn),
                {code, level});
            !u)
            return u;
        // Takes effect where the update above found no row, so a level gets its first management
        // row without ever getting a second. The level is bound twice, once for the new row and
        // once for the test.
        return run(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 "
                                  "FROM %1 WHERE %2 = ?)")
                       .arg(table, levelColumn, column),
                   {level, code, level});
    });
    if (s) {
        // The mode changes after the transaction has succeeded, so a refused code leaves both the
        // session and the remembered mode as they were.
        m_useDays = code.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
        setRememberedDaysMode(m_settings.section, m_useDays);
    }
    return s;
}

// Adds an application by copying an existing row, its level, shown date and values included. The
// source must have a date in the current mode; an unknown rowid is refused with the same message
// as a missing date.
Status ApplicationSession::addApplication(qint64 rowid, qint64 *added)
{
    const QString shown = m_useDays ? kDay : kDate;
    const QString other = m_useDays ? kDate : kDay;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(shown, kWork));
    q.addBindValue(rowid);
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return Status::failure(m_useDays ? m_settings.dayMessage
                                         : QStringLiteral("Please enter date."));
    return inTransaction(m_db, [&]() -> Status {
        QStringList copied;
        // The date of the other mode and the stored text belong to the source row and would be
        // wrong for the copy once its shown date is changed. The flag is left out because the
        // insert sets it to 1 itself.
        for (const QString &c : platform::db::tableColumns(m_db, kWork))
            if (c != other && c != kStored && c != kEdited)
                copied << quoteIdentifier(c);
        const QString list = copied.join(QStringLiteral(", "));
        QSqlQuery insert(m_db);
        insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %2, 1 FROM %1 WHERE rowid = ?")
                .arg(kWork, list, kEdited));
        insert.addBindValue(rowid);
        if (!insert.exec())
            return Status::failure(exptables::describeRefusal(insert.lastError()).message);
        if (added)
            *added = insert.lastInsertId().toLongLong();
        return Status::success();
    });
}

// A rowid that no longer exists deletes nothing and still counts as success.
Status ApplicationSession::deleteApplication(qint64 rowid)
{
    return inTransaction(m_db, [&] {
        return run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(kWork), {rowid});
    });
}

// The column test comes first because only the irrigation settings have IIRV, and the query would
// fail on a working table without it. Null, -99 and 0 all count as not used.
bool ApplicationSession::iirvInUse(int level) const
{
    if (columnIndex(QStringLiteral("IIRV")) < 0)
        return false;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND IIRV IS NOT NULL AND IIRV <> -99 "
                             "AND IIRV <> 0 LIMIT 1")
                  .arg(kWork, kApplicationLevel));
    q.addBindValue(level);
    return q.exec() && q.next();
}

// Writes the session back and ends it. Half-filled pairs are completed first, then all rows are
// read and their dates settled in memory, and only then is the section table emptied and refilled.
// A row without a usable date therefore stops the work before the section table is touched, unless
// force is set.
Status ApplicationSession::ok(ApplicationRefusal *refusal, bool force)
{
    // No pair reaches the section half filled (rows of the file as read included).
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const auto [value, factor] = pairOf(c);
        // Both halves return the same pair, so going on only at the value half handles each pair
        // once. Columns without a partner give -1 and are skipped here as well.
        if (value != c)
            continue;
        const ApplicationColumn &v = m_settings.columns.at(value);
        const ApplicationColumn &f = m_settings.columns.at(factor);
        if (Status s =
                run(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL AND %3 IS NOT NULL")
                        .arg(kWork, quoteIdentifier(v.name), quoteIdentifier(f.source)));
            !s)
            return s;
        if (Status s = run(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = 'A' WHERE %3 IS NULL AND %4 "
                                          "IS NOT NULL")
                               .arg(kWork, quoteIdentifier(f.name), quoteIdentifier(f.source),
                                    quoteIdentifier(v.name)),
                           {defaultFactorDescription(factor)});
            !s)
            return s;
    }
    const QString shown = m_useDays ? kDay : kDate;
    const QString other = m_useDays ? kDate : kDay;
    // The loop below reads these first six fields by position: rowid 0, level 1, shown date 2,
    // stored text 3, edited 4, other date 5. The column values start at 6, so a field added in
    // front shifts them all.
    QStringList names{QStringLiteral("rowid"), kApplicationLevel, shown, kStored, kEdited, other};
    for (const ApplicationColumn &c : m_settings.columns)
        if (c.kind != ApplicationColumn::Code)
            names << quoteIdentifier(c.name);
    for (const ApplicationColumn &c : m_settings.columns)
        if (c.kind == ApplicationColumn::Code)
            names << quoteIdentifier(c.source);
    QSqlQuery q(m_db);
    // The section is written in this order, by level and then by date. SQLite sorts nulls first,
    // so undated rows lead their level.
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, %4, rowid")
                    .arg(names.join(QStringLiteral(", ")), kWork, kApplicationLevel, shown)))
        return Status::failure(exptables::describeRefusal(q.lastError()).message);

    struct Out {
        QVariantList values;
    };
    QList<Out> out;
    // After level and date the targets must follow the order of names above, the plain columns
    // first and the codes last, because values are matched by position. Descriptions are not
    // written; the source column of a code receives the code.
    QStringList targets{quoteIdentifier(m_settings.levelColumn),
                        quoteIdentifier(m_settings.dateColumn)};
    for (const ApplicationColumn &c : m_settings.columns)
        if (c.kind != ApplicationColumn::Code)
            targets << quoteIdentifier(c.source);
    for (const ApplicationColumn &c : m_settings.columns)
        if (c.kind == ApplicationColumn::Code)
            targets << quoteIdentifier(c.source);
    while (q.next()) {
        const QVariant active = q.value(2);
        const QVariant stored = q.value(3);
        const bool edited = q.value(4).toInt() != 0;
        // A row read by its own form whose only value is in the mode not shown is stranded.
        const bool stranded = m_settings.readsEachRow && active.isNull() && !q.value(5).isNull() &&
                              !isMissing(stored);
        QVariant date;
        // Three cases. A value in the current mode is written, 45 as "45" and a date in file form.
        // An unedited row without one keeps its stored text if that is missing or the mode is
        // unchanged. Otherwise the row is refused: one read as "25121" and now shown in days has
        // no day, and writing the old date would contradict the mode.
        if (!active.isNull()) {
            date = m_useDays ? QVariant(QString::number(active.toInt()))
                             : QVariant(expfile::fileDateText(
                                   QDate::fromString(active.toString(), Qt::ISODate)));
        } else if (force ||
                   (!stranded && !edited && (isMissing(stored) || m_useDays == m_openedInDays))) {
            // Nothing in the active mode: the row keeps the text it was read with.
            date = stored;
        } else {
            // The level and rowid let the caller lead the user to the row at fault. The caller may
            // pass null and gets just the message.
            if (refusal) {
                refusal->level = q.value(1).toInt();
                refusal->rowid = q.value(0).toLongLong();
                refusal->message =
                    m_useDays ? m_settings.okDayMessage : QStringLiteral("Please enter date.");
            }
            return Status::failure(m_useDays ? m_settings.okDayMessage
                                             : QStringLiteral("Please enter date."));
        }
        Out o;
        o.values << q.value(1) << date;
        // Runs to the end of the record, so the values line up with the targets after level and
        // date.
        for (int i = 6; i < q.record().count(); ++i)
            o.values << q.value(i);
        out << o;
    }
    QStringList marks;
    for (int i = 0; i < targets.size(); ++i)
        marks << QStringLiteral("?");
    // Emptying, refilling and dropping the backup and working table form one transaction, so a
    // failed insert does not leave the section half written.
    const Status s = inTransaction(m_db, [&]() -> Status {
        if (Status d = run(
                QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(m_settings.applicationTable)));
            !d)
            return d;
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteIdentifier(m_settings.applicationTable),
                     targets.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        for (const Out &o : out)
            if (Status i = editors::runStatement(m_db, insert, o.values); !i)
                return i;
        if (Status b = m_backup.drop(); !b)
            return b;
        return run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kWork));
    });
    // The session counts as open until the write has succeeded, so after a refusal the user can
    // correct the row and try again.
    if (s)
        m_open = false;
    return s;
}

// Undoes the session, level and management edits included, by restoring the backed-up tables. When
// the menu made the level just before opening, the section's list of tables to empty goes along,
// so that level does not stay behind. The working table is dropped with the edits it holds.
Status ApplicationSession::cancel(bool menuMadeLevel)
{
    const Status s = inTransaction(m_db, [&]() -> Status {
        if (Status r =
                m_backup.restore(menuMadeLevel ? m_settings.emptiedAfterMenuLevel : QStringList());
            !r)
            return r;
        // No treatment keeps a level the section no longer has.
        const QString level = quoteIdentifier(m_settings.levelColumn);
        // If the restored section has levels 1 and 2, a treatment that refers to level 3 gets
        // null. The same column name serves in Treatments and in the level table. This has to run
        // after the restore, as it compares with the levels that are then present.
        if (Status t = run(QStringLiteral("UPDATE Treatments SET %1 = NULL WHERE %1 IS NOT NULL "
                                          "AND %1 NOT IN (SELECT %1 FROM %2)")
                               .arg(level, quoteIdentifier(m_settings.levelTable)));
            !t)
            return t;
        return run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kWork));
    });
    if (s)
        m_open = false;
    return s;
}

} // namespace ostrel::editors
