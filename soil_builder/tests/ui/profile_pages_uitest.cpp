// The profile pages driven through the main window as a user would: the demo profile edited
// from page 1 to page 3 and saved, a new profile created in a new file and saved under its own
// name, the page checks as case tables, and Save As onto an existing name.
#include "formats/soil/soil_file.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/tests/ui/suite_parts.h"
#include "soil_builder/ui/layer_data_page.h"
#include "soil_builder/ui/main_window.h"
#include "soil_builder/ui/more_inputs_page.h"
#include "soil_builder/ui/save_as_dialog.h"
#include "soil_builder/ui/site_surface_page.h"
#include "soil_builder/ui/soil_parameters_page.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using druma::ui::MainWindow;
using toolcommon::MessageBoxRecorder;

using testsupport::bytesOf;

namespace
{

// Types a value into a grid cell as the user would, then leaves the row.
void typeInto(druma::ui::LayerGrid *grid, int row, int column, const QString &text)
{
    // The value goes into the model directly, without key events. A failed check returns from this
    // helper alone, and the calling test runs on to its own next check.
    QVERIFY(grid->layerModel()->setData(grid->layerModel()->index(row, column), text));
    // Leaving the row is what commits it. A test that wants an edit still pending calls setData by
    // itself and leaves this step out.
    QVERIFY(grid->commitEdit());
}

int rowOfDepth(druma::ui::LayerTableModel *model, const QString &depth)
{
    // The depth is compared as text, so "60" must be written just as the grid shows it. The first
    // match wins.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->text(r, 0) == depth)
            return r;
    // No layer has that depth.
    return -1;
}

} // namespace

// The tests start a window from a command line, click through its pages and then look at one of
// two places: the window's database, which holds edits before any file is written, or the bytes of
// the saved file. The window's page accessors return null for a page that is not open, and moving
// on closes page 1, so a test asks the window for a page again after each move instead of keeping
// an old pointer.
class ProfilePagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSuite> suite;
    std::unique_ptr<QTemporaryDir> program;

    // Gives null when start-up fails, so callers check the pointer before they use it.
    std::unique_ptr<MainWindow> start(const QString &line)
    {
        auto w =
            std::make_unique<MainWindow>(druma::startup::parseCommandLine({line}), program->path());
        // Set before startUp, so a profile question asked during the start is answered with no
        // choice. Tests that need a profile later put in their own function.
        w->pickProfile = [] { return QString(); };
        if (!w->startUp())
            return nullptr;
        // Some tests move the focus or send keys, which needs a visible window.
        w->show();
        return w;
    }
    std::unique_ptr<MainWindow> editDemo()
    {
        // The fourth part of the line names the profile, which brings the window up on page 1 with
        // DEMO260001 being edited.
        return start(suite->path() + "," + suite->file("Soil") + ",DE.SOL,DEMO260001");
    }
    QVariant value(MainWindow &w, const QString &sql)
    {
        // Runs on the window's own connection and so sees edits that no file holds yet. A query
        // that fails or finds no row gives an invalid QVariant, which converts to 0 or to an empty
        // string.
        QSqlQuery q(w.data().db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private slots:
    // Runs before each test and each data row. The tests save into these copies, which leaves the
    // demo's own files fit to be compared with afterwards.
    void init()
    {
        suite = std::make_unique<testsupport::TempSuite>(suiteparts::soilBuilderParts());
        program = std::make_unique<QTemporaryDir>();
        QVERIFY(testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program->path()));
    }

    void demoProfileEditedThroughThePagesChangesOnlyItsLayerLine()
    {
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w);
        // Page 1 opens for the caller's profile, with the lists placed on its stored values.
        auto *site = w->sitePage();
        QVERIFY(site);
        QCOMPARE(site->windowTitle(), QString("... Editing a soil profile : DEMO260001 ..."));
        QCOMPARE(site->colourList()->currentText(), QString("Brown"));
        QCOMPARE(site->drainageList()->currentText(), QString("Moderate"));
        QCOMPARE(site->runoffList()->currentText(), QString("Moderately Low"));
        QCOMPARE(site->curveNumber(), QString("73"));
        QCOMPARE(site->instituteBox()->text(), QString("DE"));
        site->nextButton()->click();
        auto *layers = w->layerPage();
        // When a page refuses to let go, the reason is in the message boxes it raised, so their
        // texts are joined into the failure message. The same is done at the later page changes.
        QVERIFY2(layers, qPrintable(boxes.texts().join('|')));
        QVERIFY(!w->sitePage());
        // The row number is used again on page 3, whose model lists the layers in the same order.
        const int row60 = rowOfDepth(layers->layerModel(), "60");
        typeInto(layers->grid(), row60, 2, "30"); // clay
        layers->nextButton()->click();
        auto *parameters = w->parametersPage();
        QVERIFY2(parameters, qPrintable(boxes.texts().join('|')));
        auto *model = parameters->parameterModel();
        for (int column = 1; column <= 4; ++column) // SLLL, SDUL, SSAT, SBDM emptied
            QVERIFY(model->setData(model->index(row60, column), QString()));
        // Only the 60 cm layer had cells emptied, and the comparison below lets no other line
        // differ, so Calculate has to leave the filled values of the other layers as they are.
        parameters->calculateButton()->click();
        parameters->finishButton()->click();
        QVERIFY2(w->sitePage(), qPrintable(boxes.texts().join('|')));
        // After Finish the title reads "Editing soil profile", without the "a" it had when the
        // page was first opened.
        QCOMPARE(w->sitePage()->windowTitle(),
                 QString("... Editing soil profile : DEMO260001 ..."));
        // Profile Save keeps the edit in the window's data; File Save writes DE.SOL. Each sets its
        // own flag, and both flags are checked.
        w->action("profileSaveAction")->trigger();
        QVERIFY(w->state().ProfileWorkSaved);
        w->action("fileSaveAction")->trigger();
        QVERIFY2(w->state().FileSaved, qPrintable(boxes.texts().join('|')));

        const QList<QByteArray> before =
            bytesOf(testsupport::demoFolder() + "/Soil/DE.SOL").split('\n');
        const QList<QByteArray> after = bytesOf(suite->file("Soil/DE.SOL")).split('\n');
        // Equal line counts are needed before the loop, which indexes both lists with the same i.
        QCOMPARE(after.size(), before.size());
        int changed = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            if (before[i] != after[i]) {
                ++changed;
                // The typed clay turns 24 into 30, while the silt beside it must still be the 55
                // of the demo file.
                QVERIFY2(after[i].startsWith("    60   Bt1"), after[i].constData());
                QVERIFY2(after[i].contains("    30    55"), after[i].constData()); // clay, silt
            }
        // Exactly one: a save that changed nothing fails here as well.
        QCOMPARE(changed, 1);
    }

    // Values typed on pages 2 and 3 are written back rounded to their columns, halves to the
    // even digit; the cells of the same line that were not typed into keep their text.
    void typedValuesAreSavedRoundedToTheirColumns()
    {
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w && w->sitePage());
        w->sitePage()->nextButton()->click();
        auto *layers = w->layerPage();
        QVERIFY(layers);
        // The depth finds the layer; the column numbers below count from 0 with the depth itself
        // as column 0.
        const int row60 = rowOfDepth(layers->layerModel(), "60");
        typeInto(layers->grid(), row60, 6, "0.1234"); // organic carbon, 3 decimals
        typeInto(layers->grid(), row60, 7, "7.25");   // pH, 1 decimal
        typeInto(layers->grid(), row60, 10, "0.125"); // total nitrogen, 2 decimals
        layers->nextButton()->click();
        auto *parameters = w->parametersPage();
        QVERIFY2(parameters, qPrintable(boxes.texts().join('|')));
        auto *model = parameters->parameterModel();
        QVERIFY(model->setData(model->index(row60, 1), "0.12345")); // lower limit, 3
        QVERIFY(model->setData(model->index(row60, 4), "1.456"));   // bulk density, 2
        QVERIFY(model->setData(model->index(row60, 6), "0.9996"));  // root growth, 3
        // The surface boxes: albedo 2 decimals, curve number 1; drainage rate left as it is.
        for (const auto &[box, text] : {std::pair{parameters->albedoBox(), "0.125"},
                                        std::pair{parameters->runoffBox(), "73.45"}}) {
            // Real key presses, because QLineEdit::setText clears the modified flag that typing
            // sets. With all the text selected, the first key replaces the old value instead of
            // adding to it.
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        // Calculate is left out on purpose of the check: what reaches the file is then what was
        // typed or was there before.
        parameters->finishButton()->click();
        QVERIFY2(w->sitePage(), qPrintable(boxes.texts().join('|')));
        w->action("profileSaveAction")->trigger();
        w->action("fileSaveAction")->trigger();
        QVERIFY2(w->state().FileSaved, qPrintable(boxes.texts().join('|')));

        const QList<QByteArray> saved = bytesOf(suite->file("Soil/DE.SOL")).split('\n');
        // .125 -> .12 and 73.45 -> 73.4, halves to the even digit.
        QCOMPARE(saved.value(6),
                 QByteArray("    BN   .12     6    .5  73.4     1     1 IB001 IB001 "
                            "IB001\r"));
        QByteArray line;
        for (const QByteArray &l : saved)
            if (l.startsWith("    60   Bt1")) {
                // The carriage return is cut off so that the expected text below can do without
                // it. If no line matches, the result stays empty and the comparison fails.
                line = l.endsWith('\r') ? l.chopped(1) : l;
                break;
            }
        // SLB SLMH SLLL SDUL SSAT SRGF SSKS SBDM SLOC SLCL SLSI SLCF SLNI SLHW, by hand:
        // .12345 -> .123, 1.456 -> 1.46, .9996 -> 1.000, .1234 -> .123, .125 -> .12 (the 2 is
        // even), 7.25 -> 7.2; the rest as the demo file holds it.
        QCOMPARE(line,
                 QByteArray("    60   Bt1  .123   .29   .42     1   .68  1.46  .123    24    55"
                            "   -99   .12   7.2   -99   -99   -99"));
    }

    void newProfileInANewFileSavedUnderItsOwnName()
    {
        MessageBoxRecorder boxes;
        // A new file opens on page 1 with a profile that goes by the ID "new" until its first save
        // gives it a name.
        auto w = start(suite->path() + ",New");
        QVERIFY(w);
        auto *site = w->sitePage();
        QVERIFY(site);
        QCOMPARE(site->windowTitle(), QString("...Creating a new soil profile ..."));
        site->instituteBox()->setText("KV");
        // One digit on purpose: the site code is stored padded to two, as "05".
        site->siteBox()->setText("5");
        site->countryBox()->setText("Demoland");
        // Five decimals typed, three stored: 12.34567 becomes 12.346.
        site->latitudeBox()->setText("12.34567");
        // setCurrentIndex does not emit activated(), which Qt keeps for a choice made by the user,
        // so the test emits it by hand. The same pair of calls is used for the runoff list.
        site->colourList()->setCurrentIndex(1);
        emit site->colourList()->activated(1);
        site->runoffList()->setCurrentIndex(2);
        emit site->runoffList()->activated(2);
        site->nextButton()->click();
        QCOMPARE(w->data().CurrentProfileID, QString("new"));
        QCOMPARE(value(*w, "SELECT SITE FROM Identifier WHERE ID_SOIL = 'new'").toString(),
                 QString("05"));
        QCOMPARE(value(*w, "SELECT LAT FROM Identifier WHERE ID_SOIL = 'new'").toDouble(), 12.346);
        QCOMPARE(value(*w, "SELECT SALB FROM Identifier WHERE ID_SOIL = 'new'").toFloat(), 0.14f);
        // Slope 0 with "Moderately High": the curve number of the 0-2 % row.
        QCOMPARE(value(*w, "SELECT SLRO FROM Identifier WHERE ID_SOIL = 'new'").toDouble(), 81.0);

        auto *layers = w->layerPage();
        QVERIFY(layers);
        // A profile without layers cannot go on to page 3; the first Add Layer turns Next on.
        QVERIFY(!layers->nextButton()->isEnabled());
        layers->addButton()->click();
        QVERIFY(layers->nextButton()->isEnabled());
        // Columns 2, 3 and 6 are clay, silt and organic carbon. Clay 20 and silt 40 leave 40 for
        // sand, the figures behind the estimate checked at the end.
        typeInto(layers->grid(), 0, 2, "20");
        typeInto(layers->grid(), 0, 3, "40");
        typeInto(layers->grid(), 0, 6, "1.2");
        layers->addButton()->click();
        QCOMPARE(layers->layerModel()->rowCount(), 2);
        // The second layer comes with a depth of 10 that nobody typed.
        QCOMPARE(layers->layerModel()->text(1, 0), QString("10"));
        typeInto(layers->grid(), 1, 2, "25");
        typeInto(layers->grid(), 1, 3, "40");
        typeInto(layers->grid(), 1, 6, "0.8");
        layers->nextButton()->click();
        auto *parameters = w->parametersPage();
        QVERIFY2(parameters, qPrintable(boxes.texts().join('|')));
        // No value was typed on page 3, so the lower limit that is found in the file at the end
        // comes from this step.
        parameters->calculateButton()->click();
        parameters->finishButton()->click();
        QVERIFY2(w->sitePage(), qPrintable(boxes.texts().join('|')));

        // The first save names the profile.
        w->runSaveAsDialog = [](druma::ui::SaveAsDialog &dialog) {
            QCOMPARE(dialog.instituteLabel()->text(), QString("KV"));
            QCOMPARE(dialog.nameBox()->text(), QString());
            dialog.nameBox()->setText("BN260001");
            dialog.okButton()->click();
        };
        w->action("profileSaveAction")->trigger();
        QCOMPARE(w->data().CurrentProfileID, QString("KVBN260001"));
        QCOMPARE(w->data().ProfileIDs.last(), QString("KVBN260001"));
        QVERIFY(w->sitePage());
        // The new file has no name yet, so File Save has to ask for one, and this function gives
        // the answer.
        w->chooseFileToSave = [&](const QString &) { return suite->file("Soil/NW.SOL"); };
        w->action("fileSaveAction")->trigger();
        QVERIFY2(QFileInfo::exists(suite->file("Soil/NW.SOL")),
                 qPrintable(boxes.texts().join('|')));

        // The file is read back with the reader instead of being compared as bytes, since no
        // fixture exists for it.
        soilfile::ReadResult read;
        QVERIFY(soilfile::readSoilFile(suite->file("Soil/NW.SOL"), read).ok);
        QCOMPARE(int(read.document.profiles.size()), 1);
        const auto &profile = read.document.profiles.front();
        QCOMPARE(profile.id, QString("KVBN260001"));
        QCOMPARE(int(profile.layers.size()), 2);
        QCOMPARE(profile.site.value_or(""), QString("05"));
        // Finish's estimate from the first layer (sand 40, clay 20: 8 + 0.08 x 20), not the
        // table's default 6.
        QVERIFY(profile.slu1);
        QCOMPARE(*profile.slu1, 9.6);
        QVERIFY(profile.layers[0].value("SLLL") && *profile.layers[0].value("SLLL") > 0);
    }

    // Every soil file of the repository's fixtures: opened, each profile paged through every
    // page with Next, OK and Finish and saved without an edit, then the file saved. The file
    // must come out byte for byte as a save without paging writes it (which, for a file in
    // the writer's own form, is the file itself).
    void pagingWithoutEditsChangesNoByte_data()
    {
        QTest::addColumn<QString>("fixture");
        // True adds a second comparison, with the fixture itself; false leaves only the one
        // between the two saves.
        QTest::addColumn<bool>("writersForm"); // the fixture is as the writer writes it
        QTest::addRow("demo DE") << "demo/Soil/DE.SOL" << true;
        QTest::addRow("demo SOIL") << "demo/Soil/SOIL.SOL" << false;
        // Of these five, one_profile and measured_surface are marked as being in the writer's
        // form.
        for (const char *name :
             {"every_kind", "lf_messy", "one_profile", "worked_example", "measured_surface"})
            QTest::addRow("%s", name)
                << QStringLiteral("formats/soil/tests/data/%1.SOL").arg(name)
                << (QString(name) == "one_profile" || QString(name) == "measured_surface");
        for (const char *name : {"AB", "SOIL", "MYSOILS"})
            QTest::addRow("lookups %s", name)
                << QStringLiteral("experiment_builder/tests/lookups/data/suite/Soil/%1.SOL")
                       .arg(name)
                << false;
        QTest::addRow("corpus de") << "fuzz/corpus/soil_file/de.sol" << true;
        QTest::addRow("corpus soil_head") << "fuzz/corpus/soil_file/soil_head.sol" << false;
        QTest::addRow("corpus lookup de") << "fuzz/corpus/lookup_files/de.sol" << true;
    }

    void pagingWithoutEditsChangesNoByte()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, writersForm);
        // Both runs use this one name, so the name cannot make their results differ.
        const QString path = suite->file("Soil/FIXTURE.SOL");
        const QByteArray original = bytesOf(testsupport::sourcePath(fixture));
        // A fixture that is missing or empty stops the row here, before two empty results could be
        // found equal.
        QVERIFY(!original.isEmpty());
        QStringList unexpected;
        // The flag says whether the profiles are paged; with false the file is opened and saved
        // straight away. The lambda returns a value, so QVERIFY, which returns nothing, cannot be
        // used in it. A step that fails returns an empty array instead, and the checks after the
        // two calls catch that.
        const auto saveWithout = [&](bool paging) -> QByteArray {
            // The second run must start from the fixture's bytes, not from what the first run
            // saved over them.
            QFile::remove(path);
            QFile copy(path);
            if (!copy.open(QIODevice::WriteOnly) || copy.write(original) != original.size())
                return {};
            // Closing flushes the bytes to the file before the window reads it.
            copy.close();
            MessageBoxRecorder boxes;
            auto w = start(suite->path() + "," + suite->file("Soil") + ",FIXTURE.SOL");
            if (!w)
                return {};
            boxes.shown.clear(); // what the reader said of the file's own faults
            // The profiles already have names, so a Save As question is noted as unexpected.
            // Cancel lets the run go on to its end and report everything it met.
            w->runSaveAsDialog = [&](druma::ui::SaveAsDialog &dialog) {
                unexpected << "Save As asked for " + w->data().CurrentProfileID;
                dialog.cancelButton()->click();
            };
            // A copy taken before the loop, so that edits and saves inside it cannot change the
            // list being walked.
            const QStringList ids = w->data().ProfileIDs;
            for (const QString &id : ids) {
                // The run without paging skips all the profiles here and goes straight to the file
                // save.
                if (!paging || id.isEmpty())
                    continue;
                // The ID is captured by value; editProfile() asks this function which profile to
                // open.
                w->pickProfile = [id] { return id; };
                w->editProfile();
                if (!w->sitePage())
                    return {};
                w->sitePage()->nextButton()->click();
                // Three cases: layers with Next enabled are paged to the end, a profile without
                // layers leaves by Cancel, and a null page means that page 1 refused a stored
                // value, whose message is then counted as unexpected.
                if (auto *layers = w->layerPage(); layers && layers->nextButton()->isEnabled()) {
                    layers->moreButton()->click();
                    if (!w->moreInputsPage())
                        return {};
                    w->moreInputsPage()->okButton()->click();
                    // The layer page stays open under the chemical page, so the pointer taken
                    // above is still good here.
                    layers->nextButton()->click();
                    if (!w->parametersPage())
                        return {};
                    w->parametersPage()->finishButton()->click();
                    if (!w->sitePage())
                        return {};
                    // Needed before the close below: Close puts the profiles back as the last
                    // Profile Save left them, so without this step the results of the paging would
                    // be dropped and the comparison would prove nothing.
                    w->action("profileSaveAction")->trigger();
                } else if (layers) {
                    layers->cancelButton()->click(); // no layers: nothing to page further
                }
                w->closeProfile();
            }
            w->action("fileSaveAction")->trigger();
            // Only the profile-close questions were asked (and, for a file that did not read
            // whole, whether to save it all the same): no check refused a stored value.
            for (const QString &text : boxes.texts())
                if (!text.startsWith("You are about to close the profile") &&
                    !text.startsWith(path + ": Not everything in the file could be loaded ("))
                    unexpected << text;
            return bytesOf(path);
        };
        // The baseline. It is checked for being empty, and an empty paged result then cannot equal
        // it.
        const QByteArray plain = saveWithout(false);
        QVERIFY(!plain.isEmpty());
        const QByteArray paged = saveWithout(true);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join('|')));
        QCOMPARE(paged, plain);
        if (writersForm)
            QCOMPARE(paged, original);
    }

    void siteChecksOnNext_data()
    {
        // The object name of the line edit, by which findChild looks it up.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // The blanks at both ends belong to the messages and are compared with them.
        QTest::addColumn<QString>("message");
        QTest::addRow("fertility -99") << "fertilityFactor"
                                       << "-99"
                                       << " Enter a valid number. ";
        QTest::addRow("institute of one letter") << "instituteCode"
                                                 << "K"
                                                 << " Institute Code must be two character long. ";
        QTest::addRow("latitude 95") << "latitude"
                                     << "95"
                                     << " Enter a valid number. ";
        QTest::addRow("longitude 200") << "longitude"
                                       << "200"
                                       << " Enter a valid number. ";
        QTest::addRow("slope abc") << "slope"
                                   << "abc"
                                   << " Enter a valid percentage. ";
    }

    void siteChecksOnNext()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w && w->sitePage());
        auto *edit = w->sitePage()->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        {
            const QSignalBlocker quiet(edit); // no focus-leave check: Next is tested
            edit->setText(text);
            // Must come after setText, which clears the flag.
            edit->setModified(true); // typed, not stored
        }
        // Drops what was said during the start, so that index 0 below is the first message raised
        // by Next.
        boxes.shown.clear();
        w->sitePage()->nextButton()->click();
        QCOMPARE(boxes.texts().value(0), message);
        // A refused value keeps page 1 open, opens no page 2 and marks the box in red.
        QVERIFY(w->sitePage());
        QVERIFY(!w->layerPage());
        QVERIFY(edit->styleSheet().contains("255, 0, 0"));
    }

    void measuredSurfaceValuesStayUntilTheUserChoosesAClass()
    {
        // SCOM -99, SALB .15, SLDR .7 and SLRO 65 lie inside classes whose values differ.
        QFile::copy(testsupport::sourcePath("formats/soil/tests/data/measured_surface.SOL"),
                    suite->file("Soil/MEASURED.SOL"));
        MessageBoxRecorder boxes;
        auto w = start(suite->path() + "," + suite->file("Soil") + ",MEASURED.SOL,MEAS260001");
        QVERIFY(w && w->sitePage());
        auto *site = w->sitePage();
        QCOMPARE(site->colourList()->currentIndex(), 4); // the class of .14 to .17
        QCOMPARE(site->drainageList()->currentIndex(), 2);
        QCOMPARE(site->runoffList()->currentText(), QString("Lowest"));
        QCOMPARE(site->slopeBox()->text(), QString("8"));
        // One string for the four columns, so a change in any of them shows in one comparison. In
        // SQLite a NULL among them would make the whole string NULL.
        const auto stored = [&] {
            return value(*w, "SELECT SCOM || ' ' || SALB || ' ' || SLDR || ' ' || SLRO FROM "
                             "Identifier WHERE ID_SOIL = 'MEAS260001'")
                .toString();
        };
        // Taken before Next, to show that passing through the page with the lists placed on
        // classes does not write the values of those classes.
        const QString before = stored();
        QCOMPARE(site->albedo(), QString("0.15"));
        QCOMPARE(site->curveNumber(), QString("65"));
        site->nextButton()->click();
        QVERIFY(w->layerPage());
        QCOMPARE(stored(), before);
        QVERIFY(boxes.texts().isEmpty());

        // Back on page 1, choosing a class over a measured value asks first; No keeps it.
        w->layerPage()->cancelButton()->click();
        // Page 1 was closed when page 2 opened, so the old pointer cannot be used.
        site = w->sitePage();
        QVERIFY(site);
        // Answers the question that the next choice raises.
        boxes.answers = {QMessageBox::No};
        site->colourList()->setCurrentIndex(1);
        emit site->colourList()->activated(1);
        QVERIFY(boxes.texts().value(0).startsWith(
            "The profile's stored colour code and albedo (-99, 0.15) is not the value of the "
            "class"));
        // No puts the list back on the class it showed before, and the measured albedo stays.
        QCOMPARE(site->colourList()->currentIndex(), 4);
        QCOMPARE(site->albedo(), QString("0.15"));
        boxes.answers = {QMessageBox::Yes};
        // This is the class the list already shows, yet choosing it counts: .7 lies inside the
        // class, whose own value is 0.75, and Yes puts that value in its place.
        site->drainageList()->setCurrentIndex(2);
        emit site->drainageList()->activated(2);
        QCOMPARE(site->drainageRate(), QString("0.75"));
        site->nextButton()->click();
        // Drainage now has the value of its class, while the albedo, for which the answer was No,
        // is still the measured one.
        QCOMPARE(value(*w, "SELECT SLDR FROM Identifier WHERE ID_SOIL = 'MEAS260001'").toFloat(),
                 0.75f);
        QCOMPARE(value(*w, "SELECT SALB FROM Identifier WHERE ID_SOIL = 'MEAS260001'").toFloat(),
                 0.15f);

        // The chemical page's OK keeps the two decimals the file holds; a typed value is
        // rounded to one decimal.
        w->layerPage()->moreButton()->click();
        auto *more = w->moreInputsPage();
        QVERIFY(more);
        QCOMPARE(more->chemistryModel()->text(0, 6), QString("0.35"));
        // Typed into the third layer; the other four are not touched.
        typeInto(more->chemistryGrid(), 2, 6, "1.2345");
        more->okButton()->click();
        QVERIFY(!w->moreInputsPage());
        // The inner query sorts by depth, so the list runs from the top layer down. Only the third
        // value was typed, 1.2345 stored as 1.2; 0.35, 0.18 and 0.15 still have two decimals.
        QCOMPARE(value(*w, "SELECT group_concat(SLKE, ' ') FROM (SELECT SLKE FROM SoilLayers "
                           "WHERE ID_SOIL = 'MEAS260001' ORDER BY SLB)")
                     .toString(),
                 QString("0.35 0.3 1.2 0.18 0.15"));
    }

    void layerChecksReportTheCellOutOfView_data()
    {
        // Serves twice: as the grid column where the cursor must end and as the index into the
        // page's list of database columns.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addRow("depth over 600") << 0 << "600.4"
                                        << "Depth cannot be more then 600cm.";
        // 90 is acceptable as a silt value; it is refused because the clay of the same layer takes
        // the sum over 100.
        QTest::addRow("silt and clay") << 3 << "90"
                                       << "Silt + clay cannot be more then 100%.";
        QTest::addRow("pH 14.1") << 7 << "14.1"
                                 << "Enter a valid number into column '  pH in water'.";
    }

    void layerChecksReportTheCellOutOfView()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w && w->sitePage());
        w->sitePage()->nextButton()->click();
        auto *page = w->layerPage();
        QVERIFY(page);
        // The cell at fault starts out of sight, so the page has to move to it by itself.
        druma::ui::pageFrame(page)->resize(500, 150); // the deepest layers out of view
        QSqlQuery q(w->data().db());
        // Written straight into the database, past the checks the grid makes on a typed value. A
        // column name cannot be bound as a parameter, so arg() puts it in, while the value is
        // bound.
        q.prepare(
            QString("UPDATE SoilLayers SET %1 = ? WHERE SLB = 150").arg(page->columns()[column]));
        q.addBindValue(text);
        QVERIFY(q.exec());
        // The model must fetch the changed value, as the update went round it.
        page->layerModel()->reload();
        page->nextButton()->click();
        QCOMPARE(boxes.texts().value(0), message);
        // Row 4 is the last of the demo's five layers. In the depth case it is still the last,
        // 600.4 being the largest depth.
        QCOMPARE(page->grid()->currentIndex().row(), 4);
        QCOMPARE(page->grid()->currentIndex().column(), column);
        QVERIFY(w->layerPage());
        QVERIFY(!w->parametersPage());
    }

    void gridCellsKeepTheirEditingKeys()
    {
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w && w->sitePage());
        w->sitePage()->nextButton()->click();
        auto *page = w->layerPage();
        QVERIFY(page);
        auto *model = page->layerModel();
        const int rows = model->rowCount();
        auto *grid = page->grid();
        grid->setCurrentIndex(model->index(0, 2));
        grid->edit(grid->currentIndex());
        QLineEdit *editor = nullptr;
        // Polls until the cell's editor exists. The condition assigns as it tests, so editor is
        // set once the check passes.
        QTRY_VERIFY((editor = grid->viewport()->findChild<QLineEdit *>()));
        // This text is in the editor alone; the model still has 18, which the Esc check below
        // relies on.
        editor->setText("33");
        // Ctrl+A selects the cell's text (not Add Layer), Ctrl+X cuts it (not Next).
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor->selectedText(), QString("33"));
        // An unchanged row count shows that Ctrl+A did not reach the page as Add Layer.
        QCOMPARE(model->rowCount(), rows);
        QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(editor->text(), QString());
        QVERIFY(!w->parametersPage());
        // Esc drops the cell's edit and leaves the page and its layers alone.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(w->layerPage());
        // The stored clay of the first layer, neither the typed 33 nor the empty text left by the
        // cut.
        QCOMPARE(model->text(0, 2), QString("18"));
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));
        // Esc elsewhere on the page asks before it drops the page's layer edits.
        typeInto(grid, 1, 2, "44");
        // This edit was committed, so unlike the one in the cell editor it is the page's to drop,
        // and the page asks first. The key goes to a button so that no cell editor takes it.
        boxes.answers = {QMessageBox::No};
        QTest::keyClick(page->nextButton(), Qt::Key_Escape);
        QCOMPARE(boxes.texts().value(0),
                 QString("Cancel the changes made to the layers on this page?"));
        QVERIFY(w->layerPage());
        QCOMPARE(model->text(1, 2), QString("44"));
    }

    void layerDeleteAskedAndCancelRestores()
    {
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w && w->sitePage());
        w->sitePage()->nextButton()->click();
        auto *page = w->layerPage();
        QVERIFY(page);
        // Delete works on the current row; row 1 is the layer at 30 cm that the question names.
        page->grid()->setCurrentIndex(page->layerModel()->index(1, 2));
        boxes.answers = {QMessageBox::No};
        page->deleteButton()->click();
        QCOMPARE(boxes.texts().value(0),
                 QString("Are you sure you want to delete the record with depth : 30"));
        QCOMPARE(page->layerModel()->rowCount(), 5);
        boxes.answers = {QMessageBox::Yes};
        page->deleteButton()->click();
        QCOMPARE(page->layerModel()->rowCount(), 4);
        // A second kind of change on top of the delete, so Cancel has both a removed layer and an
        // edited one to bring back.
        typeInto(page->grid(), 0, 2, "44");
        page->cancelButton()->click();
        QVERIFY(w->sitePage());
        QCOMPARE(value(*w, "SELECT COUNT(*) FROM SoilLayers WHERE ID_SOIL = 'DEMO260001'").toInt(),
                 5);
        // The clay of the first layer is 18 again, not the 44 typed above.
        QCOMPARE(value(*w, "SELECT SLCL FROM SoilLayers WHERE SLB = 15").toDouble(), 18.0);
    }

    void moreInputsChecksRoundsAndCancelDropsTheCurrentRow()
    {
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w && w->sitePage());
        w->sitePage()->nextButton()->click();
        QVERIFY(w->layerPage());
        w->layerPage()->moreButton()->click();
        auto *more = w->moreInputsPage();
        QVERIFY(more);
        auto *grid = more->chemistryGrid();
        // A good value in the first row and a bad one in the second: OK must stop at the second
        // and leave the cursor there.
        typeInto(grid, 0, 5, "12.345"); // aluminium
        typeInto(grid, 1, 5, "1000");
        more->okButton()->click();
        QCOMPARE(boxes.texts().value(0), QString("Enter a valid number into column '  Aluminum'."));
        QCOMPARE(grid->currentIndex().row(), 1);
        QVERIFY(w->moreInputsPage());
        // One decimal, halves to the even digit: 12.345 -> 12.3.
        QCOMPARE(value(*w, "SELECT SLAL FROM SoilLayers WHERE SLB = 15").toDouble(), 12.3);
        // A valid value replaces the refused 1000. typeInto commits the row, so the Cancel below
        // does not take it back.
        typeInto(grid, 1, 5, "5");
        // An edit of the current row is dropped by Cancel.
        grid->setCurrentIndex(more->chemistryModel()->index(2, 5));
        // setData without commitEdit leaves the row pending, which is the state that Cancel is
        // meant to drop.
        QVERIFY(more->chemistryModel()->setData(more->chemistryModel()->index(2, 5), "7"));
        more->cancelButton()->click();
        QVERIFY(!w->moreInputsPage());
        QVERIFY(w->layerPage()); // page 2 stayed open
        // Cancel drops the current row alone: the 5 committed for 30 cm remains, and the 7 pending
        // for 60 cm is gone.
        QCOMPARE(value(*w, "SELECT SLAL FROM SoilLayers WHERE SLB = 30").toDouble(), 5.0);
        QVERIFY(value(*w, "SELECT SLAL FROM SoilLayers WHERE SLB = 60").toDouble() != 7.0);
    }

    // Pages 1 to 3 with the clay of the 60 cm layer typed on page 2, back on page 1.
    void editClay(MainWindow &w, MessageBoxRecorder &boxes, const QString &clay)
    {
        // Qt Test runs only slots without parameters, so this helper is not taken for a test
        // although it stands among them. Its failed checks return from here alone, which is why
        // the callers ask currentTestFailed() before they go on.
        QVERIFY(w.sitePage());
        w.sitePage()->nextButton()->click();
        auto *layers = w.layerPage();
        QVERIFY2(layers, qPrintable(boxes.texts().join('|')));
        typeInto(layers->grid(), rowOfDepth(layers->layerModel(), "60"), 2, clay);
        layers->nextButton()->click();
        QVERIFY2(w.parametersPage(), qPrintable(boxes.texts().join('|')));
        w.parametersPage()->finishButton()->click();
        QVERIFY2(w.sitePage(), qPrintable(boxes.texts().join('|')));
    }

    // Profile Close puts back the profiles as they were when editing began, or as the last
    // Profile Save left them: a saved edit stays, an edit not saved goes.
    void profileCloseKeepsWhatProfileSaveStored()
    {
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w);
        const QString clay = "SELECT SLCL FROM SoilLayers WHERE SLB = 60";
        const double original = value(*w, clay).toDouble();
        // The two values typed later must differ from the stored one, or the comparisons after
        // each Close would prove nothing.
        QVERIFY(original != 30.0 && original != 45.0);
        editClay(*w, boxes, "30");
        if (QTest::currentTestFailed())
            return;
        w->action("profileSaveAction")->trigger();
        // The answer to the question that Close asks.
        boxes.answers = {QMessageBox::Yes};
        w->action("profileCloseAction")->trigger();
        QVERIFY(w->state().NoProfileOpen);
        QCOMPARE(value(*w, clay).toDouble(), 30.0);

        // start() left a function that picks nothing; Edit needs one that names the profile to
        // open again.
        w->pickProfile = [] { return QStringLiteral("DEMO260001"); };
        w->action("profileEditAction")->trigger();
        editClay(*w, boxes, "45");
        if (QTest::currentTestFailed())
            return;
        // The unsaved 45 is in the database while the profile is open, so Close has something to
        // undo.
        QCOMPARE(value(*w, clay).toDouble(), 45.0);
        boxes.answers = {QMessageBox::Yes};
        w->action("profileCloseAction")->trigger();
        QVERIFY(w->state().NoProfileOpen);
        // Back to the 30 of the last Profile Save, not to the 24 the profile had when the window
        // opened.
        QCOMPARE(value(*w, clay).toDouble(), 30.0);
        // Nothing was written: the file is as the demo has it.
        QCOMPARE(bytesOf(suite->file("Soil/DE.SOL")),
                 bytesOf(testsupport::demoFolder() + "/Soil/DE.SOL"));
    }

    // A restore that fails is said and keeps the profile open with its edit, ready for a
    // save or another Close; it does not close the profile as though it had been put back.
    void profileCloseWhoseRestoreFailsSaysSoAndStaysOpen()
    {
        MessageBoxRecorder boxes;
        auto w = editDemo();
        QVERIFY(w);
        editClay(*w, boxes, "45");
        if (QTest::currentTestFailed())
            return;
        QSqlQuery drop(w->data().db());
        // Renaming the table takes from Close the stored layers it would put back, which makes the
        // restore fail.
        QVERIFY(drop.exec("ALTER TABLE SoilLayersTemp2 RENAME TO SoilLayersGone"));
        boxes.shown.clear();
        boxes.answers = {QMessageBox::Yes};
        w->action("profileCloseAction")->trigger();
        // The question comes first and the failure message second. The count also makes the index
        // 1 below valid.
        QCOMPARE(int(boxes.shown.size()), 2);
        QVERIFY2(boxes.shown[1].text.endsWith(" in mnuCloseSoil."),
                 qPrintable(boxes.shown[1].text));
        // The profile counts as open still, its Close and Save items are on, and the 45 is neither
        // saved nor lost.
        QVERIFY(!w->state().NoProfileOpen);
        QVERIFY(w->action("profileCloseAction")->isEnabled());
        QVERIFY(w->action("profileSaveAction")->isEnabled());
        QVERIFY(w->sitePage());
        QCOMPARE(value(*w, "SELECT SLCL FROM SoilLayers WHERE SLB = 60").toDouble(), 45.0);
        QCOMPARE(w->data().CurrentProfileID, QString("DEMO260001"));
    }

    void saveAsOntoAnotherProfilesName()
    {
        MessageBoxRecorder boxes;
        // A second profile DEMO260002 in the file to overwrite: a copy of the first one unless
        // the demo file has it already.
        QFile demo(suite->file("Soil/DE.SOL"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QByteArray text = demo.readAll();
        demo.close();
        if (!text.contains("*DEMO260002")) {
            const qsizetype first = text.indexOf("*DEMO260001");
            // The copy runs to the next line that begins with a star. With the first profile at
            // 100 and the break before the next star at 900, 802 bytes are taken, the line end
            // included and the star left out. With no further star, -1 takes all the rest.
            const qsizetype next = text.indexOf("\r\n*", first);
            QByteArray copy = text.mid(first, next < 0 ? -1 : next + 2 - first);
            copy.replace("*DEMO260001", "*DEMO260002");
            text += "\r\n" + copy;
            // The file is rewritten before the window opens it, so the window reads both profiles.
            QVERIFY(demo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            demo.write(text);
            demo.close();
        }
        // Counts the lines that begin with a star, less the *SOILS heading. A heading on the very
        // first line has no line break before it and is in neither count.
        const int profiles = int(text.count("\n*")) - int(text.count("\n*SOILS"));

        auto w = editDemo();
        QVERIFY(w && w->sitePage());
        int asked = 0;
        w->runSaveAsDialog = [&](druma::ui::SaveAsDialog &dialog) {
            // The name box leaves out the two letters of the institute: DEMO260001 shows as
            // MO260001.
            QCOMPARE(dialog.nameBox()->text(), QString("MO260001"));
            // Seven characters, one short of the eight that follow the institute code, so OK must
            // refuse it.
            dialog.nameBox()->setText("MO26002");
            dialog.okButton()->click();
            QCOMPARE(boxes.texts().value(0),
                     QString("Please enter the profile name, or select CANCEL."));
            // With DE in front this is the ID of the second profile, so OK asks before it
            // overwrites.
            dialog.nameBox()->setText("MO260002");
            boxes.answers = {QMessageBox::No};
            dialog.okButton()->click(); // No: the dialog stays
            ++asked;
            QVERIFY(w->state().SaveAsProfileID.isEmpty());
            QVERIFY(dialog.isVisible() || !dialog.result());
            boxes.answers = {QMessageBox::Yes};
            // The dialog is still there after No, and a second OK asks again, this time with Yes.
            dialog.okButton()->click();
        };
        w->action("profileSaveAsAction")->trigger();
        // A failed check inside the function returns from that function alone, so this count shows
        // that it got past its first checks, and ran once.
        QCOMPARE(asked, 1);
        // Index 0 is the refusal of the short name; the overwrite question follows it.
        QCOMPARE(boxes.texts().value(1),
                 QString("This soil profile name already exists in the file. Do you want to "
                         "overwrite it?"));
        QCOMPARE(w->data().CurrentProfileID, QString("DEMO260002"));
        // The old profile is back as it was; the saved one is the file's last.
        QCOMPARE(value(*w, "SELECT COUNT(*) FROM Identifier").toInt(), profiles);
        QCOMPARE(w->data().ProfileIDs.last(), QString("DEMO260002"));
        QCOMPARE(w->sitePage()->windowTitle(),
                 QString("... Editing a soil profile : DEMO260002 ..."));
    }
};

KAVEL_QTEST_MAIN(ProfilePagesTest)
#include "profile_pages_uitest.moc"
