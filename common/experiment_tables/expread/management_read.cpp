// Dated management sections: fertilizers, residues, chemicals, tillage, environment
// modifications and harvest. Each line is one application row; the first line of a level also
// gives the level its name.
#include "common/experiment_tables/expread/experiment_reader.h"
#include "formats/experiment/field_rules.h"
#include "formats/experiment/layout_columns.h"
#include "platform/fixed_format.h"

#include <array>

namespace exptables
{

using K = expfile::ValueKind;

using namespace expfile;
using namespace exptables;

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
    Columns name;       // the level's name: its first column and the columns it is read from
    int nameLongerThan; // the line must be longer than this for the name to be read
    const expfile::LineLayout *layout;
    // The texts above as Qt's, and the application table's columns with the name column
    // (bit 0) and the file's line column (bit 1) or without: made once, as every line of the
    // section names them.
    QString suffixText, levelText, nameText, nameTableText, applicationTableText;
    std::array<QStringList, 4> columnSets;
    QStringList nameColumns; // of the level-name table
};

namespace
{

// The most characters of a level's name.
constexpr int kNameLength = 60;

// The name is read from its first column, or as soon as the line reaches it.
ExperimentReader::ManagementMember
member(const char *tag, expfile::CommentSection comments, const char *applicationTable,
       const char *nameTable, const char *levelColumn, const char *nameColumn, const char *suffix,
       bool skipHeaderLines, const expfile::LineLayout &layout,
       std::initializer_list<ColumnSpec> specs, int nameShift = 0)
{
    const int name = valueColumns(layout, nameColumn).start + nameShift;
    ExperimentReader::ManagementMember m;
    m.tag = tag;
    m.member = comments;
    m.applicationTable = applicationTable;
    m.nameTable = nameTable;
    m.levelColumn = levelColumn;
    m.nameColumn = nameColumn;
    m.suffix = suffix;
    m.skipHeaderLines = skipHeaderLines;
    m.columns = columnsOf(layout, specs);
    // A name read from the blank before its column still ends where a name written from its
    // column ends, so the name a save writes reads back whole.
    m.name = {name, kNameLength - nameShift};
    m.nameLongerThan = name - 1;
    m.layout = &layout;
    m.suffixText = QString::fromLatin1(suffix);
    m.levelText = QString::fromLatin1(levelColumn);
    m.nameText = QString::fromLatin1(nameColumn);
    m.nameTableText = QString::fromLatin1(nameTable);
    m.applicationTableText = QString::fromLatin1(applicationTable);
    m.nameColumns = QStringList{m.levelText, m.nameText};
    for (size_t set = 0; set < m.columnSets.size(); ++set) {
        QStringList &columns = m.columnSets[set];
        columns << m.levelText;
        for (const ColumnRead &c : m.columns)
            columns << c.name;
        if (set & 1)
            columns << m.nameText;
        if (set & 2)
            columns << QString::fromLatin1(ReadOptions::kFileLineColumn);
    }
    return m;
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
    const QString &suffix = m.suffixText;
    if (!lineTaken(line, *m.layout, m.layout->fields.front().name, suffix))
        return;
    const QString &levelColumn = m.levelText;
    const QString &nameColumn = m.nameText;
    // Two statements are in use at once: the level-name row and the application row.
    RowInsert &names = insert(m.nameTableText, m.nameColumns);
    RowInsert &row =
        insert(m.applicationTableText,
               m.columnSets[(m_options.namePerLine ? 1 : 0) | (m_options.fileLinePerRow ? 2 : 0)]);
    int level = 0;
    if (!setLevel(row, levelColumn, line, suffix, &level))
        return;
    setFileLine(row);
    const int length = static_cast<int>(line.size());
    QString date;
    // The zeros of this line, by column: kept once its row is stored.
    std::vector<std::pair<QString, QString>> zeros;
    for (const ColumnRead &c : m.columns) {
        const QString &name = c.name;
        if (m_options.valuesAsWritten) {
            setWritten(row, line, c);
            continue;
        }
        const std::optional<std::string_view> given = ruledField(line, c, *m.layout);
        if (!given)
            continue;
        const std::string_view field = *given;
        const std::string trimmed = platform::fixed::trimmed(field, platform::fixed::Spaces);
        if (c.kind == ValueKind::ShortDate && isFourCharacterDate(trimmed)) {
            if (ruledApplicationDay("0" + trimmed, c.at.start, c.header)) {
                date = text("0" + trimmed);
                row.set(name, date);
            }
            continue;
        }
        if (c.kind == ValueKind::ShortDate) {
            if (!ruledApplicationDay(trimmed, c.at.start, c.header))
                continue;
            date = text(trimmed);
        }
        if (c.kind == ValueKind::Date && !ruledApplicationDay(trimmed, c.at.start, c.header))
            continue;
        const std::optional<double> read = columnNumber(
            field, c, c.kind == ValueKind::Number || c.kind == ValueKind::ModificationValue);
        if (!read)
            continue;
        const double number = *read;
        if (c.kind == ValueKind::ShortDate && number < 0)
            date.clear(); // not stored: the save finds the line's zeros under no date
        // A zero change is kept in the form the file has it, which a save writes back.
        if (c.kind == ValueKind::ModificationValue && isZeroText(trimmed))
            zeros.emplace_back(name, text(trimmed));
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
        const std::string_view field = platform::fixed::columns(line, m.name.start, m.name.last());
        const std::string trimmed = nameText(field, size_t(kNameLength));
        if (!trimmed.empty() && (m_options.valuesAsWritten || fieldNumber(field) >= 0)) {
            names.set(nameColumn, text(trimmed));
            if (m_options.namePerLine)
                row.set(nameColumn, text(trimmed));
        }
    }
    // The first line of a level names it; later lines are refused by the level's key, as meant.
    QString description;
    if (names.store(&description, false) == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
    if (!storeRow(row, suffix) || m.member != expfile::CommentSection::Environment)
        return;
    // The save writes the level's lines of one date in the order they are read here.
    const int occurrence = m_environmentLines[environmentLineKey(level, date)]++;
    for (const auto &[column, zero] : zeros)
        m_work.environmentZeros.insert(environmentZeroKey(level, date, occurrence, column), zero);
}

} // namespace exptables
