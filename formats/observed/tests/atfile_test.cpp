// The A and T files: bytes written, checks before writing, reading back, and the commands that
// change many cells at once.
#include "formats/observed/atfile.h"
#include "formats/observed/document.h"
#include "formats/observed/tests/observed_fixture.h"

#include "platform/notice.h"
#include "platform/text_io.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using observed::Document;
using observed::Kind;
using observed::Section;
using namespace observedtest;

namespace
{

// Opens the file without text mode, so its CR LF endings reach the byte comparisons untouched. The
// open is checked with EXPECT because ASSERT returns nothing and cannot stand in a function with a
// result; a missing file records a failure here and the caller goes on with empty bytes.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(KAVEL_SOURCE_DIR "/formats/observed/tests/data/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Makes the grid exactly as wide as the list and keeps the rule that a blank name is marked as
// unassigned. The column accessor bounds-checks its index, so the count is set before the names
// are written.
void name(Section &s, const QStringList &names)
{
    s.setColumnCount(static_cast<int>(names.size()));
    for (int c = 0; c < names.size(); ++c) {
        s.column(c).name = names[c];
        s.column(c).marked = names[c].isEmpty();
    }
}

// Sets the row count to the list's, then writes with the growing setter, so a row longer than the
// named columns widens the grid instead of falling outside it. Cells a short row does not mention
// keep what they held, which is blank in a new section.
void fill(Section &s, const std::vector<QStringList> &rows)
{
    s.setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            s.setCellGrowing(static_cast<int>(r), c, rows[r][c]);
}

// Everything a document shows, for comparing one read with another.
std::vector<QStringList> cellsOf(const Section &s)
{
    // The first entry holds the column names and the rest the rows, blank cells included. Two
    // sections therefore compare equal only when their row and column counts agree as well as
    // their text.
    std::vector<QStringList> out;
    QStringList names;
    for (int c = 0; c < s.columnCount(); ++c)
        names << s.column(c).name;
    out.push_back(names);
    for (int r = 0; r < s.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < s.columnCount(); ++c)
            row << s.cell(r, c);
        out.push_back(row);
    }
    return out;
}

} // namespace

// Builds a document by hand and compares the whole saved file with a stored one, so a change of a
// single blank or line ending in the layout shows up here.
TEST(ObservedFileWriter, WritesTheLayoutByteForByte)
{
    Document doc;
    doc.kind = Kind::T;
    doc.header = {QStringLiteral("TEST0101"), QStringLiteral("MZ"),
                  QStringLiteral("Two dates and a comment"), Kind::T};
    // The header line is a stored string of its own: filling in the header values does not change
    // it, so it has to be composed after them.
    doc.headerLine = observed::composeHeaderLine(doc.header);
    // Three shapes of note: plain text, text that brings its own "!", and text that begins with
    // blanks and resembles the date line.
    doc.notes = {QStringLiteral("First note"), QStringLiteral("! kept as is"),
                 QStringLiteral("  file last edited on day 1/1/26")};
    Section &s = doc.sections[0];
    // An unnamed, empty column between LAID and CWAD is left out; a four-digit year is cut to
    // YYDDD; the comment row is padded to 80; the second row's blank LAID becomes -99; the
    // empty last row is not written.
    name(s, {QStringLiteral("TRNO"), QStringLiteral("DATE"), QStringLiteral("LAID"), QString(),
             QStringLiteral("CWAD")});
    // 1998123 has seven characters and stands for 98123 in the file, while 98140 has the short
    // form already. The treatment number " 2 " carries blanks on both sides, so the expected bytes
    // also cover trimming.
    fill(s, {{"1", "1998123", "0.31", "", "210"},
             {"! a comment"},
             {" 2 ", "98140", "  ", "", "-99"},
             {"", "", "", "", ""}});
    // Starts at 1 because section 0 holds the data; the other four are blank 5 x 5 grids, the
    // state a new section has as well.
    for (int p = 1; p < observed::MaxSections; ++p)
        doc.sections[static_cast<size_t>(p)].reset(5, 5);
    // Both sides are turned into standard strings so that a failure prints readable text; the
    // conversion keeps the bytes as they are.
    EXPECT_EQ(
        saved(doc, QStringLiteral("! File last edited on day 1/2/26 at 10:00:00")).toStdString(),
        fixture(QStringLiteral("two_dates_and_a_comment.MZT")).toStdString());
}

// The moment and the locale are both fixed, so the result does not depend on the clock or the
// settings of the machine. 1 February gives 2/1/26 with the month first, where a day-first format
// would give 1/2/26. Only the start of the line is compared, which leaves open what the locale
// puts after the seconds, such as AM.
TEST(ObservedFileWriter, DateLineUsesTheUsersFormats)
{
    const QDateTime when(QDate(2026, 2, 1), QTime(10, 5, 7));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString line = observed::dateLine(when, us);
    EXPECT_TRUE(line.startsWith(QStringLiteral("! File last edited on day 2/1/26 at 10:05:07")))
        << line.toStdString();
}

// Runs a table of small grids through the check and then through the writer. A case expects a
// refusal, a rounding, or neither, and the writer has to agree with what the check found.
TEST(ObservedFileWriter, ChecksNameEveryRefusalAndEveryRounding)
{
    struct Case {
        const char *what;
        Kind kind;
        QStringList names;
        std::vector<QStringList> rows;
        QString refusal;  // part of the refusal text; empty when none is expected
        QString rounding; // "from>to" of the first rounding; empty when none
    };
    // The table separates what can be shortened from what cannot: 0.123456 loses decimals and
    // becomes .1235, but 123456 or 2026197 would lose whole digits and is refused. Text that only
    // resembles a number, such as "1,5" or "5 050", is refused too and not read as far as it goes.
    const std::vector<Case> cases = {
        {"data in an unnamed column",
         Kind::A,
         {"TRNO", "HWAM", ""},
         {{"1", "3150", "7"}},
         "Page 1, column 3 holds data but has no name.",
         ""},
        {"data without a treatment number",
         Kind::A,
         {"TRNO", "HWAM"},
         {{"", "3150"}},
         "Page 1, row 1 holds data but no TRNO.",
         ""},
        {"text",
         Kind::A,
         {"TRNO", "HWAM"},
         {{"1", "abcdef"}},
         "Page 1, row 1, column 2 (HWAM): \"abcdef\" is not a number.",
         ""},
        {"two numbers in a cell", Kind::A, {"TRNO", "HWAM"}, {{"1", "3 4"}}, "\"3 4\" is not", ""},
        {"a thousands blank", Kind::A, {"TRNO", "HWAM"}, {{"1", "5 050"}}, "\"5 050\" is not", ""},
        {"a decimal comma", Kind::A, {"TRNO", "LAIX"}, {{"1", "1,5"}}, "\"1,5\" is not", ""},
        {"short text", Kind::A, {"TRNO", "HWAM"}, {{"1", "abc"}}, "\"abc\" is not", ""},
        {"a treatment number that is text",
         Kind::A,
         {"TRNO", "HWAM"},
         {{"x", "1"}},
         "column 1 (TRNO): \"x\" is not",
         ""},
        {"a whole number too long",
         Kind::A,
         {"TRNO", "HWAM"},
         {{"1", "123456"}},
         "123456 cannot be rounded to fit in 5 characters.",
         ""},
        {"an A-file date keeps its year",
         Kind::A,
         {"TRNO", "ADAT"},
         {{"1", "2026197"}},
         "2026197 cannot be rounded",
         ""},
        {"a long treatment number",
         Kind::A,
         {"TRNO", "HWAM"},
         {{"1234567", "1"}},
         "Page 1, row 1, column 1 (TRNO): 1234567 cannot be rounded to fit in 6",
         ""},
        {"a name too long",
         Kind::A,
         {"TRNO", "HWAMXX"},
         {{"1", "1"}},
         "the name \"HWAMXX\" does not fit",
         ""},
        {"a fraction rounded",
         Kind::A,
         {"TRNO", "HIAM"},
         {{"1", "0.123456"}},
         "",
         "0.123456>.1235"},
        {"a T date of four-digit year is no rounding",
         Kind::T,
         {"TRNO", "DATE", "LAID"},
         {{"1", "1998123", "2.5"}},
         "",
         ""},
        {"treatment numbers without a variable",
         Kind::A,
         {"TRNO", ""},
         {{"1", ""}},
         "Page 1 holds treatment numbers but no named variable column.",
         ""},
    };
    for (const Case &c : cases) {
        Document doc;
        // Only the first section is filled; the other four stay blank, so a refusal or rounding
        // found here comes from the case itself.
        name(doc.sections[0], c.names);
        fill(doc.sections[0], c.rows);
        const observed::SavePlan plan = observed::checkForSave(doc);
        // The refusal is matched as a part of the text, so a case can state just the words that
        // matter to it. When none is expected, the plan's own text is printed to show what was
        // refused.
        if (c.refusal.isEmpty())
            EXPECT_TRUE(plan.ok()) << c.what << ": " << plan.refusalText().toStdString();
        else
            EXPECT_TRUE(plan.refusalText().contains(c.refusal))
                << c.what << ": " << plan.refusalText().toStdString();
        if (c.rounding.isEmpty()) {
            // This also runs for the refused cases: a number that cannot be made to fit must not
            // turn up as an offered rounding as well.
            EXPECT_TRUE(plan.roundings.empty()) << c.what;
        } else {
            // ASSERT ends the test here, because the next statement reads the first element and an
            // empty list has none.
            ASSERT_FALSE(plan.roundings.empty()) << c.what;
            EXPECT_EQ(plan.roundings[0].from + QLatin1Char('>') + plan.roundings[0].to, c.rounding)
                << c.what;
        }
        // Nothing is written while the checks do not pass.
        QByteArray bytes;
        // A rounding that has not been applied holds the writer back just as a refusal does: the
        // 0.123456 case has no refusal text, yet writing it as it stands must fail.
        EXPECT_EQ(observed::writeBytes(doc, {}, bytes).ok,
                  c.refusal.isEmpty() && c.rounding.isEmpty())
            << c.what;
    }
}

// Covers the limit on variables, then the way from a found rounding through the question to the
// applied change.
TEST(ObservedFileWriter, TooManyVariablesAreRefusedAndRoundingsAsked)
{
    Document doc;
    QStringList names{QStringLiteral("TRNO")};
    QStringList row{QStringLiteral("1")};
    // Forty variables and TRNO make 41 columns, one more than the 40 a written row holds. Each
    // variable has a name and a value, so none can be left out as an empty column.
    for (int i = 1; i <= 40; ++i) {
        names << QStringLiteral("V%1").arg(i);
        row << QStringLiteral("1");
    }
    // Index 2 is the page the message calls 3, since pages are counted from 1 for the user.
    name(doc.sections[2], names);
    fill(doc.sections[2], {row});
    EXPECT_TRUE(observed::checkForSave(doc).refusalText().contains(
        QStringLiteral("Page 3 has 40 variables; a section holds at most 39.")));

    Document rounded;
    name(rounded.sections[0], {"TRNO", "HIAM", "LAIX"});
    // The two long numbers are placed so that the order of the list shows. Row by row, 2.34567 in
    // row 1, column 3 comes first; column by column it would be 0.123456 in row 2, column 2. The
    // values 0.4 and 1 fit and are not counted.
    fill(rounded.sections[0], {{"1", "0.4", "2.34567"}, {"2", "0.123456", "1"}});
    const observed::SavePlan plan = observed::checkForSave(rounded);
    // The count must be right before the question is compared, as its text starts with that count
    // and describes the first entry.
    ASSERT_EQ(plan.roundings.size(), 2u);
    EXPECT_EQ(plan.roundingQuestion(),
              QStringLiteral("2 number(s) are longer than their fields and will be rounded to "
                             "fit, the first on page 1, row 1, column 3 (LAIX): 2.34567 becomes "
                             "2.346.  "
                             "Continue?"));
    // Applying the plan changes the document's own cells. The check works on the text in the
    // cells, so the writer accepts the document only after this step.
    observed::applyRoundings(rounded, plan);
    EXPECT_EQ(rounded.sections[0].cell(1, 1), QStringLiteral(".1235"));
    QByteArray bytes;
    EXPECT_TRUE(observed::writeBytes(rounded, {}, bytes).ok);
}

// Gives the writer a document it must refuse and looks at what is left on disk: the old file has
// to remain whole, not emptied or half written.
TEST(ObservedFileWriter, FailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KEEP0101.MZA"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents\r\n");
    // Closing flushes the old contents to disk and releases the file before the writer is pointed
    // at the same path.
    f.close();
    Document doc;
    name(doc.sections[0], {"TRNO", ""});
    // The 5 stands in a column without a name, which the check refuses, so the failure comes from
    // the document's content and not from the disk.
    fill(doc.sections[0], {{"1", "5"}});
    const platform::Status status = observed::writeObservedFile(path, doc, {});
    EXPECT_FALSE(status.ok);
    // The failure carries the path, so a message built from it can tell the user which file was
    // not written.
    EXPECT_EQ(status.file, path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents\r\n"));
}

// Notes as the file holds them come back from a save unchanged, however their "!" and blanks
// run; notes typed without a "!" are written after "! ".
TEST(ObservedFileReader, NotesSurviveSavesUnchanged)
{
    // Seven spacings of "!" and blanks, among them a bare "!" and lines with more than one "!". A
    // reader that strips a fixed prefix and a writer that puts one back would alter some of them.
    const QByteArray notes = "!!a\r\n!a\r\n! a\r\n!  two blanks\r\n! !x\r\n!\r\n!! !\r\n";
    QByteArray bytes = "*EXP. DATA (A): NOTE0101MZ Notes\r\n\r\n"
                       "! File last edited on day 1/1/26 at 1:00:00\r\n!\r\n" +
                       notes + "@TRNO  HWAM\r\n     1  3150\r\n";
    // Each round reads what the round before wrote. A note that gained or lost one blank per save
    // would pass a loose look at one round but differ more with each further one.
    for (int round = 0; round < 3; ++round) {
        Document doc;
        observed::placeInto(doc, observed::readBytes(bytes));
        doc.headerLine = QStringLiteral("*EXP. DATA (A): NOTE0101MZ Notes");
        QByteArray again;
        ASSERT_TRUE(
            observed::writeBytes(doc, QStringLiteral("! File last edited on day 1/1/26"), again)
                .ok);
        // The searched text runs from the "!" line before the notes to the start of the column
        // header, so a line inserted between the notes or after the last one breaks the match.
        EXPECT_TRUE(again.contains("!\r\n" + notes + "@TRNO")) << round << again.toStdString();
        bytes = again;
    }
    EXPECT_EQ(observed::noteLine(QStringLiteral("typed")), QStringLiteral("! typed"));
}

// A section without variables keeps its comment rows, and an empty one before others does not
// change where the blank lines fall from one save to the next.
TEST(ObservedFileReader, SectionsWithoutVariablesSaveTheSameTwice)
{
    const QByteArray head = "*EXP. DATA (A): NOTE0101MZ Notes\r\n\r\n! File last edited\r\n!\r\n";
    // The first input has a section with a comment row but no variables; the second has one with
    // neither, standing before the section with data.
    for (const QByteArray &sections :
         {QByteArray("@TRNO\r\n! a comment\r\n@TRNO  HWAM\r\n     1  3150\r\n"),
          QByteArray("@TRNO\r\n@TRNO  HWAM\r\n     1  3150\r\n")}) {
        QByteArray bytes = head + sections;
        QByteArray first;
        for (int round = 0; round < 2; ++round) {
            Document doc;
            observed::placeInto(doc, observed::readBytes(bytes));
            doc.headerLine = QStringLiteral("*EXP. DATA (A): NOTE0101MZ Notes");
            QByteArray again;
            ASSERT_TRUE(observed::writeBytes(doc, QStringLiteral("! File last edited"), again).ok);
            // The first round may still tidy the hand-written input, so there is nothing to
            // compare it with; from then on the bytes have to stay the same.
            if (round == 1) {
                EXPECT_EQ(again, first) << sections.toStdString();
            }
            first = again;
            bytes = again;
        }
        // The written sections first, then a blank line for each of the five without one.
        const bool comment = sections.contains("comment");
        // One blank line ends the last written section and one follows for each grid left over:
        // with the comment two sections are written and 5 - 2 = 3 follow, without it 5 - 1 = 4.
        // The array of zero bytes is a way to repeat CR LF that many times. HWAM now ends in
        // column 12, the end of its six-column field, though the input had it one column earlier.
        EXPECT_TRUE(first.endsWith("@TRNO   HWAM\r\n     1  3150\r\n\r\n" +
                                   QByteArray(comment ? 3 : 4, '\0').replace('\0', "\r\n")))
            << first.toStdString();
        // The comment row must outlive the save even though its section has no variable.
        EXPECT_EQ(first.contains("! a comment"), comment);
    }
}

// Reads one crowded file and checks both what was loaded and what is reported as dropped, then how
// a read file is placed into a document that already has cells.
TEST(ObservedFileReader, HeadersNotesTitleAndWhatIsDropped)
{
    const QString title = QStringLiteral("A title of sixty characters that runs to the very end..");
    // Guards the test's own data: these 55 characters and the five digits added below make a title
    // of exactly 60, which must come back uncut.
    ASSERT_EQ(title.size(), 55);
    QByteArray bytes = "*EXP. DATA (A): LONG0101MZ " + title.toLatin1() +
                       "12345\r\n"
                       "\r\n"
                       "! File last edited on day 1/1/26 at 1:00:00\r\n"
                       "!\r\n"
                       "! a note with ! inside\r\n"
                       "!\r\n"
                       "@ TRNO HWAM\r\n"
                       "\t1   3150  99\r\n"
                       "! comment in the section\r\n"
                       "\r\n";
    // Five more sections after the first make six, one past the limit of five. They end in LF
    // alone, unlike the lines before them, so both endings occur in one file.
    for (int i = 2; i <= 6; ++i)
        bytes += "@TRNO  CWAM\n     " + QByteArray::number(i) + "  7900\n";
    const observed::ObservedFile file = observed::readBytes(bytes);
    EXPECT_EQ(file.title, title + QStringLiteral("12345"));
    // The "! " in front of a note is taken off but a later "!" stays, and a bare "!" is an empty
    // note. The "!" straight after the date line is a separator and does not count as a note.
    EXPECT_EQ(file.notes, (QStringList{QStringLiteral("a note with ! inside"), QString()}));
    ASSERT_EQ(file.sections.size(), 5u);
    // The header "@ TRNO HWAM" has a blank after the "@" and its names are not in six-column
    // fields, yet both are found.
    EXPECT_EQ(file.sections[0].headerWords, (QStringList{"TRNO", "HWAM"}));
    ASSERT_EQ(file.sections[0].rows.size(), 2u);
    EXPECT_EQ(file.sections[0].rows[0], (QStringList{"1", "3150"}));
    // A comment row is kept whole in a single cell and not split at its blanks.
    EXPECT_EQ(file.sections[0].rows[1], QStringList{"! comment in the section"});
    EXPECT_TRUE(file.dropped.contains(QStringLiteral("line 8: words past the header's columns")))
        << file.dropped.toStdString();
    // The sixth section is reported twice, once for its header and once for its data, so the user
    // learns that values were lost too.
    EXPECT_TRUE(file.dropped.contains(QStringLiteral("a section past the fifth")));
    EXPECT_TRUE(file.dropped.contains(QStringLiteral("data of a section past the fifth")));

    // Seven lines before any header: the first five are named, the rest counted.
    EXPECT_EQ(observed::readBytes("1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n13 14\n").dropped,
              QStringLiteral("Not everything in the file could be loaded (line 1: data before "
                             "the first header line; line 2: data before the first header line; "
                             "line 3: data before the first header line; line 4: data before the "
                             "first header line; line 5: data before the first header line; 2 "
                             "more). Saving the file drops what was not loaded."));

    // A grid that receives a section is emptied first; grids without one keep their cells.
    Document doc;
    // Position 4, 4 is the last cell of the default 5 x 5 grid; it lies outside the 2 x 2 section
    // that arrives, so leftovers would show in the counts below.
    doc.sections[0].setCell(4, 4, QStringLiteral("old"));
    doc.sections[4 - 1].setCell(0, 0, QStringLiteral("kept?"));
    observed::ObservedFile one = file;
    // Cut to one section, so that the fourth grid receives nothing and its cell can show whether
    // it was left alone.
    one.sections.resize(1);
    observed::placeInto(doc, one);
    EXPECT_EQ(doc.sections[0].rowCount(), 2);
    EXPECT_EQ(doc.sections[0].columnCount(), 2);
    EXPECT_EQ(doc.sections[3].cell(0, 0), QStringLiteral("kept?"));
}

// Notes the user did not touch are saved as they were read, however the file spaced before and
// after its "!"; an edited note takes the writer's "! " and leaves the other lines alone.
TEST(ObservedFileReader, NotesComeBackByteForByte)
{
    // The header is taken from the file up to its first CR and set on each document read, so that
    // two saves can differ only in what follows it.
    const QByteArray bytes = fixture(QStringLiteral("double_bang_notes.MZA"));
    const QString header = QString::fromLatin1(bytes.left(bytes.indexOf('\r')));
    auto read = [&](const QByteArray &file) {
        Document doc = readDocument(file);
        doc.headerLine = header;
        return doc;
    };
    Document doc = read(bytes);
    // The "! " is taken off only where the writer can put it back: "! b" becomes "b", while "!c"
    // keeps its "!". The blank lines show why: the line "! " stays as it is, because an empty note
    // is written as a bare "!" and would lose the blank; "!" with two blanks becomes a note of one
    // blank.
    EXPECT_EQ(doc.notes, (QStringList{"!!a", "b", "!c", "  !   d  ", "! ", " ", ""}));
    const QByteArray notes = "!!a\r\n! b\r\n!c\r\n  !   d  \r\n! \r\n!  \r\n!\r\n";
    const QByteArray first = saved(doc);
    EXPECT_TRUE(first.contains("\r\n!\r\n" + notes)) << first.toStdString();
    // Reading a saved file and saving it again must give the same bytes for the whole file, not
    // just for the notes.
    EXPECT_EQ(saved(read(first)), first);
    // The edited text no longer matches what was read, so this note is written after "! ", and the
    // odd spacing of its neighbours has to survive.
    doc.notes[1] = QStringLiteral("b edited");
    EXPECT_TRUE(saved(doc).contains("!!a\r\n! b edited\r\n!c\r\n  !   d  \r\n! \r\n!  \r\n"))
        << saved(doc).toStdString();
    // A note typed with blanks before a "!" is written as typed and reads back the same.
    for (const QString &typed :
         {QStringLiteral("  !x"), QStringLiteral(" !"), QStringLiteral("!  !y")})
        EXPECT_EQ(observed::noteOfLine(observed::noteLine(typed)), typed) << typed.toStdString();
}

// Takes complete files of both kinds through two saves: the cells must equal those first read, and
// the second save must equal the first byte for byte.
TEST(ObservedFileReader, DemoFilesComeBackWithTheSameCellsAndStableBytes)
{
    for (const QString &name : {QStringLiteral("DEMO2601.MZA"), QStringLiteral("DEMO2601.MZT")}) {
        const Document original = readDocument(demoFile(name));
        Document doc = original;
        doc.kind = name.endsWith(QLatin1Char('T')) ? Kind::T : Kind::A;
        // The experiment, crop and kind are derived from the file name, and the header line is
        // composed last because it is built from all of them.
        doc.header.experiment = observed::experimentOfFileName(name);
        doc.header.cropCode = observed::cropCodeOfFileName(name);
        doc.header.kind = doc.kind;
        doc.headerLine = observed::composeHeaderLine(doc.header);
        const QByteArray first = saved(doc);
        const Document again = readDocument(first);
        // The cells are compared with the first read and not with the saved bytes, since the
        // writer may lay out the columns differently from the source file.
        for (int p = 0; p < observed::MaxSections; ++p)
            EXPECT_EQ(cellsOf(again.sections[static_cast<size_t>(p)]),
                      cellsOf(original.sections[static_cast<size_t>(p)]))
                << name.toStdString() << " page " << p + 1;
        EXPECT_EQ(again.header.title, original.header.title);
        Document third = again;
        // The header values and line are carried over from the first document, so a difference in
        // the bytes can come only from the notes and sections.
        third.header = doc.header;
        third.headerLine = doc.headerLine;
        EXPECT_EQ(saved(third), first) << name.toStdString();
    }
}

TEST(ObservedHeader, HeaderLinesAndFileNames)
{
    Document doc;
    // The folder has a dot in its name, which a search for the first "." in the full path would
    // take for the start of the extension.
    doc.currentFile = QStringLiteral("/data/obs.v2/OLD00001.MZA");
    observed::applyHeader(doc,
                          {QStringLiteral("ABCD0101"), QStringLiteral("SB"), QString(), Kind::T},
                          QStringLiteral("Soybean"));
    // The part before the title takes 27 characters, and the title takes 42 and is padded with 18
    // blanks to 60, which makes 87 in all. The empty title passed in is what brings in the default
    // one with the crop's name.
    EXPECT_EQ(doc.headerLine,
              QStringLiteral("*EXP. DATA (T): ABCD0101SB My Soybean experiment time course (T) "
                             "data") +
                  QString(18, QLatin1Char(' ')));
    // Experiment, crop code and kind letter replace the old name, and the folder stays.
    EXPECT_EQ(doc.currentFile, QStringLiteral("/data/obs.v2/ABCD0101.SBT"));
    EXPECT_EQ(doc.kind, Kind::T);

    // A title of the user's own is kept; one holding "My " is replaced.
    observed::applyHeader(doc,
                          {QStringLiteral("ABCD0101"), QStringLiteral("SB"),
                           QStringLiteral("Irrigation trial"), Kind::A},
                          QStringLiteral("Soybean"));
    EXPECT_EQ(doc.header.title, QStringLiteral("Irrigation trial"));
    EXPECT_EQ(doc.currentFile, QStringLiteral("/data/obs.v2/ABCD0101.SBA"));

    Document dummy;
    observed::DummyHeader(dummy, Kind::A);
    EXPECT_EQ(dummy.headerLine.toLatin1(),
              QByteArray("*EXP. DATA (A): INSI0601?? My experiment observed (A) data") +
                  QByteArray(29, ' '));
    // The same total as above with a shorter title: 27 + 31 + 29 = 87, so the length does not
    // depend on the title.
    EXPECT_EQ(dummy.headerLine.size(), 87);
    // The default header gives the document no file name, so an imported table does not belong to
    // a file yet.
    EXPECT_TRUE(dummy.currentFile.isEmpty());

    // The extension is in lower case and the crop code still comes back as MZ; the dot in the
    // folder must not count as the first dot of the name.
    EXPECT_EQ(observed::cropCodeOfFileName(QStringLiteral("/a.b/INSI0601.mzt")),
              QStringLiteral("MZ"));
    EXPECT_EQ(observed::experimentOfFileName(QStringLiteral("/a.b/INSI0601.mzt")),
              QStringLiteral("INSI0601"));
    for (const char *good : {"A", "ABCD0101", "a_b-1"})
        EXPECT_TRUE(observed::isValidExperimentName(QString::fromLatin1(good))) << good;
    // ABCDE0101 has nine characters, one too many. A slash would lead to another folder, and a dot
    // would cut the name short when read back, as AB.CD would give the experiment AB.
    for (const char *bad : {"", "ABCDE0101", "AB CD", "../x", "AB.CD"})
        EXPECT_FALSE(observed::isValidExperimentName(QString::fromLatin1(bad))) << bad;
}

// Rescaling, the number scan and the wizard's grid, each on small sections whose results can be
// worked out by hand.
TEST(SectionCommands, ModifyScanAndWizard)
{
    Section s;
    s.reset(4, 2);
    for (int r = 0; r < 4; ++r)
        s.setCell(r, 0, QString::number(r + 1));
    s.setCell(0, 1, QStringLiteral("1.23"));
    s.setCell(1, 1, QStringLiteral("-99"));
    s.setCell(2, 1, QString());
    s.setCell(3, 1, QStringLiteral("  3 "));
    // 10 x (0 + 1.23) = 12.3; -99 and the blank stay.
    EXPECT_FALSE(observed::modifyColumn(s, 1, 10.0, 0.0));
    EXPECT_EQ(s.cell(0, 1), QStringLiteral("12.3"));
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("-99"));
    EXPECT_EQ(s.cell(2, 1), QString());
    // The blanks around the 3 do not stop it from being read, and the result is written with one
    // decimal even when it is whole.
    EXPECT_EQ(s.cell(3, 1), QStringLiteral("30.0"));
    // 2 x (1 + 3) = 8.0.
    Section t;
    t.reset(1, 2);
    t.setCell(0, 1, QStringLiteral("3"));
    // An empty result means the column was changed. The offset is added before multiplying; the
    // other order would give 2 x 3 + 1 = 7.0.
    EXPECT_FALSE(observed::modifyColumn(t, 1, 2.0, 1.0));
    EXPECT_EQ(t.cell(0, 1), QStringLiteral("8.0"));
    // A column holding text is left whole.
    Section u;
    u.reset(2, 2);
    u.setCell(0, 1, QStringLiteral("4"));
    u.setCell(1, 1, QStringLiteral("x"));
    // The page number is only carried into the answer, as a section does not know its own place in
    // the document.
    const auto bad = observed::modifyColumn(u, 1, 2.0, 0.0, 3);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->page, 3);
    // The text stands at grid index 1, which is row 2 in the count that gives the header row 0.
    EXPECT_EQ(bad->row, 2);
    // The good cell comes before the bad one, so a command that wrote while it was checking would
    // have left 8.0 here.
    EXPECT_EQ(u.cell(0, 1), QStringLiteral("4"));

    Section scan;
    scan.reset(2, 3);
    scan.setCell(0, 0, QStringLiteral("1"));
    scan.setCell(0, 1, QStringLiteral("0.5"));
    scan.setCell(0, 2, QStringLiteral("0.123456"));
    scan.setCell(1, 0, QStringLiteral("2"));
    scan.setCell(1, 1, QStringLiteral("0.7"));
    scan.setCell(1, 2, QStringLiteral("1,5"));
    QStringList visited;
    const auto problem = observed::scanSection(scan, 1, [&](const QString &t) { visited << t; });
    // This number is also between 0 and 1 but fits its field, so it keeps its leading zero; only
    // 0.123456 is too long and is shortened.
    EXPECT_EQ(scan.cell(0, 1), QStringLiteral("0.5"));
    EXPECT_EQ(scan.cell(0, 2), QStringLiteral(".1235"));
    ASSERT_EQ(problem.size(), 1u);
    // The message counts columns from 1, so grid position 1, 2 is named as row 2, column 3.
    EXPECT_EQ(problem.front().message(),
              QStringLiteral("There appears to be non-numeric input in the input grid; data is "
                             "found\nin cell - row 2 column 3. 1,5 is not a valid number."));
    // All 2 x 3 cells are announced, the treatment numbers and the cell that is no number among
    // them.
    EXPECT_EQ(visited.size(), 6);

    Section wizard;
    observed::wizardFill(wizard, 3, 4, Kind::T);
    EXPECT_EQ(wizard.rowCount(), 3);
    EXPECT_EQ(wizard.columnCount(), 4);
    // Treatment numbers run from 1, so the third row, index 2, holds 3.
    EXPECT_EQ(wizard.cell(2, 0), QStringLiteral("3"));
    EXPECT_EQ(wizard.column(0).name, QStringLiteral("TRNO"));
    EXPECT_EQ(wizard.column(1).name, QStringLiteral("DATE"));
    // A T grid has its first two columns named, and the ones after them wait for a variable.
    EXPECT_TRUE(wizard.column(2).marked);
}

// A value that is no number is named and left out of its cell, the rest of its row kept; an A
// section's second column is a value, not a day; a tab-separated row with all its values reads
// word by word; a row short of a value is named and not loaded.
TEST(ObservedFileReader, DamagedRowsAreNamedNotShifted)
{
    const QByteArray bytes = "*EXP. DATA (A): DAMA2601MZ TEST\r\n"
                             "\r\n"
                             "@TRNO  HWAM  LAIX  CWAM\r\n"
                             "     1  3150   abc  7900\r\n"
                             "2\t400\t2.5\t8100\r\n"
                             "     3  3300  8200\r\n";
    const observed::ObservedFile file = observed::readBytes(bytes, QStringLiteral("DAMA2601.MZA"));
    ASSERT_EQ(file.sections.size(), 1u);
    const std::vector<QStringList> &rows = file.sections[0].rows;
    // The tab-separated row is loaded because it has a word for every column; the short row is
    // missing altogether.
    ASSERT_EQ(rows.size(), 2u);
    // The bad value leaves an empty cell, and 7900 stays in the CWAM column and does not move up.
    EXPECT_EQ(rows[0], (QStringList{"1", "3150", "", "7900"}));
    EXPECT_EQ(rows[1], (QStringList{"2", "400", "2.5", "8100"}));
    ASSERT_EQ(file.problems.size(), 2u);
    const platform::rows::Problem &letter = file.problems.problems()[0];
    EXPECT_EQ(letter.line, 4);
    // The column is where the text itself starts, not column 13 where its field begins.
    EXPECT_EQ(letter.column, 16);
    EXPECT_EQ(letter.name, QStringLiteral("LAIX"));
    // This flag tells the two kinds of problem apart: here one value is lost and the row stays,
    // while for the short row below the whole row is refused.
    EXPECT_FALSE(letter.rowRefused);
    const platform::rows::Problem &shortRow = file.problems.problems()[1];
    EXPECT_EQ(shortRow.line, 6);
    EXPECT_EQ(shortRow.fault, platform::rows::Fault::MissingValue);
    EXPECT_TRUE(shortRow.rowRefused);
    EXPECT_TRUE(file.problems.message().startsWith(QStringLiteral("DAMA2601.MZA:\nline 4, column "
                                                                  "16 (LAIX): \"abc\" is not a "
                                                                  "number; the value is left "
                                                                  "missing.")))
        << file.problems.message().toStdString();
}
