#pragma once
// A database table written as a new workbook: sheet "AbsDb", a bold heading row, numbers as
// numbers and text as text, at most a chosen number of records.
#include "platform/feedback.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <vector>

namespace lomeda::multifile
{

struct ExportField {
    QString name;
    enum Kind { Text, Number, Date } kind = Text;
    int displayWidth = 10; // characters
    bool ticked = true;
};
// The table's fields in order, with their kinds and display widths.
std::vector<ExportField> tableFields(const QSqlDatabase &db, const QString &table);

// The record limit: "All" (any case, blanks around) or a whole number; none when invalid.
inline constexpr int AllRecords = 2147483646;
std::optional<int> parseLimit(const QString &text);
QString invalidLimitText();

// "<table name>.xlsx" (the name's own extension replaced) in folder, or the first free
// "<name><n>.xlsx" when that exists.
QString workbookPath(const QString &folder, const QString &tableName);

struct ExportResult {
    platform::Status status;
    bool cancelled = false;
    int records = 0;
};
// Writes the ticked fields of at most limit records into a new workbook at path. Progress and
// Cancel through feedback ("Records exported : n" every 100 records); Cancel writes nothing.
ExportResult exportTable(const QSqlDatabase &db, const QString &table,
                         const std::vector<ExportField> &fields, int limit, const QString &path,
                         platform::Feedback *feedback = nullptr);

} // namespace lomeda::multifile
