// The questions and notices of an import, a merge and a refused file, answered as a user does:
// each stays open past the progress dialog's delay, no progress dialog covers it, a key answers
// it and the work ends with the table the answer asked for.
#include "platform/db/database.h"
#include "platform/testsupport/key_answers.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "weather_manager/core/wm_state.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/tests/ui/main_window_fixture.h"
#include "weather_manager/ui/main_window.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>

using namespace skyrel;
using testsupport::KeyAnswerer;

namespace
{

const QByteArray Head = "*WEATHER DATA : Keyed\r\n\r\n"
                        "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
                        "  KEYD   41.800   -2.600   780  12.6  19.6   2.0   2.0\r\n"
                        "@DATE  SRAD  TMAX  TMIN  RAIN\r\n";

// Creates the parent folder as well, since the suites used here do not list Incoming. The file is
// opened without text translation, so the CRLF line ends arrive as given.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The answers every case shares: no export before another station, the climate file written.
std::vector<KeyAnswerer::Rule> withCommonAnswers(std::vector<KeyAnswerer::Rule> rules)
{
    rules.push_back({QStringLiteral("Export weather files"), Qt::Key_N, {}});
    rules.push_back({QStringLiteral("Overwrite the exisiting CLI file"), Qt::Key_Y, {}});
    return rules;
}

// Keeps three outcomes apart: a stored value, a row whose TMAX is null, and no row at all. A
// failed query also reads as "no row". The table name is quoted into the statement because SQL
// cannot bind an identifier; the date is bound.
QString tmaxOf(const QSqlDatabase &db, const QString &table, int serial)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT TMAX FROM ") + platform::db::quoteIdentifier(table) +
              QStringLiteral(" WHERE Date = ?"));
    q.addBindValue(serial);
    if (!q.exec() || !q.next())
        return QStringLiteral("no row");
    return q.value(0).isNull() ? QStringLiteral("null") : q.value(0).toString();
}

} // namespace

// QObject has to come first among the bases for moc. Each _data slot supplies the rows for the
// test slot of the same name.
class ImportQuestionsTest : public QObject, protected wmuitest::MainWindowFixture
{
    Q_OBJECT
private slots:
    void overwriteQuestionIsAnsweredByKey_data();
    void overwriteQuestionIsAnsweredByKey();
    void readingNoticesAreDismissedByKey_data();
    void readingNoticesAreDismissedByKey();
    void refusedFileNamesItsLine_data();
    void refusedFileNamesItsLine();
};

// Y alone replaces the table; Enter is listed with N and Esc to pin down that the default answer
// is the one that loses nothing. Keys are cast to int because the column type must match the type
// fetched.
void ImportQuestionsTest::overwriteQuestionIsAnsweredByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("kept");
    QTest::addRow("Y overwrites") << int(Qt::Key_Y) << false;
    QTest::addRow("N keeps the table") << int(Qt::Key_N) << true;
    QTest::addRow("Esc keeps the table") << int(Qt::Key_Escape) << true;
    QTest::addRow("Enter keeps the table") << int(Qt::Key_Return) << true;
}

// "Prompt on overwrite of DB" on a station already imported.
void ImportQuestionsTest::overwriteQuestionIsAnsweredByKey()
{
    QFETCH(int, key);
    QFETCH(bool, kept);
    testsupport::TempSuite suite{
        "DATA.CDE",    "DETAIL.CDE",       "GRSTAGE.CDE",         "KAVELPRO.v45",
        "MIRTA.html",  "Rovanta045.CTR",   "Simulation.cde",      "Tools/",
        "WEATHER.VAR", "Weather/Climate/", "Weather/DEMV9101.WTH"};
    QVERIFY(QDir().mkpath(suite.file("Incoming")));
    // The copy gets a station code of its own, so its table is separate from that of the suite's
    // DEMV station.
    QVERIFY(QFile::copy(suite.file("Weather/DEMV9101.WTH"), suite.file("Incoming/XTRA9101.WTH")));
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.show();
    window.state().ImportDir = suite.file("Incoming");
    {
        // The block ends this answerer before the second one is created, so two never compete for
        // the same message box.
        KeyAnswerer first(withCommonAnswers({}));
        // Queued before the import starts: its timers keep looking until the modal dialogs appear,
        // and importWeatherFiles blocks while they are open.
        wmuitest::answerImportDialogs();
        window.importWeatherFiles();
    }
    QSqlDatabase db = window.database();
    QCOMPARE(rows(db, "XTRA"), 365);
    {
        QSqlQuery mark(db);
        // Marks one row with a rain value the import would replace. The row count is 365 whether
        // the table was kept or made anew, so the mark is what tells the two apart.
        QVERIFY(mark.exec("UPDATE XTRA SET RAIN = 123.4 WHERE rowid = 1"));
    }
    window.state().OptionFlags[skyrel::OverwritePrompt] = true;
    KeyAnswerer answers(withCommonAnswers({{"Overwrite existing table XTRA?", Qt::Key(key), {}}}));
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY2(answers.texts().contains("Overwrite existing table XTRA?"),
             qPrintable(answers.texts().join('|')));
    QVERIFY(!answers.anyCovered());
    QCOMPARE(rows(db, "XTRA"), 365);
    QSqlQuery q(db);
    QVERIFY(q.exec("SELECT count(*) FROM XTRA WHERE RAIN = 123.4") && q.next());
    // One marked row means the old table survived; none means it was imported again.
    QCOMPARE(q.value(0).toInt(), kept ? 1 : 0);
}

// The two faults differ in what they cost. A letter in TMAX loses that value, stored as -99, while
// a line that stops within TMIN loses the whole row. The merge row repeats the first fault on the
// other command, which must report it in the same way.
void ImportQuestionsTest::readingNoticesAreDismissedByKey_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("tmaxOfDay2"); // 1991, day 2, afterwards
    const QByteArray letter = "91001   8.3  -3.9  -7.3   0.0\r\n"
                              "91002   7.0   1x6  -6.3   0.0\r\n"
                              "91003   4.2   2.2  -6.9   0.0\r\n";
    const QByteArray cut = "91001   8.3  -3.9  -7.3   0.0\r\n"
                           "91002   7.0   1.6  -6\r\n"
                           "91003   4.2   2.2  -6.9   0.0\r\n";
    QTest::addRow("letter in TMAX, Enter")
        << letter << "\"1x6\" is not a number; the value is left missing." << int(Qt::Key_Return)
        << false << "-99";
    QTest::addRow("line cut short, Esc") << cut << "the line is cut short; the row was not read."
                                         << int(Qt::Key_Escape) << false << "no row";
    QTest::addRow("merge, letter in TMAX, Space")
        << letter << "\"1x6\" is not a number; the value is left missing." << int(Qt::Key_Space)
        << true << "-99";
}

// With the preference off, what the reading found is said while the import waits.
void ImportQuestionsTest::readingNoticesAreDismissedByKey()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, said);
    QFETCH(int, key);
    QFETCH(bool, merge);
    QFETCH(QString, tmaxOfDay2);
    testsupport::TempSuite suite{"DATA.CDE",    "DETAIL.CDE",      "GRSTAGE.CDE",    "KAVELPRO.v45",
                                 "MIRTA.html",  "Rovanta045.CTR",  "Simulation.cde", "Tools/",
                                 "WEATHER.VAR", "Weather/Climate/"};
    const QString file = suite.file("Incoming/KEYD9101.WTH");
    writeFile(file, Head + lines);
    // Stands in for the desktop so that the merge can be handed its file without a real file
    // chooser.
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    window.show();
    window.state().ImportDir = suite.file("Incoming");
    window.state().OptionFlags[skyrel::OverwritePrompt] = false;
    if (merge) {
        // A station with a day of its own; the merge adds the file's days to it.
        writeFile(suite.file("Incoming/KEYD9201.WTH"), Head + "92100   8.3  -3.9  -7.3   0.0\r\n");
        {
            KeyAnswerer first(withCommonAnswers({}));
            // Called directly with the station and its file, so no import dialogs open and none
            // need answering here.
            window.importStationFiles({"KEYD", "KEYD (Keyed)", {"KEYD9201.WTH"}}, "KEYD",
                                      suite.file("Incoming"), weather::ImportFileKind::Kavel4);
        }
        QCOMPARE(rows(window.database(), "KEYD"), 1);
        // Set before mergeWeatherFile, which takes this path as the file to merge.
        desktop.answers = {file};
        KeyAnswerer answers(
            withCommonAnswers({{"Import and merge", Qt::Key_Y, {}}, {said, Qt::Key(key), {}}}));
        window.mergeWeatherFile();
        // The merge question comes first and the notice second, hence index 1. The size is tested
        // first so that a missing notice fails with the recorded texts instead of indexing past
        // the end.
        QVERIFY2(answers.texts().size() >= 2 && answers.texts()[1].contains(said),
                 qPrintable(answers.texts().join('|')));
        QVERIFY(!answers.anyCovered());
    } else {
        KeyAnswerer answers(withCommonAnswers({{said, Qt::Key(key), {}}}));
        wmuitest::answerImportDialogs();
        window.importWeatherFiles();
        // Without a merge the notice is the first text, and it must also name the file, in the
        // platform's path style.
        QVERIFY2(!answers.texts().isEmpty() && answers.texts()[0].contains(said) &&
                     answers.texts()[0].contains(QDir::toNativeSeparators(file)),
                 qPrintable(answers.texts().join('|')));
        QVERIFY(!answers.anyCovered());
    }
    const int day2 = skyrel::dateToSerial(QDate(1991, 1, 2));
    QCOMPARE(tmaxOf(window.database(), "KEYD", day2), tmaxOfDay2);
    // Day 3 follows the damaged line in both sets of lines, with TMAX 2.2, so this shows that
    // reading went on after the fault.
    QCOMPARE(tmaxOf(window.database(), "KEYD", day2 + 1), QStringLiteral("2.2"));
}

// Both faults are in the date, and that refuses the whole file, whereas a bad value costs only
// itself. In 91399 the day part is 399, beyond any year's last day; in 91a02 the letter keeps the
// date from being a number.
void ImportQuestionsTest::refusedFileNamesItsLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("said");
    QTest::addRow("day 399") << QByteArray("91399   7.0   1.6  -6.3   0.0\r\n")
                             << "The date of this line is not a day of a year.";
    QTest::addRow("letter in the date") << QByteArray("91a02   7.0   1.6  -6.3   0.0\r\n")
                                        << "The date of this line is not a number.";
}

// A file the import refuses is named with the line and column of its fault; nothing is
// imported.
void ImportQuestionsTest::refusedFileNamesItsLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, said);
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/"};
    const QString file = suite.file("Incoming/KEYD9101.WTH");
    writeFile(file, Head + "91001   8.3  -3.9  -7.3   0.0\r\n" + line);
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.show();
    KeyAnswerer answers(withCommonAnswers({}));
    window.importStationFiles({"KEYD", "KEYD (Keyed)", {"KEYD9101.WTH"}}, "KEYD",
                              suite.file("Incoming"), weather::ImportFileKind::Kavel4);
    // Compares the whole list, so a second message would fail too. The column is 1 because the
    // date starts the line.
    QCOMPARE(answers.texts(),
             QStringList{said + "\n" + QDir::toNativeSeparators(file) + ", line 7, column 1"});
    QVERIFY(!answers.anyCovered());
    QVERIFY(!platform::db::tableExists(window.database(), "KEYD"));
}

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
KAVEL_QTEST_MAIN(ImportQuestionsTest)
#include "import_questions_uitest.moc"
