// The manager's Fourier weather generator dialog on the demo suite, starting the real Gaddor and
// Hurnel from the manager's folder in the demo's weather generator folder.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "weather_manager/core/wm_state.h"
#include "weather_manager/ui/station_tools.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using skyrel::FourierGeneratorDialog;

class GeneratorDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void buttonsRunBothProgramsInTheDataFolder();
};

namespace
{
// Removes an earlier copy first because QFile::copy does not overwrite. A failing QVERIFY leaves
// this helper, not the test that called it.
void install(const QString &program, const QString &folder)
{
    const QString target = QDir(folder).filePath(QFileInfo(program).fileName());
    QFile::remove(target);
    QVERIFY(QFile::copy(program, target));
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
}

// Replaces the content of the file; its folder must already exist.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
} // namespace

void GeneratorDialogTest::buttonsRunBothProgramsInTheDataFolder()
{
    testsupport::TempSuite suite{"Weather/Spectral/DEMV9109.WTH"};
    const skyrel::ProgramState state = skyrel::ProgramState::forSuite(suite.path());
    const QString programDir = suite.file("Tools/Skyrel");
    QDir().mkpath(programDir);
    install(QStringLiteral(GADDOR_PROGRAM), programDir);
    install(QStringLiteral(HURNEL_PROGRAM), programDir);
    const QString data = suite.file("Weather/Spectral");
    QVERIFY(QFile::exists(QDir(data).filePath("DEMV9109.WTH")));
    // The user's answers, typed into the program's window here through its input: the one
    // terminal on the search path feeds each program its answers and keeps what the console
    // shows in a log.
    write(QDir(data).filePath("Gaddor.answers"), "DEMV9109.WTH\n");
    write(QDir(data).filePath("Hurnel.answers"), "DEMV\n5\n0.1\n12345\n");
    const QString bin = suite.file("bin");
    QDir().mkpath(bin);
    // The script drops a leading -e, lets the loop leave the last argument in "last", and strips
    // its path. A last argument ending in /Gaddor thus reads Gaddor.answers and writes Gaddor.log.
    // Both names are relative, so they are found only if the terminal is started in the data
    // folder.
    write(bin + "/xterm", "#!/bin/sh\n[ \"$1\" = -e ] && shift\nfor last; do :; done\n"
                          "name=${last##*/}\n\"$@\" < \"$name.answers\" > \"$name.log\" 2>&1\n");
    QFile::setPermissions(bin + "/xterm",
                          QFile::permissions(bin + "/xterm") | QFileDevice::ExeOwner);
    const QByteArray searchPath = qgetenv("PATH");
    // The search path holds nothing but this folder, so an installed terminal cannot be picked
    // instead. The script copes with that, as it uses shell built-ins and names its interpreter by
    // full path.
    qputenv("PATH", bin.toLocal8Bit());

    toolcommon::Desktop desktop; // the programs really start
    FourierGeneratorDialog dialog(state, programDir, desktop);
    dialog.directory()->setText(data);
    QCOMPARE(items(dialog.files(0)), QStringList{"DEMV9109.WTH"});
    QCOMPARE(dialog.files(1)->count(), 0);

    auto *first = dialog.findChild<QPushButton *>("startFirst");
    auto *second = dialog.findChild<QPushButton *>("startSecond");
    QVERIFY(first && second);
    QTest::mouseClick(first, Qt::LeftButton);
    const QString cli = QDir(data).filePath("DEMV.cli");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cli), 60000);
    QFile cliFile(cli);
    QVERIFY(cliFile.open(QIODevice::ReadOnly));
    QCOMPARE(cliFile.readAll().count("\r\n"), 815);

    QTest::mouseClick(second, Qt::LeftButton);
    // Put back after the second click, since both starts need the replaced path.
    qputenv("PATH", searchPath);
    const QString wtg = QDir(data).filePath("DEMV.wtg");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(wtg), 300000);
    QFile wtgFile(wtg);
    QVERIFY(wtgFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = wtgFile.readAll();
    QCOMPARE(bytes.count("\r\n"), 1831);
    QVERIFY(bytes.startsWith("*GENERATED DATA : DEMV"));
    QVERIFY(bytes.contains("\r\n 5365 "));
    QVERIFY(bytes.endsWith("\r\n"));
    // Each console waited for a key after its program's last line.
    for (const char *log : {"Gaddor.log", "Hurnel.log"}) {
        const QString path = QDir(data).filePath(QLatin1String(log));
        // Reopens the log at each poll because the console may still be writing after the data
        // file has appeared. An unreadable log gives empty bytes, which counts as not finished
        // yet.
        auto shown = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(shown().endsWith("\n\nPress any key to close this window. "), log,
                                  60000);
    }

    auto *refresh = dialog.findChild<QPushButton *>();
    // This button is looked up by its caption, unlike the two start buttons, which have object
    // names.
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text() == "Refresh File Lists")
            refresh = b;
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(items(dialog.files(1)), QStringList{"DEMV.cli"});
    QCOMPARE(items(dialog.files(2)), QStringList{"DEMV.wtg"});
}

KAVEL_QTEST_MAIN(GeneratorDialogTest)
#include "generator_dialog_uitest.moc"
