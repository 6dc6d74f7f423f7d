#pragma once
// The properties view of a station table and the page layout of a printed grid.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace skyrel
{

struct FieldProperty {
    QString name;
    bool required = false;
    int size = 0;
    QString type; // "String", "Small Int", "Integer", "Word", "Boolean", "Float", "Date", ...
};

// The fields of a table in field order; the record count through `records`. False when the
// table is not in the database.
bool tableFieldProperties(const QSqlDatabase &db, const QString &table,
                          std::vector<FieldProperty> &fields, long &records);

// A grid printed in tenths of a millimetre: page size from the printer's physical size and
// resolution (cut to whole millimetres), rows per page between a top margin of 100 and a
// bottom margin of 200 at 36 a line, and the number of pages.
struct GridPrintLayout {
    int width = 0, height = 0;
    int rowsPerPage = 0;
    int pages = 0;
};
GridPrintLayout gridPrintLayout(double widthDots, double heightDots, double dpiX, double dpiY,
                                int rowCount);

} // namespace skyrel
