#pragma once
// The variable lists of A and T files: the codes a column may be named with and their
// descriptions. Each list is built once from the suite's DATA.CDE into a table of the program's
// database (Fentro.db: "AVar.dbf", "TVar.dbf") and read from that table afterwards, so the
// user's additions last.
#include "formats/observed/document.h"

#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace fentro::variables
{

inline constexpr int CodeLength = 5;
inline constexpr int DescriptionLength = 52;
// The header's tool tip shows this much of a description.
inline constexpr int CommentLength = 50;
inline constexpr auto UnknownComment = "Units";

struct Variable {
    QString code;
    QString description;
};

struct VariableList {
    std::vector<Variable> entries;
    int count() const { return static_cast<int>(entries.size()); }
    // The first entry whose code equals text (trailing blanks removed, ignoring case); -1 when
    // none.
    int find(const QString &text) const;
};

// "AVar.dbf" or "TVar.dbf".
QString tableName(observed::Kind kind);

// The list of a kind: from its table when the table exists, otherwise from DATA.CDE (creating
// and filling the table). TRNO ("Treatment Number") comes first, in the T list DATE ("Date
// (YrDoy)") second. Without a table and without DATA.CDE the list is empty.
platform::Status LoadInfo(const QSqlDatabase &db, observed::Kind kind, const QString &dataCdePath,
                          VariableList &list);

// Appends a variable to the kind's table (created when missing). The code is 1 to 5 characters
// without blanks; the description is cut to 52.
platform::Status appendVariable(const QSqlDatabase &db, observed::Kind kind, const QString &code,
                                const QString &description);

// Drops both tables in one transaction; the next load builds them again from DATA.CDE.
platform::Status recreateTables(const QSqlDatabase &db);

// Names every column of a section read from a file: the first list entry whose code equals the
// column's word gives the name (its code upper-cased) and the tool tip (the first 50 characters
// of its description); other words keep their name upper-cased with the tool tip "Units". No
// column keeps the marker.
void InsertHeaderInfo(observed::Section &section, const VariableList &list);

// "Use current cell contents as column header": the cell's text, when it is a code of the list,
// names the column (tool tip "Units"). False when it is none.
bool cellAsHeader(observed::Section &section, int row, int column, const VariableList &list);

} // namespace fentro::variables
