// Ostrel's New: the default levels, the file named from the identification, and the wizard
// that leads through the section editors.
#include "experiment_builder/tests/ui/main_window_fixture.h"
#include "experiment_builder/ui/cultivar_editor.h"
#include "experiment_builder/ui/field_editor.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/initial_conditions_editor.h"
#include "experiment_builder/ui/planting_editor.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using testsupport::bytesOf;

// The first two tests go through the real section editors as a user would; the last one sets the
// identification directly and looks at what save() demands.
class MainWindowNewTest : public QObject, protected ostreltest::MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void theNewWizardNamesTheFileFromTheBoxes()
    {
        auto w = window(ostrel::frame::StartMode::Splash, {}, ostrel::ui::programEditors());
        w->newFile();
        auto *e = homeEditor(*w);
        QVERIFY(e);
        QVERIFY(e->fileTypeList()->isEnabled());
        // isVisibleTo() asks whether the button would show if its editor did, so the answer does
        // not depend on the main window being on the screen.
        QVERIFY(e->nextButton()->isVisibleTo(e));
        e->instituteBox()->setText("AB");
        e->siteBox()->setText("CD");
        e->yearBox()->setText("2008");
        e->numberBox()->setText("3");
        // The code is the last two digits of the year and the number filled up to two digits: 2008
        // and 3 give "08" and "03".
        QCOMPARE(e->experimentCode(), QString("0803"));
        // Next without a crop.
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"Please select Crop."});
        // The crop is found by its code in the item's data, not by the name in the list.
        e->cropBox()->setCurrentIndex(e->cropBox()->findData("MZ"));
        // Institute, site and code make the name, AB + CD + 0803, and the crop gives both the
        // folder and the extension.
        QCOMPARE(w->targetFilePath(), m_suite->path() + "/Maize/ABCD0803.MZX");
        // Sequential empties the crop and names the file in the sequence folder.
        e->fileTypeList()->setCurrentIndex(1);
        QCOMPARE(e->cropBox()->currentText(), QString());
        QVERIFY(!e->cropBox()->isEnabled());
        QCOMPARE(w->targetFilePath(), m_suite->path() + "/Sequence/ABCD0803.SQX");
        QCOMPARE(w->fileTypeCaption(), QString("(Sequential)"));
        e->fileTypeList()->setCurrentIndex(0);
        // The crop has to be chosen again, since switching to sequential emptied the box.
        e->cropBox()->setCurrentIndex(e->cropBox()->findData("MZ"));
        e->next();
        QVERIFY(!e->nextButton()->isVisible());
        // The wizard goes on with the cultivars.
        QVERIFY(w->wizardRunning());
        QSqlQuery q(w->workbench().database());
        // Going on has already put the chosen crop into the cultivar table, so the next editor
        // starts with it.
        QVERIFY(q.exec("SELECT CODE FROM Cultivars"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("MZ"));
    }

    void theNewWizardGoesOnThroughCultivarsAndFields()
    {
        auto w = window(ostrel::frame::StartMode::Splash, {}, ostrel::ui::programEditors());
        w->newFile();
        auto *home = homeEditor(*w);
        home->instituteBox()->setText("AB");
        home->siteBox()->setText("CD");
        // The number box is left alone here. The file is still saved as ABCD2601 at the end, so
        // the number came out as 01.
        home->yearBox()->setText("2026");
        home->cropBox()->setCurrentIndex(home->cropBox()->findData("MZ"));
        home->next();
        auto *cultivars = editorOf<ostrel::ui::CultivarEditor>(*w);
        QVERIFY(cultivars);
        QVERIFY(cultivars->nextButton()->isVisibleTo(cultivars));
        cultivars->next();
        // The next editor may open some events after next() returns, so the look-up is repeated
        // until it succeeds.
        QTRY_VERIFY(editorOf<ostrel::ui::FieldEditor>(*w));
        auto *e = editorOf<ostrel::ui::FieldEditor>(*w);
        QVERIFY(e->nextButton()->isVisibleTo(e));
        QVERIFY(!e->okButton()->isVisibleTo(e));
        // Next checks one thing at a time, in the order field ID, its length, weather station,
        // soil profile, and stops at the first that fails. The messages are cleared after each
        // step, so each comparison sees one message.
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter Field ID."});
        m_boxes->shown.clear();
        leave(e->box("FLDNAM"), "ABC");
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"FieldID must be 8 characters long."});
        m_boxes->shown.clear();
        leave(e->box("FLDNAM"), "ABCD0001");
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"Please select weather station."});
        m_boxes->shown.clear();
        const int station = e->stationNameList()->findText("Demo Valley");
        QVERIFY(station >= 0);
        e->stationNameList()->setCurrentIndex(station);
        // setCurrentIndex() does not emit activated, which stands for a user's choice, so the
        // signal is emitted by hand. The same goes for the soil list below.
        emit e->stationNameList()->activated(station);
        QCOMPARE(e->stationCodeBox()->text(), QString("DEMO"));
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"Please select soil profile."});
        m_boxes->shown.clear();
        // Matched by its start, because the list may show more after the name.
        const int soil = e->soilNameList()->findText("Demo Valley silt loam", Qt::MatchStartsWith);
        QVERIFY(soil >= 0);
        e->soilNameList()->setCurrentIndex(soil);
        emit e->soilNameList()->activated(soil);
        QCOMPARE(e->soilIdList()->currentText(), QString("DEMO260001"));
        e->next();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::FieldEditor>(*w));
        const QSqlDatabase db = w->workbench().database();
        QCOMPARE(dumpOf(db, {"SELECT FLDNAM, WSTA, SLNO FROM Fields WHERE LNFLD = 1"}),
                 QStringList{"ABCD0001|DEMO|DEMO260001"});

        // The planting editor ends the sequence: Next in OK's place, level 1 named from the
        // start; its Next gives the first initial conditions the planting date, the crop and
        // the field's soil at full water.
        auto *planting = editorOf<ostrel::ui::PlantingEditor>(*w);
        QVERIFY(planting);
        QVERIFY(planting->nextButton()->isVisibleTo(planting));
        QVERIFY(!planting->okButton()->isVisibleTo(planting));
        QCOMPARE(planting->levelLabel()->text(), QString("Level 1"));
        // The table is empty before the planting editor's Next, so the row found afterwards was
        // made by that step.
        QCOMPARE(dumpOf(db, {"SELECT COUNT(*) FROM InitialConditions"}), QStringList{"0"});
        // Written in the short date format that expfile gives, so the test does not depend on one
        // fixed date pattern.
        planting->plantingDateBox()->setText(
            QDate(2026, 4, 10).toString(expfile::savedShortDate()));
        planting->next();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::PlantingEditor>(*w));
        // Dates are stored as two digits of the year and three of the day: 10 April 2026 is day 31
        // + 28 + 31 + 10 = 100, so 26100.
        QCOMPARE(dumpOf(db, {"SELECT YRPLT FROM Planting WHERE LNPLT = 1"}), QStringList{"26100"});
        QCOMPARE(dumpOf(db, {"SELECT LNIC, IDAYIC, PRCROP FROM InitialConditions"}),
                 QStringList{"1|26100|MZ"});
        QCOMPARE(dumpOf(db, {"SELECT DLAYRI, SWINIT FROM ICLayers WHERE LNIC = 1 ORDER BY "
                             "DLAYRI"}),
                 (QStringList{"15|0.27", "30|0.27", "60|0.29", "90|0.29", "150|0.27"}));
        QCOMPARE(w->icWaterDefault(), 100);
        QCOMPARE(w->icNitrogenDefault(), 25);
        // The planting date is carried into the simulation start, both ends of the automatic
        // planting window and the latest harvest. The rows of the three queries come back in one
        // list, with the columns of a row joined by "|".
        QCOMPARE(dumpOf(db, {"SELECT YRSIM FROM SimulationControl ORDER BY rowid LIMIT 1",
                             "SELECT PWDINF, PWDINL FROM AutoManagementPlanting ORDER BY rowid "
                             "LIMIT 1",
                             "SELECT HLATE FROM AutoManagementHarvest ORDER BY rowid LIMIT 1"}),
                 (QStringList{"26100", "26100|26100", "26100"}));
        // The wizard is over before the initial conditions open, which is why that editor shows
        // OK.
        QVERIFY(!w->wizardRunning());
        QTRY_VERIFY(editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        auto *ic = editorOf<ostrel::ui::InitialConditionsEditor>(*w);
        QVERIFY(ic->okButton()->isVisibleTo(ic));
        QCOMPARE(ic->waterBox()->text(), QString("100"));
        QCOMPARE(ic->nitrogenBox()->text(), QString("25"));
        // Opened again from its menu the planting editor shows OK and no Next.
        w->action(Menu::Planting)->trigger();
        planting = editorOf<ostrel::ui::PlantingEditor>(*w);
        QVERIFY(planting);
        QVERIFY(planting->okButton()->isVisibleTo(planting));
        QVERIFY(!planting->nextButton()->isVisibleTo(planting));
        planting->ok();
        QTRY_VERIFY(!editorOf<ostrel::ui::PlantingEditor>(*w));

        // The file the wizard made runs with what it showed: the soil's texture and depth, the
        // planting date as the simulation's start, treatment 1 with its initial conditions.
        m_boxes->answers.push_back(QMessageBox::Ok); // where the new file goes is announced
        QVERIFY2(w->save(), qPrintable(m_boxes->texts().join(" / ")));
        const QByteArray file = bytesOf(m_suite->path() + "/Maize/ABCD2601.MZX");
        QVERIFY(!file.isEmpty());
        const QList<QByteArray> lines = file.split('\n');
        // Returns the line below the first one that starts with the header, or an empty array if
        // there is none. The bound i + 1 keeps a header on the very last line from reading past
        // the end.
        auto lineAfter = [&](const QByteArray &header) {
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                if (lines[i].startsWith(header))
                    return lines[i + 1].trimmed();
            return QByteArray();
        };
        const QByteArray field = lineAfter("@L ID_FIELD");
        // simplified() turns runs of blanks into one, so the column widths do not matter. The
        // depth 150 agrees with the deepest of the layers checked above.
        QVERIFY2(field.simplified().contains(" SIL 150 DEMO260001 "), field.constData());
        const QByteArray general = lineAfter("@N GENERAL");
        QVERIFY2(general.contains(" 26100 "), general.constData());
        QVERIFY2(!general.contains("-99"), general.constData());
        const QByteArray treatment = lineAfter("@N R O C TNAME");
        // The last thirteen columns: CU FL SA IC MP MI MF MR MC MT ME MH SM.
        const QList<QByteArray> levels = treatment.simplified().split(' ');
        QVERIFY2(levels.size() > 13, treatment.constData());
        const QList<QByteArray> factors = levels.mid(levels.size() - 13);
        // Cultivar, field, initial conditions and planting point to level 1, while SA has no level
        // and stays 0.
        QCOMPARE(factors.mid(0, 5), (QList<QByteArray>{"1", "1", "0", "1", "1"}));
    }

    void newStartsTheDefaultLevelsAndNeedsAnIdentification()
    {
        auto w = window(ostrel::frame::StartMode::New);
        QVERIFY(w->fileIsOpen());
        QVERIFY(w->isNewFile());
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec("SELECT TRTNO, LNPLT, LNFLD, LNCU FROM Treatments"));
        QVERIFY(q.next());
        // Treatment 1 with planting, field and cultivar level 1 adds up to 4.
        QCOMPARE(q.value(0).toInt() + q.value(1).toInt() + q.value(2).toInt() + q.value(3).toInt(),
                 4);
        // save() refuses and names one missing part at a time, first the crop and then the site.
        // The tests read the last message because the earlier ones stay in the recorder.
        QVERIFY(!w->save());
        QCOMPARE(m_boxes->texts().last(),
                 QString("Invalid file name. Please select crop or change the file type."));
        ostrel::frame::Identification id;
        id.cropCode = "MZ";
        id.INSTE = "UF";
        w->setIdentification(id);
        QVERIFY(!w->save());
        QCOMPARE(m_boxes->texts().last(), QString("Specify Site Code before saving the file."));
        id.SITEE = "GA";
        // Here the whole four-digit code is given at once, and the file becomes UF + GA + 2701
        // with the crop's extension.
        id.EXPTNO = "2701";
        w->setIdentification(id);
        w->setNewFileFolder(m_suite->path() + "/Maize");
        // What the cultivar editor would have stored.
        QVERIFY(exec(w->workbench().database(),
                     "UPDATE Cultivars SET CODE = 'MZ', VARNO = 'IB0001', CNAME = 'PIO 3382'"));
        m_boxes->answers.push_back(QMessageBox::Ok); // the new name is announced
        const bool saved = w->save();
        QVERIFY2(saved, qPrintable(m_boxes->texts().join(" | ")));
        QCOMPARE(m_boxes->texts().last(),
                 "The file will be saved as " + m_suite->path() + "/Maize/UFGA2701.MZX.");
        QVERIFY(QFile::exists(m_suite->path() + "/Maize/UFGA2701.MZX"));
        // Once saved, the experiment has a file of its own and no longer counts as new.
        QVERIFY(!w->isNewFile());
    }
};

KAVEL_QTEST_MAIN(MainWindowNewTest)
#include "main_window_new_uitest.moc"
