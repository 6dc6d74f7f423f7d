// The workbook writer: what is written reads back cell for cell from the file's own parts, a
// small workbook's sheet is exactly the XML a spreadsheet program reads, and a save that cannot
// be written says why and leaves the old file whole.
#include "platform/xlsx/workbook.h"

#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include <zip.h>

namespace
{

using platform::xlsx::Align;
using platform::xlsx::CellStyle;
using platform::xlsx::Workbook;

// The parts of a zip file by name; empty when it does not open as one.
std::map<QString, QByteArray> zipParts(const QString &path)
{
    std::map<QString, QByteArray> parts;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return parts;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0)
            continue;
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file)
            continue;
        QByteArray bytes(qsizetype(st.size), '\0');
        const zip_int64_t read = zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        if (read == zip_int64_t(st.size))
            parts[QString::fromUtf8(st.name)] = bytes;
    }
    zip_close(archive);
    return parts;
}

QByteArray fixture(const char *name)
{
    QFile f(
        testsupport::sourcePath(QStringLiteral("platform/xlsx/tests/data/") + QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing fixture>");
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A cell as a spreadsheet program shows it: its text or number, with the look its style gives.
struct Cell {
    QString text; // a string cell's text
    double number = 0;
    bool isText = false;
    bool bold = false;
    bool right = false;
    QString numberFormat; // of a date
    bool operator==(const Cell &) const = default;
};
using Sheet = std::map<QString, Cell>; // by reference, "A1"

std::vector<QXmlStreamAttributes> elements(const QByteArray &xml, const QString &name)
{
    std::vector<QXmlStreamAttributes> found;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name)
            found.push_back(r.attributes());
    return found;
}

// The sheets of a workbook by name, read from its parts as a spreadsheet program reads them: the
// workbook's sheet list, the shared strings, the styles (fonts, alignments, number formats) and
// each sheet's cells.
std::map<QString, Sheet> readWorkbook(const QString &path)
{
    const auto parts = zipParts(path);
    auto part = [&parts](const char *name) {
        const auto it = parts.find(QLatin1String(name));
        return it == parts.end() ? QByteArray() : it->second;
    };
    std::vector<QString> strings;
    {
        QXmlStreamReader r(part("xl/sharedStrings.xml"));
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"t")
                strings.push_back(r.readElementText());
    }
    const QByteArray styles = part("xl/styles.xml");
    std::map<QString, QString> formats;
    for (const auto &f : elements(styles, QStringLiteral("numFmt")))
        formats[f.value(QLatin1String("numFmtId")).toString()] =
            f.value(QLatin1String("formatCode")).toString();
    std::vector<bool> boldFonts;
    {
        QXmlStreamReader r(styles);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"font")
                boldFonts.push_back(false);
            else if (r.isStartElement() && r.name() == u"b" && !boldFonts.empty())
                boldFonts.back() = true;
            else if (r.isEndElement() && r.name() == u"fonts")
                break;
        }
    }
    struct Look {
        bool bold = false, right = false;
        QString format;
    };
    std::vector<Look> looks;
    {
        QXmlStreamReader r(styles);
        bool inCellXfs = false;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"cellXfs")
                inCellXfs = true;
            else if (r.isEndElement() && r.name() == u"cellXfs")
                inCellXfs = false;
            else if (inCellXfs && r.isStartElement() && r.name() == u"xf") {
                const size_t font = r.attributes().value(QLatin1String("fontId")).toUInt();
                const QString format = r.attributes().value(QLatin1String("numFmtId")).toString();
                looks.push_back({font < boldFonts.size() && boldFonts[font], false,
                                 formats.count(format) ? formats[format] : QString()});
            } else if (inCellXfs && r.isStartElement() && r.name() == u"alignment" &&
                       !looks.empty())
                looks.back().right = r.attributes().value(QLatin1String("horizontal")) == u"right";
        }
    }
    std::map<QString, Sheet> book;
    const auto sheets = elements(part("xl/workbook.xml"), QStringLiteral("sheet"));
    for (size_t i = 0; i < sheets.size(); ++i) {
        Sheet &sheet = book[sheets[i].value(QLatin1String("name")).toString()];
        QXmlStreamReader r(
            part(qPrintable(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1))));
        QString ref, type;
        size_t style = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"c") {
                ref = r.attributes().value(QLatin1String("r")).toString();
                type = r.attributes().value(QLatin1String("t")).toString();
                style = r.attributes().value(QLatin1String("s")).toUInt();
            } else if (r.isStartElement() && r.name() == u"v") {
                const QString value = r.readElementText();
                Cell c;
                if (type == u"s") {
                    c.isText = true;
                    c.text = strings.at(value.toUInt());
                } else {
                    c.number = value.toDouble();
                }
                if (style < looks.size()) {
                    c.bold = looks[style].bold;
                    c.right = looks[style].right;
                    c.numberFormat = looks[style].format;
                }
                sheet[ref] = c;
            }
        }
    }
    return book;
}

Cell text(const QString &t, bool bold = false, bool right = false)
{
    Cell c;
    c.isText = true;
    c.text = t;
    c.bold = bold;
    c.right = right;
    return c;
}

Cell number(double v, bool bold = false, bool right = false)
{
    Cell c;
    c.number = v;
    c.bold = bold;
    c.right = right;
    return c;
}

} // namespace

// Two sheets of texts (markup characters and letters beyond ASCII among them), numbers (the
// missing value, a small and a large one), bold and right-aligned cells and dates read back as
// they were written, each in its own sheet.
TEST(Workbook, WhatIsWrittenReadsBackCellForCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Book.xlsx");
    {
        Workbook book(path);
        ASSERT_TRUE(book.status().ok) << book.status().describe().toStdString();
        ASSERT_TRUE(book.addSheet("Data"));
        book.writeText(0, 0, "DATE", {true, Align::Default});
        book.writeText(0, 1, "TMAX", {true, Align::Right});
        book.writeDate(1, 0, QDate(2024, 1, 1), "mm-dd-yyyy");
        book.writeNumber(1, 1, 31.5, {false, Align::Right});
        book.writeDate(2, 0, QDate(1999, 12, 31), "dd/mm/yyyy");
        book.writeNumber(2, 1, -99);
        book.writeText(3, 25, QString::fromUtf8("Müller <&> \"station\""));
        ASSERT_TRUE(book.addSheet("Statistic"));
        book.writeNumber(0, 0, 1e-7);
        book.writeNumber(0, 1, 123456789.125);
        book.writeText(1, 0, "r2");
        ASSERT_TRUE(book.save().ok);
    }
    // Dates are day numbers counted as spreadsheets count them: 2024-01-01 is day 45292 and
    // 1999-12-31 day 36525 (2000-01-01 being day 36526).
    Cell newYear = number(45292);
    newYear.numberFormat = "mm-dd-yyyy";
    Cell lastDay = number(36525);
    lastDay.numberFormat = "dd/mm/yyyy";
    const std::map<QString, Sheet> expected{
        {"Data",
         {{"A1", text("DATE", true)},
          {"B1", text("TMAX", true, true)},
          {"A2", newYear},
          {"B2", number(31.5, false, true)},
          {"A3", lastDay},
          {"B3", number(-99)},
          {"Z4", text(QString::fromUtf8("Müller <&> \"station\""))}}},
        {"Statistic", {{"A1", number(1e-7)}, {"B1", number(123456789.125)}, {"A2", text("r2")}}},
    };
    const auto read = readWorkbook(path);
    ASSERT_EQ(read.size(), expected.size());
    for (const auto &[name, sheet] : expected) {
        ASSERT_TRUE(read.count(name)) << name.toStdString();
        const Sheet &got = read.at(name);
        EXPECT_EQ(got.size(), sheet.size()) << name.toStdString();
        for (const auto &[ref, cell] : sheet) {
            ASSERT_TRUE(got.count(ref)) << name.toStdString() << "!" << ref.toStdString();
            const Cell &c = got.at(ref);
            EXPECT_EQ(c, cell) << name.toStdString() << "!" << ref.toStdString() << ": "
                               << c.text.toStdString() << " " << c.number << " bold " << c.bold
                               << " right " << c.right << " " << c.numberFormat.toStdString();
        }
    }
    // Nothing is left beside the workbook.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book.xlsx"});
}

// A small workbook is a complete package, and its sheet and strings are exactly the XML a
// spreadsheet program reads: cells addressed from 0 land at A1, a column's width and font are
// the column's, each look is a style of its own, and markup characters are escaped.
TEST(Workbook, SmallWorkbookIsExactlyThePackageASpreadsheetReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Small.xlsx");
    Workbook book(path);
    ASSERT_TRUE(book.addSheet("Data"));
    book.setColumn(0, 12, "Courier New", 9);
    book.writeText(0, 0, "Name", {true, Align::Default});
    book.writeNumber(0, 1, 1.5, {false, Align::Right});
    book.writeDate(1, 0, QDate(2024, 1, 1), "mm-dd-yyyy");
    book.writeText(1, 1, "a<&>b");
    ASSERT_TRUE(book.save().ok);

    const auto parts = zipParts(path);
    QStringList names;
    for (const auto &[name, bytes] : parts)
        names << name;
    EXPECT_EQ(names, (QStringList{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                                  "docProps/core.xml", "xl/_rels/workbook.xml.rels",
                                  "xl/sharedStrings.xml", "xl/styles.xml", "xl/theme/theme1.xml",
                                  "xl/workbook.xml", "xl/worksheets/sheet1.xml"}));
    EXPECT_EQ(parts.at("xl/worksheets/sheet1.xml"), fixture("styled_cells_sheet1.xml"));
    EXPECT_EQ(parts.at("xl/sharedStrings.xml"), fixture("styled_cells_shared_strings.xml"));
    const auto sheets = elements(parts.at("xl/workbook.xml"), QStringLiteral("sheet"));
    ASSERT_EQ(sheets.size(), size_t(1));
    EXPECT_EQ(sheets[0].value(QLatin1String("name")), u"Data");
}

// A save that cannot be written names the file and the cause, leaves the old workbook byte for
// byte and leaves no temporary file beside it.
TEST(Workbook, SaveThatCannotBeWrittenSaysWhyAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Book.xlsx");
    const QByteArray old = "the workbook of the last export";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    const auto fill = [](Workbook &book) {
        book.addSheet("Data");
        for (int row = 0; row < 200; ++row)
            book.writeNumber(row, 0, row * 1.25);
    };

    // A full disk: the package outgrows the room left (the limit binds only the child).
    const std::string full = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(1024);
        Workbook book(path);
        fill(book);
        return book.save().describe().toStdString();
    });
    EXPECT_NE(full.find("Cannot write file " + QDir::toNativeSeparators(path).toStdString()),
              std::string::npos)
        << full;
    EXPECT_NE(full.find("File too large"), std::string::npos) << full;
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book.xlsx"});

    // Discarded: the old workbook stays.
    {
        Workbook book(path);
        fill(book);
        book.discard();
        EXPECT_FALSE(book.save().ok);
    }
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book.xlsx"});

    // A folder where the workbook should go.
    const QString folder = dir.filePath("Folder.xlsx");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder.xlsx"));
    {
        Workbook book(folder);
        fill(book);
        const platform::Status st = book.save();
        EXPECT_FALSE(st.ok);
        EXPECT_TRUE(st.message.startsWith("Cannot write file " + folder + ": "))
            << st.message.toStdString();
        EXPECT_TRUE(st.message.contains("directory")) << st.message.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A folder that does not exist: refused before anything is written.
    const QString missing = dir.filePath("no/such/Book.xlsx");
    {
        Workbook book(missing);
        EXPECT_FALSE(book.status().ok);
        EXPECT_FALSE(book.addSheet("Data"));
        const platform::Status st = book.save();
        EXPECT_EQ(st.message, "The folder of " + missing + " does not exist.");
        EXPECT_EQ(st.file, missing);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book.xlsx"});
}

// A cell the format cannot hold (a text past 32,767 characters, a row past the last) is not
// dropped without a word: the save fails naming the cell, and the old workbook stays.
TEST(Workbook, CellTheFormatCannotHoldFailsTheSave)
{
    const struct {
        const char *what;
        int row, column;
        QString text;
        const char *cell;
    } cases[] = {
        {"a text too long for a cell", 2, 27, QString(32768, QLatin1Char('x')), "cell AB3: "},
        {"a row past the last", 1048576, 0, QStringLiteral("late"), "cell A1048577: "},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("Book.xlsx");
        const QByteArray old = "the workbook of the last export";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        Workbook book(path);
        ASSERT_TRUE(book.addSheet("Data"));
        book.writeText(0, 0, "first");
        book.writeText(c.row, c.column, c.text);
        book.writeNumber(4, 0, 2.5);
        const platform::Status st = book.save();
        EXPECT_FALSE(st.ok) << c.what;
        EXPECT_TRUE(st.message.startsWith("Cannot write file " + path + ": " + c.cell))
            << c.what << ": " << st.message.toStdString();
        EXPECT_EQ(readBytes(path), old) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book.xlsx"})
            << c.what;
    }
}
