// Halvo's experiment windows driven for real on a copy of the demo suite: Open, the details
// window, Save and reopen, the questions of Close, Exit and the close box, the number check,
// General Information and a broken line. Message boxes are answered by a recorder.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screenshots.h"
#include "quick_experiment/ui/details_window.h"
#include "quick_experiment/ui/email_window.h"
#include "quick_experiment/ui/environment_window.h"
#include "quick_experiment/ui/main_window.h"
#include "quick_experiment/ui/management_window.h"
#include "quick_experiment/ui/scaler.h"

#include "platform/testsupport/temp_suite.h"
#include "quick_experiment/tests/suite_parts.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QUrlQuery>

using halvo::ui::ExperimentDetailsWindow;
using halvo::ui::MainWindow;

class ExperimentWindowsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    QString m_program;

    std::unique_ptr<MainWindow> window()
    {
        auto w =
            std::make_unique<MainWindow>(m_program, m_suite->path(), halvo::startup::CommandLine{});
        w->show();
        return w;
    }
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString demoFile() const { return m_suite->file("Maize/DEMO2601.MZX"); }
    QString savedFile() const { return m_suite->file("Halvo/DEMO2601.MZX"); }
    static void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void pick(QComboBox *box, const QString &text)
    {
        box->setCurrentIndex(box->findText(text));
        emit box->textActivated(text);
    }
    // Opens the demo file and saves it to the work folder with another soil and 60/40.
    void openAndSave(MainWindow &w)
    {
        QVERIFY(w.openExperiment(demoFile()));
        ExperimentDetailsWindow *d = w.detailsWindow();
        pick(d->soilNameBox(), d->soilNameBox()->itemText(0));
        type(d->waterBox(), "60");
        type(d->nitrogenBox(), "40");
        QCOMPARE(w.save(), halvo::writer::SaveResult::Outcome::Saved);
    }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::quickExperimentParts());
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        m_program = m_suite->file("Tools/Halvo");
    }
    void cleanup()
    {
        m_boxes.reset();
        m_suite.reset();
    }

    // Open, the details, Save to the work folder, reopen: the values come back, nothing is
    // asked, and a second Save writes the same bytes.
    void openSaveReopen()
    {
        auto w = window();
        QVERIFY(w->newAction()->isEnabled() && w->openAction()->isEnabled());
        QVERIFY(!w->saveAction()->isEnabled() && !w->closeAction()->isEnabled());
        QVERIFY(w->exitAction()->isEnabled());

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(m_program + "/mz2.jpg"));
        QVERIFY(w->openExperiment(demoFile()));
        // The demo's soil is in SOIL.SOL: only the treatments are told.
        QCOMPARE(m_boxes->texts(),
                 (QStringList{"There are  4  treatments in the file.  By using this simplified "
                              "version you can work with only the first treatment."}));
        ExperimentDetailsWindow *d = w->detailsWindow();
        QVERIFY(d);
        QCOMPARE(d->instituteBox()->text(), QString("DE"));
        QCOMPARE(d->siteBox()->text(), QString("MO"));
        QCOMPARE(d->numberBox()->text(), QString("2601"));
        QCOMPARE(d->cropBox()->currentText(), QString("MAIZE"));
        QVERIFY(!d->cultivarBox()->currentText().isEmpty());
        QVERIFY(!d->cropPicture()->pixmap().isNull()); // the crop's own picture
        // The file has no water line: its measured layers stand and the boxes are blank.
        QVERIFY(d->waterBox()->text().isEmpty());
        QVERIFY(d->nitrogenBox()->text().isEmpty());
        QVERIFY(!w->newAction()->isEnabled() && !w->openAction()->isEnabled());
        QVERIFY(w->saveAction()->isEnabled() && w->closeAction()->isEnabled());
        for (QAction *a : {w->managementAction(), w->environmentAction()})
            QVERIFY(a->isEnabled());
        testsupport::saveScreenshot(w.get(), "halvo_details.png");

        pick(d->soilNameBox(), d->soilNameBox()->itemText(0));
        type(d->waterBox(), "60");
        type(d->nitrogenBox(), "40");
        m_boxes->shown.clear();
        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Saved);
        const QByteArray first = bytes(savedFile());
        QVERIFY(first.contains("!Water =  60 %, Nitrogen =  40 kg/ha"));
        QVERIFY(first.contains(" 1 1 0 0 NITROGEN X IRRIGATION"));
        QVERIFY(!first.contains(" 3 1 0 0"));
        QVERIFY(!w->isChanged());
        m_boxes->shown.clear();
        QVERIFY(w->closeExperiment());
        QVERIFY(m_boxes->shown.empty()); // nothing changed since the save
        QVERIFY(w->openAction()->isEnabled() && !w->saveAction()->isEnabled());

        QVERIFY(w->openExperiment(savedFile()));
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join('|')));
        d = w->detailsWindow();
        QCOMPARE(d->waterBox()->text(), QString("60"));
        QCOMPARE(d->nitrogenBox()->text(), QString("40"));
        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Saved); // overwrite: Yes
        QCOMPARE(bytes(savedFile()), first);
        QVERIFY(w->closeExperiment());
    }

    // A soil that is not in the soil list: Open says so for each field line that names it, and
    // Save, which keeps the soil, says it again as the saved file is read back.
    void anUnlistedSoilIsToldAtOpenAndSave()
    {
        const QString soil = "This file has a Soil ID which is not included in SOIL.SOL file.";
        // The demo with its soil renamed to one the soil list lacks, on two field levels.
        QByteArray demo = bytes(demoFile());
        const QByteArray level = "\r\n 1 DEMO0001 DEMO         0     0 DR000     0     0 00000 SIL"
                                 "    150  DEMO260001 Demo Valley field 1\r\n";
        QVERIFY(demo.contains(level));
        QByteArray unlisted = level;
        unlisted.replace("DEMO260001", "DEMO269999");
        QByteArray second = unlisted;
        second.replace("\r\n 1 DEMO0001", "\r\n 2 DEMO0002");
        demo.replace(level, unlisted + second.mid(2));
        const QString twoLevels = m_suite->file("Maize/DEMO2604.MZX");
        QFile f(twoLevels);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(demo);
        f.close();

        auto w = window();
        QVERIFY(w->openExperiment(twoLevels));
        QCOMPARE(m_boxes->texts().count(soil), 2);
        for (int save = 1; save <= 2; ++save) {
            m_boxes->shown.clear();
            QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Saved);
            // The saved file keeps the first treatment's field: one line names the soil.
            QVERIFY2(m_boxes->texts().count(soil) == 1, qPrintable(m_boxes->texts().join('|')));
            QVERIFY(bytes(m_suite->file("Halvo/DEMO2604.MZX")).contains("DEMO269999"));
        }
        // The demo itself names a listed soil and is told nothing; the file opened again tells
        // its unlisted soil again.
        QVERIFY(w->closeExperiment());
        m_boxes->shown.clear();
        QVERIFY(w->openExperiment(demoFile()));
        QCOMPARE(m_boxes->texts().count(soil), 0);
        QVERIFY(w->closeExperiment());
        m_boxes->shown.clear();
        QVERIFY(w->openExperiment(twoLevels));
        QCOMPARE(m_boxes->texts().count(soil), 2);
        QVERIFY(w->closeExperiment());
    }

    // The shipped example in the work folder, opened and saved without an edit: not a byte
    // changes (harvest at maturity, the run's name and the layers included).
    void openSaveWithoutAnEditKeepsTheExample()
    {
        QDir().mkpath(m_suite->file("Halvo"));
        const QString example = m_suite->file("Halvo/DEMO2603.MZX");
        QFile::remove(example);
        QVERIFY(QFile::copy(m_program + "/ExampleMaize.MZX", example));
        const QByteArray before = bytes(example);
        auto w = window();
        QVERIFY(w->openExperiment(example));
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join('|')));
        QCOMPARE(w->detailsWindow()->nameBox()->text(), QString("DEMO QUICK MAIZE"));
        // Management shows the harvest at maturity, and OK without an edit changes nothing.
        halvo::ui::ManagementWindow *m = w->showManagement();
        QVERIFY(m);
        QVERIFY(m->atMaturityOption()->isChecked());
        QTest::mouseClick(m->okButton(), Qt::LeftButton);
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join('|')));
        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Saved); // overwrite: Yes
        QCOMPARE(QString::fromLatin1(bytes(example)), QString::fromLatin1(before));
        QVERIFY(w->closeExperiment());
    }

    // The start file of "suite,folder,file" opens without a dialog.
    void startFileOpensOnce()
    {
        {
            auto w = window();
            openAndSave(*w);
            QVERIFY(w->closeExperiment());
        }
        m_boxes->shown.clear();
        MainWindow w(m_program, m_suite->path(),
                     halvo::startup::parseCommandLine(
                         {m_suite->path() + "," + m_suite->file("Halvo") + ",DEMO2601.MZX"}));
        w.show();
        w.openStartFile();
        QVERIFY(w.experimentOpen());
        QVERIFY(m_boxes->shown.empty());
        QCOMPARE(w.detailsWindow()->waterBox()->text(), QString("60"));
        m_boxes->answers = {QMessageBox::No}; // opened, not saved: Close asks
        QVERIFY(w.closeExperiment());
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file?"});
    }

    // Close and Exit ask while the experiment has not been saved since it was opened, edited or
    // not, with Yes (Enter) keeping the work; after a save only a later edit asks. Cancel, and
    // a save cancelled at its file-name question, keep the experiment; No closes; the close box
    // asks too.
    void questionRules()
    {
        auto w = window();
        QVERIFY(w->openExperiment(demoFile()));
        m_boxes->shown.clear();
        m_boxes->answers = {QMessageBox::Cancel};
        w->closeAction()->trigger();
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file?"});
        QCOMPARE(m_boxes->shown[0].icon, QMessageBox::Question);
        QCOMPARE(m_boxes->shown[0].defaultButton, QMessageBox::Yes);
        QVERIFY(w->experimentOpen());

        m_boxes->shown.clear();
        m_boxes->answers = {QMessageBox::Cancel};
        w->exitAction()->trigger();
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file before closing?"});
        QCOMPARE(m_boxes->shown[0].defaultButton, QMessageBox::Yes);
        QVERIFY(w->isVisible() && w->experimentOpen());

        // Yes, then Cancel at the file-name question, which carries the exclamation icon and
        // names the crop's extension in lower case: the experiment stays open, nothing written.
        m_boxes->shown.clear();
        m_boxes->answers = {QMessageBox::Yes, QMessageBox::Cancel};
        w->closeAction()->trigger();
        QVERIFY(w->experimentOpen());
        QCOMPARE(m_boxes->shown.size(), size_t(2));
        QCOMPARE(m_boxes->shown[1].icon, QMessageBox::Warning);
        QCOMPARE(m_boxes->shown[1].text,
                 "The file will be saved with name : " +
                     QDir::toNativeSeparators(m_suite->file("Halvo") + "/DEMO2601.mzx"));
        QVERIFY(!QFile::exists(savedFile()));

        // Yes, OK: the file is written and the experiment closed.
        m_boxes->answers = {QMessageBox::Yes, QMessageBox::Ok};
        w->closeAction()->trigger();
        QVERIFY(!w->experimentOpen());
        QVERIFY(bytes(savedFile()).startsWith("*EXP.DETAILS: DEMO2601 MZ"));

        // Saved since it was opened: Close asks nothing; an edit after the save asks again.
        QVERIFY(w->openExperiment(savedFile()));
        m_boxes->answers = {QMessageBox::Ok, QMessageBox::Yes};
        w->saveAction()->trigger();
        m_boxes->shown.clear();
        w->closeAction()->trigger();
        QVERIFY(m_boxes->shown.empty());
        QVERIFY(!w->experimentOpen());

        QVERIFY(w->openExperiment(savedFile()));
        m_boxes->answers = {QMessageBox::Ok, QMessageBox::Yes};
        w->saveAction()->trigger();
        type(w->detailsWindow()->nameBox(), "ANOTHER NAME");
        m_boxes->shown.clear();
        m_boxes->answers = {QMessageBox::Cancel};
        QVERIFY(!w->close()); // the close box asks as well
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file before closing?"});

        m_boxes->shown.clear();
        m_boxes->answers = {QMessageBox::No};
        w->closeAction()->trigger();
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file?"});
        QVERIFY(!w->experimentOpen());
        QVERIFY(w->background()->isVisible());
        QVERIFY(!bytes(savedFile()).contains("ANOTHER NAME"));
    }

    // Saving over the opened file that holds more than Halvo writes names what would be lost;
    // The questions and refusals about a file name the file: Save's overwrite question, and
    // Open's refusal of a file without treatments, which opens nothing.
    void messagesAboutAFileNameIt()
    {
        QDir().mkpath(m_suite->file("Halvo"));
        QVERIFY(QFile::copy(demoFile(), savedFile()));
        QFile::setPermissions(savedFile(), QFile::ReadOwner | QFile::WriteOwner);
        auto w = window();
        QVERIFY(w->openExperiment(savedFile()));
        m_boxes->shown.clear();
        m_boxes->answers = {QMessageBox::Ok, QMessageBox::No};
        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Cancelled);
        QCOMPARE(m_boxes->shown.size(), size_t(2));
        QVERIFY2(m_boxes->shown[1].text.contains(QDir::toNativeSeparators(savedFile()) +
                                                 " File already exists."),
                 qPrintable(m_boxes->shown[1].text));
        m_boxes->answers = {QMessageBox::No};
        QVERIFY(w->closeExperiment());

        // The demo without its treatment section.
        QByteArray text = bytes(demoFile());
        const qsizetype from = text.indexOf("*TREATMENTS");
        const qsizetype to = text.indexOf("*CULTIVARS");
        QVERIFY(from > 0 && to > from);
        text.remove(from, to - from);
        const QString none = m_suite->file("Halvo/ABCD0103.MZX");
        QFile f(none);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        m_boxes->shown.clear();
        QVERIFY(!w->openExperiment(none));
        QCOMPARE(m_boxes->texts().value(0),
                 QString("Error in the file: Treatment section is missing. Please select another "
                         "file.\n") +
                     QDir::toNativeSeparators(none));
        QVERIFY(!w->saveAction()->isEnabled());
    }

    // No keeps the file's bytes.
    void droppedContentNoKeepsTheBytes()
    {
        QDir().mkpath(m_suite->file("Halvo"));
        QVERIFY(QFile::copy(demoFile(), savedFile()));
        const QByteArray before = bytes(savedFile());
        auto w = window();
        QVERIFY(w->openExperiment(savedFile()));
        m_boxes->shown.clear();
        m_boxes->answers = {QMessageBox::Ok, QMessageBox::No};
        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Cancelled);
        QCOMPARE(m_boxes->shown.size(), size_t(2));
        QVERIFY(m_boxes->shown[1].text.contains("other treatments"));
        QVERIFY(
            m_boxes->shown[1].text.endsWith("File already exists. Do you want to overwrite it?"));
        QCOMPARE(bytes(savedFile()), before);
        m_boxes->answers = {QMessageBox::No};
        QVERIFY(w->closeExperiment());
    }

    // Typing in the institute, site or number box re-captions every open window that shows the
    // file title, and Save writes the file those captions name.
    void identificationRecaptionsEveryWindow()
    {
        auto w = window();
        QVERIFY(w->openExperiment(demoFile()));
        ExperimentDetailsWindow *d = w->detailsWindow();
        w->managementAction()->trigger();
        auto *management = w->findChild<halvo::ui::ManagementWindow *>();
        QVERIFY(management);
        halvo::ui::GeneralInfoWindow *info = d->showGeneralInfo();
        const QString kind = "(Experimental File)";
        type(d->instituteBox(), "XY");
        for (QWidget *shown : {static_cast<QWidget *>(management), management->parentWidget(),
                               static_cast<QWidget *>(info), static_cast<QWidget *>(d)})
            QVERIFY2(shown->windowTitle().endsWith("XYMO2601.MZX" + kind),
                     qPrintable(shown->windowTitle()));
        QVERIFY(management->windowTitle().startsWith("Management- "));
        QVERIFY(info->windowTitle().startsWith("General Information- "));
        info->close();
        QTest::mouseClick(management->okButton(), Qt::LeftButton);

        w->environmentAction()->trigger();
        auto *environment = w->findChild<halvo::ui::EnvironmentWindow *>();
        QVERIFY(environment);
        type(d->siteBox(), "ZZ");
        type(d->numberBox(), "0102");
        QVERIFY2(environment->windowTitle().endsWith("XYZZ0102.MZX" + kind),
                 qPrintable(environment->windowTitle()));
        QVERIFY(environment->windowTitle().startsWith(
            "Environmental  Modification Edit - Adjustment or Factor- "));
        QTest::mouseClick(environment->okButton(), Qt::LeftButton);

        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Saved);
        QVERIFY(bytes(m_suite->file("Halvo/XYZZ0102.MZX")).startsWith("*EXP.DETAILS: XYZZ0102 MZ"));
        QVERIFY(w->closeExperiment());
    }

    // The stored cultivar shows as its description and code; a nitrogen the check refuses is
    // told with the exclamation icon, a water without one, and neither is saved.
    void cultivarShownAndRefusedNitrogen()
    {
        auto w = window();
        QVERIFY(w->openExperiment(demoFile()));
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ExperimentDetailsWindow *d = w->detailsWindow();
        QCOMPARE(d->cultivarBox()->currentText(), QString("Demo hybrid 500   (KV0001)"));
        pick(d->soilNameBox(), d->soilNameBox()->itemText(0));
        const struct {
            QLineEdit *box;
            const char *refused, *message, *corrected;
            QMessageBox::Icon icon;
        } checks[] = {{d->nitrogenBox(), "2000", "Invalid entry.", "40", QMessageBox::Warning},
                      {d->waterBox(), "200", "Invalid entry", "60", QMessageBox::NoIcon}};
        for (const auto &c : checks) {
            m_boxes->shown.clear();
            type(c.box, c.refused);
            d->nameBox()->setFocus();
            QCOMPARE(m_boxes->texts(), QStringList{c.message});
            QCOMPARE(m_boxes->shown[0].icon, c.icon);
            QTRY_COMPARE(QApplication::focusWidget(), c.box);
            type(c.box, c.corrected);
        }
        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Saved);
        const QByteArray saved = bytes(savedFile());
        QVERIFY(saved.contains("!Water =  60 %, Nitrogen =  40 kg/ha"));
        QVERIFY(saved.contains(" 1 MZ KV0001 Demo hybrid 500"));
        QVERIFY(w->closeExperiment());
    }

    void numberCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("three digits") << "123" << true;
        QTest::newRow("letter") << "12a" << true;
        QTest::newRow("four digits") << "2601" << false;
    }
    void numberCheck()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        auto w = window();
        QVERIFY(w->openExperiment(demoFile()));
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ExperimentDetailsWindow *d = w->detailsWindow();
        m_boxes->shown.clear();
        type(d->numberBox(), typed);
        d->nameBox()->setFocus();
        QCOMPARE(m_boxes->texts(), refused ? QStringList{"Invalid number."} : QStringList{});
        if (refused)
            QTRY_COMPARE(QApplication::focusWidget(), d->numberBox());
        m_boxes->answers = {QMessageBox::No};
        d->numberBox()->setText("2601");
        w->closeExperiment();
    }

    // General Information on a new experiment: OK adds one row, a second OK updates it.
    void generalInformationAddsOneRow()
    {
        auto w = window();
        QVERIFY(w->newExperiment());
        QCOMPARE(platform::db::rowCount(w->database(), "GeneralInfo"), 0);
        auto *info = w->detailsWindow()->showGeneralInfo();
        info->peopleBox()->setText("Field team");
        QTest::mouseClick(info->okButton(), Qt::LeftButton);
        QCOMPARE(platform::db::rowCount(w->database(), "GeneralInfo"), 1);
        info = w->detailsWindow()->showGeneralInfo();
        QCOMPARE(info->peopleBox()->text(), QString("Field team"));
        info->siteBox()->setText("Plot 4");
        QTest::mouseClick(info->okButton(), Qt::LeftButton);
        QCOMPARE(platform::db::rowCount(w->database(), "GeneralInfo"), 1);
        info = w->detailsWindow()->showGeneralInfo();
        info->peopleBox()->setText("Someone else");
        QTest::mouseClick(info->cancelButton(), Qt::LeftButton);
        QCOMPARE(w->details().generalInfo().people, QString("Field team"));
        QCOMPARE(w->details().generalInfo().site, QString("Plot 4"));
        m_boxes->answers = {QMessageBox::No};
        w->closeExperiment();
    }

    // File > New, the details with another soil, Management opened and cancelled, Save: the file
    // holds what Management showed (the default experiment's planting and harvest, on the
    // treatment's levels) and the picked soil's texture, depth and place.
    void saveBeforeManagementOkWritesWhatManagementShowed()
    {
        auto w = window();
        QVERIFY(w->newExperiment());
        ExperimentDetailsWindow *d = w->detailsWindow();
        const auto choose = [](QComboBox *box, const QString &start) {
            const int i = box->findText(start, Qt::MatchStartsWith);
            QVERIFY2(i >= 0, qPrintable(start));
            box->setCurrentIndex(i);
            emit box->textActivated(box->itemText(i));
        };
        type(d->instituteBox(), "AB");
        type(d->siteBox(), "CD");
        type(d->numberBox(), "0902");
        choose(d->cropBox(), "MAIZE");
        choose(d->cultivarBox(), "Demo hybrid");
        choose(d->stationBox(), "Demo");
        choose(d->soilNameBox(), "Demo Valley silt loam");
        w->managementAction()->trigger();
        halvo::ui::ManagementWindow *m = w->managementWindow();
        QVERIFY(m);
        const QString shownPlanting = m->plantingDateBox()->text();
        QVERIFY(!shownPlanting.isEmpty());
        QTest::mouseClick(m->cancelButton(), Qt::LeftButton);
        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Saved);
        const QByteArray saved = bytes(m_suite->file("Halvo/ABCD0902.MZX"));
        QVERIFY2(saved.contains("\r\n 1 1 0 0 ") && saved.contains("*PLANTING DETAILS\r\n"),
                 saved.constData());
        // The treatment plants, fertilizes, irrigates and harvests on level 1.
        const qsizetype treatment = saved.indexOf("\r\n 1 1 0 0 ");
        QCOMPARE(saved.mid(treatment + 38, 37),
                 QByteArray("1  1  0  1  1  1  1  0  0  0  0  1  1"));
        QVERIFY2(saved.contains("\r\n 1 26120   -99     7     7     S     R    75 "),
                 saved.constData());
        QVERIFY2(saved.contains(" 00000 SIL    150  DEMO260001 "), saved.constData());
        m_boxes->answers = {QMessageBox::No};
        w->closeExperiment();
    }

    // A line that cannot be read is named with its file and line; Halvo goes on.
    void brokenLineIsNamed()
    {
        QByteArray text = bytes(demoFile());
        text.replace(" 2 1 0 0 Rainfed, 150 kg N          1  1  0  1  1  0  1",
                     " 2 1 0 0 Rainfed, 150 kg N          x  1  0  1  1  0  1");
        const QString broken = m_suite->file("Maize/DEMO2699.MZX");
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        auto w = window();
        QVERIFY(w->openExperiment(broken));
        const QString notice = m_boxes->texts().last();
        QVERIFY2(notice.startsWith("Lines that were not read:"), qPrintable(notice));
        QVERIFY(notice.contains(QDir::toNativeSeparators(broken) + ", line 16:"));
        QVERIFY(w->experimentOpen());

        // A file that cannot be read: its path and cause, and no experiment.
        QVERIFY(w->closeExperiment());
        m_boxes->shown.clear();
        QVERIFY(!w->openExperiment(m_suite->file("Maize/NONE.MZX")));
        QVERIFY(m_boxes->texts().last().contains("Cannot open file "));
        QVERIFY(!w->experimentOpen());
        QVERIFY(w->openAction()->isEnabled());
    }

    // The scaler at 1.25: an 8.25-point label becomes 10.3125 points, a 9450-twip window
    // 12312.5 twips wide (9450 x 1.25 + 500), a grid's 8-point header 9 points at most.
    void scalerFollowsTheScreen()
    {
        QWidget window;
        auto *label = new QLabel("Label", &window);
        QFont f = label->font();
        f.setPointSizeF(8.25);
        label->setFont(f);
        auto *grid = new QTableView(&window);
        QFont g = grid->horizontalHeader()->font();
        g.setPointSizeF(8);
        grid->horizontalHeader()->setFont(g);
        const double dpi = window.logicalDpiX();
        window.resize(qRound(firstfamily::twipsToPixels(9450, dpi)),
                      qRound(firstfamily::twipsToPixels(6400, window.logicalDpiY())));
        halvo::ui::scaleWindow(&window, {1.25, 1.25});
        QCOMPARE(label->font().pointSizeF(), 10.3125);
        QCOMPARE(grid->horizontalHeader()->font().pointSizeF(), 9.0);
        // ... unless the screen is narrower: a window never grows past the screen.
        const QSize screen = window.screen()->availableGeometry().size();
        QCOMPARE(window.width(),
                 std::min(screen.width(), qRound(firstfamily::twipsToPixels(12312.5, dpi))));
        QWidget wide;
        wide.resize(screen.width() - 4, 200);
        halvo::ui::scaleWindow(&wide, {1.25, 1.25});
        QCOMPARE(wide.width(), screen.width());
        QVERIFY(wide.height() <= screen.height());
        // Identity factors change nothing.
        halvo::ui::scaleWindow(&window, {1.0, 1.0});
        QCOMPARE(label->font().pointSizeF(), 10.3125);
    }

    // Technical Support: an address opens the e-mail window; an empty To is refused with
    // "Error in the address."; Send hands a mailto: address to the desktop.
    void supportAndEmail()
    {
        QList<QUrl> opened;
        auto w = window();
        w->setOpener([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        QVERIFY(w->supportAction()->isEnabled());
        w->supportAction()->trigger();
        auto *contacts = w->findChild<firstfamily::TechnicalSupportWindow *>();
        QVERIFY(contacts);
        auto *address = contacts->findChild<QLabel *>("contactAddress1");
        QVERIFY(address);
        emit address->linkActivated(QString());
        auto *email = w->findChild<halvo::ui::EmailWindow *>();
        QVERIFY(email);
        QVERIFY(!email->toBox()->text().isEmpty());
        QCOMPARE(email->subjectBox()->text(), QString("Halvo"));

        const QString to = email->toBox()->text();
        email->toBox()->clear();
        QVERIFY(!email->send());
        QCOMPARE(m_boxes->texts(), QStringList{"Error in the address."});
        QVERIFY(opened.isEmpty());

        email->toBox()->setText(to);
        email->messageBox()->setPlainText("Rain & wind = 5");
        QVERIFY(email->send());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].scheme(), QString("mailto"));
        QCOMPARE(opened[0].path(), to);
        QCOMPARE(QUrlQuery(opened[0]).queryItemValue("body", QUrl::FullyDecoded),
                 QString("Rain & wind = 5"));
    }

    void helpShowsTheManualOrNamesIt()
    {
        auto w = window();
        w->showHelp();
        QVERIFY(m_boxes->shown.empty());
        QFile::remove(m_program + "/Manual_Halvo.html");
        w->showHelp();
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Cannot find " + QDir(m_program).filePath("Manual_Halvo.html")});
    }
};

KAVEL_QTEST_MAIN(ExperimentWindowsTest)
#include "experiment_windows_uitest.moc"
