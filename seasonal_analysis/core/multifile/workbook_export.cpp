/*
 * Turns one SQLite table into an .xlsx workbook in steps that a caller joins up. tableFields reads
 * the columns and picks a kind and width for each, parseLimit and workbookPath turn the user's
 * text into a record count and an unused file path, and exportTable writes the file. The
 * ExportField list ties the steps together: its ticked flags choose the columns and its kinds
 * decide how cells are written. A failed query or a cancel discards the workbook.
 */
#include "seasonal_analysis/core/multifile/workbook_export.h"

#include "platform/db/database.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace lomeda::multifile
{

std::vector<ExportField> tableFields(const QSqlDatabase &db, const QString &table)
{
    std::vector<ExportField> fields;
    QSqlQuery q(db);
    // table_info gives one row per column, with the name at index 1 and the declared type at index
    // 2. An unknown table gives no rows, so the list is empty, as it is after a failed query.
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(platform::db::quoteIdentifier(table))))
        return fields;
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    while (q.next()) {
        ExportField f;
        f.name = q.value(1).toString();
        const QString type = q.value(2).toString().toUpper();
        // Only the start of the declared type counts, so INTEGER is taken as INT and DATETIME as
        // DATE.
        if (type.startsWith(QLatin1String("REAL")) || type.startsWith(QLatin1String("FLOAT")) ||
            type.startsWith(QLatin1String("DOUBLE")) || type.startsWith(QLatin1String("INT")) ||
            type.startsWith(QLatin1String("NUMERIC"))) {
            f.kind = ExportField::Number;
            f.displayWidth = 10;
        } else if (type.startsWith(QLatin1String("DATE"))) {
            f.kind = ExportField::Date;
            f.displayWidth = 10;
        } else {
            // VARCHAR(30) gives a width of 30; TEXT, which has no number in brackets, gets 20.
            const QRegularExpressionMatch m = size.match(type);
            f.displayWidth = m.hasMatch() ? m.captured(1).toInt() : 20;
        }
        fields.push_back(f);
    }
    return fields;
}

std::optional<int> parseLimit(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("ALL"))
        return AllRecords;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    // Zero and negative numbers are accepted here; exportTable then writes the headings without
    // records.
    return n;
}

QString invalidLimitText()
{
    return QStringLiteral("You specified an invalid number of records to export!");
}

QString workbookPath(const QString &folder, const QString &tableName)
{
    QString base = tableName;
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    // A leading dot does not start an extension: ".yield" stays whole, while "maize.2024.db"
    // becomes "maize.2024".
    if (dot > 0)
        base.truncate(dot);
    // The table name is the user's free text; it names one file in the folder, never another
    // folder.
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("AbsDb");
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".xlsx"));
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QString::number(n) + QStringLiteral(".xlsx"));
    return path;
}

ExportResult exportTable(const QSqlDatabase &db, const QString &table,
                         const std::vector<ExportField> &fields, int limit, const QString &path,
                         platform::Feedback *feedback)
{
    ExportResult result;
    QStringList columns;
    // Position c in this list is also the query's column and the sheet's column, so the loops
    // below must keep its order.
    std::vector<const ExportField *> ticked;
    for (const ExportField &f : fields)
        if (f.ticked) {
            columns << platform::db::quoteIdentifier(f.name);
            ticked.push_back(&f);
        }
    platform::xlsx::Workbook book(path);
    if (!book.status()) {
        result.status = book.status();
        return result;
    }
    book.addSheet(QStringLiteral("AbsDb"));
    for (size_t c = 0; c < ticked.size(); ++c) {
        const ExportField &f = *ticked[c];
        platform::xlsx::CellStyle head;
        head.bold = true;
        if (f.kind != ExportField::Text)
            head.align = platform::xlsx::Align::Right;
        book.setColumn(int(c), f.displayWidth > 50 ? 50 : f.displayWidth + 2,
                       QStringLiteral("Arial"), 10);
        book.writeText(0, int(c), f.name, head);
    }
    // Row 0 holds the headings, so row is both the sheet row last written and the number of
    // records so far.
    int row = 0;
    if (!ticked.empty() && limit > 0) {
        QSqlQuery q(db);
        // Has to be set before exec; the driver then need not keep rows already read.
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                        .arg(columns.join(QStringLiteral(", ")),
                             platform::db::quoteIdentifier(table)))) {
            book.discard();
            result.status = platform::Status::failure(q.lastError().text());
            return result;
        }
        while (row < limit && q.next()) {
            ++row;
            for (size_t c = 0; c < ticked.size(); ++c) {
                const QVariant v = q.value(int(c));
                if (v.isNull())
                    continue;
                switch (ticked[c]->kind) {
                case ExportField::Number:
                    book.writeNumber(row, int(c), v.toDouble());
                    break;
                case ExportField::Date:
                    book.writeDate(row, int(c), v.toDate(), QStringLiteral("mm-dd-yyyy"));
                    break;
                default:
                    book.writeText(row, int(c), v.toString());
                }
            }
            // Cancel is looked at here only, so a run of 99 records cannot be stopped.
            if (row % 100 == 0 && feedback) {
                feedback->message(QStringLiteral(" Records exported : %1").arg(row));
                if (platform::cancelled(feedback)) {
                    book.discard();
                    result.cancelled = true;
                    return result;
                }
            }
        }
    }
    result.status = book.save();
    result.records = row;
    if (result.status && feedback)
        feedback->message(QStringLiteral(" Successfully exported %1 records to Excel").arg(row));
    return result;
}

} // namespace lomeda::multifile
