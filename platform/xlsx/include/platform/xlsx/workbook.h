#pragma once
// A new workbook written cell by cell and saved atomically: the cells go to a temporary file
// beside the target, which replaces the target only when the whole workbook was written.
#include "platform/status.h"

#include <QDate>
#include <QString>
#include <memory>

namespace platform::xlsx
{

enum class Align { Default, Right };
struct CellStyle {
    bool bold = false;
    Align align = Align::Default;
};

// Why libxlsxwriter could not write a workbook: the system's cause it left in errno (a full
// disk, a missing right) where there is one, else the library's own text. For code that drives
// the library itself (charts), with the errno read right after workbook_close().
QString failureCause(int libraryError, int systemError);

// Cells are addressed from 0 (row 0, column 0 is A1).
class Workbook
{
public:
    explicit Workbook(const QString &path);
    // Discards the temporary file unless save() succeeded.
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // Why the workbook could not be started; then nothing else does anything.
    const Status &status() const { return m_status; }

    // Adds a worksheet and makes it the one written to.
    bool addSheet(const QString &name);
    // Width in characters and font of a whole column.
    void setColumn(int column, double width, const QString &font, double fontSize);
    void writeText(int row, int column, const QString &text, const CellStyle &style = {});
    void writeNumber(int row, int column, double value, const CellStyle &style = {});
    // A date shown with the given number format (e.g. "mm-dd-yyyy").
    void writeDate(int row, int column, const QDate &date, const QString &format);

    // Writes the file and moves it into place.
    Status save();
    // Drops what was written; the target is left as it was.
    void discard();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    QString m_path;
    Status m_status;
};

} // namespace platform::xlsx
