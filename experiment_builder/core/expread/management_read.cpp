// Dated management sections: fertilizers, residues, chemicals, tillage, environment
// modifications and harvest. Each line is one application row; the first line of a level also
// gives the level its name.
#include "experiment_builder/core/expread/experiment_reader.h"
#include "experiment_builder/core/expread/field_rules.h"
#include "experiment_builder/core/expread/layout_columns.h"

namespace ostrel::expread
{

using K = ValueKind;

using namespace ostrel::expfile;

struct ExperimentReader::ManagementMember {
    const char *tag;
    expfile::CommentSection member;
    const char *applicationTable;
    const char *nameTable;
    const char *levelColumn;
    const char *nameColumn;
    const char *suffix;
    bool skipHeaderLines;
    std::vector<ColumnRead> columns;
    Columns name;       // the level's name: its first column, 60 columns
    int nameLongerThan; // the line must be longer than this for the name to be read
    const expfile::LineLayout *layout;
};

namespace
{

// The name is read from its first column, or as soon as the line reaches it.
ExperimentReader::ManagementMember
member(const char *tag, expfile::CommentSection comments, const char *applicationTable,
       const char *nameTable, const char *levelColumn, const char *nameColumn, const char *suffix,
       bool skipHeaderLines, const expfile::LineLayout &layout,
       std::initializer_list<ColumnSpec> specs, int nameShift = 0)
{
    const int name = valueColumns(layout, nameColumn).start + nameShift;
    return {tag,    comments,        applicationTable,         nameTable,  levelColumn, nameColumn,
            suffix, skipHeaderLines, columnsOf(layout, specs), {name, 60}, name - 1,    &layout};
}

} // namespace

void ExperimentReader::managementBlock(std::string_view tag)
{
    using CS = expfile::CommentSection;
    static const std::vector<ManagementMember> members = {
        member("*FER", CS::Fertilizers, "Fertilization", "FerLevelNames", "LNFER", "FERNAME",
               " in FertilizerRead/frmMain.", true, expfile::fertilizerLine(),
               {{"FDAY", K::Date},
                {"IFTYPE", K::Text},
                {"FERCOD", K::Text},
                {"DFERT", K::Number},
                {"ANFER", K::Number},
                {"APFER", K::Number},
                {"AKFER", K::Number},
                {"ACFER", K::Number},
                {"AOFER", K::Number},
                {"FOCOD", K::Text}}),
        member("*RES", CS::Residues, "Residue", "ResLevelNames", "LNRES", "RENAME",
               " in ResidueRead/frnMain.", false, expfile::residueLine(),
               {{"RESDAY", K::ShortDate},
                {"RESCOD", K::Text},
                {"RESIDUE", K::Number},
                {"RESN", K::Number},
                {"RESP", K::Number},
                {"RESK", K::Number},
                {"RINP", K::Number},
                {"DEPRES", K::Number},
                {"RMET", K::Text}}),
        // The chemical's name is taken from the blank before it.
        member("*CHE", CS::Chemicals, "Chemicals", "ChemLevelNames", "LNCHE", "CHNAME",
               " in ChemicalRead/frmMain.", false, expfile::chemicalLine(),
               {{"CDATE", K::ShortDate},
                {"CHCOD", K::Text},
                {"CHAMT", K::Number},
                {"CHMET", K::Text},
                {"CHDEP", K::Number},
                {"CHT", K::Text}},
               -1),
        member("*TIL", CS::Tillage, "Tillage", "TillLevelNames", "LNTIL", "TNAME",
               " in TillageRead/frmMain.", false, expfile::tillageLine(),
               {{"TDATE", K::ShortDate}, {"TIMPL", K::Text}, {"TDEP", K::Number}}),
        // Each weather variable is a factor code and a value; the value is set first. The
        // wind factor is read as soon as the line reaches it.
        member("*ENV", CS::Environment, "EnvironMod", "EnvLevelNames", "LNENV", "ENVNAME",
               " in EvironModRead/frmMain.", false, expfile::environmentLine(),
               {{"WMDATE", K::ShortDate},
                {"DAYADJ", K::ModificationValue},
                {"DAYFAC", K::ModificationFactor},
                {"RADADJ", K::ModificationValue},
                {"RADFAC", K::ModificationFactor},
                {"TXADJ", K::ModificationValue},
                {"TXFAC", K::ModificationFactor},
                {"TMADJ", K::ModificationValue},
                {"TMFAC", K::ModificationFactor},
                {"PRCADJ", K::ModificationValue},
                {"PRCFAC", K::ModificationFactor},
                {"CO2ADJ", K::ModificationValue},
                {"CO2FAC", K::ModificationFactor},
                {"DPTADJ", K::ModificationValue},
                {"DPTFAC", K::ModificationFactor},
                {"WNDADJ", K::ModificationValue},
                {"WNDFAC", K::ModificationFactor, 0}}),
        member("*HAR", CS::Harvest, "Harvest", "HarLevelNames", "LNHAR", "HNAME",
               " in HarvestRead/frmMain.", false, expfile::harvestLine(),
               {{"HDATE", K::ShortDate},
                {"HSTG", K::Text},
                {"HCOM", K::Text},
                {"HSIZ", K::Text},
                {"HPC", K::Number},
                {"HBPC", K::Number}}),
    };
    for (const ManagementMember &m : members) {
        if (tag == m.tag) {
            commonSectionLoop(
                m_work.comments[m.member],
                [this, &m](const std::string &l) { managementRead(m, l); }, m.skipHeaderLines);
            return;
        }
    }
}

namespace
{

// "0", "0.0", ".0", "00": a zero written as a number, nothing else.
bool isZeroText(const std::string &t)
{
    return !t.empty() && t.find('0') != std::string::npos &&
           t.find_first_not_of("0.") == std::string::npos && t.find('.') == t.rfind('.');
}

} // namespace

void ExperimentReader::managementRead(const ManagementMember &m, const std::string &line)
{
    const QString suffix = QString::fromLatin1(m.suffix);
    if (!lineTaken(line, *m.layout, m.layout->fields.front().name, suffix))
        return;
    const QString levelColumn = QString::fromLatin1(m.levelColumn);
    const QString nameColumn = QString::fromLatin1(m.nameColumn);
    QStringList columns{levelColumn};
    for (const ColumnRead &c : m.columns)
        columns << c.name;
    if (m_options.namePerLine)
        columns << nameColumn;
    // Two statements are in use at once: the level-name row and the application row.
    RowInsert &names =
        insert(QString::fromLatin1(m.nameTable), {levelColumn, QString::fromLatin1(m.nameColumn)});
    RowInsert &row = insert(QString::fromLatin1(m.applicationTable), withFileLine(columns));
    int level = 0;
    if (!setLevel(row, levelColumn, line, suffix, &level))
        return;
    setFileLine(row);
    const int length = static_cast<int>(line.size());
    QString date;
    for (const ColumnRead &c : m.columns) {
        const QString &name = c.name;
        if (m_options.valuesAsWritten) {
            setWritten(row, line, c);
            continue;
        }
        const std::optional<std::string_view> given = givenField(line, c);
        if (!given)
            continue;
        const std::string_view field = *given;
        const std::string trimmed = trimmedText(field);
        if (c.kind == ValueKind::ShortDate && isFourCharacterDate(trimmed)) {
            date = text("0" + trimmed);
            row.set(name, date);
            continue;
        }
        if (c.kind == ValueKind::ShortDate)
            date = text(trimmed);
        const double number = fieldNumber(field);
        // A zero change is kept in the form the file has it, which a save writes back.
        if (c.kind == ValueKind::ModificationValue && isZeroText(trimmed))
            m_work.environmentZeros.insert(expfile::environmentZeroKey(level, date, name),
                                           text(trimmed));
        if (number < 0) {
            // -99 marks a missing value; any other negative modification is a mistake the
            // user is told about after the read.
            if (c.kind == ValueKind::ModificationValue && number != -99.0)
                m_work.EnvNegativeValueFlag = true;
            continue;
        }
        if (c.kind == ValueKind::Number || c.kind == ValueKind::ModificationValue)
            setSingle(row, name, number, suffix);
        else
            row.set(name, text(trimmed));
    }

    names.set(levelColumn, level);
    if (length > m.nameLongerThan) {
        const std::string_view field = columnField(line, m.name.start, m.name.width);
        const std::string trimmed = trimmedText(field);
        if (!trimmed.empty() && (m_options.valuesAsWritten || fieldNumber(field) >= 0)) {
            names.set(nameColumn, text(trimmed));
            if (m_options.namePerLine)
                row.set(nameColumn, text(trimmed));
        }
    }
    // The first line of a level names it; later lines are refused by the level's key, as meant.
    QString description;
    if (names.store(&description) == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
    storeRow(row, suffix);
}

} // namespace ostrel::expread
