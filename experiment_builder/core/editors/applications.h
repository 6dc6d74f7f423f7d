#pragma once
// The application editors: sections whose levels each hold a list of dated applications
// (fertilizer, irrigation, organic amendments, chemicals, tillage). One settings row per section
// names its tables, columns, code lists and rules; one session does the editing on a working copy
// of the section's applications, and writes it back on OK or puts the whole section back on Cancel.
//
// The working table `Applications` keeps, besides the columns the grid shows, each row's
// stored codes and the date text it was read with, so that OK writes back exactly what was
// read for every row the user did not change. Its range rules are triggers added after the
// opening copy: values already stored out of range are kept, new ones are refused.
#include "experiment_builder/core/frame/section_forms.h"
#include "experiment_builder/core/frame/section_menus.h"
#include "platform/db/schema.h"
#include "platform/db/section_backup.h"
#include "platform/status.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

#include <array>
#include <utility>

namespace ostrel::editors
{

enum class ApplicationSection {
    Fertilizer,
    Irrigation,
    Residue,
    Chemical,
    Tillage,
    Environment,
    Harvest,
    Count
};

// One column of the application grid after its date column.
struct ApplicationColumn {
    enum Kind {
        Number, // a value from 0 to `max`, or -99
        Code,   // a code chosen by its description from a CodeLookup type
        Text,   // a text kept as typed (at most 5 characters)
        Stage   // a growth-stage code, shown as the code, chosen among the stages of a crop
    };
    Kind kind = Number;
    QString name;        // the working-table column ("DFERT", "IFTYPEDescription")
    QString source;      // the application-table column ("DFERT", "IFTYPE")
    double max = 0;      // Number
    bool missing = true; // Number: -99 (missing) is accepted besides 0 to `max`
    QString lookupType;  // Code
    // Code: the cell also takes a typed code (a factor letter in either case); anything else
    // empties it.
    bool typedCode = false;
    int caption = 0; // string number of the grid caption
    QString captionText;
    int width = 680; // twips at scale 1
    // Code: the pick list's width as a multiple of the column's.
    double pickWidth = 1;
};

struct ApplicationSettings {
    ApplicationSection section;
    QString levelTable;  // "FerLevelNames"
    QString levelColumn; // "LNFER" (also the Treatments column)
    QString nameColumn;  // "FERNAME"
    QString applicationTable;
    QString dateColumn; // "FDAY"
    // Sections by date and by day after planting name their management; dates-only sections
    // leave it empty.
    QString managementTable;
    QString managementColumn;
    int managementType = 0; // SimLookUp type of the management choices
    bool datesOnly() const { return managementTable.isEmpty(); }
    QList<ApplicationColumn> columns;
    // Irrigation: a first stored date that is no number leaves the date mode as it was.
    bool modeNeedsNumber = false;
    // Harvest: each stored date is read by its own form (a date or a day), whatever the mode;
    // a row whose only value is in the mode not shown stops OK.
    bool readsEachRow = false;
    // Harvest: a level added from one without management gets the mode in force.
    bool addedLevelTakesMode = false;
    // Environment: each value column is followed by its factor column. A pair is never kept
    // half filled: a factor without value gets the value 0, a value without factor the factor
    // "A" (add), the defaults the file gives a missing half.
    bool valueThenFactor = false;
    // Tables emptied again when Cancel undoes a level 1 the section menu made.
    QStringList emptiedAfterMenuLevel;
    // Texts of the window.
    int title = 0;
    QString titleText;
    int frameCaption = 0;
    QString frameCaptionText;
    int levelKind = 0; // the section's name in the level-in-use window
    QString levelKindText;
    QString smallPicture;
    QString largePicture;
    QString dayMessage; // Add Application on a row without a day
    // Delete Application on a level without a row to delete, in either date mode.
    QString deleteDayMessage = QStringLiteral("Invalid entry.");
    QString deleteDateMessage = QStringLiteral("Invalid date.");
    // The row buttons: string number and own caption, and the Ctrl key of each.
    int addRowCaption = 4263;
    QString addRowCaptionText = QStringLiteral("Add A&pplication");
    int deleteRowCaption = 4264;
    QString deleteRowCaptionText = QStringLiteral("Delete App&lication");
    int addRowKey = Qt::Key_P;
    int deleteRowKey = Qt::Key_L;
    QString okDayMessage = QStringLiteral("Please enter day."); // OK on a row without a day
    // The window's name as failure messages end ("description in cmdOK_Click/frmFertEdit.").
    QString messageForm;
    // The editor's place among the open section windows and in the section menus.
    frame::SectionForms::Form form = frame::SectionForm::fertilizer;
    frame::Section menuSection = frame::Section::Fertilizer;
};

const ApplicationSettings &applicationSettings(ApplicationSection section);

// The date mode of each editor: true for days after planting. It is the editor's, not one
// opening's: an opening that finds nothing to decide by keeps the mode it was last closed with.
bool rememberedDaysMode(ApplicationSection section);
void setRememberedDaysMode(ApplicationSection section, bool days);

// The date mode the first stored date of a section calls for; `current` when it settles
// nothing (no rows, an empty first date, or irrigation's non-numeric text).
bool daysModeFor(const ApplicationSettings &settings, const QVariant &firstDate, bool current);

struct ApplicationRow {
    qint64 rowid = 0;
    QVariant date;       // the shown date column: a QDate (dates) or an int (days); Null if none
    QVariantList values; // one per settings column: descriptions, numbers, texts (Null: empty)
};

// Why OK stopped: the row to show and the message.
struct ApplicationRefusal {
    int level = 0;
    qint64 rowid = 0;
    QString message;
};

class ApplicationSession
{
public:
    ApplicationSession(const QSqlDatabase &db, ApplicationSection section);

    const ApplicationSettings &settings() const { return m_settings; }
    QSqlDatabase database() const { return m_db; }

    // Builds the working table from the application table, decides the date mode and keeps
    // the backups Cancel restores from. All or nothing.
    platform::Status open();
    bool isOpen() const { return m_open; }

    bool useDays() const { return m_useDays; }
    QList<QPair<int, QString>> levels() const;
    // The level's rows in the grid's order: by the date column not shown when every row has
    // one, else by the shown one (rows without it first), equal ones in the order made.
    QList<ApplicationRow> rows(int level) const;
    int rowCount(int level) const;

    // The pick list of a code column: (code, description) by description; a stage column's
    // are the stages of the chosen crop.
    QList<QPair<QString, QString>> choices(int column) const;
    // Harvest: the crop whose growth stages the stage column offers (none: no stages).
    void setStageCrop(const QString &cropName) { m_stageCrop = cropName; }
    QString stageCrop() const { return m_stageCrop; }
    // Harvest: the crops of the experiment's cultivars that have growth stages.
    QStringList stageCrops() const;

    // The shown date column of a row: a date in `pattern` (dates) or a whole day from -99 to
    // 999 (days); blank empties it.
    platform::Status setDate(qint64 rowid, const QString &text, const QString &pattern);
    // A number or text column; blank empties it. Code columns take only pick(), unless they
    // take typed codes.
    platform::Status setValue(qint64 rowid, int column, const QString &text);
    platform::Status pick(qint64 rowid, int column, const QString &code);
    // A new row of the level (the grid's new-row line), empty; its rowid.
    platform::Status newRow(int level, qint64 *rowid);

    // Add level: a copy of level `source` (name, level values, rows, management) under the
    // highest level + 1; "Please add applications." when the level has no rows. In a dates-only
    // section a `source` below 1 makes level 1 with one row on the planting date ("Please enter
    // the planting date." without one).
    platform::Status addLevel(int source, int *added);
    // Delete level; refused while a treatment uses it. `last`: the section has no level left.
    platform::Status deleteLevel(int level, bool *last = nullptr);
    platform::Status renumber(int from, const QString &to);
    platform::Status rename(int level, const QString &name);
    QVariant levelValue(int level, const QString &column) const;
    platform::Status setLevelValue(int level, const QString &column, const QVariant &value);

    // The level's management code ("D", "R"; empty when it has none).
    QString management(int level) const;
    // Stores the level's management (making its row when it has none) and switches the date
    // mode to it.
    platform::Status setManagement(int level, const QString &code);

    // Add Application: a copy of the row (under the shown date or day); `added` its rowid.
    platform::Status addApplication(qint64 rowid, qint64 *added);
    platform::Status deleteApplication(qint64 rowid);

    // Irrigation: whether a row of the level has an IIRV other than Null, -99 and 0.
    bool iirvInUse(int level) const;

    // OK: writes the working table into the application table in the active mode and drops
    // the backups. A row that has nothing to write stops it before anything is written
    // (`refusal` says which); `force` (the window is closed from outside) writes such rows
    // with their stored date text instead.
    platform::Status ok(ApplicationRefusal *refusal = nullptr, bool force = false);
    // Cancel: puts the section and the treatments' levels back as they were at opening;
    // `menuMadeLevel` empties what the section menu's level 1 added.
    platform::Status cancel(bool menuMadeLevel);
    // Nothing was changed since open(): the section, the treatments' levels, the working rows
    // and the date mode are as they were.
    bool untouched() const;

private:
    int columnIndex(const QString &name) const;
    // The pair of `column` in a value-then-factor section: the value's and the factor's
    // column; {-1, -1} when the column is in no pair.
    std::pair<int, int> pairOf(int column) const;
    // Completes the pair whose half `column` was just set, on one row.
    platform::Status completePair(qint64 rowid, int column);
    QString defaultFactorDescription(int factor) const;
    // The section tables a level's number reaches besides its own.
    QStringList childTables() const;
    platform::Status run(const QString &sql, const QVariantList &values = {}) const;
    platform::Status build();
    platform::Status addRules();

    QSqlDatabase m_db;
    const ApplicationSettings &m_settings;
    platform::db::SectionBackup m_backup;
    platform::db::Schema m_rules; // the working table's rules, for describeRefusal
    bool m_useDays = false;
    bool m_openedInDays = false;
    bool m_open = false;
    QList<QVariantList> m_openedRows; // the working table's rows as open() built them
    QString m_stageCrop;
};

} // namespace ostrel::editors
