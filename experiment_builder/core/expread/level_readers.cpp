// Sections of one line per level (treatments, cultivars, planting) and of levels with their own
// lines below them (soil analysis, initial conditions, irrigation).
#include "expread/experiment_reader.h"
#include "expread/field_rules.h"

namespace ostrel {

namespace {

// The list holds plain string literals, so a reader can name its table columns inline. Latin-1
// conversion suits them because the names are plain ASCII.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// The common rule of most readers: a column is read when the line is longer than the threshold
// and the column is not blank; a negative number leaves the field empty.
struct ValueColumn {
    const char *name;
    int start;
    int width;
    // Compared with the whole line's length, not with the field. With start 10 and threshold 11, a
    // line needs at least 12 characters before the column is looked at, so a line that ends just
    // as the column begins counts as having no value there.
    int longerThan;
    char kind; // 'N' number, 'T' trimmed text, 'D' date text with the four-character rule
};

} // namespace

// Turns one treatment line into one row: the treatment number, three one-column rotation and crop
// numbers, the title, and then a run of level numbers that point to the other sections. A line
// whose level cannot be set is left before store(), so it adds no row.
void ExperimentReader::TreatmentRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in TreatmentRead.");
    static const char *levelColumns[] = {"LNCU", "LNFLD", "LNSA",  "LNIC",  "LNPLT", "LNIR", "LNFER",
                                         "LNRES", "LNCHE", "LNTIL", "LNENV", "LNHAR", "LNSIM"};
    // Built once, on the first call. The lambda needs no capture because levelColumns is static;
    // making that array an ordinary local would stop this from compiling.
    static const QStringList columns = [] {
        QStringList c = names({"TRTNO", "ROTNO", "ROTOPT", "CRPNO", "TITLET"});
        for (const char *n : levelColumns)
            c << QString::fromLatin1(n);
        return c;
    }();
    RowInsert &row = insert(QStringLiteral("Treatments"), columns);
    int trtno = 0;
    if (!setLevel(row, QStringLiteral("TRTNO"), line, suffix, &trtno))
        return;
    // These three numbers are set without a test for blanks, unlike the level columns further
    // down, where 0 means nothing is given.
    setInt16(row, QStringLiteral("ROTNO"), fieldNumber(columnField(line, 4, 1)), suffix);
    setInt16(row, QStringLiteral("ROTOPT"), fieldNumber(columnField(line, 6, 1)), suffix);
    setInt16(row, QStringLiteral("CRPNO"), fieldNumber(columnField(line, 8, 1)), suffix);
    const std::string title = trimmedText(columnField(line, 10, 25));
    if (!title.empty())
        row.set(QStringLiteral("TITLET"), text(title));
    // The level columns are three wide and lie side by side, so the order of levelColumns is the
    // file layout: LNCU is read at 36, LNFLD at 39, and so on to LNSIM at 72. Adding, removing or
    // moving a name shifts the ones after it.
    int start = 36;
    for (const char *n : levelColumns) {
        // A level of 0, a blank column or one that is not wholly a number means no level.
        const std::string_view field = columnField(line, start, 3);
        const double number = fieldNumber(field);
        if (number != 0 && numericTest(field))
            setInt16(row, QString::fromLatin1(n), number, suffix);
        start += 3;
    }
    QString description;
    const RowInsert::Result result = row.store(&description);
    // A repeated treatment is reported in its own words and reading goes on; another refusal by
    // the table is passed on with the table's own description.
    if (result == RowInsert::Result::Duplicate) {
        report(MessageIcon::None, QString(),
               QStringLiteral("Treatment %1 (rotation %2) is given twice; the second line is not "
                              "read%3")
                   .arg(trtno)
                   .arg(row.value(QStringLiteral("ROTNO")).toInt())
                   .arg(suffix));
    } else if (result == RowInsert::Result::Refused) {
        fieldFailure(description, suffix);
    }
}

// The crop code is set whatever the line holds, while the name is left out when its column is
// blank. The level is kept in a local as well as in the row because the duplicate message needs
// it.
void ExperimentReader::CultivarRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in CultivarRead/frmMain");
    RowInsert &row = insert(QStringLiteral("Cultivars"), names({"LNCU", "CODE", "VARNO", "CNAME"}));
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNCU"), line, suffix, &level))
        return;
    row.set(QStringLiteral("CODE"), text(trimmedText(columnField(line, 4, 2))));
    if (line.size() > 6)
        row.set(QStringLiteral("VARNO"), text(trimmedText(columnField(line, 7, 6))));
    // The first 16 columns of the name decide whether there is one; once they hold something, up
    // to 25 columns are stored.
    if (!trimmedText(columnField(line, 14, 16)).empty())
        row.set(QStringLiteral("CNAME"), text(trimmedText(columnField(line, 14, 25))));
    QString description;
    const RowInsert::Result result = row.store(&description);
    if (result == RowInsert::Result::Duplicate)
        duplicateLevel(MessageIcon::Warning, QString(), QStringLiteral("Duplicate levels in 'Cultivars'."),
                       level);
    else if (result == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
}

// Walks the column table and applies the common rule to each entry, with two exceptions: the
// planting date may gain a leading zero, and ATEMP has a lower limit of its own. One planting line
// gives one row.
void ExperimentReader::PlantRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in PlantRead/frmMain.");
    // The thresholds are not all start plus one: YRPLT is read from 6 characters on, and PLNAME as
    // soon as the line reaches column 111. Keep both values in step when a column moves.
    static const ValueColumn columns[] = {
        {"YRPLT", 4, 5, 5, 'D'},     {"IEMRG", 10, 5, 11, 'T'},   {"PLANTS", 16, 5, 17, 'N'},
        {"PLTPOP", 22, 5, 23, 'N'},  {"PLME", 28, 5, 29, 'T'},    {"PLDS", 34, 5, 35, 'T'},
        {"ROWSPC", 40, 5, 41, 'N'},  {"AZIR", 46, 5, 47, 'N'},    {"SDEPTH", 52, 5, 53, 'N'},
        {"SDWTPL", 58, 5, 59, 'N'},  {"SDAGE", 64, 5, 65, 'N'},   {"ATEMP", 70, 5, 71, 'N'},
        {"PLPH", 76, 5, 77, 'N'},    {"SPRLAP", 82, 5, 83, 'N'},  {"PLNAME", 111, 60, 110, 'T'},
    };
    static const QStringList tableColumns = [] {
        QStringList c{QStringLiteral("LNPLT")};
        for (const ValueColumn &v : columns)
            c << QString::fromLatin1(v.name);
        return c;
    }();
    RowInsert &row = insert(QStringLiteral("Planting"), tableColumns);
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNPLT"), line, suffix, &level))
        return;
    for (const ValueColumn &c : columns) {
        if (static_cast<int>(line.size()) <= c.longerThan)
            continue;
        const std::string_view field = columnField(line, c.start, c.width);
        const std::string trimmed = trimmedText(field);
        if (trimmed.empty())
            continue;
        const QString name = QString::fromLatin1(c.name);
        // A date accepted as the four-character form gets a leading zero, so an accepted 5123 is
        // stored as 05123. The continue also skips the negative test. Other dates fall through and
        // are stored as trimmed text, since their kind is not 'N'.
        if (c.kind == 'D' && isFourCharacterDate(trimmed)) {
            row.set(name, text("0" + trimmed));
            continue;
        }
        // The number is worked out for text columns too, so a -99 in PLME or PLDS leaves the field
        // empty just as it does in a numeric column. For ATEMP, -5 is stored and -99 is not.
        const double number = fieldNumber(field);
        // The transplant environment may be a few degrees below zero.
        const bool empty = name == QLatin1String("ATEMP") ? number < -10 : number < 0;
        if (empty)
            continue;
        if (c.kind == 'N')
            setSingle(row, name, number, suffix);
        else
            row.set(name, text(trimmed));
    }
    QString description;
    const RowInsert::Result result = row.store(&description);
    if (result == RowInsert::Result::Duplicate)
        duplicateLevel(MessageIcon::Critical, QStringLiteral("Error"),
                       QStringLiteral("duplicate levels in 'Planting'."), level);
    else if (result == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
}

// Soil analysis: a level line with dates and method codes, then its layer lines.
void ExperimentReader::soilAnalysisBlock()
{
    QString &member = m_work.comments[expfile::CommentSection::SoilAnalysis];
    // atEnd() is asked first, so the current line is not examined once the lines have run out. A
    // '*' in the first column opens the next section, and the block must leave that line unread
    // for whoever handles it.
    auto stop = [this] { return atEnd() || curStartsWith('*'); };
    // Steps off the section's own title line. Its '*' would otherwise satisfy stop() at once and
    // end the block before a level was read.
    moveOn();
    collectComments(member);
    if (stop())
        return;
    moveOn(); // the first level's column-header line
    // One pass takes either comments or a level line, then the layer lines if their header
    // follows. A level without layers simply falls through to the next pass.
    while (!stop()) {
        if (isCommentLine(cur())) {
            collectComments(member);
        } else {
            // Met when the level before had no layer lines, because its pass did not step over
            // this header. The comparison is exact, spacing included: one blank before SADAT here,
            // two before SABL below.
            if (cur().compare(0, 8, "@A SADAT") == 0) {
                moveOn();
                // A comment under the header stays a comment, not a level of its own.
                collectComments(member);
                if (stop())
                    return;
            }
            SoilAnalRead(cur());
            moveOn();
        }
        if (stop())
            return;
        if (cur().compare(0, 8, "@A  SABL") == 0) {
            moveOn();
            collectComments(member);
            if (stop())
                return;
            // The first two characters of the first layer line identify the level. With a key of "
            // 1", further lines starting " 1" are read as layers, and a line starting " 2" or '@'
            // ends the run. The key is a copy, so it stays valid after moveOn().
            const std::string key = cur().substr(0, 2);
            do {
                SoilLayersRead(cur());
                moveOn();
                collectComments(member);
            } while (!stop() && cur().compare(0, 2, key) == 0);
            // Passes the next level's header, so the following pass starts directly on its level
            // line.
            if (!stop() && curStartsWith('@'))
                moveOn();
        }
    }
}

// Stores the dates and method codes as text, even where they look like numbers. Blank and negative
// fields are left out of the row, and the level is kept for the duplicate message.
void ExperimentReader::SoilAnalRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in SoilAnalRead/frmMain");
    RowInsert &row = insert(QStringLiteral("SoilAnalysis"),
                            names({"LNSA", "SADAT", "SMHB", "SMPX", "SMKE", "SANAME"}));
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNSA"), line, suffix, &level))
        return;
    struct Column {
        const char *name;
        // The examined part decides whether there is a value, and the stored part is what goes
        // into the row. They differ for SANAME alone, where 16 columns are tested and 60 are kept.
        int examineStart, examineWidth, storeStart, storeWidth;
    };
    static const Column columns[] = {{"SADAT", 4, 5, 4, 5},   {"SMHB", 10, 5, 10, 5},
                                     {"SMPX", 16, 5, 16, 5},  {"SMKE", 22, 5, 22, 5},
                                     {"SANAME", 28, 16, 28, 60}};
    for (const Column &c : columns) {
        const std::string_view examined = columnField(line, c.examineStart, c.examineWidth);
        if (trimmedText(examined).empty() || fieldNumber(examined) < 0)
            continue;
        std::string value = trimmedText(columnField(line, c.storeStart, c.storeWidth));
        if (std::string_view(c.name) == "SADAT" && isFourCharacterDate(value))
            value = "0" + value;
        row.set(QString::fromLatin1(c.name), text(value));
    }
    QString description;
    const RowInsert::Result result = row.store(&description);
    if (result == RowInsert::Result::Duplicate)
        duplicateLevel(MessageIcon::Warning, QString(),
                       QStringLiteral("Duplicate levels in 'Soil Analysis'."), level);
    else if (result == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
}

// Reads one layer into one row, taking the level from the layer line itself. The layer table has
// no duplicate message of its own, so every result other than Stored goes to fieldFailure().
void ExperimentReader::SoilLayersRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in SoilLayersRead/frmMain");
    struct Column {
        const char *name;
        int start;
        int longerThan;
        // Upper limit of the allowed range, in the column's own unit; the lower limit is 0 for all
        // of them.
        double max;
    };
    static const Column columns[] = {
        {"SABL", 4, 5, 9999},   {"SADM", 10, 11, 999},  {"SAOC", 16, 17, 99},
        {"SANI", 22, 23, 99},   {"SAPHW", 28, 29, 999}, {"SAPHB", 34, 35, 999},
        {"SAPX", 40, 41, 999},  {"SAKE", 46, 47, 999},  {"SASC", 52, 53, 100},
    };
    static const QStringList tableColumns = [] {
        QStringList c{QStringLiteral("LNSA")};
        for (const Column &v : columns)
            c << QString::fromLatin1(v.name);
        return c;
    }();
    RowInsert &row = insert(QStringLiteral("SoilLayers"), tableColumns);
    if (!setLevel(row, QStringLiteral("LNSA"), line, suffix))
        return;
    for (const Column &c : columns) {
        if (static_cast<int>(line.size()) <= c.longerThan)
            continue;
        const std::string_view field = columnField(line, c.start, 5);
        if (trimmedText(field).empty())
            continue;
        const double number = fieldNumber(field);
        // Negative numbers are dropped before the range check, so a missing value written as -99
        // leaves the field empty and does not count as an invalid entry.
        if (number < 0)
            continue;
        setSingle(row, QString::fromLatin1(c.name), number, suffix, std::make_pair(0.0, c.max),
                  QStringLiteral("Invalid entry."));
    }
    QString description;
    if (row.store(&description) != RowInsert::Result::Stored)
        fieldFailure(description, suffix);
}

// Initial conditions: a level line, then its layer lines under their own header.
void ExperimentReader::initialConditionsBlock()
{
    QString &member = m_work.comments[expfile::CommentSection::InitialConditions];
    auto stop = [this] { return atEnd() || curStartsWith('*'); };
    // A starts-with test on the trimmed text from column 3, so the number of blanks after the
    // header's first two characters does not matter, unlike the exact comparisons in
    // soilAnalysisBlock().
    auto headerStarts = [this](int width, const char *word) {
        return trimmedText(columnField(cur(), 3, width)).rfind(word, 0) == 0;
    };
    moveOn();
    collectComments(member);
    if (stop())
        return;
    moveOn(); // the first level's column-header line
    while (!stop()) {
        collectComments(member);
        if (stop())
            return;
        // From the second level on, a pass may begin on the level's header. That pass only steps
        // over it, and the level line is read in the next one.
        if (!headerStarts(8, "PCR"))
            InitialCondRead(cur());
        moveOn();
        collectComments(member);
        if (stop())
            return;
        if (headerStarts(8, "ICBL")) {
            moveOn();
            collectComments(member);
            // Layer lines run on while the first two columns give a number other than 0. The level
            // is not compared with the one above, because ICLayersRead() takes it from each line.
            // A following PCR header ends the run and is left for the outer loop to skip.
            while (!stop()) {
                if (!isCommentLine(cur()) && !headerStarts(9, "PCR"))
                    ICLayersRead(cur());
                moveOn();
                collectComments(member);
                if (stop() || fieldNumber(columnField(cur(), 1, 2)) == 0)
                    break;
            }
            if (!stop() && headerStarts(8, "ICBL"))
                moveOn();
        }
    }
}

// The previous crop, date and name have rules of their own, and the remaining columns go through
// the common rule. Every entry of the table is numeric, so the kind is not looked at here.
void ExperimentReader::InitialCondRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in InitialCondRead/frmMain.");
    static const ValueColumn numbers[] = {
        {"WRESR", 16, 5, 17, 'N'}, {"WRESND", 22, 5, 23, 'N'}, {"EFINOC", 28, 5, 29, 'N'},
        {"EFNFIX", 34, 5, 35, 'N'}, {"ICWD", 40, 5, 41, 'N'},  {"ICRES", 46, 5, 47, 'N'},
        {"ICREN", 52, 5, 53, 'N'}, {"ICREP", 58, 5, 59, 'N'},  {"ICRIP", 64, 5, 65, 'N'},
        {"ICRID", 70, 5, 71, 'N'},
    };
    static const QStringList tableColumns = [] {
        QStringList c = names({"LNIC", "PRCROP", "IDAYIC", "ICNAME"});
        for (const ValueColumn &v : numbers)
            c << QString::fromLatin1(v.name);
        return c;
    }();
    RowInsert &row = insert(QStringLiteral("InitialConditions"), tableColumns);
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNIC"), line, suffix, &level))
        return;
    const int length = static_cast<int>(line.size());
    if (length > 5 && !trimmedText(columnField(line, 4, 4)).empty()) {
        const std::string crop = trimmedText(columnField(line, 4, 5));
        // Only a two-character crop code is kept. MZ is stored, -99 fails on its length, and -9
        // has the right length but fails on the number test.
        if (crop.size() == 2 && fieldNumber(columnField(line, 4, 5)) >= 0)
            row.set(QStringLiteral("PRCROP"), text(crop));
    }
    if (length > 11) {
        const std::string_view field = columnField(line, 10, 5);
        const std::string trimmed = trimmedText(field);
        // The four-character form is tested first and gains its leading zero. Another date is
        // passed on as the untrimmed field, provided it is neither blank nor negative.
        if (isFourCharacterDate(trimmed))
            row.set(QStringLiteral("IDAYIC"), text("0" + trimmed));
        else if (!trimmed.empty() && fieldNumber(field) >= 0)
            row.set(QStringLiteral("IDAYIC"), text(field));
    }
    for (const ValueColumn &c : numbers) {
        if (length <= c.longerThan)
            continue;
        const std::string_view field = columnField(line, c.start, c.width);
        if (trimmedText(field).empty())
            continue;
        const double number = fieldNumber(field);
        if (number >= 0)
            setSingle(row, QString::fromLatin1(c.name), number, suffix);
    }
    if (length > 75) {
        const std::string_view field = columnField(line, 76, 60);
        if (!trimmedText(field).empty() && fieldNumber(field) >= 0)
            row.set(QStringLiteral("ICNAME"), text(field));
    }
    QString description;
    const RowInsert::Result result = row.store(&description);
    if (result == RowInsert::Result::Duplicate)
        duplicateLevel(MessageIcon::Warning, QStringLiteral("Error"),
                       QStringLiteral("Duplicate levels in 'Initial Conditions'."), level);
    else if (result == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
}

// Reads one soil layer under the level given on its own line. A blank or negative value leaves its
// column empty, and a row that is not stored is reported as a field failure.
void ExperimentReader::ICLayersRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in ICLayersRead/frmMain.");
    // initialConditionsBlock() holds back comments and PCR headers, but other header lines can
    // still arrive here. They are turned away before a row is begun.
    if (!line.empty() && (line[0] == '@' || line[0] == '*'))
        return;
    RowInsert &row = insert(QStringLiteral("ICLayers"),
                            names({"LNIC", "DLAYRI", "SWINIT", "INH4", "INO3"}));
    if (!setLevel(row, QStringLiteral("LNIC"), line, suffix))
        return;
    const int length = static_cast<int>(line.size());
    // Gives false and leaves the number untouched when the line is too short or the field is
    // blank. The calls below share one variable, so each must test the result before using the
    // number.
    auto field = [&](int start, int longerThan, double *number) {
        if (length <= longerThan)
            return false;
        const std::string_view f = columnField(line, start, 5);
        if (trimmedText(f).empty())
            return false;
        *number = fieldNumber(f);
        return true;
    };
    const QString invalid = QStringLiteral("Invalid entry.");
    double number = 0;
    if (field(4, 5, &number) && number >= 0)
        setSingle(row, QStringLiteral("DLAYRI"), number, suffix, std::make_pair(0.0, 9999.0), invalid);
    // Water content has its limits in the condition itself: 0 to 0.9 inclusive is stored, while
    // 0.95 is left out without the message the other columns pass along.
    if (field(10, 11, &number) && number >= 0 && number <= 0.9)
        row.set(QStringLiteral("SWINIT"), number);
    // Amounts of nitrogen stay below 99999.
    if (field(16, 17, &number) && number >= 0)
        setSingle(row, QStringLiteral("INH4"), number, suffix, std::make_pair(0.0, 99998.99999),
                  invalid);
    // The threshold is the column's own start, so 23 characters are enough here, whereas the
    // start-plus-one rule used for INH4 would ask for 24.
    if (field(22, 22, &number) && number >= 0)
        setSingle(row, QStringLiteral("INO3"), number, suffix, std::make_pair(0.0, 99998.99999),
                  invalid);
    QString description;
    if (row.store(&description) != RowInsert::Result::Stored)
        fieldFailure(description, suffix);
}

// Irrigation: each level is a level line and, optionally, its application lines.
void ExperimentReader::irrigationBlock()
{
    QString &member = m_work.comments[expfile::CommentSection::Irrigation];
    auto stop = [this] { return atEnd() || curStartsWith('*'); };
    // Gives a level without application lines a row that holds its level number and nothing else.
    // A number that does not fit 16 bits, or a row that is not stored, throws ReadFailure and so
    // leaves the block, unlike the line readers, which report and carry on.
    auto noApplications = [this](const std::string &key) {
        RowInsert &row = insert(QStringLiteral("IrrigApplications"),
                                names({"LNIR", "IDLAPL", "IRRCOD", "AMT", "IIRV"}));
        const std::optional<int> level = toInt16(fieldNumber(key));
        if (!level)
            throw ReadFailure{QStringLiteral("Overflow: irrigation level %1").arg(text(key))};
        row.set(QStringLiteral("LNIR"), *level);
        QString description;
        if (row.store(&description) != RowInsert::Result::Stored)
            throw ReadFailure{description};
    };
    moveOn();
    collectComments(member);
    if (stop())
        return;
    moveOn(); // the first level's column-header line
    // Each pass handles one level: its line, its application lines or the substitute row, and then
    // the header of the next level. The exits are the stop() tests, so every path must move on by
    // at least one line.
    while (true) {
        collectComments(member);
        if (stop())
            return;
        IrrigationRead(cur());
        // Copied before moveOn() because it is compared with the application lines further down
        // and is also needed when there turn out to be none.
        const std::string key = cur().substr(0, 2);
        moveOn();
        collectComments(member);
        bool applications = false;
        // Looks one line ahead: a date header followed directly by the next section has no
        // applications under it. The index test comes before that line is accessed, since the
        // header may be the last line of the file.
        if (!atEnd() && cur().compare(0, 8, "@I IDATE") == 0 && m_index + 1 < m_lines.size()
            && trimmedText(m_lines[m_index + 1].text).rfind('*', 0) != 0) {
            applications = true;
            moveOn();
            while (true) {
                collectComments(member);
                if (atEnd() || trimmedText(cur()).rfind('*', 0) == 0)
                    break;
                IrrigDatesRead(cur());
                moveOn();
                collectComments(member);
                // The first line under the date header is read without this test; later ones must
                // repeat the level's two characters exactly, blanks included.
                if (atEnd() || cur().compare(0, 2, key) != 0)
                    break;
            }
        }
        if (!applications)
            noApplications(key);
        // Passes the header of the next level, or a date header that had nothing below it.
        if (!atEnd() && curStartsWith('@'))
            moveOn();
        collectComments(member);
        if (stop())
            return;
    }
}

// Applies the common rule to all columns, text ones included, so a -99 in IOFFX or IAMEX leaves
// them empty. IRNAME has the lower threshold and is read as soon as the line reaches column 46.
void ExperimentReader::IrrigationRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in IrrigationRead/frmMain.");
    static const ValueColumn columns[] = {
        {"EFFIRX", 4, 5, 5, 'N'},  {"DSOILX", 10, 5, 11, 'N'}, {"THETCX", 16, 5, 17, 'N'},
        {"IEPTX", 22, 5, 23, 'N'}, {"IOFFX", 28, 5, 29, 'T'},  {"IAMEX", 34, 5, 35, 'T'},
        {"AIRAMX", 40, 5, 41, 'N'}, {"IRNAME", 46, 60, 45, 'T'},
    };
    static const QStringList tableColumns = [] {
        QStringList c{QStringLiteral("LNIR")};
        for (const ValueColumn &v : columns)
            c << QString::fromLatin1(v.name);
        return c;
    }();
    RowInsert &row = insert(QStringLiteral("Irrigation"), tableColumns);
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNIR"), line, suffix, &level))
        return;
    for (const ValueColumn &c : columns) {
        if (static_cast<int>(line.size()) <= c.longerThan)
            continue;
        const std::string_view field = columnField(line, c.start, c.width);
        const std::string trimmed = trimmedText(field);
        if (trimmed.empty())
            continue;
        const double number = fieldNumber(field);
        if (number < 0)
            continue;
        if (c.kind == 'N')
            setSingle(row, QString::fromLatin1(c.name), number, suffix);
        else
            row.set(QString::fromLatin1(c.name), text(trimmed));
    }
    QString description;
    const RowInsert::Result result = row.store(&description);
    if (result == RowInsert::Result::Duplicate)
        duplicateLevel(MessageIcon::Critical, QStringLiteral("Error"),
                       QStringLiteral("duplicate levels in 'Irrigation'."), level);
    else if (result == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
}

void ExperimentReader::IrrigDatesRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in IrrigDatesRead.");
    const std::string_view dateField = columnField(line, 4, 5);
    const std::string date = trimmedText(dateField);
    // Tested before the row is begun: an application line with a blank or negative date adds
    // nothing to the table.
    if (date.empty() || fieldNumber(dateField) < 0)
        return;
    RowInsert &row = insert(QStringLiteral("IrrigApplications"),
                            names({"LNIR", "IDLAPL", "IRRCOD", "AMT", "IIRV"}));
    if (!setLevel(row, QStringLiteral("LNIR"), line, suffix))
        return;
    const int length = static_cast<int>(line.size());
    if (length > 5)
        row.set(QStringLiteral("IDLAPL"), text(isFourCharacterDate(date) ? "0" + date : date));
    if (length > 11) {
        // Old files name irrigation operations IBnnn; they are IRnnn now.
        const QString prefix = text(columnField(line, 10, 2)).toUpper();
        // The prefix was upper-cased for the comparison, so ib001 and IB001 both become IR001.
        // Codes with another prefix are stored as their five columns stand.
        if (prefix == QLatin1String("IB"))
            row.set(QStringLiteral("IRRCOD"), QStringLiteral("IR") + text(columnField(line, 12, 3)));
        else
            row.set(QStringLiteral("IRRCOD"), text(columnField(line, 10, 5)));
    }
    for (const auto &[name, start] : {std::pair{"AMT", 16}, std::pair{"IIRV", 22}}) {
        // The common threshold, worked out from the start: AMT needs a line of at least 18
        // characters and IIRV one of at least 24.
        if (length <= start + 1)
            continue;
        const std::string_view field = columnField(line, start, 5);
        if (trimmedText(field).empty())
            continue;
        const double number = fieldNumber(field);
        if (number >= 0)
            setSingle(row, QString::fromLatin1(name), number, suffix);
    }
    QString description;
    if (row.store(&description) != RowInsert::Result::Stored)
        fieldFailure(description, suffix);
}

} // namespace ostrel
