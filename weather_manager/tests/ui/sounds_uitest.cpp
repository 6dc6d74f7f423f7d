// The welcome at start and the About sound follow the "PlaySounds" preference and the program's
// Sounds folder: which sounds the window asks the audio output for.
#include "platform/settings_store.h"
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/about_box.h"
#include "weather_manager/core/wm_settings.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/sounds.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QtTest>

using namespace skyrel;

namespace
{
// Records what it is asked to play, as a system with an audio output would play it.
class RecordingOutput : public SoundOutput
{
public:
    explicit RecordingOutput(QStringList &played) : m_played(played) {}
    bool available() override { return true; }
    void play(const QString &path) override { m_played << QFileInfo(path).fileName(); }

private:
    QStringList &m_played;
};
} // namespace

class SoundsTest : public QObject
{
    Q_OBJECT
private slots:
    void preferenceDecidesWhichSoundsAreAskedFor_data();
    void preferenceDecidesWhichSoundsAreAskedFor();
    void cleanup() { Sounds::setOutputFactory(nullptr); }
};

void SoundsTest::preferenceDecidesWhichSoundsAreAskedFor_data()
{
    QTest::addColumn<bool>("stored");      // "PlaySounds" as the window reads it at start
    QTest::addColumn<bool>("beforeAbout"); // the preference when About is chosen
    QTest::addColumn<bool>("files");       // the program's Sounds folder is there
    QTest::addColumn<QStringList>("played");
    QTest::addRow("on") << true << true << true << QStringList{"Welcome.wav", "SKZ.wav"};
    QTest::addRow("off") << false << false << true << QStringList{};
    QTest::addRow("turned off after the start")
        << true << false << true << QStringList{"Welcome.wav"};
    QTest::addRow("turned on after the start") << false << true << true << QStringList{"SKZ.wav"};
    QTest::addRow("on, no sound files") << true << true << false << QStringList{};
}

void SoundsTest::preferenceDecidesWhichSoundsAreAskedFor()
{
    QFETCH(bool, stored);
    QFETCH(bool, beforeAbout);
    QFETCH(bool, files);
    QFETCH(QStringList, played);
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Tools/Skyrel/", "Tools/Skyrel/Sounds",
                                 "Weather/"};
    const QString program = suite.file("Tools/Skyrel");
    QVERIFY(QFileInfo(program + "/Sounds/Welcome.wav").isFile());
    if (!files)
        QVERIFY(QDir(program + "/Sounds").removeRecursively());
    {
        platform::SettingsStore store;
        skyrel::ManagerSettings settings =
            skyrel::readManagerSettings(store, suite.path(), program);
        settings.PlaySounds = stored;
        skyrel::writeManagerSettings(store, settings);
    }
    QStringList asked;
    Sounds::setOutputFactory([&] { return std::make_unique<RecordingOutput>(asked); });
    MainWindow window(suite.path(), program);
    window.settings().PlaySounds = beforeAbout;
    bool aboutShown = false;
    testsupport::answerNextShown<toolcommon::AboutBox>([&](toolcommon::AboutBox *box) {
        aboutShown = true;
        box->reject();
    });
    window.about();
    QVERIFY(aboutShown);
    QCOMPARE(asked, played);
    // Nothing is said about a sound that is not played.
    QVERIFY(!window.findChild<QMessageBox *>());
}

KAVEL_QTEST_MAIN(SoundsTest)
#include "sounds_uitest.moc"
