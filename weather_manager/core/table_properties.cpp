/*
 * Describes a table's fields by merging two sources: the column list SQLite reports and the layout
 * known for weather tables, which overrides the type and supplies the size. Separately, it works
 * out the rows and pages of a printed grid from the page's dots and resolution. The two parts
 * share no state.
 */
#include "weather_manager/core/table_properties.h"

#include "platform/db/database.h"
#include "weather_manager/core/weather_tables.h"

#include <QSqlQuery>
#include <cmath>

namespace skyrel
{

namespace
{
// The names shown do not follow the enum names: Integer shows as Small Int, while Long shows as
// Integer.
QString typeName(platform::db::ColumnType type)
{
    using platform::db::ColumnType;
    switch (type) {
    case ColumnType::Text:
        return QStringLiteral("String");
    case ColumnType::Integer:
        return QStringLiteral("Small Int");
    case ColumnType::Long:
        return QStringLiteral("Integer");
    case ColumnType::Byte:
        return QStringLiteral("Word");
    case ColumnType::Boolean:
        return QStringLiteral("Boolean");
    case ColumnType::Single:
    case ColumnType::Double:
        return QStringLiteral("Float");
    case ColumnType::Date:
        return QStringLiteral("Date");
    default:
        return QStringLiteral("Unknown");
    }
}
} // namespace

bool tableFieldProperties(const QSqlDatabase &db, const QString &table,
                          std::vector<FieldProperty> &fields, long &records)
{
    fields.clear();
    records = 0;
    if (!platform::db::tableExists(db, table))
        return false;
    records = platform::db::rowCount(db, table);
    // Weather tables are described by their layout; others by what the database declares.
    const platform::db::Table layout = weatherTableDescription(table);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(platform::db::quoteIdentifier(table))))
        return false;
    while (q.next()) {
        FieldProperty f;
        f.name = q.value(1).toString();
        const QString declared = q.value(2).toString().toUpper();
        // Column 3 is the NOT NULL flag and column 5 the place in the primary key, counted from 1,
        // or 0 outside it; either makes the field required.
        f.required = q.value(3).toInt() != 0 || q.value(5).toInt() != 0;
        f.type = declared.startsWith(QLatin1String("TEXT"))      ? QStringLiteral("String")
                 : declared.startsWith(QLatin1String("REAL"))    ? QStringLiteral("Float")
                 : declared.startsWith(QLatin1String("INTEGER")) ? QStringLiteral("Integer")
                                                                 : QStringLiteral("Unknown");
        for (const platform::db::Column &c : layout.columns)
            if (c.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                // Without a matching layout column the size stays 0 and the declared type stands.
                f.size = c.size;
                f.required = f.required || c.required;
                // The serial day of a weather table is its date.
                f.type =
                    c.name == QLatin1String("Date") ? QStringLiteral("Date") : typeName(c.type);
            }
        fields.push_back(f);
    }
    return true;
}

GridPrintLayout gridPrintLayout(double widthDots, double heightDots, double dpiX, double dpiY,
                                int rowCount)
{
    GridPrintLayout l;
    l.width = int(std::floor(widthDots / dpiX * 25.4)) * 10;
    // A page 7016 dots high at 600 dpi measures 297.01 mm, cut to 297 and stored as 2970, which
    // leaves room for (2970 - 300) / 36 = 74 rows.
    l.height = int(std::floor(heightDots / dpiY * 25.4)) * 10;
    // A page too short for one row still prints one row a page.
    l.rowsPerPage = std::max(1, (l.height - 100 - 200) / 36);
    // Rounds up: at 74 rows a page, 75 rows need 2 pages, 74 need 1 and 0 need none.
    l.pages = rowCount / l.rowsPerPage + (rowCount % l.rowsPerPage ? 1 : 0);
    return l;
}

} // namespace skyrel
