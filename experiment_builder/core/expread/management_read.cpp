// Dated management sections: fertilizers, residues, chemicals, tillage, environment
// modifications and harvest. Each line is one application row; the first line of a level also
// gives the level its name.
#include "experiment_builder/core/expread/experiment_reader.h"
#include "experiment_builder/core/expread/field_rules.h"
#include "experiment_builder/core/expread/layout_columns.h"

namespace ostrel::expread
{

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
    // Kinds: 'D' date as written, 'd' date with the four-character rule, 'T' text, 'N' number,
    // 'V' modification value, 'F' modification factor.
    std::vector<ColumnRead> columns;
    Columns name;       // the level's name: its first column, 60 columns
    int nameLongerThan; // the line must be longer than this for the name to be read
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
            suffix, skipHeaderLines, columnsOf(layout, specs), {name, 60}, name - 1};
}

} // namespace

void ExperimentReader::managementBlock(std::string_view tag)
{
    using CS = expfile::CommentSection;
    static const std::vector<ManagementMember> members = {
        member("*FER", CS::Fertilizers, "Fertilization", "FerLevelNames", "LNFER", "FERNAME",
               " in FertilizerRead/frmMain.", true, expfile::fertilizerLine(),
               {{"FDAY", 'D'},
                {"IFTYPE", 'T'},
                {"FERCOD", 'T'},
                {"DFERT", 'N'},
                {"ANFER", 'N'},
                {"APFER", 'N'},
                {"AKFER", 'N'},
                {"ACFER", 'N'},
                {"AOFER", 'N'},
                {"FOCOD", 'T'}}),
        member("*RES", CS::Residues, "Residue", "ResLevelNames", "LNRES", "RENAME",
               " in ResidueRead/frnMain.", false, expfile::residueLine(),
               {{"RESDAY", 'd'},
                {"RESCOD", 'T'},
                {"RESIDUE", 'N'},
                {"RESN", 'N'},
                {"RESP", 'N'},
                {"RESK", 'N'},
                {"RINP", 'N'},
                {"DEPRES", 'N'},
                {"RMET", 'T'}}),
        // The chemical's name is taken from the blank before it.
        member("*CHE", CS::Chemicals, "Chemicals", "ChemLevelNames", "LNCHE", "CHNAME",
               " in ChemicalRead/frmMain.", false, expfile::chemicalLine(),
               {{"CDATE", 'd'},
                {"CHCOD", 'T'},
                {"CHAMT", 'N'},
                {"CHMET", 'T'},
                {"CHDEP", 'N'},
                {"CHT", 'T'}},
               -1),
        member("*TIL", CS::Tillage, "Tillage", "TillLevelNames", "LNTIL", "TNAME",
               " in TillageRead/frmMain.", false, expfile::tillageLine(),
               {{"TDATE", 'd'}, {"TIMPL", 'T'}, {"TDEP", 'N'}}),
        // Each weather variable is a factor code and a value; the value is set first. The
        // wind factor is read as soon as the line reaches it.
        member("*ENV", CS::Environment, "EnvironMod", "EnvLevelNames", "LNENV", "ENVNAME",
               " in EvironModRead/frmMain.", false, expfile::environmentLine(),
               {{"WMDATE", 'd'},
                {"DAYADJ", 'V'},
                {"DAYFAC", 'F'},
                {"RADADJ", 'V'},
                {"RADFAC", 'F'},
                {"TXADJ", 'V'},
                {"TXFAC", 'F'},
                {"TMADJ", 'V'},
                {"TMFAC", 'F'},
                {"PRCADJ", 'V'},
                {"PRCFAC", 'F'},
                {"CO2ADJ", 'V'},
                {"CO2FAC", 'F'},
                {"DPTADJ", 'V'},
                {"DPTFAC", 'F'},
                {"WNDADJ", 'V'},
                {"WNDFAC", 'F', 0}}),
        member("*HAR", CS::Harvest, "Harvest", "HarLevelNames", "LNHAR", "HNAME",
               " in HarvestRead/frmMain.", false, expfile::harvestLine(),
               {{"HDATE", 'd'},
                {"HSTG", 'T'},
                {"HCOM", 'T'},
                {"HSIZ", 'T'},
                {"HPC", 'N'},
                {"HBPC", 'N'}}),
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

void ExperimentReader::managementRead(const ManagementMember &m, const std::string &line)
{
    const QString suffix = QString::fromLatin1(m.suffix);
    const QString levelColumn = QString::fromLatin1(m.levelColumn);
    QStringList columns{levelColumn};
    for (const ColumnRead &c : m.columns)
        columns << c.name;
    // Two statements are in use at once: the level-name row and the application row.
    RowInsert &names =
        insert(QString::fromLatin1(m.nameTable), {levelColumn, QString::fromLatin1(m.nameColumn)});
    RowInsert &row = insert(QString::fromLatin1(m.applicationTable), columns);
    int level = 0;
    if (!setLevel(row, levelColumn, line, suffix, &level))
        return;
    const int length = static_cast<int>(line.size());
    for (const ColumnRead &c : m.columns) {
        const std::optional<std::string_view> given = givenField(line, c);
        if (!given)
            continue;
        const std::string_view field = *given;
        const std::string trimmed = trimmedText(field);
        const QString &name = c.name;
        if (c.kind == 'd' && isFourCharacterDate(trimmed)) {
            row.set(name, text("0" + trimmed));
            continue;
        }
        const double number = fieldNumber(field);
        if (number < 0) {
            // -99 marks a missing value; any other negative modification is a mistake the
            // user is told about after the read.
            if (c.kind == 'V' && number != -99.0)
                m_work.EnvNegativeValueFlag = true;
            continue;
        }
        if (c.kind == 'N' || c.kind == 'V')
            setSingle(row, name, number, suffix);
        else
            row.set(name, text(trimmed));
    }

    names.set(levelColumn, level);
    if (length > m.nameLongerThan) {
        const std::string_view field = columnField(line, m.name.start, m.name.width);
        const std::string trimmed = trimmedText(field);
        if (!trimmed.empty() && fieldNumber(field) >= 0)
            names.set(QString::fromLatin1(m.nameColumn), text(trimmed));
    }
    // The first line of a level names it; later lines are refused by the level's key, as meant.
    QString description;
    if (names.store(&description) == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
    storeRow(row, suffix);
}

} // namespace ostrel::expread
