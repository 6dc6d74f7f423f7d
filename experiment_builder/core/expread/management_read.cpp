// Dated management sections: fertilizers, residues, chemicals, tillage, environment
// modifications and harvest. Each line is one application row; the first line of a level also
// gives the level its name.
#include "expread/experiment_reader.h"
#include "expread/field_rules.h"

namespace ostrel {

namespace {

struct MgmtColumn {
    const char *name;
    int start;
    int width;
    int longerThan;
    // 'D' date as written, 'd' date with the four-character rule, 'T' text, 'N' number,
    // 'V' modification value, 'F' modification factor
    char kind;
};

} // namespace

struct ExperimentReader::ManagementMember {
    const char *tag;
    expfile::CommentSection member;
    const char *applicationTable;
    const char *nameTable;
    const char *levelColumn;
    const char *nameColumn;
    int nameStart;
    const char *suffix;
    bool skipHeaderLines;
    std::vector<MgmtColumn> columns;
};

void ExperimentReader::managementBlock(std::string_view tag)
{
    static const std::vector<ManagementMember> members = {
        {"*FER", expfile::CommentSection::Fertilizers, "Fertilization", "FerLevelNames", "LNFER", "FERNAME",
         64, " in FertilizerRead/frmMain.", true,
         {{"FDAY", 4, 5, 5, 'D'}, {"IFTYPE", 10, 5, 11, 'T'}, {"FERCOD", 16, 5, 17, 'T'},
          {"DFERT", 22, 5, 23, 'N'}, {"ANFER", 28, 5, 29, 'N'}, {"APFER", 34, 5, 35, 'N'},
          {"AKFER", 40, 5, 41, 'N'}, {"ACFER", 46, 5, 47, 'N'}, {"AOFER", 52, 5, 53, 'N'},
          {"FOCOD", 58, 5, 59, 'T'}}},
        {"*RES", expfile::CommentSection::Residues, "Residue", "ResLevelNames", "LNRES", "RENAME", 58,
         " in ResidueRead/frnMain.", false,
         {{"RESDAY", 4, 5, 5, 'd'}, {"RESCOD", 10, 5, 11, 'T'}, {"RESIDUE", 16, 5, 17, 'N'},
          {"RESN", 22, 5, 23, 'N'}, {"RESP", 28, 5, 29, 'N'}, {"RESK", 34, 5, 35, 'N'},
          {"RINP", 40, 5, 41, 'N'}, {"DEPRES", 46, 5, 47, 'N'}, {"RMET", 52, 5, 53, 'T'}}},
        {"*CHE", expfile::CommentSection::Chemicals, "Chemicals", "ChemLevelNames", "LNCHE", "CHNAME", 40,
         " in ChemicalRead/frmMain.", false,
         {{"CDATE", 4, 5, 5, 'd'}, {"CHCOD", 10, 5, 11, 'T'}, {"CHAMT", 16, 5, 17, 'N'},
          {"CHMET", 22, 5, 23, 'T'}, {"CHDEP", 28, 5, 29, 'N'}, {"CHT", 34, 5, 35, 'T'}}},
        {"*TIL", expfile::CommentSection::Tillage, "Tillage", "TillLevelNames", "LNTIL", "TNAME", 22,
         " in TillageRead/frmMain.", false,
         {{"TDATE", 4, 5, 5, 'd'}, {"TIMPL", 10, 5, 11, 'T'}, {"TDEP", 16, 5, 17, 'N'}}},
        {"*ENV", expfile::CommentSection::Environment, "EnvironMod", "EnvLevelNames", "LNENV", "ENVNAME", 58,
         " in EvironModRead/frmMain.", false,
         {{"WMDATE", 4, 5, 5, 'd'},  {"DAYADJ", 11, 4, 12, 'V'}, {"DAYFAC", 10, 1, 11, 'F'},
          {"RADADJ", 17, 4, 18, 'V'}, {"RADFAC", 16, 1, 17, 'F'}, {"TXADJ", 23, 4, 24, 'V'},
          {"TXFAC", 22, 1, 23, 'F'},  {"TMADJ", 29, 4, 30, 'V'},  {"TMFAC", 28, 1, 29, 'F'},
          {"PRCADJ", 35, 4, 36, 'V'}, {"PRCFAC", 34, 1, 35, 'F'}, {"CO2ADJ", 41, 4, 42, 'V'},
          {"CO2FAC", 40, 1, 41, 'F'}, {"DPTADJ", 47, 4, 48, 'V'}, {"DPTFAC", 46, 1, 47, 'F'},
          {"WNDADJ", 53, 4, 54, 'V'}, {"WNDFAC", 52, 1, 52, 'F'}}},
        {"*HAR", expfile::CommentSection::Harvest, "Harvest", "HarLevelNames", "LNHAR", "HNAME", 40,
         " in HarvestRead/frmMain.", false,
         {{"HDATE", 4, 5, 5, 'd'}, {"HSTG", 10, 5, 11, 'T'}, {"HCOM", 16, 5, 17, 'T'},
          {"HSIZ", 22, 5, 23, 'T'}, {"HPC", 28, 5, 29, 'N'}, {"HBPC", 34, 5, 35, 'N'}}},
    };
    for (const ManagementMember &m : members) {
        if (tag == m.tag) {
            commonSectionLoop(m_work.comments[m.member],
                              [this, &m](const std::string &l) { managementRead(m, l); },
                              m.skipHeaderLines);
            return;
        }
    }
}

void ExperimentReader::managementRead(const ManagementMember &m, const std::string &line)
{
    const QString suffix = QString::fromLatin1(m.suffix);
    const QString levelColumn = QString::fromLatin1(m.levelColumn);
    QStringList columns{levelColumn};
    for (const MgmtColumn &c : m.columns)
        columns << QString::fromLatin1(c.name);
    // Two statements are in use at once: the level-name row and the application row.
    RowInsert &names = insert(QString::fromLatin1(m.nameTable),
                              {levelColumn, QString::fromLatin1(m.nameColumn)});
    RowInsert &row = insert(QString::fromLatin1(m.applicationTable), columns);
    int level = 0;
    if (!setLevel(row, levelColumn, line, suffix, &level))
        return;
    const int length = static_cast<int>(line.size());
    for (const MgmtColumn &c : m.columns) {
        if (length <= c.longerThan)
            continue;
        const std::string_view field = columnField(line, c.start, c.width);
        const std::string trimmed = trimmedText(field);
        if (trimmed.empty())
            continue;
        const QString name = QString::fromLatin1(c.name);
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
    if (length > m.nameStart - 1) {
        const std::string_view field = columnField(line, m.nameStart, 60);
        const std::string trimmed = trimmedText(field);
        if (!trimmed.empty() && fieldNumber(field) >= 0)
            names.set(QString::fromLatin1(m.nameColumn), text(trimmed));
    }
    // The first line of a level names it; later lines are refused by the level's key, as meant.
    QString description;
    if (names.store(&description) == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
    if (row.store(&description) != RowInsert::Result::Stored)
        fieldFailure(description, suffix);
}

} // namespace ostrel
