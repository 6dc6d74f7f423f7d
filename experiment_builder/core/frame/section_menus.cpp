/*
 * Prepares the tables behind a section's menu and tells the caller what to do next: show the
 * editor, run another menu first, or show a message. prepareSectionMenu opens one transaction and
 * passes control to the helper of the section; the seven dated sections share prepareApplications,
 * driven by the kApplications table. Helpers may insert rows before they know whether the menu can
 * go on, since the transaction is committed only for a ShowEditor outcome. A failed statement is
 * thrown as a Failure and turned into an Error outcome in that one place.
 */
#include "experiment_builder/core/frame/section_menus.h"
#include "common/experiment_tables/db/temp_database.h"

#include "platform/numbers.h"

#include "experiment_builder/core/frame/workbench.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace ostrel::frame
{

using Form = SectionForms::Form;
using platform::Status;

// Section::Count has no editor and gives Form::count, the same value SectionForms uses for no
// form.
SectionForms::Form editorOf(Section section)
{
    switch (section) {
    case Section::ChemicalApplications:
        return Form::chemicals;
    case Section::EnvironmentalModifications:
        return Form::environment;
    case Section::Tillage:
        return Form::tillage;
    case Section::Fertilizer:
        return Form::fertilizer;
    case Section::OrganicAmendments:
        return Form::residues;
    case Section::Harvest:
        return Form::harvest;
    case Section::Irrigation:
        return Form::irrigation;
    case Section::Fields:
        return Form::fields;
    case Section::InitialConditions:
        return Form::initialConditions;
    case Section::SoilAnalysis:
        return Form::soilAnalysis;
    case Section::Cultivars:
        return Form::cultivars;
    case Section::Planting:
        return Form::planting;
    case Section::Treatments:
        return Form::treatments;
    case Section::SimulationOptions:
        return Form::simulation;
    case Section::Count:
        break;
    }
    return Form::count;
}

namespace
{

// A failed statement, carried to the menu's error message.
struct Failure {
    // Holds the bare reason; prepareSectionMenu appends the name of the menu when it catches the
    // failure.
    QString description;
};

// The dated-application sections and how they differ.
struct ApplicationSection {
    Section section;
    const char *levelTable, *levelKey;
    const char *applicationTable, *dateColumn;
    const char *managementTable, *modeColumn; // null for dates-only sections
    const char *fieldText;
    const char *handler;
};

// managementTable and modeColumn must be both set or both null, because the code tests only the
// table before it quotes the column name. levelKey has to exist in the level, application and
// management tables alike, as the same name is used in the inserts for all three. The rows are
// found by section, so their order does not matter.
constexpr ApplicationSection kApplications[] = {
    {Section::ChemicalApplications, "ChemLevelNames", "LNCHE", "Chemicals", "CDate", nullptr,
     nullptr, "Please enter Fields information.", "mnuEditChemicalApp_Click"},
    {Section::EnvironmentalModifications, "EnvLevelNames", "LNENV", "EnvironMod", "WMDATE", nullptr,
     nullptr, "Please enter the Field information.", "mnuEditEnvMod_Click"},
    {Section::Tillage, "TillLevelNames", "LNTIL", "Tillage", "TDATE", nullptr, nullptr,
     "Please enter the Field information.", "mnuEditTillage_Click"},
    {Section::Fertilizer, "FerLevelNames", "LNFER", "Fertilization", "FDAY", "FerManagement",
     "IFERI", "Please enter the Field information.", "mnuEditFertilizer_Click"},
    {Section::OrganicAmendments, "ResLevelNames", "LNRES", "Residue", "RESDAY", "ResManagement",
     "IRESI", "Please enter the Field information.", "mnuEditResidue_Click"},
    {Section::Harvest, "HarLevelNames", "LNHAR", "Harvest", "HDATE", "HarManagement", "IHARI",
     "Please enter the Field information.", "mnuHarvest_Click"},
    {Section::Irrigation, "Irrigation", "LNIR", "IrrigApplications", "IDLAPL", "IrrManagement",
     "IIRRI", "Please enter the Field information.", "mnuEditIrrigation_Click"},
};

const QString kNoStartDate =
    QStringLiteral("Please enter planting date or date to start simulation.");

QString quotedName(const char *name)
{
    // Table and column names cannot be bound as values, so they go into the SQL text as quoted
    // identifiers.
    return platform::db::quoteIdentifier(QString::fromLatin1(name));
}

// Runs a statement; a failure is thrown to the menu's error path.
QSqlQuery runOrFail(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    query.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw Failure{exptables::refusalText(query.lastError())};
    return query;
}

qint64 count(const QSqlDatabase &db, const QString &table)
{
    // The table name is joined in as it stands: callers pass either a fixed name or one already
    // put through quotedName.
    QSqlQuery query = runOrFail(db, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return query.next() ? query.value(0).toLongLong() : 0;
}

// The first row's value of a column (stored order); nullopt when the table is empty.
std::optional<QVariant> firstValue(const QSqlDatabase &db, const QString &table,
                                   const QString &column)
{
    QSqlQuery query = runOrFail(
        db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(column, table));
    // Two kinds of nothing are kept apart: nullopt means the table has no row, while a null
    // QVariant means the first row exists but its column is NULL. Callers such as
    // fieldInformationMissing treat them differently.
    if (!query.next())
        return std::nullopt;
    return query.value(0);
}

bool isMinus99(const QString &text)
{
    // Compared as a number and not as text, so the spelling of the missing-value mark does not
    // matter.
    return platform::parseNumber(text) == -99.0;
}

// The field-information check: one planting row without a date and a first field without a
// weather station is a fresh experiment that needs its field first.
bool fieldInformationMissing(const QSqlDatabase &db)
{
    const std::optional<QVariant> station =
        firstValue(db, QStringLiteral("Fields"), QStringLiteral("WSTA"));
    // A Fields table without rows is an error and not a missing station: the exception ends the
    // menu, whatever Planting holds.
    if (!station)
        throw Failure{QStringLiteral("No current record.")};
    if (count(db, QStringLiteral("Planting")) != 1)
        return false;
    const std::optional<QVariant> planted =
        firstValue(db, QStringLiteral("Planting"), QStringLiteral("YRPLT"));
    // Both values must be NULL. With a planting date but no station, or a station but no date, the
    // result is false and the menu goes on to look for a start date.
    return planted && planted->isNull() && station->isNull();
}

// The start date of a new level: the simulation start date, else the first planting date.
std::optional<QString> startDate(const QSqlDatabase &db)
{
    // A simulation date wins even when a planting date exists. Only without one is Planting asked,
    // and there NULL dates are skipped but -99 is not: if the first date found is -99 the result
    // is nullopt, and later rows are not tried.
    const QString simulation = SimulationDate(db);
    if (!simulation.isEmpty())
        return simulation;
    QSqlQuery query =
        runOrFail(db, QStringLiteral("SELECT YRPLT FROM Planting WHERE YRPLT IS NOT NULL "
                                     "ORDER BY rowid LIMIT 1"));
    if (!query.next())
        return std::nullopt;
    const QString planted = query.value(0).toString();
    if (isMinus99(planted))
        return std::nullopt;
    return planted;
}

MenuOutcome showEditor(Section section, int autoLevel = 1)
{
    MenuOutcome o;
    o.kind = MenuOutcome::Kind::ShowEditor;
    o.form = editorOf(section);
    // The menus here pass 0 when the section already had rows and -1 when they have just added
    // level 1; the default 1 is left for menus that do not make that distinction.
    o.autoLevel = autoLevel;
    return o;
}

MenuOutcome runMenu(Section next, const QString &message, bool emptyTitle)
{
    MenuOutcome o;
    o.kind = MenuOutcome::Kind::RunMenu;
    // Since this is not a ShowEditor outcome, prepareSectionMenu rolls back, and the menu named in
    // next starts from tables without the rows this one may have added.
    o.next = next;
    o.message = message;
    o.icon = MenuOutcome::Icon::Exclamation;
    o.emptyTitle = emptyTitle;
    return o;
}

MenuOutcome message(const QString &text, MenuOutcome::Icon icon, bool emptyTitle)
{
    MenuOutcome o;
    o.kind = MenuOutcome::Kind::Message;
    o.message = text;
    o.icon = icon;
    o.emptyTitle = emptyTitle;
    return o;
}

bool daysMode(const QSqlDatabase &db, const ApplicationSection &s)
{
    // Dates-only sections have no mode column to ask about, and quoting a null name below would
    // make no sense, so they answer false first.
    if (!s.managementTable)
        return false;
    // One simulation-control row with 'D' is enough to put the section in days mode, whichever
    // level it belongs to.
    QSqlQuery query = runOrFail(
        db, QStringLiteral("SELECT 1 FROM SimulationControlManagement WHERE %1 = 'D' LIMIT 1")
                .arg(quotedName(s.modeColumn)));
    return query.next();
}

MenuOutcome prepareApplications(const QSqlDatabase &db, const ApplicationSection &s)
{
    const bool days = daysMode(db, s);
    // An existing level ends the preparation here, so the field and start-date checks apply only
    // when the first level is about to be made.
    if (count(db, quotedName(s.levelTable)) > 0) {
        // Irrigation mends a first application without a date in days mode.
        if (s.section == Section::Irrigation && days)
            runOrFail(db,
                      QStringLiteral("UPDATE IrrigApplications SET IDLAPL = '1' WHERE rowid = "
                                     "(SELECT rowid FROM IrrigApplications ORDER BY rowid LIMIT 1) "
                                     "AND IDLAPL IS NULL"));
        return showEditor(s.section, 0);
    }
    if (fieldInformationMissing(db))
        return runMenu(Section::Fields, QString::fromLatin1(s.fieldText), true);
    // The start date is required in days mode too, although the application row then gets "1"
    // instead of the date.
    const std::optional<QString> start = startDate(db);
    if (!start)
        return message(kNoStartDate, MenuOutcome::Icon::None, false);

    // Irrigation keeps settings in its level table, so its first level is filled from the first
    // row of AutoManagementIrrigation. The one-row subquery on the left of the LEFT JOIN
    // guarantees that exactly one row is inserted: if AutoManagementIrrigation is empty, LNIR is
    // still 1 and the other columns are NULL.
    if (s.section == Section::Irrigation) {
        runOrFail(db,
                  QStringLiteral(
                      "INSERT INTO Irrigation (LNIR, DSOILX, THETCX, IEPTX, IOFFX, IAMEX, AIRAMX, "
                      "EFFIRX) SELECT 1, DSOIL, THETAC, IEPT, IOFF, IAME, AIRAMT, EFFIRR FROM "
                      "(SELECT 0 AS o) LEFT JOIN (SELECT * FROM AutoManagementIrrigation ORDER BY "
                      "rowid LIMIT 1)"));
    } else {
        runOrFail(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (1)")
                          .arg(quotedName(s.levelTable), quotedName(s.levelKey)));
    }
    // For Fertilizer with start date 82056 this adds LNFER 1 with FDAY "82056"; in days mode FDAY
    // is "1", a day count in place of a date. The level number matches the level row added just
    // above.
    runOrFail(
        db,
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, ?)")
            .arg(quotedName(s.applicationTable), quotedName(s.levelKey), quotedName(s.dateColumn)),
        {days ? QStringLiteral("1") : *start});
    // The mode stored here must match the kind of value just written: 'D' with the day count, 'R'
    // with the date.
    if (s.managementTable) {
        const QString mode = days ? QStringLiteral("D") : QStringLiteral("R");
        // The count decides between adding and reusing, so the table does not gain a second row.
        // For example, a lone FerManagement row with LNFER 3 is renumbered to 1 and its IFERI is
        // set to the current mode; with several rows the one with the lowest level is taken.
        if (count(db, quotedName(s.managementTable)) == 0)
            runOrFail(db,
                      QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, ?)")
                          .arg(quotedName(s.managementTable), quotedName(s.levelKey),
                               quotedName(s.modeColumn)),
                      {mode});
        else // a row an earlier Cancel left behind becomes level 1
            runOrFail(db,
                      QStringLiteral("UPDATE %1 SET %2 = 1, %3 = ? WHERE rowid = (SELECT rowid "
                                     "FROM %1 ORDER BY %2 LIMIT 1)")
                          .arg(quotedName(s.managementTable), quotedName(s.levelKey),
                               quotedName(s.modeColumn)),
                      {mode});
    }
    return showEditor(s.section, -1);
}

MenuOutcome preparePlanting(const QSqlDatabase &db)
{
    // The order of the tests matters: firstValue is dereferenced without a check, which is valid
    // only because the count of 1 before it proves that the table has a row. The menu is diverted
    // to Fields only for a single undated planting and a single field without a station.
    if (count(db, QStringLiteral("Planting")) == 1 &&
        firstValue(db, QStringLiteral("Planting"), QStringLiteral("YRPLT"))->isNull() &&
        count(db, QStringLiteral("Fields")) == 1 &&
        firstValue(db, QStringLiteral("Fields"), QStringLiteral("WSTA"))->isNull())
        return runMenu(Section::Fields, QStringLiteral("Please select weather station in Fields."),
                       false);
    return showEditor(Section::Planting);
}

MenuOutcome prepareCultivars(const QSqlDatabase &db, const MenuContext &c)
{
    // Rows already there are left as they are, and the crop is not asked for again.
    if (count(db, QStringLiteral("Cultivars")) > 0)
        return showEditor(Section::Cultivars, 0);
    // Files of no single crop store an empty code, not a missing one.
    QString code = QString::fromLatin1("");
    code.reserve(2);
    if (c.type == exptables::FileType::Experimental) {
        if (c.cropCode.trimmed().isEmpty())
            return message(QStringLiteral("You must choose a crop name."),
                           MenuOutcome::Icon::Exclamation, false);
        code = c.cropCode.trimmed();
    }
    runOrFail(db, QStringLiteral("INSERT INTO Cultivars (LNCU, CODE) VALUES (1, ?)"), {code});
    return showEditor(Section::Cultivars, -1);
}

// The soils the fields use, for the editor's list; a failure is said before the editor shows.
void rebuildICSoils(const QSqlDatabase &db, QString &notice)
{
    // Unlike the other steps, a failure here does not throw. Its text is kept in notice, and the
    // preparation carries on.
    if (Status s = lookups::CheckOn_ICSoil_Empty(db); !s)
        notice = s.message;
}

MenuOutcome buildInitialConditions(const QSqlDatabase &db, const MenuContext &c,
                                   QString &soilNotice)
{
    // With existing rows only the soil list and the water and nitrogen values are refreshed; the
    // field, date and crop checks below belong to the first level.
    if (count(db, QStringLiteral("InitialConditions")) > 0) {
        rebuildICSoils(db, soilNotice);
        if (Status s = lookups::Clean_IC_Water_Nitrogen(db); !s)
            throw Failure{s.message};
        return showEditor(Section::InitialConditions, 0);
    }
    MenuOutcome o;
    o.icWaterDefault = -99;
    o.icNitrogenDefault = -99;
    if (c.type == exptables::FileType::Experimental && c.cropCode.trimmed().isEmpty()) {
        MenuOutcome m =
            message(QStringLiteral("Please select crop."), MenuOutcome::Icon::Exclamation, false);
        m.icWaterDefault = m.icNitrogenDefault = -99;
        return m;
    }
    // These rows go in before the field and date checks. If one of those stops the menu, the
    // rollback in prepareSectionMenu takes them out again, so the next attempt once more finds an
    // empty table and starts from the beginning.
    runOrFail(db, QStringLiteral(
                      "INSERT INTO InitialConditions (LNIC, EFNFIX, EFINOC) VALUES (1, 1, 1)"));
    runOrFail(db, QStringLiteral("INSERT INTO ICLayers (LNIC) VALUES (1)"));
    rebuildICSoils(db, soilNotice);
    if (Status s = lookups::Clean_IC_Water_Nitrogen(db); !s)
        throw Failure{s.message};
    if (fieldInformationMissing(db)) {
        MenuOutcome m =
            runMenu(Section::Fields, QStringLiteral("Please enter the Field information."), true);
        // Each early return from here on sets both defaults to -99; the real values 100 and 25 are
        // given only once the layers have been filled.
        m.icWaterDefault = m.icNitrogenDefault = -99;
        return m;
    }
    const std::optional<QString> start = startDate(db);
    if (!start) {
        MenuOutcome m = message(kNoStartDate, MenuOutcome::Icon::None, false);
        m.icWaterDefault = m.icNitrogenDefault = -99;
        return m;
    }
    // Completes the row inserted above, now that the start date is known. PRCROP takes the crop
    // code for a crop experiment and NULL for the other file types, which have no single crop.
    runOrFail(db,
              QStringLiteral("UPDATE InitialConditions SET IDAYIC = ?, PRCROP = ? WHERE rowid = "
                             "(SELECT rowid FROM InitialConditions ORDER BY rowid LIMIT 1)"),
              {*start, c.type == exptables::FileType::Experimental
                           ? QVariant(c.cropCode.trimmed())
                           : QVariant(QMetaType(QMetaType::QString))});
    const std::optional<QVariant> soil =
        firstValue(db, QStringLiteral("Fields"), QStringLiteral("SLNO"));
    // A first field without a soil gives the code "-99", which the two lookups below then use like
    // any other code.
    const QString soilCode =
        soil && !soil->isNull() ? soil->toString().trimmed() : QStringLiteral("-99");
    // The soil table is filled before SoilLookup is queried, so the description can come from the
    // soil lines just read. Without soil lines the query works with what the table already holds.
    if (c.soilFileLines)
        if (Status s = lookups::FillSoilTable(db, *c.soilFileLines, soilCode); !s)
            throw Failure{s.message};
    QSqlQuery found =
        runOrFail(db,
                  QStringLiteral("SELECT Description, CODE FROM SoilLookup WHERE CODE = ? "
                                 "ORDER BY rowid LIMIT 1"),
                  {soilCode});
    // If the code is not found the text stays empty, and the layers are still filled.
    const QString soilText = found.next() ? lookups::soilDisplayText(found.value(0).toString(),
                                                                     found.value(1).toString())
                                          : QString();
    // The 100 and 25 used here are handed to the editor again below as its water and nitrogen
    // defaults; change both places together, or the editor's defaults will differ from the stored
    // layers.
    if (Status s = lookups::FillICLayers(db, 100, 25, 1, soilText); !s)
        throw Failure{s.message};
    MenuOutcome shown = showEditor(Section::InitialConditions, -1);
    shown.icWaterDefault = 100;
    shown.icNitrogenDefault = 25;
    return shown;
}

MenuOutcome prepareInitialConditions(const QSqlDatabase &db, const MenuContext &c)
{
    QString soilNotice;
    MenuOutcome o = buildInitialConditions(db, c, soilNotice);
    // Attached to whichever outcome came back, a diversion to Fields or a message included. A
    // thrown Failure passes this line by, so the user then sees only the error.
    o.notice = soilNotice;
    return o;
}

MenuOutcome prepareSoilAnalysis(const QSqlDatabase &db)
{
    // An analysis already stored needs neither field information nor a start date, so those checks
    // come after this return.
    if (count(db, QStringLiteral("SoilAnalysis")) > 0)
        return showEditor(Section::SoilAnalysis, 0);
    if (fieldInformationMissing(db))
        return runMenu(Section::Fields, QStringLiteral("Please enter the Field information."),
                       true);
    const std::optional<QString> start = startDate(db);
    if (!start)
        return message(kNoStartDate, MenuOutcome::Icon::None, false);
    // Both inserts use LNSA 1, which ties the first layer to the new analysis; if the second
    // fails, the transaction takes back the first.
    runOrFail(db, QStringLiteral("INSERT INTO SoilAnalysis (LNSA, SADAT) VALUES (1, ?)"), {*start});
    runOrFail(db, QStringLiteral("INSERT INTO SoilLayers (LNSA, SABL) VALUES (1, 15)"));
    return showEditor(Section::SoilAnalysis, -1);
}

MenuOutcome prepareTreatments(const QSqlDatabase &db, const MenuContext &c)
{
    // Only a new file has its treatments completed; in an opened file a treatment without a
    // cultivar level stays as it was read.
    if (c.newFile) {
        const std::optional<QVariant> cultivar =
            firstValue(db, QStringLiteral("Cultivars"), QStringLiteral("LNCU"));
        if (!cultivar)
            return message(QStringLiteral("Please select Cultivar."),
                           MenuOutcome::Icon::Exclamation, true);
        // Only NULL levels are filled, so a cultivar the user has already chosen is kept. With
        // first cultivar 1 and treatments holding NULL, 2 and NULL, the result is 1, 2 and 1.
        runOrFail(db, QStringLiteral("UPDATE Treatments SET LNCU = ? WHERE LNCU IS NULL"),
                  {*cultivar});
    }
    return showEditor(Section::Treatments);
}

MenuOutcome prepareSimulationOptions(const QSqlDatabase &db, const MenuContext &c)
{
    if (c.newFile) {
        const std::optional<QVariant> yrsim =
            firstValue(db, QStringLiteral("SimulationControl"), QStringLiteral("YRSIM"));
        // The planting date is needed only if the first SimulationControl row exists and its YRSIM
        // is NULL; a start date already set is never replaced.
        if (yrsim && yrsim->isNull()) {
            const std::optional<QVariant> planted =
                firstValue(db, QStringLiteral("Planting"), QStringLiteral("YRPLT"));
            // An empty Planting table and a first row without a date are handled alike: the user
            // is sent to Planting first.
            if (!planted || planted->isNull())
                return runMenu(Section::Planting, QStringLiteral("Please enter the planting date."),
                               true);
            runOrFail(db,
                      QStringLiteral("UPDATE SimulationControl SET YRSIM = ? WHERE rowid = (SELECT "
                                     "rowid FROM SimulationControl ORDER BY rowid LIMIT 1)"),
                      {planted->toString()});
        }
    }
    return showEditor(Section::SimulationOptions);
}

QString handlerOf(Section section)
{
    // The dated sections carry their names in kApplications, so the switch below lists only
    // sections outside that table.
    for (const ApplicationSection &s : kApplications)
        if (s.section == section)
            return QString::fromLatin1(s.handler);
    switch (section) {
    case Section::Fields:
        return QStringLiteral("mnuEditField_Click");
    case Section::InitialConditions:
        return QStringLiteral("mnuEditInitCond_Click");
    case Section::SoilAnalysis:
        return QStringLiteral("mnuEditSoil_Click");
    case Section::Planting:
        return QStringLiteral("mnuEditPlanting_Click");
    case Section::SimulationOptions:
        return QStringLiteral("EditSimOptGeneral/frmMain");
    default:
        return {};
    }
}

} // namespace

QList<int> treatmentsUsingLevel(const QSqlDatabase &db, const QString &levelColumn, int level)
{
    QList<int> out;
    // The column comes from the editor; only a factor column of Treatments is asked about.
    if (!platform::db::tableColumns(db, QStringLiteral("Treatments")).contains(levelColumn) ||
        !levelColumn.startsWith(QLatin1String("LN")))
        return out;
    // A column name cannot be bound, which is why it was checked against the real columns above
    // and is quoted here, while the level is bound. For LNFER and level 2, treatments 1 and 3
    // using that level give the list 1, 3. An empty list means either that no treatment uses the
    // level or that the query did not run.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT TRTNO FROM Treatments WHERE %1 = ? ORDER BY rowid")
                      .arg(platform::db::quoteIdentifier(levelColumn)));
    query.addBindValue(level);
    if (query.exec())
        while (query.next())
            out << query.value(0).toInt();
    return out;
}

MenuOutcome prepareSectionMenu(const QSqlDatabase &db, Section section, const MenuContext &context)
{
    // Declared outside the try block so that the catch block can still roll it back.
    platform::db::Transaction tx(db);
    MenuOutcome outcome;
    try {
        if (!tx.isActive())
            throw Failure{tx.error()};
        switch (section) {
        case Section::Fields:
            outcome = showEditor(Section::Fields);
            break;
        case Section::Planting:
            outcome = preparePlanting(db);
            break;
        case Section::Cultivars:
            outcome = prepareCultivars(db, context);
            break;
        case Section::InitialConditions:
            outcome = prepareInitialConditions(db, context);
            break;
        case Section::SoilAnalysis:
            outcome = prepareSoilAnalysis(db);
            break;
        case Section::Treatments:
            outcome = prepareTreatments(db, context);
            break;
        case Section::SimulationOptions:
            outcome = prepareSimulationOptions(db, context);
            break;
        case Section::Count:
            break;
        // The dated sections arrive here, and the matching kApplications row supplies their
        // tables; a section is listed there once, so one preparation runs.
        default:
            for (const ApplicationSection &s : kApplications)
                if (s.section == section)
                    outcome = prepareApplications(db, s);
            break;
        }
    } catch (const Failure &failure) {
        // Takes back whatever the helper had written before the failing statement, so a level row
        // cannot remain without its application or management row.
        tx.rollback();
        MenuOutcome error;
        error.kind = MenuOutcome::Kind::Error;
        // Treatments and Cultivars have wording of their own; the others end like " in
        // mnuEditTillage_Click.", with the name taken from handlerOf.
        error.message = section == Section::Treatments
                            ? failure.description + QStringLiteral(" Error is in Menu Treatments.")
                        : section == Section::Cultivars
                            ? failure.description + QStringLiteral(" in mnuEditCultivar_Click.")
                            : failure.description + QStringLiteral(" in ") + handlerOf(section) +
                                  QLatin1Char('.');
        return error;
    }
    // A check that stopped the menu leaves the tables as they were.
    if (outcome.kind == MenuOutcome::Kind::ShowEditor) {
        // The editor may be shown only after the commit has succeeded; otherwise it would open on
        // rows that were not kept, so a failure replaces the outcome with an error.
        if (Status s = tx.commit(); !s) {
            MenuOutcome error;
            error.kind = MenuOutcome::Kind::Error;
            error.message =
                s.message + QStringLiteral(" in ") + handlerOf(section) + QLatin1Char('.');
            return error;
        }
    } else {
        tx.rollback();
    }
    return outcome;
}

} // namespace ostrel::frame
