// Every question of the suite whose Yes throws work away (delete, reset, exit, close, open over
// unsaved edits, overwrite), asked by the real window in a suite folder of its own: the box's
// default button is the safe one, Enter presses it, and the work is still there afterwards.
// A question that offers to save first is safe on Yes (the save keeps the work).
#include "calibration/core/wizard/wizard_settings.h"
#include "calibration/ui/wizard_dialogs.h"
#include "calibration/ui/wizard_window.h"
#include "climate_phase_years/ui/main_window.h"
#include "experiment_builder/tests/ui/builder_windows.h"
#include "experiment_builder/ui/treatment_editor.h"
#include "observed_data_editor/ui/main_window.h"
#include "observed_data_editor/ui/section_grid.h"
#include "platform/settings_store.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "quick_experiment/core/management/management.h"
#include "quick_experiment/core/startup/startup.h"
#include "quick_experiment/ui/applications_grid.h"
#include "quick_experiment/ui/details_window.h"
#include "quick_experiment/ui/main_window.h"
#include "quick_experiment/ui/management_window.h"
#include "quick_experiment/ui/splash_window.h"
#include "seasonal_analysis/ui/price_cost_editor.h"
#include "sequence_analysis/core/sequence_prices.h"
#include "sequence_analysis/ui/price_year_editor.h"
#include "shell/core/crop_table.h"
#include "shell/core/shell_settings.h"
#include "shell/ui/experiment_files_dialog.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_run_dialog.h"
#include "shell/ui/settings_dialog.h"
#include "soil_builder/core/startup/start_values.h"
#include "soil_builder/ui/layer_data_page.h"
#include "soil_builder/ui/layer_grid.h"
#include "soil_builder/ui/main_window.h"
#include "soil_builder/ui/save_as_dialog.h"
#include "soil_builder/ui/site_surface_page.h"
#include "tests/questions/suite_parts.h"
#include "tool_common/ui/desktop.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/raw_data_window.h"
#include "weather_manager/ui/table_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using testsupport::bytesOf;

namespace
{

// Watches every message box the windows show. The question a row is about is answered with
// Enter, as a stray key press would; any other box (a notice, a question on the way there) gets
// Yes when it offers it (No to a restart or an export), else its own default.
class BoxWatch : public QObject
{
public:
    // What was seen of one showing of the question. The marked default and the button that Enter
    // reached are kept apart, because the key acts on the focus too and the two can differ.
    // NoButton in enterPressed means that the key pressed nothing.
    struct Seen {
        QString text;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QMessageBox::StandardButton enterPressed = QMessageBox::NoButton;
    };

    // The filter sits on the application, so boxes are seen whichever window opens them. It works
    // from construction to destruction: a row that needs another target deletes the old watch
    // before it makes the new one, or both would answer the same box.
    explicit BoxWatch(QString target) : m_target(std::move(target))
    {
        qApp->installEventFilter(this);
    }
    ~BoxWatch() override { qApp->removeEventFilter(this); }

    std::vector<Seen> asked; // the row's question, each time it was shown
    // Texts of the boxes that were not the question. They go into the failure messages, and one
    // row searches them for the notice it expects.
    QStringList others;

    // Looks only at the Show event of message boxes and returns false throughout, so the box still
    // handles its own event. The answer is queued, not given here: at this moment the box is not
    // yet on the screen and its exec() loop is not running. The queued call is then delivered by
    // that loop.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (event->type() != QEvent::Show || !box)
            return false;
        // The box may be gone by the time the queued call runs; the QPointer is null then and
        // nothing is answered.
        QPointer<QMessageBox> shown(box);
        QMetaObject::invokeMethod(
            this,
            [this, shown] {
                if (shown)
                    answer(shown);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    // Decides by the text whether this box is the row's question. With the target "Delete
    // record?", a text that begins so matches, and so does one that ends in " Delete record?".
    void answer(QMessageBox *box)
    {
        // A question that names its file puts the path in front of its text.
        if (!box->text().startsWith(m_target) &&
            !box->text().endsWith(QLatin1Char(' ') + m_target)) {
            others << box->text();
            // Yes to a restart would start this test program again, and Yes to the export
            // offered before a station is replaced would open the export's window.
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            if (box->text().contains(QStringLiteral("Restart now?")) ||
                box->text().startsWith(QStringLiteral("Export weather files")))
                yes = box->button(QMessageBox::No);
            // Notices with no Yes button land in the else branch, where Enter presses whatever
            // their default is.
            if (yes)
                yes->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        Seen seen;
        seen.text = box->text();
        // Read before the key is sent, since Enter normally closes the box. Which button the key
        // reached is asked afterwards, from clickedButton().
        seen.defaultButton = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
        seen.enterPressed = box->standardButton(box->clickedButton());
        asked.push_back(seen);
        if (box->isVisible()) // Enter pressed nothing: the test must not hang on it
            box->reject();
    }

    QString m_target;
};

// A question that begins with the name of a file the row makes: the row watches for it itself
// once it knows the name.
const QString kFileNamed = QStringLiteral("<file>");

// One question: its text as it begins, the answer Enter must give, and the steps that make the
// real window ask it. The steps return what went wrong after the answer (empty: the work
// stayed).
struct Question {
    // Becomes the data tag of the test row, so it is what a failure report shows and what selects
    // a single row on the command line.
    const char *name;
    // Handed to BoxWatch as its target, unless it begins with kFileNamed; then it is there for the
    // reader only.
    QString text;
    // The button that has to be both the marked default and the one Enter presses: No where Yes
    // throws work away, Yes where Yes saves first.
    QMessageBox::StandardButton safe;
    // Takes the watch pointer by reference because a row may delete the watch and put a new one in
    // its place; the test then reads and deletes whatever the pointer holds on return.
    std::function<QString(BoxWatch *&watch)> ask;
};

// A suite folder with the soil builder's program folder beside it.
struct DrumaSuite {
    testsupport::TempSuite suite{"KAVELPRO.v45", "Soil/DE.SOL", "Soil/SOIL.SOL"};
    QTemporaryDir program;
    // The program folder is a copy of its own, so what the window writes there does not reach the
    // demo folder or the next row. A failed copy marks the test as failed.
    DrumaSuite()
    {
        QVERIFY(testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program.path()));
    }
    QString soil(const QString &name) const { return suite.file("Soil/" + name); }
    // Started as the shell starts it: the file, and the profile when one is named.
    std::unique_ptr<druma::ui::MainWindow> start(const QString &file, const QString &profile = {})
    {
        // One argument holds all the parts, joined by commas: the suite folder, its Soil folder,
        // the file, then the profile if there is one. With DE.SOL and DEMO260001 that is four
        // parts, without a profile three, with no comma at the end.
        auto w = std::make_unique<druma::ui::MainWindow>(
            druma::startup::parseCommandLine({suite.path() + "," + suite.file("Soil") + "," + file +
                                              (profile.isEmpty() ? "" : "," + profile)}),
            program.path());
        // An empty answer stands for a profile choice left without a pick, so no dialog waits for
        // a user. It is set before startUp(); a row that needs a profile picked replaces it later.
        w->pickProfile = [] { return QString(); };
        // Callers get a null pointer when the start fails and must test for it before they use the
        // window.
        if (!w->startUp())
            return nullptr;
        w->show();
        return w;
    }
};

// Turns a check into the form the rows return: an empty string if the work is still there, else
// the text that says what was lost.
QString failure(bool ok, const char *what)
{
    return ok ? QString() : QString::fromLatin1(what);
}

// The soil builder's questions.
void addSoilBuilder(std::vector<Question> &rows)
{
    // An edit closed with Profile Close: the file holds changes not saved.
    const auto editedFile = [](DrumaSuite &s) {
        // Closing the profile raises a question too, but not the one these rows watch for.
        // BoxWatch therefore counts it among the others and answers Yes, which leaves the file
        // open with changes not yet saved.
        auto w = s.start("DE.SOL", "DEMO260001");
        if (w)
            w->action("profileCloseAction")->trigger(); // Yes: the profile closes
        return w;
    };
    rows.push_back({"soil builder: Exit with the file changed",
                    "You are about to exit the program. Are you sure you want to exit?",
                    QMessageBox::No, [editedFile](BoxWatch *&) {
                        // The suite is declared before the window, so the window is destroyed
                        // first and its folders are still there while it goes.
                        DrumaSuite s;
                        auto w = editedFile(s);
                        // If the file counted as saved, the row would not be testing an exit that
                        // loses changes, so it stops before it asks.
                        if (!w || w->state().FileSaved)
                            return QStringLiteral("the file did not count as changed");
                        w->action("exitAction")->trigger();
                        return failure(w->isVisible() && !w->data().ProfileIDs.isEmpty(),
                                       "the program ended");
                    }});
    rows.push_back({"soil builder: File Close with the file changed",
                    "You are about to close the soil file. Are you sure you want to close the "
                    "file?",
                    QMessageBox::No, [editedFile](BoxWatch *&) {
                        DrumaSuite s;
                        auto w = editedFile(s);
                        if (!w)
                            return QStringLiteral("no window");
                        w->action("fileCloseAction")->trigger();
                        // Both halves are needed: a filled profile list shows that the file was
                        // not closed, and FileSaved still false shows that the change is still
                        // marked as pending.
                        return failure(!w->data().ProfileIDs.isEmpty() && !w->state().FileSaved,
                                       "the file was closed");
                    }});
    rows.push_back({"soil builder: Profile Close", "You are about to close the profile.",
                    QMessageBox::No, [](BoxWatch *&) {
                        DrumaSuite s;
                        auto w = s.start("DE.SOL", "DEMO260001");
                        if (!w)
                            return QStringLiteral("no window");
                        w->action("profileCloseAction")->trigger();
                        // The profile is still open both in the program's state and on the screen,
                        // where its first page must exist.
                        return failure(!w->state().NoProfileOpen && w->sitePage(),
                                       "the profile was closed");
                    }});
    rows.push_back({"soil builder: Profile Delete", "Are you sure, you want to delete soil profile",
                    QMessageBox::No, [](BoxWatch *&) {
                        DrumaSuite s;
                        auto w = s.start("SOIL.SOL");
                        // The second profile is the one to delete, so the file must have two. A
                        // file with fewer would give an empty id and the check at the end would
                        // mean nothing.
                        if (!w || w->data().ProfileIDs.size() < 2)
                            return QStringLiteral("no file of two profiles");
                        const QString id = w->data().ProfileIDs.value(1);
                        // Set after the start, so that only the delete command gets this id as the
                        // user's pick.
                        w->pickProfile = [id] { return id; };
                        w->action("profileDeleteAction")->trigger();
                        return failure(w->data().ProfileIDs.contains(id),
                                       "the profile was deleted");
                    }});
    rows.push_back({"soil builder: File Save As over another file", kFileNamed + " ...",
                    QMessageBox::No, [](BoxWatch *&watch) {
                        DrumaSuite s;
                        auto w = s.start("DE.SOL");
                        if (!w)
                            return QStringLiteral("no window");
                        const QString other = s.soil("SOIL.SOL");
                        const QByteArray before = bytesOf(other);
                        // The name of the other file is known only now, inside the row's own
                        // temporary folder. The old watch goes first, and the new one must be in
                        // place before the action is triggered, or the question would be filed
                        // under the others.
                        delete watch;
                        watch = new BoxWatch(other + " ");
                        // Answers the file choice with the file that already exists, which is what
                        // brings up the question.
                        w->chooseFileToSave = [other](const QString &) { return other; };
                        w->action("fileSaveAsAction")->trigger();
                        return failure(bytesOf(other) == before, "the other file was written");
                    }});
    rows.push_back({"soil builder: File Save over what was not read",
                    kFileNamed + ": Not everything in the file could be loaded", QMessageBox::No,
                    [](BoxWatch *&watch) {
                        DrumaSuite s;
                        // Copied in part, the file ends inside a layer heading.
                        const QByteArray cut =
                            bytesOf(testsupport::demoFolder() + "/Soil/SOIL.SOL").left(1200);
                        const QString path = s.soil("CU.SOL");
                        QFile f(path);
                        // A short write would leave a file other than the one the final comparison
                        // expects, so the size is checked as well.
                        if (!f.open(QIODevice::WriteOnly) || f.write(cut) != cut.size())
                            return QStringLiteral("no fixture");
                        f.close();
                        delete watch;
                        // Made before the program starts, because the notice shown while the file
                        // opens has to be in this watch's list too.
                        watch = new BoxWatch(path + ": Not everything in the file");
                        auto w = s.start("CU.SOL");
                        if (!w)
                            return QStringLiteral("no window");
                        const bool said = watch->others.join('\n').contains(path + ", line 19");
                        w->action("fileSaveAction")->trigger();
                        if (!said)
                            return QStringLiteral("the open did not say what it left out");
                        // The file must still be the cut text byte for byte: a save would have
                        // written only what could be read of it.
                        return failure(bytesOf(path) == cut, "the file was written");
                    }});
    rows.push_back(
        {"soil builder: a layer deleted on page 2",
         "Are you sure you want to delete the record with depth", QMessageBox::No, [](BoxWatch *&) {
             DrumaSuite s;
             auto w = s.start("DE.SOL", "DEMO260001");
             if (!w || !w->sitePage())
                 return QStringLiteral("no profile open");
             // The layer page is reached through the first page's Next button, as a user gets
             // there; layerPage() is asked for afterwards.
             w->sitePage()->nextButton()->click();
             druma::ui::LayerDataPage *layers = w->layerPage();
             if (!layers)
                 return QStringLiteral("no layer page");
             const int before = layers->layerModel()->rowCount();
             // Delete works on the current row, so the second layer is made current first. The row
             // count alone then tells whether a layer went.
             layers->grid()->setCurrentIndex(layers->layerModel()->index(1, 0));
             layers->deleteButton()->click();
             return failure(layers->layerModel()->rowCount() == before, "the layer was deleted");
         }});
    rows.push_back({"soil builder: Esc on page 2", "Cancel the changes made to the layers",
                    QMessageBox::No, [](BoxWatch *&) {
                        DrumaSuite s;
                        auto w = s.start("DE.SOL", "DEMO260001");
                        if (!w || !w->sitePage())
                            return QStringLiteral("no profile open");
                        w->sitePage()->nextButton()->click();
                        druma::ui::LayerDataPage *layers = w->layerPage();
                        if (!layers)
                            return QStringLiteral("no layer page");
                        QTest::keyClick(layers, Qt::Key_Escape);
                        // The same page object must still be shown. A cancelled page would be
                        // hidden or replaced, and either fails the check.
                        return failure(w->layerPage() == layers && layers->isVisible(),
                                       "the page's edits were cancelled");
                    }});
    rows.push_back({"soil builder: Profile Save As onto another profile's name",
                    "This soil profile name already exists in the file.", QMessageBox::No,
                    [](BoxWatch *&) {
                        DrumaSuite s;
                        auto w = s.start("SOIL.SOL", "DEMO270001");
                        if (!w || !w->sitePage())
                            return QStringLiteral("no profile open");
                        // Without a second profile in the file there is no name to collide with.
                        if (!w->data().ProfileIDs.contains("DEMO270002"))
                            return QStringLiteral("no second profile");
                        bool named = false;
                        // Takes the place of running the dialog modally: the hook gets the
                        // finished dialog, types the name and presses OK itself. The question then
                        // appears inside that click.
                        w->runSaveAsDialog = [&named](druma::ui::SaveAsDialog &dialog) {
                            dialog.nameBox()->setText("MO270002");
                            dialog.okButton()->click(); // Enter: No, the dialog stays
                            // Read before Cancel is clicked, since Cancel leaves the dialog not
                            // accepted in any case. What counts is that the answer to the question
                            // did not accept it.
                            named = dialog.isVisible() || dialog.result() != QDialog::Accepted;
                            dialog.cancelButton()->click();
                        };
                        w->action("profileSaveAsAction")->trigger();
                        // The profile in hand must still be the first one; after a save under the
                        // other name it would have changed.
                        return failure(named && w->data().CurrentProfileID == "DEMO270001",
                                       "the other profile was overwritten");
                    }});
}

// The shell's questions.
void addShell(std::vector<Question> &rows)
{
    rows.push_back({"shell: Reset settings", "Reset KAVEL settings to default values?",
                    QMessageBox::No, [](BoxWatch *&) {
                        testsupport::TempSuite suite{"Documentation/KAVELv45/",
                                                     "KAVELPRO.v45",
                                                     "Simulation.cde",
                                                     "Tools/Cultivar/",
                                                     "Tools/Druma/",
                                                     "Tools/Fentro/",
                                                     "Tools/GLUE/",
                                                     "Tools/Halvo/",
                                                     "Tools/Morvit/",
                                                     "Tools/Olbrek/",
                                                     "Tools/Ostrel/",
                                                     "Tools/Sens/",
                                                     "Tools/Skyrel/"};
                        // The options carry only a pointer to the launcher, so it is declared
                        // before the form and outlives it.
                        shell::Launcher launcher;
                        shell::MainFormOptions options;
                        options.programFolder = suite.path();
                        options.suiteFolder = suite.path();
                        options.launcher = &launcher;
                        shell::MainWindow form(options);
                        shell::SettingsDialog *dialog = form.settingsDialog();
                        dialog->show();
                        QTest::mouseClick(dialog->ResetButton, Qt::LeftButton);
                        // The button does not have to clear anything at once: ResetRegistry is the
                        // mark that the settings are to be reset, so the row looks at that flag.
                        // It is read before the dialog is closed.
                        const bool kept = !form.settings().ResetRegistry;
                        dialog->reject();
                        return failure(kept, "the settings are to be reset");
                    }});
    rows.push_back({"shell: batch file over the last one", kFileNamed + " already exists.",
                    QMessageBox::No, [](BoxWatch *&watch) {
                        testsupport::TempSuite suite{"Documentation/KAVELv45/",
                                                     "KAVELPRO.v45",
                                                     "Maize/DEMO2601.MZX",
                                                     "Maize/DEMO2602.MZX",
                                                     "Simulation.cde",
                                                     "Tools/Cultivar/",
                                                     "Tools/Druma/",
                                                     "Tools/Fentro/",
                                                     "Tools/GLUE/",
                                                     "Tools/Halvo/",
                                                     "Tools/Morvit/",
                                                     "Tools/Olbrek/",
                                                     "Tools/Ostrel/",
                                                     "Tools/Sens/",
                                                     "Tools/Skyrel/"};
                        const QString batch = suite.file("Maize/KAVBatch.v45");
                        // A file with known content stands where the batch file goes. Its six
                        // bytes are compared at the end, so even a batch file of the same length
                        // would be noticed.
                        QFile old(batch);
                        if (!old.open(QIODevice::WriteOnly) || old.write("kept\r\n") != 6)
                            return QStringLiteral("no fixture");
                        old.close();
                        shell::Launcher launcher;
                        shell::MainFormOptions options;
                        options.programFolder = suite.path();
                        options.suiteFolder = suite.path();
                        options.launcher = &launcher;
                        shell::MainWindow form(options);
                        form.show();
                        if (!form.selectTreeRow(shell::Rows::Maize))
                            return QStringLiteral("no maize row");
                        // The prompt option is switched on by the row itself, so the question does
                        // not depend on what the settings hold at the start.
                        form.settings().ShellOptions[shell::OptPrompt] = true;
                        auto *experiments = form.findChild<QTreeWidget *>("ExpListView");
                        if (!experiments || !experiments->topLevelItem(0))
                            return QStringLiteral("no experiment listed");
                        experiments->topLevelItem(0)->setCheckState(0, Qt::Checked);
                        // A file choice offered after No gets an empty name, as from a cancelled
                        // dialog, so nothing waits for a user.
                        form.simulationDialog()->chooseBatchFile = [](const QString &) {
                            return QString();
                        };
                        delete watch;
                        watch = new BoxWatch("The file " + batch);
                        form.loadExperimentData(2);
                        // Read while the form still exists, before it is hidden, so the file is
                        // seen as the answer left it.
                        const bool kept = bytesOf(batch) == "kept\r\n";
                        form.hide();
                        return failure(kept, "the batch file was overwritten");
                    }});
    rows.push_back(
        {"shell: experiment cloned onto another", kFileNamed + " exists. Overwrite?",
         QMessageBox::No, [](BoxWatch *&watch) {
             testsupport::TempSuite suite{"Documentation/KAVELv45/",
                                          "KAVELPRO.v45",
                                          "Maize/DEMO2601.MZA",
                                          "Maize/DEMO2601.MZT",
                                          "Maize/DEMO2601.MZX",
                                          "Maize/DEMO2602.MZX",
                                          "Simulation.cde",
                                          "Tools/Cultivar/",
                                          "Tools/Druma/",
                                          "Tools/Fentro/",
                                          "Tools/GLUE/",
                                          "Tools/Halvo/",
                                          "Tools/Morvit/",
                                          "Tools/Olbrek/",
                                          "Tools/Ostrel/",
                                          "Tools/Sens/",
                                          "Tools/Skyrel/"};
             const QString maize = suite.file("Maize");
             const QByteArray before = bytesOf(maize + "/DEMO2602.MZX");
             // An empty reading would make the comparison at the end hold for a file that was
             // never there.
             if (before.isEmpty())
                 return QStringLiteral("no second experiment");
             shell::Launcher launcher;
             shell::MainFormOptions options;
             options.programFolder = suite.path();
             options.suiteFolder = suite.path();
             options.launcher = &launcher;
             shell::MainWindow form(options);
             form.show();
             if (!form.selectTreeRow(shell::Rows::Maize))
                 return QStringLiteral("no maize row");
             delete watch;
             // The target stops at ".MZ" because the cloned experiment has an .MZA, an .MZT and an
             // .MZX file. Whichever of them the question names, the text begins this way. The path
             // is put in native form to match the text of the box.
             watch = new BoxWatch("The file " + QDir::toNativeSeparators(maize + "/DEMO2602.MZ"));
             bool shown = false;
             // The form hands its dialog to this hook, and the steps a user would take are done
             // here: give the id, tick the experiment, press Clone.
             form.showCommandWindow = [&shown](QDialog &window) {
                 auto *dialog = qobject_cast<shell::ExperimentFilesDialog *>(&window);
                 if (!dialog || !dialog->tree()->topLevelItem(0))
                     return;
                 shown = true;
                 // Gives the id of the experiment that already exists and reports it as accepted,
                 // so the clone aims at that one's files.
                 dialog->askNewId = [](QString &id) {
                     id = QStringLiteral("DEMO2602");
                     return true;
                 };
                 dialog->tree()->topLevelItem(0)->setCheckState(0, Qt::Checked);
                 QTest::mouseClick(dialog->findChild<QPushButton *>("cloneButton"), Qt::LeftButton);
             };
             if (QAction *files = form.findChild<QAction *>("DataExperiment2"))
                 files->trigger();
             form.hide();
             // An untouched file proves nothing if the dialog never came up, so that is reported
             // as a failure of its own.
             if (!shown)
                 return QStringLiteral("the experiment files were not shown");
             return failure(bytesOf(maize + "/DEMO2602.MZX") == before,
                            "the other experiment was overwritten");
         }});
}

// The observed-data editor's questions, on the demo's A file with one cell edited.
struct FentroSuite {
    // The order of the members matters: the file names below are built from the suite, and the
    // window is declared after the store and folders it works with, so it is destroyed before
    // them.
    testsupport::TempSuite suite{"DATA.CDE", "DETAIL.CDE", "KAVELPRO.v45", "Maize/DEMO2601.MZA",
                                 "Maize/DEMO2601.MZT"};
    QTemporaryDir program;
    platform::SettingsStore store;
    std::unique_ptr<fentro::ui::MainWindow> window;
    QString file = suite.file("Maize/DEMO2601.MZA");
    // The name that the save choice returns. Rows may change it after construction, and an empty
    // name acts as a cancelled dialog.
    QString savedTo = suite.file("Maize/SAVED01.MZA");

    FentroSuite()
    {
        // Written and synced before the window is made, so the window finds the entry when it
        // starts.
        store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
        store.sync();
        window = std::make_unique<fentro::ui::MainWindow>(store, program.path());
        window->start({file});
        window->show();
        // Captures the object and not the name, so each call returns what savedTo holds at that
        // moment.
        window->chooseSaveFile = [this](const QString &, const QString &, const QString &,
                                        QString *) { return savedTo; };
        QAbstractItemModel *model = window->grid(1)->model();
        // The unsaved edit that the rows try to lose: the cell in the first row and fourth column
        // becomes 3200. It goes through the model's setData with the edit role, and editKept()
        // looks at this same cell.
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3200"), Qt::EditRole));
    }
    ~FentroSuite()
    {
        // The window still holds an edit when the row ends. The hook takes over the messages of
        // the closing, so that the exit question is not put a second time while the row's watch is
        // still listening.
        window->messageHook = [](toolcommon::MessageKind, const QString &, int) { return 7; };
        window->close();
    }
    // True while the cell set by the constructor still reads 3200. The text is trimmed because a
    // grid cell may carry padding.
    bool editKept() const
    {
        QAbstractItemModel *model = window->grid(1)->model();
        return model->data(model->index(0, 3)).toString().trimmed() == QLatin1String("3200");
    }
};

void addObservedDataEditor(std::vector<Question> &rows)
{
    rows.push_back({"observed-data editor: Open over an edited grid",
                    "Save current file before opening", QMessageBox::Yes, [](BoxWatch *&) {
                        FentroSuite s;
                        s.window->openNamedFile(s.suite.file("Maize/DEMO2601.MZT"),
                                                fentro::ui::MainWindow::OpenWay::Open);
                        // The edit is looked for in SAVED01.MZA, the name given by the save
                        // choice, and not in the file that was opened.
                        return failure(bytesOf(s.savedTo).contains("3200"),
                                       "the edit was not saved before the open");
                    }});
    rows.push_back({"observed-data editor: Exit with an edited grid",
                    "Save current file before exiting?", QMessageBox::Yes, [](BoxWatch *&) {
                        FentroSuite s;
                        s.savedTo.clear(); // the save dialog is cancelled: the window stays
                        s.window->close();
                        // Yes leads to a save, the save is cancelled, and the window must then
                        // give up closing instead of going on without the edit.
                        return failure(s.window->isVisible() && s.editKept(),
                                       "the window closed with the edit");
                    }});
    rows.push_back({"observed-data editor: Delete a row", "Delete the highlighted row?",
                    QMessageBox::No, [](BoxWatch *&) {
                        FentroSuite s;
                        fentro::ui::SectionGrid *grid = s.window->grid(1);
                        const int rows = grid->model()->rowCount();
                        // The row to delete is the very one that holds the edit, so its loss would
                        // show in both the row count and the cell.
                        grid->setCurrentIndex(grid->model()->index(0, 3));
                        s.window->deleteRow();
                        return failure(grid->model()->rowCount() == rows && s.editKept(),
                                       "the row was deleted");
                    }});
    rows.push_back({"observed-data editor: Delete a column", "Delete this column?", QMessageBox::No,
                    [](BoxWatch *&) {
                        FentroSuite s;
                        fentro::ui::SectionGrid *grid = s.window->grid(1);
                        const int columns = grid->model()->columnCount();
                        // The current cell lies in the edited column, so a deletion would lower
                        // the column count and take the edit along.
                        grid->setCurrentIndex(grid->model()->index(0, 3));
                        s.window->deleteColumn();
                        return failure(grid->model()->columnCount() == columns && s.editKept(),
                                       "the column was deleted");
                    }});
    rows.push_back({"observed-data editor: the variable databases made again",
                    "This will force the recreation of A and T file databases.", QMessageBox::No,
                    [](BoxWatch *&) {
                        FentroSuite s;
                        const QSqlDatabase db = s.window->database();
                        const QStringList before = db.tables();
                        s.window->recreateVariableTables();
                        return failure(s.window->database().tables() == before && s.editKept(),
                                       "the databases were made again");
                    }});
    rows.push_back({"observed-data editor: Save over the file", "Overwrite file ", QMessageBox::No,
                    [](BoxWatch *&) {
                        FentroSuite s;
                        // The edit stays in the grid only; the file on the disk must not differ by
                        // a byte after the answer.
                        const QByteArray before = bytesOf(s.file);
                        s.window->save();
                        return failure(bytesOf(s.file) == before && s.editKept(),
                                       "the file was overwritten");
                    }});
}

// The weather manager with one station imported: XTRA, a year of the demo's weather.
std::unique_ptr<skyrel::MainWindow> importedStation(const testsupport::TempSuite &suite)
{
    // The demo's file is copied under the name XTRA9101.WTH, which makes the import produce a
    // station XTRA. The rows rely on that code: it is the table's name in their questions and in
    // firstValue().
    QDir().mkpath(suite.file("Incoming"));
    QFile::copy(suite.file("Weather/DEMV9101.WTH"), suite.file("Incoming/XTRA9101.WTH"));
    auto window = std::make_unique<skyrel::MainWindow>(suite.path(), suite.file("Tools/Skyrel"));
    window->show();
    window->state().ImportDir = suite.file("Incoming");
    // Has to be arranged before the import starts, since the import asks its questions while it
    // runs; the row that imports twice arranges it twice.
    wmuitest::answerImportDialogs();
    window->importWeatherFiles();
    // A null pointer tells the row that there is no station, or further down no days in its table,
    // to lose.
    if (window->station().Code != QLatin1String("XTRA"))
        return nullptr;
    window->showTablePage(skyrel::TableKind::Observed);
    skyrel::TablePage *page = window->tablePage(skyrel::TableKind::Observed);
    if (!page->model() || page->model()->rowCount() == 0)
        return nullptr;
    return window;
}

// The first day's value of the observed table's second column, as the database holds it.
double firstValue(const QSqlDatabase &db)
{
    // ORDER BY 1 sorts by the first column, while value(1) counts from zero and so is the second.
    // If the query fails or finds no row, the result is -1e9, which is far from any typed value
    // and makes the comparison fail.
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT * FROM XTRA ORDER BY 1 LIMIT 1")) && q.next()
               ? q.value(1).toDouble()
               : -1e9;
}

void addWeatherManager(std::vector<Question> &rows)
{
    rows.push_back(
        {"weather manager: Exit with an edit not posted", "The table XTRA has changes",
         QMessageBox::Yes, [](BoxWatch *&) {
             testsupport::TempSuite suite{
                 "DATA.CDE",    "DETAIL.CDE",       "GRSTAGE.CDE",         "KAVELPRO.v45",
                 "MIRTA.html",  "Rovanta045.CTR",   "Simulation.cde",      "Tools/",
                 "WEATHER.VAR", "Weather/Climate/", "Weather/DEMV9101.WTH"};
             auto window = importedStation(suite);
             if (!window)
                 return QStringLiteral("no station imported");
             QSqlTableModel *model = window->tablePage(skyrel::TableKind::Observed)->model();
             const QModelIndex cell = model->index(0, 1);
             // Adding 1.5 to the value makes sure that the typed number differs from the stored
             // one, so only a posted edit can satisfy the check.
             const double typed = model->data(cell).toDouble() + 1.5;
             model->setData(cell, typed);
             // A QSqlDatabase is a handle to the connection; it is taken before the close so that
             // the table can be read afterwards.
             const QSqlDatabase db = window->database();
             window->close();
             // Yes has two effects to check: the edit is posted, and the window does close.
             if (window->isVisible())
                 return QStringLiteral("the window stayed");
             // A tolerance, not equality, because the number has gone into the database and back.
             return failure(qAbs(firstValue(db) - typed) < 1e-6, "the edit was not posted");
         }});
    rows.push_back(
        {"weather manager: Delete record", "Delete record?", QMessageBox::No, [](BoxWatch *&) {
             testsupport::TempSuite suite{
                 "DATA.CDE",    "DETAIL.CDE",       "GRSTAGE.CDE",         "KAVELPRO.v45",
                 "MIRTA.html",  "Rovanta045.CTR",   "Simulation.cde",      "Tools/",
                 "WEATHER.VAR", "Weather/Climate/", "Weather/DEMV9101.WTH"};
             auto window = importedStation(suite);
             if (!window)
                 return QStringLiteral("no station imported");
             skyrel::TablePage *page = window->tablePage(skyrel::TableKind::Observed);
             const int before = page->model()->rowCount();
             page->view()->setCurrentIndex(page->model()->index(0, 0));
             QAction *remove = nullptr;
             // The command is found by the text a user sees on it. A missing command ends the row
             // with a message of its own instead of a null pointer being triggered.
             for (QAction *a : page->findChildren<QAction *>())
                 if (a->text() == QLatin1String("Delete"))
                     remove = a;
             if (!remove)
                 return QStringLiteral("no Delete command");
             remove->trigger();
             // Counted before the window is hidden; the result is returned only after the window
             // is out of the way.
             const bool kept = page->model()->rowCount() == before;
             window->hide();
             return failure(kept, "the record was deleted");
         }});
    // The raw-data grid of a text table: a row or a column deleted.
    const auto rawGrid = [](const testsupport::TempSuite &suite, skyrel::MainWindow &main) {
        // A table of one heading line and two days, enough for a row or a column to be deleted
        // from. The file is closed before loadFile() so that the whole text is on the disk.
        const QString csv = suite.file("Weather/raws.csv");
        QFile f(csv);
        if (f.open(QIODevice::WriteOnly))
            f.write("year,month,day,tmax\r\n2001,1,1,77.0\r\n2001,1,2,68.0\r\n");
        f.close();
        auto window = std::make_unique<skyrel::RawDataWindow>(main);
        window->show();
        // A file that does not load gives a null pointer, which the callers report as "no grid".
        if (!window->loadFile(csv))
            window.reset();
        return window;
    };
    rows.push_back({"weather manager: a raw-data row deleted", "Delete the highlighted row?",
                    QMessageBox::No, [rawGrid](BoxWatch *&) {
                        testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/"};
                        // The grid window is built on the main window, so the main window is
                        // declared first and destroyed last.
                        skyrel::MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
                        auto window = rawGrid(suite, main);
                        if (!window)
                            return QStringLiteral("no grid");
                        const int before = window->model()->rowCount();
                        // Makes the second row current, since deleteRow() works on the current
                        // cell.
                        window->setCurrentCell(1, 0);
                        window->deleteRow();
                        return failure(window->model()->rowCount() == before,
                                       "the row was deleted");
                    }});
    rows.push_back({"weather manager: a raw-data column deleted", "Delete this column?",
                    QMessageBox::No, [rawGrid](BoxWatch *&) {
                        testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/"};
                        skyrel::MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
                        auto window = rawGrid(suite, main);
                        if (!window)
                            return QStringLiteral("no grid");
                        const int before = window->model()->columnCount();
                        window->setCurrentCell(1, 2);
                        window->deleteColumn();
                        return failure(window->model()->columnCount() == before,
                                       "the column was deleted");
                    }});
    rows.push_back({"weather manager: the raw-data window closed",
                    "Do you want to save the current grid data to an external file",
                    QMessageBox::Yes, [rawGrid](BoxWatch *&) {
                        testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/"};
                        skyrel::MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
                        auto window = rawGrid(suite, main);
                        if (!window)
                            return QStringLiteral("no grid");
                        window->reject(); // Yes: the save menu opens and the window stays
                        // Read before the menus are hidden, so it describes the window as the
                        // answer left it. Hiding them keeps the open save menu from outliving the
                        // row.
                        const bool open = window->isVisible();
                        for (QMenu *menu : window->findChildren<QMenu *>())
                            menu->hide();
                        return failure(open, "the window closed with its grid");
                    }});
    rows.push_back(
        {"weather manager: import over an existing table", "Overwrite existing table XTRA?",
         QMessageBox::No, [](BoxWatch *&) {
             testsupport::TempSuite suite{
                 "DATA.CDE",    "DETAIL.CDE",       "GRSTAGE.CDE",         "KAVELPRO.v45",
                 "MIRTA.html",  "Rovanta045.CTR",   "Simulation.cde",      "Tools/",
                 "WEATHER.VAR", "Weather/Climate/", "Weather/DEMV9101.WTH"};
             auto window = importedStation(suite);
             if (!window)
                 return QStringLiteral("no station imported");
             skyrel::TablePage *page = window->tablePage(skyrel::TableKind::Observed);
             const QModelIndex cell = page->model()->index(0, 1);
             // The import reads the same file again and would bring back the old value. The table
             // is therefore first made to differ: a stored 20.0, say, becomes 22.5, and 22.5 still
             // being there proves that nothing was imported over it.
             const double typed = page->model()->data(cell).toDouble() + 2.5;
             page->model()->setData(cell, typed);
             // The edit has to be in the database before the second import; one still pending in
             // the grid would not be part of the table the question is about.
             if (!page->post())
                 return QStringLiteral("the edit was refused");
             // Set by the row itself, so the question is asked whatever the stored options say.
             window->state().OptionFlags[skyrel::OverwritePrompt] = true;
             wmuitest::answerImportDialogs();
             window->importWeatherFiles();
             const bool kept = qAbs(firstValue(window->database()) - typed) < 1e-6;
             window->hide();
             return failure(kept, "the table was imported over");
         }});
}

void addCalibration(std::vector<Question> &rows)
{
    rows.push_back(
        {"calibration wizard: Exit", "Are you sure you want to quit ", QMessageBox::No,
         [](BoxWatch *&) {
             testsupport::TempSuite suite{"DETAIL.CDE", "KAVELPRO.v45", "Tools/", "Tools/GLUE/"};
             platform::SettingsStore store;
             calibration::wizard::WizardSettings settings;
             calibration::wizard::readWizardSettings(calibration::wizard::Tool::Glue, settings,
                                                     store);
             // Set after the settings are read, so the reading cannot put another folder back.
             settings.common.ProgramFolder = suite.file("Tools/GLUE");
             toolcommon::DesktopRecorder desktop;
             calibration::ui::WizardWindow window(calibration::wizard::Tool::Glue, settings, store,
                                                  &desktop);
             window.show();
             window.quit();
             // The state is taken before hide(), which would make the window look closed in any
             // case.
             const bool open = window.isVisible();
             window.hide();
             return failure(open, "the wizard closed");
         }});
    rows.push_back(
        {"calibration wizard: batch file over another", "The batch file ", QMessageBox::No,
         [](BoxWatch *&) {
             testsupport::TempSuite suite{
                 "DETAIL.CDE",         "KAVELPRO.v45", "Maize/DEMO2601.MZX",
                 "Maize/DEMO2602.MZX", "Tools/",       "Tools/GLUE/"};
             platform::SettingsStore store;
             store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
             calibration::wizard::WizardSettings settings;
             calibration::wizard::readWizardSettings(calibration::wizard::Tool::Glue, settings,
                                                     store);
             settings.common.ProgramFolder = suite.file("Tools/GLUE");
             const QString batch = suite.file("KEEP.MZC");
             // The existing batch file, with content that the final comparison can recognise.
             QFile f(batch);
             if (!f.open(QIODevice::WriteOnly) || f.write("kept\r\n") != 6)
                 return QStringLiteral("no fixture");
             f.close();
             toolcommon::DesktopRecorder desktop;
             // The desktop recorder gives this path as its answer to the file choice, so the
             // wizard is led to the file that already exists.
             desktop.answers.push_back(batch);
             calibration::ui::WizardWindow window(calibration::wizard::Tool::Glue, settings, store,
                                                  &desktop);
             window.show();
             QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("startButton")),
                               Qt::LeftButton);
             window.writeBatchFile();
             window.hide();
             return failure(bytesOf(batch) == "kept\r\n", "the batch file was overwritten");
         }});
    rows.push_back(
        {"calibration wizard: Cleanup", "This will delete all temporary files", QMessageBox::No,
         [](BoxWatch *&) {
             testsupport::TempSuite suite{"DETAIL.CDE", "KAVELPRO.v45", "Tools/", "Tools/GLUE/"};
             platform::SettingsStore store;
             calibration::wizard::WizardSettings settings;
             calibration::wizard::readWizardSettings(calibration::wizard::Tool::Glue, settings,
                                                     store);
             settings.common.ProgramFolder = suite.file("Tools/GLUE");
             toolcommon::DesktopRecorder desktop;
             calibration::ui::WizardWindow window(calibration::wizard::Tool::Glue, settings, store,
                                                  &desktop);
             // Dialogs go through this hook and are never shown. The setup dialog has its
             // FormShow() called by hand, as there is no showing to cause it, then its Cleanup
             // button is clicked; returning Rejected leaves the setup without taking it over.
             // Other dialogs are simply accepted.
             window.runDialog = [](QDialog &dialog) {
                 auto *setup = qobject_cast<calibration::ui::WizardSetupDialog *>(&dialog);
                 if (!setup)
                     return int(QDialog::Accepted);
                 setup->FormShow();
                 QTest::mouseClick(setup->cleanupButton, Qt::LeftButton);
                 return int(QDialog::Rejected);
             };
             window.show();
             // A file in the work folder named by the settings serves as witness. It must exist
             // before configure() opens the setup dialog, where the cleanup is asked for.
             const QString kept = QDir(settings.workFolder).filePath("GLUE.log");
             QFile f(kept);
             if (!f.open(QIODevice::WriteOnly) || f.write("run\n") != 4)
                 return QStringLiteral("no work file");
             f.close();
             window.configure();
             window.hide();
             // The file's presence is enough: a cleanup deletes files and does not change them.
             return failure(QFileInfo::exists(kept), "the work folder was emptied");
         }});
    rows.push_back(
        {"climate-phase program: Exit", "Quit Olbrek?", QMessageBox::No, [](BoxWatch *&) {
             testsupport::TempSuite suite{"Tools/Olbrek/"};
             platform::SettingsStore store;
             toolcommon::DesktopRecorder desktop;
             auto window = std::make_unique<olbrek::ui::MainWindow>(
                 store, suite.file("Tools/Olbrek"), &desktop);
             // Dialogs of the program itself return at once, so the only box left to deal with is
             // the question.
             window->showModal = [](QDialog &) {};
             window->show();
             window->close();
             const bool open = window->isVisible();
             window->hide();
             return failure(open, "the program ended");
         }});
}

// The experiment builder's and the quick experiment's questions.
void addExperimentPrograms(std::vector<Question> &rows)
{
    // Copies a demo experiment into a work folder inside the row's own suite and returns the new
    // path. Saving and overwriting then happen to the copy, and the demo stays as it is for the
    // other rows.
    const auto demoCopy = [](const testsupport::TempSuite &suite, const QString &name) {
        QDir().mkpath(suite.path() + "/work");
        const QString to = suite.path() + "/work/" + name;
        QFile::copy(testsupport::demoFolder() + "/Maize/" + name, to);
        return to;
    };
    rows.push_back(
        {"experiment builder: Exit with the experiment changed",
         "Do you want to save the file before closing?", QMessageBox::Yes, [demoCopy](BoxWatch *&) {
             testsupport::TempSuite suite{suiteparts::builderQuestionParts()};
             // Comes before the builder is started, and a failure ends the row at once, as there
             // would be no model codes to work with.
             if (!ostreltest::learnFixtureModel(suite))
                 return QStringLiteral("no model codes");
             const QString path = demoCopy(suite, "DEMO2601.MZX");
             auto w = ostreltest::startedBuilder(suite, suite.file("Tools/Ostrel"),
                                                 ostrel::frame::StartMode::Open, path);
             QSqlQuery q(w->workbench().database());
             // The edit is made straight in the builder's working database, not typed into an
             // editor. The title is a text that the demo does not have, so finding it in the file
             // after the close proves that the save took place.
             if (!q.exec("UPDATE Treatments SET TITLET = 'Edited before exit' WHERE "
                         "TRTNO = 1"))
                 return QStringLiteral("no edit");
             w->close();
             return failure(bytesOf(path).contains("Edited before exit"), "the edit was not saved");
         }});
    rows.push_back({"experiment builder: Save As over another experiment",
                    "File already exists. Do you want to overwrite it?", QMessageBox::No,
                    [demoCopy](BoxWatch *&) {
                        testsupport::TempSuite suite{suiteparts::builderQuestionParts()};
                        if (!ostreltest::learnFixtureModel(suite))
                            return QStringLiteral("no model codes");
                        const QString path = demoCopy(suite, "DEMO2601.MZX");
                        const QString other = demoCopy(suite, "DEMO2602.MZX");
                        const QByteArray before = bytesOf(other);
                        auto w = ostreltest::startedBuilder(suite, suite.file("Tools/Ostrel"),
                                                            ostrel::frame::StartMode::Open, path);
                        // The first choice is the existing file; a further one gets an empty name,
                        // as if cancelled. If No brings the save dialog back, the row thus comes
                        // to an end instead of being asked about the same file for ever.
                        QStringList choices{other};
                        w->setSaveDialog([&choices](const QString &) {
                            return choices.isEmpty() ? QString() : choices.takeFirst();
                        });
                        w->saveAs();
                        const bool kept = bytesOf(other) == before;
                        w->hide();
                        return failure(kept, "the other experiment was overwritten");
                    }});
    rows.push_back(
        {"experiment builder: a treatment deleted", "Are you sure you want to delete level",
         QMessageBox::No, [demoCopy](BoxWatch *&) {
             testsupport::TempSuite suite{suiteparts::builderQuestionParts()};
             if (!ostreltest::learnFixtureModel(suite))
                 return QStringLiteral("no model codes");
             const QString path = demoCopy(suite, "DEMO2601.MZX");
             auto w = ostreltest::startedBuilder(suite, suite.file("Tools/Ostrel"),
                                                 ostrel::frame::StartMode::Open, path);
             w->action(ostrel::ui::MainWindow::Menu::Treatments)->trigger();
             ostrel::ui::TreatmentEditor *editor = nullptr;
             // The editor opens as a window inside the document area, so it is searched for among
             // the subwindows by its type.
             for (QMdiSubWindow *sub : w->documentArea()->subWindowList())
                 if (auto *e = qobject_cast<ostrel::ui::TreatmentEditor *>(sub->widget()))
                     editor = e;
             // The treatment at index 1 is the one to be deleted, so there must be at least two.
             if (!editor || editor->grid()->rowCount() < 2)
                 return QStringLiteral("no treatments shown");
             const int before = editor->grid()->rowCount();
             editor->selectRow(1);
             editor->deleteTreatment();
             const bool kept = editor->grid()->rowCount() == before;
             w->hide();
             return failure(kept, "the treatment was deleted");
         }});
    rows.push_back({"quick experiment: Close with the experiment changed",
                    "Do you want to save the file?", QMessageBox::Yes, [](BoxWatch *&) {
                        testsupport::TempSuite suite{suiteparts::quickExperimentQuestionParts()};
                        halvo::ui::MainWindow w(suite.file("Tools/Halvo"), suite.path(),
                                                halvo::startup::CommandLine{});
                        w.show();
                        if (!w.openExperiment(suite.file("Maize/DEMO2601.MZX")))
                            return QStringLiteral("the demo did not open");
                        QLineEdit *name = w.detailsWindow()->nameBox();
                        // The name is typed key by key into the focused box, so the edit is
                        // noticed the way a user's typing is. selectAll() makes the first key
                        // replace the old name.
                        name->setFocus();
                        name->selectAll();
                        QTest::keyClicks(name, "ANOTHER NAME");
                        w.closeExperiment();
                        // The experiment was opened from the Maize folder, but the save goes to
                        // the suite's Halvo folder, so that is where the new name is looked for.
                        const bool saved =
                            bytesOf(suite.file("Halvo/DEMO2601.MZX")).contains("ANOTHER NAME");
                        w.hide();
                        return failure(saved, "the edit was not saved");
                    }});
    rows.push_back({"quick experiment: a fertilizer application deleted",
                    QString::fromLatin1(halvo::management::text::kDeleteApplication),
                    QMessageBox::No, [](BoxWatch *&) {
                        testsupport::TempSuite suite{suiteparts::quickExperimentQuestionParts()};
                        halvo::ui::MainWindow w(suite.file("Tools/Halvo"), suite.path(),
                                                halvo::startup::CommandLine{});
                        w.show();
                        if (!w.openExperiment(suite.file("Maize/DEMO2601.MZX")))
                            return QStringLiteral("the demo did not open");
                        halvo::ui::ManagementWindow *m = w.showManagement();
                        if (!m || m->fertilizerGrid()->model()->rowCount() == 0)
                            return QStringLiteral("no fertilizer shown");
                        auto *grid = m->fertilizerGrid();
                        const int before = grid->model()->rowCount();
                        // Delete needs a current application; the first one is chosen, and the
                        // check above made sure that it exists.
                        grid->setCurrentIndex(grid->model()->index(0, 0));
                        m->fertilizerDelete()->click();
                        const bool kept = grid->model()->rowCount() == before;
                        w.hide();
                        return failure(kept, "the application was deleted");
                    }});
    rows.push_back({"quick experiment: its example over an experiment", kFileNamed + " ...",
                    QMessageBox::No, [](BoxWatch *&watch) {
                        testsupport::TempSuite suite{"Tools/Halvo"};
                        QDir().mkpath(suite.file("Halvo"));
                        const QString kept = suite.file("Halvo/DEMO2603.MZX");
                        QFile old(kept);
                        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
                            return QStringLiteral("no fixture");
                        old.close();
                        delete watch;
                        // The question begins with the path of a file in the suite, so the suite's
                        // own path in native form is enough of a target.
                        watch = new BoxWatch(QDir::toNativeSeparators(suite.path()));
                        toolcommon::DesktopRecorder desktop;
                        halvo::ui::SplashWindow splash(halvo::ui::SplashWindow::Mode::Start,
                                                       suite.file("Tools/Halvo"), suite.path(),
                                                       desktop);
                        splash.runSetUp();
                        return failure(bytesOf(kept) == "old", "the experiment was replaced");
                    }});
}

// The price editors of the two analyses: one treatment's (one year's) values over all others.
void addAnalyses(std::vector<Question> &rows)
{
    rows.push_back({"seasonal analysis: prices applied to all treatments",
                    "This will apply the current values to ALL treatments.", QMessageBox::No,
                    [](BoxWatch *&) {
                        stats::PriceTable table(2);
                        // The value that marks the second treatment. Applying the current values
                        // to all treatments would replace it with what the editor shows for the
                        // treatment in hand.
                        table[1].par[0][0] = 5.0;
                        lomeda::ui::PriceCostEditor editor;
                        // The editor is given the table's address, so the row can check the table
                        // itself once the question is answered.
                        editor.begin(&table, {QStringLiteral("One"), QStringLiteral("Two")});
                        editor.show();
                        editor.applyToAllTreatments();
                        editor.hide();
                        return failure(table[1].par[0][0] == 5.0,
                                       "the second treatment's prices were replaced");
                    }});
    rows.push_back(
        {"sequence analysis: prices applied to all years",
         "This will apply the first years values to ALL years.", QMessageBox::No, [](BoxWatch *&) {
             zidador::SequencePrices prices;
             // One treatment and three years from 2001. The first year's price is set to 10 and
             // the last year's to 30; a Yes would copy the first over the others, and the 30 would
             // read 10.
             prices.reset(1, 3, 2001);
             prices.prices[0][0][0] = 10.0;
             prices.prices[0][2][0] = 30.0;
             zidador::ui::PriceYearEditor editor;
             editor.begin(&prices, {QStringLiteral("One")});
             editor.show();
             editor.applyToAllYears();
             editor.accept(); // stores what the grid holds
             return failure(prices.prices[0][2][0] == 30.0, "the last year's prices were replaced");
         }});
}

// Built on the first call and kept for the whole run. The data function and the test pick rows by
// index, so both must see the same list in the same order. Building it only stores the steps; no
// window or folder is made until a row is run.
std::vector<Question> &questions()
{
    static std::vector<Question> rows = [] {
        std::vector<Question> all;
        addSoilBuilder(all);
        addShell(all);
        addObservedDataEditor(all);
        addWeatherManager(all);
        addCalibration(all);
        addAnalyses(all);
        addExperimentPrograms(all);
        return all;
    }();
    return rows;
}

// Button names for the failure messages. A button not listed here is shown as its number, so the
// message still tells it apart.
QString nameOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Yes:
        return QStringLiteral("Yes");
    case QMessageBox::No:
        return QStringLiteral("No");
    case QMessageBox::Cancel:
        return QStringLiteral("Cancel");
    case QMessageBox::Ok:
        return QStringLiteral("OK");
    case QMessageBox::NoButton:
        return QStringLiteral("none");
    default:
        return QString::number(int(b));
    }
}

} // namespace

// One test function run once for each question. The row makes the window ask and reports on the
// work, while BoxWatch answers and records the boxes; the test then judges both.
class LosingWorkQuestions : public QObject
{
    Q_OBJECT

private slots:
    void enterGivesTheSafeAnswer_data()
    {
        QTest::addColumn<int>("row");
        // The row holds just the index, as an int is a type Qt Test can carry without a
        // registration; the question itself is fetched from questions().
        for (size_t i = 0; i < questions().size(); ++i)
            QTest::addRow("%s", questions()[i].name) << int(i);
    }

    void enterGivesTheSafeAnswer()
    {
        QFETCH(int, row);
        const Question &q = questions()[size_t(row)];
        // For a question that begins with a file name, the first watch gets a target no box text
        // is expected to match. Until the row puts its own watch in place, boxes are thus treated
        // as others and the question is not mistaken for asked.
        BoxWatch *watch =
            new BoxWatch(q.text.startsWith(kFileNamed) ? QStringLiteral("\x01") : q.text);
        // Runs the whole scene, including the nested loops of the boxes. When it returns, watch
        // may point to another object than the one made above.
        const QString after = q.ask(watch);
        // Both lists are copied out and the watch is deleted before the first check. QVERIFY2
        // leaves the function when it fails, and a watch left behind would go on answering the
        // boxes of the following rows.
        const std::vector<BoxWatch::Seen> asked = watch->asked;
        const QString others = watch->others.join(QStringLiteral(" | "));
        delete watch;
        // Checked first: if the question never came, the work being untouched says nothing about
        // its answers. The other boxes are listed because one of them often shows where the row
        // went astray.
        QVERIFY2(!asked.empty(), qPrintable("the question was not asked; other boxes: " + others));
        // A question may be shown more than once in a row, and one wrong showing is enough to
        // fail.
        for (const BoxWatch::Seen &seen : asked) {
            QVERIFY2(seen.defaultButton == q.safe,
                     qPrintable(seen.text + ": default " + nameOf(seen.defaultButton)));
            QVERIFY2(seen.enterPressed == q.safe,
                     qPrintable(seen.text + ": Enter gave " + nameOf(seen.enterPressed)));
        }
        // The last check is the result itself: with the right button pressed, the window must also
        // have acted on it and left the work in place.
        QVERIFY2(after.isEmpty(), qPrintable(after + "; other boxes: " + others));
    }
};

KAVEL_QTEST_MAIN(LosingWorkQuestions)
#include "losing_work_uitest.moc"
