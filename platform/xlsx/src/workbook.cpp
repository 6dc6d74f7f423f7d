/*
 * Builds a workbook in libxlsxwriter and has it written to a temporary file, which save() then
 * puts in the target's place. The constructor opens the library's book, addSheet() picks the sheet
 * that later writes go to, and without a sheet those writes do nothing. A refused cell is
 * remembered rather than reported at once, so save() is where the caller learns of it. Whoever
 * closes the book also clears the book and sheet pointers, and the other methods test these before
 * they use the library.
 */
#include "platform/xlsx/workbook.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>
#include <xlsxwriter.h>

namespace platform::xlsx
{

QString failureCause(int libraryError, int systemError)
{
    // The library reports a refused write as a zip or file error and leaves the system's
    // reason only in errno (a full disk, a missing right).
    const auto rc = static_cast<lxw_error>(libraryError);
    const bool fileError = rc == LXW_ERROR_CREATING_XLSX_FILE || rc == LXW_ERROR_CREATING_TMPFILE ||
                           rc == LXW_ERROR_READING_TMPFILE || rc == LXW_ERROR_ZIP_FILE_OPERATION ||
                           rc == LXW_ERROR_ZIP_PARAMETER_ERROR ||
                           rc == LXW_ERROR_ZIP_BAD_ZIP_FILE || rc == LXW_ERROR_ZIP_INTERNAL_ERROR ||
                           rc == LXW_ERROR_ZIP_FILE_ADD || rc == LXW_ERROR_ZIP_CLOSE;
    // A systemError of 0 means the system gave no cause, and for other kinds of error a leftover
    // errno would name a wrong one; both fall through to the library's text.
    if (fileError && systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return QString::fromUtf8(lxw_strerror(rc));
}

namespace
{
// A cell's name as a spreadsheet shows it ("B7").
QString cellName(int row, int column)
{
    QString letters;
    // Column letters count in base 26 without a zero, hence c - 1 in both places. Column 27 starts
    // with c = 28: 27 % 26 = 1 gives B, then c = 27 / 26 = 1 puts A in front, so the name begins
    // with AB.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (c - 1) % 26)));
    return letters + QString::number(row + 1);
}
} // namespace

// The book owns the sheet and the formats, and workbook_close() frees them all. The maps keep
// their pointers after that, so format() and dateFormats may be used only while sheet is set.
struct Workbook::Impl {
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    // Emptied once save() has closed the book itself, so that a later discard() has no file to
    // remove.
    QString temp;
    // The first cell the library refused (a text too long for a cell, a row past the last): a
    // workbook without it would be saved as if whole.
    QString refusedCell;

    // Takes the result of each cell write. A later success does not clear a refusal, and a later
    // refusal does not replace the first.
    void keep(lxw_error rc, int row, int column)
    {
        if (rc != LXW_NO_ERROR && refusedCell.isEmpty())
            refusedCell = QStringLiteral("cell %1: %2")
                              .arg(cellName(row, column), QString::fromUtf8(lxw_strerror(rc)));
    }
    // One format for each distinct look, so a thousand bold cells add one format to the book and
    // not a thousand.
    std::map<std::tuple<bool, int, QString, double>, lxw_format *> formats;
    std::map<QString, lxw_format *> dateFormats;

    lxw_format *format(bool bold, Align align, const QString &font, double size)
    {
        const auto key = std::make_tuple(bold, int(align), font, size);
        auto it = formats.find(key);
        if (it != formats.end())
            return it->second;
        lxw_format *f = workbook_add_format(book);
        if (bold)
            format_set_bold(f);
        if (align == Align::Right)
            format_set_align(f, LXW_ALIGN_RIGHT);
        // Without a font the library's default font and size stay, and the size passed is ignored;
        // the cell writers rely on this with {} and 0.
        if (!font.isEmpty()) {
            format_set_font_name(f, font.toUtf8().constData());
            format_set_font_size(f, size);
        }
        formats[key] = f;
        return f;
    }
};

Workbook::Workbook(const QString &path) : m(std::make_unique<Impl>()), m_path(path)
{
    const QFileInfo target(path);
    // Checked before a temporary path is chosen, so on this return the destructor finds nothing to
    // close or remove.
    if (!target.absoluteDir().exists()) {
        m_status = Status::failure(
            QStringLiteral("The folder of %1 does not exist.").arg(QDir::toNativeSeparators(path)),
            path);
        return;
    }
    m->temp = platform::temporaryPathBeside(path);
    // The package is written only by workbook_close(), so a full disk shows up in save() and not
    // here.
    m->book = workbook_new(QFile::encodeName(m->temp).constData());
    if (!m->book)
        m_status = Status::failure(
            QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(path)), path);
}

Workbook::~Workbook()
{
    discard();
}

void Workbook::discard()
{
    if (m->book) {
        // libxlsxwriter frees a workbook only by closing it; the file it writes is removed.
        workbook_close(m->book);
        m->book = nullptr;
        m->sheet = nullptr;
    }
    // This has to follow the close, because closing is what writes the file. Its result does not
    // matter here, as the file is dropped anyway.
    if (!m->temp.isEmpty())
        QFile::remove(m->temp);
}

bool Workbook::addSheet(const QString &name)
{
    if (!m->book)
        return false;
    // A refused name, such as a duplicate, gives null. Callers must check the result: writes are
    // then skipped without being recorded as refused cells.
    m->sheet = workbook_add_worksheet(m->book, name.toUtf8().constData());
    return m->sheet != nullptr;
}

void Workbook::setColumn(int column, double width, const QString &font, double fontSize)
{
    // This look reaches only the cells written without a format of their own.
    if (m->sheet)
        worksheet_set_column(m->sheet, lxw_col_t(column), lxw_col_t(column), width,
                             m->format(false, Align::Default, font, fontSize));
}

void Workbook::writeText(int row, int column, const QString &text, const CellStyle &style)
{
    // A default style passes no format, so the column's font applies. A bold or right-aligned cell
    // gets its own format, with the library's default font in place of the column's.
    if (m->sheet)
        m->keep(worksheet_write_string(m->sheet, lxw_row_t(row), lxw_col_t(column),
                                       text.toUtf8().constData(),
                                       style.bold || style.align != Align::Default
                                           ? m->format(style.bold, style.align, {}, 0)
                                           : nullptr),
                row, column);
}

void Workbook::writeNumber(int row, int column, double value, const CellStyle &style)
{
    if (m->sheet)
        m->keep(worksheet_write_number(m->sheet, lxw_row_t(row), lxw_col_t(column), value,
                                       style.bold || style.align != Align::Default
                                           ? m->format(style.bold, style.align, {}, 0)
                                           : nullptr),
                row, column);
}

void Workbook::writeDate(int row, int column, const QDate &date, const QString &format)
{
    if (!m->sheet)
        return;
    // A reference into the map: it is null the first time a pattern is used, and assigning to it
    // below stores the format for later dates.
    lxw_format *&f = m->dateFormats[format];
    if (!f) {
        f = workbook_add_format(m->book);
        format_set_num_format(f, format.toUtf8().constData());
    }
    lxw_datetime dt{date.year(), date.month(), date.day(), 0, 0, 0};
    m->keep(worksheet_write_datetime(m->sheet, lxw_row_t(row), lxw_col_t(column), &dt, f), row,
            column);
}

Status Workbook::save()
{
    if (!m_status.ok)
        return m_status;
    if (!m->book)
        return Status::failure(QStringLiteral("The workbook %1 was already closed.").arg(m_path),
                               m_path);
    // Tested before the close, so the target is not touched. discard() clears the book, and a
    // second save() then reports it as already closed.
    if (!m->refusedCell.isEmpty()) {
        const QString refused = m->refusedCell;
        discard();
        return Status::failure(QStringLiteral("Cannot write file %1: %2.")
                                   .arg(QDir::toNativeSeparators(m_path), refused),
                               m_path);
    }
    // Successful calls do not reset errno, so an old value could pass for the cause. It is read
    // right after the close, before another call can change it.
    errno = 0;
    const lxw_error rc = workbook_close(m->book);
    const int cause = errno;
    // The library frees the book even when closing fails; a pointer kept here would be closed
    // again by the destructor.
    m->book = nullptr;
    m->sheet = nullptr;
    if (rc != LXW_NO_ERROR) {
        QFile::remove(m->temp);
        m->temp.clear();
        return Status::failure(QStringLiteral("Cannot write file %1: %2.")
                                   .arg(QDir::toNativeSeparators(m_path), failureCause(rc, cause)),
                               m_path);
    }
    // Emptying temp first takes the finished file out of discard()'s hands before it is moved.
    const QString written = std::exchange(m->temp, QString());
    if (Status st = platform::replaceFile(written, m_path); !st)
        return Status::failure(
            QStringLiteral("Cannot write file %1: %2.")
                .arg(QDir::toNativeSeparators(m_path), platform::failureCause(st)),
            m_path);
    return Status::success();
}

} // namespace platform::xlsx
