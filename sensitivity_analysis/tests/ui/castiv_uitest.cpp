// Castiv's main road as a user walks it on the demo suite: Maize, DEMO2601 treatments 1 and 3,
// TTAN of KV0001 from 800 by 100 in two iterations, Create Exp into SensWork, Run Model with
// the stand-in, Graph → Plot of PlantGro.OUT to the graph program.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screenshots.h"
#include "platform/testsupport/temp_suite.h"
#include "sensitivity_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/output_browser.h"
#include "tool_common/control_levels/control_levels_dialog.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/setup_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <vector>

using namespace castiv;

namespace
{

// The path is taken from the test executable's folder, so it holds wherever the build tree lies,
// but it needs the application object to exist first.
QString builtModel()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../crop_model_stand_in/Rovanta045"));
}

// The program's own desktop service, noting the programs it starts and watches to their end.
class WatchingDesktop : public toolcommon::Desktop
{
public:
    struct Watched {
        QString program;
        QStringList arguments;
        QString folder;
        int exitCode = -2; // -2 while it runs
    };
    // One entry per started program, in starting order. Refused or cancelled runs leave no entry,
    // which is what the tests count.
    std::vector<Watched> watched;

    // Notes the call and then hands it on to the real service, so the program really runs; only
    // the end callback is wrapped.
    platform::LaunchResult startWatching(const QString &program, const QStringList &arguments,
                                         const QString &folder, std::function<void(int)> ended,
                                         int grace) override
    {
        watched.push_back({program, arguments, folder});
        // The callback keeps an index, not a reference, because a later push_back may move the
        // entries while this program is still running.
        const size_t k = watched.size() - 1;
        return Desktop::startWatching(
            program, arguments, folder,
            [this, k, ended](int code) {
                // The code is stored before the caller's callback runs, so whoever reacts to the
                // end already finds it here. The callback refers to this object, which therefore
                // has to outlive the programs it watches.
                watched[k].exitCode = code;
                ended(code);
            },
            grace);
    }
};

// Looks at direct children only and compares the end of the text, since a node may show more in
// front of the file name. Returns the first match or null, which callers check before use.
QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &endsWith)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0).endsWith(endsWith))
            return parent->child(i);
    return nullptr;
}

// A suite with Maize enabled and Castiv's settings read from it.
struct Program {
    // The suite comes first among the members because the constructor stores its path in the
    // settings store.
    testsupport::TempSuite suite{"DETAIL.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",
                                 "Maize/DEMO2601.MZT",
                                 "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX",
                                 "Rovanta045.CTR",
                                 "Soil/DE.SOL",
                                 "Soil/SOIL.SOL",
                                 "Tools/Ostrel/Simulate.def",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH",
                                 "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH",
                                 "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH",
                                 "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH",
                                 "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH",
                                 "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH"};
    platform::SettingsStore store;
    Settings settings;
    // The store is filled before readSettings runs, since the settings are taken from it. State 0
    // is what enables a crop.
    Program()
    {
        store.writeString(QStringLiteral("Castiv"), QStringLiteral("KAVELPath"), suite.path());
        store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
        readSettings(settings, store);
    }
};

// Separators become "-", so a comparison also covers their place in the menu. The ampersands stay
// in the texts, which puts the keyboard shortcuts under test too.
QStringList menuTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

class CastivWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in this order. Each slot builds its own suite, so none
    // depends on files left by another.
    void mainRoad();
    void pagesAndRefusals();
    void menusAndDialogs();
};

void CastivWindowTest::mainRoad()
{
    testsupport::TempSuite suite{"DATA.CDE",
                                 "DETAIL.CDE",
                                 "GRSTAGE.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "MIRTA.html",
                                 "Maize/DEMO2601.MZA",
                                 "Maize/DEMO2601.MZT",
                                 "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX",
                                 "Rovanta045.CTR",
                                 "Simulation.cde",
                                 "Soil/DE.SOL",
                                 "Soil/SOIL.SOL",
                                 "Tools/Ostrel/Simulate.def",
                                 "WEATHER.VAR",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    // The built model goes into the suite under the name the program looks for.
    QVERIFY(QFile::copy(builtModel(), suite.file(QStringLiteral("Rovanta045"))));
    // The permissions are set explicitly because without the executable bit the model could not be
    // started.
    QFile::setPermissions(suite.file(QStringLiteral("Rovanta045")),
                          QFile::permissions(builtModel()));
    QDir().mkpath(suite.file(QStringLiteral("Tools/Penvik")));
    {
        // An empty file is enough for the graph program: services.start below only notes the call
        // and never runs it.
        QFile graph(suite.file(QStringLiteral("Tools/Penvik/Penvik")));
        QVERIFY(graph.open(QIODevice::WriteOnly));
    }
    platform::SettingsStore store;
    store.writeString(QStringLiteral("Castiv"), QStringLiteral("KAVELPath"), suite.path());
    // Barley comes first in the crop list; the shell starts the program from Maize.
    store.writeInteger(QStringLiteral("Barley"), QStringLiteral("State"), 0);
    store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
    Settings settings;
    QVERIFY(readSettings(settings, store).ok);
    // SensWork is not among the copied files; it has to be there once the settings have been read.
    QVERIFY(QFileInfo(suite.file(QStringLiteral("SensWork"))).isDir());

    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Start> starts;
    ui::Services services;
    const QString varied = suite.file(QStringLiteral("SensWork/DEMO2601.MZX"));
    // Takes the place of the file dialog. It answers only if the window proposes the work folder
    // and the source's own name; a wrong proposal gets an empty path, so no varied file would
    // appear.
    services.chooseVariedFile = [&](QWidget *, const QString &folder, const QString &filter,
                                    const QString &proposed) {
        Q_UNUSED(filter);
        return folder == settings.workFolder && proposed == QLatin1String("DEMO2601.MZX")
                   ? varied
                   : QString();
    };
    // Graph starts are noted and reported as successful. The model does not come this way; it goes
    // through the desktop service.
    services.start = [&](const QString &p, const QStringList &a, const QString &f) {
        starts.append({p, a, f});
        return true;
    };
    QStringList batchNames; // answers to "Input New Batch file name"; empty is Cancel
    QStringList asked;
    // Notes title, prompt and proposal as one text and hands out the prepared answers from the
    // front. With none left it answers as if the user had cancelled.
    services.askText = [&](QWidget *, const QString &title, const QString &prompt,
                           const QString &proposed) {
        asked << title + "|" + prompt + "|" + proposed;
        return batchNames.isEmpty() ? QString() : batchNames.takeFirst();
    };
    toolcommon::MessageBoxRecorder boxes;
    // Declared before the window and so destroyed after it. The same holds for the lists and
    // services the lambdas refer to.
    WatchingDesktop desktop;
    ui::MainWindow window(settings, store, services, &desktop);
    // The name is given with its extension, while the crop list shows it without. The checks after
    // Begin show that this choice wins over Barley, the first entry.
    window.setStartingCrop(QStringLiteral("Maize.DBF"));
    window.show();
    QCOMPARE(window.currentPage(), QStringLiteral("Default"));
    auto *picture = window.findChild<QLabel *>(QStringLiteral("homePicture"));
    QVERIFY(picture && picture->isVisible() && !picture->pixmap().isNull());
    testsupport::saveScreenshot(&window, QStringLiteral("castiv-home.png"));
    QCOMPARE(window.cropList()->itemText(0).trimmed(), QStringLiteral("Barley"));
    window.findChild<QPushButton *>(QStringLiteral("begin"))->click();
    QCOMPARE(window.currentPage(), QStringLiteral("Treatments"));
    QCOMPARE(window.cropList()->currentText().trimmed(), QStringLiteral("Maize"));
    QTreeWidgetItem *root = window.experimentTree()->topLevelItem(0);
    QVERIFY(root);
    QCOMPARE(root->text(0), QStringLiteral("Maize"));
    QTreeWidgetItem *demo = child(root, QStringLiteral("DEMO2601.MZX"));
    QVERIFY(demo);
    // The children are the treatments in file order, so child(0) is treatment 1 and child(2) is
    // treatment 3.
    QCOMPARE(demo->childCount(), 4);
    testsupport::saveScreenshot(&window, QStringLiteral("castiv-treatments.png"));

    // A planting Go without ticked treatments lists its levels and says so.
    window.findChild<QPushButton *>(QStringLiteral("plantingDateGo"))->click();
    QCOMPARE(boxes.texts().value(0), QStringLiteral("No treatments were selected."));
    // The levels are listed even though no treatment is ticked. The message just recorded stays in
    // the recorder and is counted again further down.
    QCOMPARE(window.levelList()->rowCount(), 2);

    // Tick treatments 1 and 3; clicking the experiment loads its defaults and cultivar file.
    demo->child(0)->setCheckState(0, Qt::Checked);
    demo->child(2)->setCheckState(0, Qt::Checked);
    window.experimentClicked(demo);
    auto *coefficients = window.findChild<QListWidget *>(QStringLiteral("coefficientList"));
    auto *templates = window.findChild<QListWidget *>(QStringLiteral("templateList"));
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("cultivarFileLabel"))
                ->text()
                .startsWith(QStringLiteral("Culitvar file : ")));
    // The template code is the first six characters of the entry. Clicking the experiment has
    // already selected the cultivar that it uses.
    QCOMPARE(templates->currentItem()->text().left(6), QStringLiteral("KV0001"));
    coefficients->setCurrentRow(coefficients->row(
        coefficients->findItems(QStringLiteral("TTAN"), Qt::MatchExactly).value(0)));
    // Choosing the coefficient fills in the template's own value, 900. The 800 is therefore set
    // after the selection and not before it.
    QCOMPARE(window.findChild<QDoubleSpinBox *>(QStringLiteral("startingValue"))->value(), 900.0);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("startingValue"))->setValue(800);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("coefficientIncrement"))->setValue(100);
    // Iterations count the steps after the starting value: 800 by 100 with 2 iterations gives the
    // three levels 800, 900 and 1000.
    window.findChild<QSpinBox *>(QStringLiteral("coefficientIterations"))->setValue(2);
    window.findChild<QPushButton *>(QStringLiteral("coefficientGo"))->click();
    QCOMPARE(window.currentPage(), QStringLiteral("Analysis"));
    QCOMPARE(window.levelList()->rowCount(), 3);
    // The number keeps to six characters, so 1000 is shown with one decimal where 800.00 has two.
    QCOMPARE(window.levelList()->item(2, 1)->text(), QStringLiteral("1000.0 [TTAN]     "));
    QCOMPARE(window.treatmentList()->rowCount(), 2);
    QCOMPARE(window.treatmentList()->item(1, 0)->text(), QStringLiteral("3"));
    QCOMPARE(int(window.factor()), int(VariedFactor::Coefficient));
    // isHidden tells whether the button itself was hidden, whatever page is showing; isVisible
    // would also depend on its parents.
    QVERIFY(window.runButton()->isHidden());

    // Create Exp shows the run buttons; the varied file holds 6 treatments.
    window.findChild<QPushButton *>(QStringLiteral("createExp"))->click();
    // The one text is still the "No treatments were selected." message from above, so Create Exp
    // has added none.
    QVERIFY2(boxes.texts().size() == 1, qPrintable(boxes.texts().join('\n')));
    QVERIFY(!window.runButton()->isHidden());
    // Two treatments times three levels.
    QCOMPARE(window.lastVaried().treatmentCount, 6);
    // The varied coefficient needs its own cultivar file, written beside the varied experiment.
    QVERIFY(QFile::exists(suite.file(QStringLiteral("SensWork/MZKAV045.CUL"))));
    testsupport::saveScreenshot(&window, QStringLiteral("castiv-analysis.png"));

    // The CTR button follows "Use Control Options".
    auto *ctr = window.findChild<QPushButton *>(QStringLiteral("ctrLevel"));
    QVERIFY(ctr->isHidden());
    window.findChild<QCheckBox *>(QStringLiteral("useControlOptions"))->setChecked(true);
    QVERIFY(!ctr->isHidden());
    // Switched off again, so the model runs below go without the control options.
    window.findChild<QCheckBox *>(QStringLiteral("useControlOptions"))->setChecked(false);

    // A batch file that cannot be created: another name is asked for; Cancel ends the run,
    // a name that cannot be created either says so, a good one runs with it.
    const QString blocked = suite.file(QStringLiteral("SensWork/KAVBatch.v45"));
    // A folder under the batch file's name makes creating that file fail. The subfolder keeps it
    // from being empty, so a plain delete cannot clear it away either.
    QVERIFY(QDir().mkpath(blocked + "/held"));
    // The recorder is emptied for the batch checks and put back afterwards, because the check
    // after Plot counts from the earlier messages.
    const auto earlierBoxes = boxes.shown;
    boxes.shown.clear();
    // No answer is prepared, so this first click plays the user who cancels.
    window.runButton()->click();
    QCOMPARE(asked, QStringList{"Input New Batch file name|Input|KAVBatch.v45"});
    QCOMPARE(boxes.texts().size(), 2);
    QVERIFY2(boxes.texts()[0].startsWith("File access error writing " + blocked),
             qPrintable(boxes.texts()[0]));
    // The failed write is a warning; the second box only reports that the run has ended.
    QCOMPARE(boxes.shown[0].icon, QMessageBox::Warning);
    QCOMPARE(boxes.texts()[1], QStringLiteral("Exiting the model run!"));
    boxes.shown.clear();
    // The name leads out of the work folder and must not be accepted.
    batchNames << "../elsewhere.v45";
    window.runButton()->click();
    // QDir::filePath joins the parts without resolving "..", so the message shows the name as it
    // was typed.
    QCOMPARE(boxes.texts().value(1), "Unable to create the file " +
                                         QDir(settings.workFolder).filePath("../elsewhere.v45") +
                                         ".\nExiting the model run!");
    // SensWork lies directly in the suite, so "../elsewhere.v45" would have landed in the suite's
    // root.
    QVERIFY(!QFile::exists(suite.file("elsewhere.v45")));
    boxes.shown.clear();
    batchNames << "Other.v45";
    window.runButton()->click();
    QCOMPARE(boxes.texts().size(), 1); // the warning only
    // The run goes on beside the window, and a quick one may already be over when this line is
    // reached.
    QVERIFY(window.runStatus().startsWith("Running") || window.runStatus().contains("finished"));
    // The wait keeps the event loop turning, which the end callback needs in order to arrive; it
    // gives up after 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(window.runStatus().contains(QLatin1String("finished")), 60000);
    // The file is read without text translation, so the check below also covers its CRLF line
    // ends.
    const QByteArray batch = [&] {
        QFile f(suite.file(QStringLiteral("SensWork/Other.v45")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY2(batch.contains("! Command Line : ") && batch.contains(" B Other.v45\r\n"),
             batch.constData());
    // The model was started through the program's desktop service and watched to its end.
    QCOMPARE(desktop.watched.size(), size_t(1));
    QCOMPARE(QFileInfo(desktop.watched[0].program).fileName(), QStringLiteral("Rovanta045"));
    // The batch file is the third argument and is passed as a bare name, which works because the
    // model starts in the work folder. value() gives an empty text if there are fewer arguments.
    QCOMPARE(desktop.watched[0].arguments.value(2), QStringLiteral("Other.v45"));
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(QDir(desktop.watched[0].folder).canonicalPath(),
             QDir(settings.workFolder).canonicalPath());
    QCOMPARE(desktop.watched[0].exitCode, 0);
    QVERIFY(QFile::exists(suite.file(QStringLiteral("SensWork/PlantGro.OUT"))));
    // With the obstacle gone, the next run can use the usual batch name and asks for nothing.
    QVERIFY(QDir(blocked).removeRecursively());
    boxes.shown = earlierBoxes;

    // Run Model: the stand-in runs in the work folder without blocking the window.
    window.runButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.runStatus().contains(QLatin1String("finished")), 60000);
    QVERIFY(QFile::exists(suite.file(QStringLiteral("SensWork/PlantGro.OUT"))));
    QCOMPARE(desktop.watched.size(), size_t(2));

    // Graph: the browser on SensWork; Plot of PlantGro.OUT starts the graph program.
    QTimer::singleShot(0, this, [&] {
        auto *browser = window.findChild<ui::OutputBrowser *>(QStringLiteral("outputBrowser"));
        if (!browser)
            return;
        // The mounted volumes are offered as drives; the root one is among them.
        QVERIFY(browser->drives()->findData(QDir::rootPath()) >= 0);
        QListWidget *files = browser->files();
        // Sets the selection of every entry, so a file that was selected on opening is not plotted
        // along.
        for (int i = 0; i < files->count(); ++i)
            files->item(i)->setSelected(files->item(i)->text() == QLatin1String("PlantGro.OUT"));
        browser->plot();
        // Plot hands the files to the graph program and closes the browser.
        const bool closed = !browser->isVisible();
        // Closing comes before the check: a failed QVERIFY leaves the lambda at once, and a
        // browser left open would keep the test waiting in the click.
        if (!closed)
            browser->reject();
        QVERIFY(closed);
    });
    window.findChild<QPushButton *>(QStringLiteral("graph"))->click();
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0].program, settings.graphProgram);
    // One single argument with three parts joined by commas: the suite folder, the work folder and
    // the file name.
    QCOMPARE(starts[0].arguments,
             QStringList{suite.path() + "," + settings.workFolder + ",PlantGro.OUT"});
    // Still only the first message of the test, so neither the second run nor Plot had anything to
    // report.
    QCOMPARE(boxes.texts().size(), 1);

    // The check-box header toggles all cultivar rows.
    auto *cultivars = window.findChild<QTableWidget *>(QStringLiteral("cultivarList"));
    QVERIFY(cultivars->rowCount() > 0);
    // The header's signal is emitted directly, so no mouse position is needed. The second emission
    // shows that the same click also clears the ticks.
    emit cultivars->horizontalHeader()->sectionClicked(0);
    QCOMPARE(cultivars->item(0, 0)->checkState(), Qt::Checked);
    emit cultivars->horizontalHeader()->sectionClicked(0);
    QCOMPARE(cultivars->item(0, 0)->checkState(), Qt::Unchecked);

    // The factor pages as the road left them, for a look by hand.
    window.showCategory(QStringLiteral("Genetic Coefficients"));
    testsupport::saveScreenshot(&window, QStringLiteral("castiv-genetics.png"));
    window.showCategory(QStringLiteral("Planting"));
    testsupport::saveScreenshot(&window, QStringLiteral("castiv-planting.png"));
    window.showCategory(QStringLiteral("Properties"));
    testsupport::saveScreenshot(&window, QStringLiteral("castiv-properties.png"));
}

void CastivWindowTest::pagesAndRefusals()
{
    Program p;
    toolcommon::MessageBoxRecorder boxes;
    ui::Services services;
    const QString varied = p.suite.file(QStringLiteral("SensWork/DEMO2601.MZX"));
    // Accepts any proposal; the proposal itself is checked in mainRoad.
    services.chooseVariedFile = [&](QWidget *, const QString &, const QString &, const QString &) {
        return varied;
    };
    ui::MainWindow window(p.settings, p.store, services);
    window.show();
    window.begin();
    QTreeWidgetItem *demo = child(window.experimentTree()->topLevelItem(0), "DEMO2601.MZX");
    QVERIFY(demo);
    // The click loads the experiment whose source text and properties are checked after the walk
    // through the tree.
    window.experimentClicked(demo);

    // Every node of the category tree shows its page; the group nodes show none.
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("categoryTree"));
    // The order matters: "General" and "Fields" are group nodes without a page, so they must leave
    // the page of the node before them, Weather, in place.
    const struct {
        const char *node, *page;
    } nodes[] = {{"Experiments", "Treatments"},
                 {"Source", "Source"},
                 {"Properties", "Properties"},
                 {"Cultivar", "Cultivars"},
                 {"Genetic Coefficients", "Genetics"},
                 {"Planting", "Planting"},
                 {"Soil Profiles", "Soils"},
                 {"Weather", "Weather"},
                 {"General", "Weather"},
                 {"Fields", "Weather"}};
    for (const auto &n : nodes) {
        const QList<QTreeWidgetItem *> found =
            tree->findItems(QLatin1String(n.node), Qt::MatchExactly | Qt::MatchRecursive);
        // A node's text has to be unique in the whole tree, otherwise the click below could hit a
        // different one.
        QCOMPARE(found.size(), 1);
        emit tree->itemClicked(found.first(), 0);
        QCOMPARE(window.currentPage(), QLatin1String(n.page));
    }
    // The source and the properties of the clicked experiment, the demo's soils and stations.
    QVERIFY(window.findChild<QPlainTextEdit *>(QStringLiteral("sourceView"))
                ->toPlainText()
                .contains(QLatin1String("*TREATMENTS")));
    auto *properties = window.findChild<QTableWidget *>(QStringLiteral("propertiesList"));
    QCOMPARE(properties->rowCount(), 11);
    QCOMPARE(properties->item(0, 1)->text().trimmed(), QStringLiteral("Maize"));
    auto *soils = window.findChild<QTableWidget *>(QStringLiteral("soilList"));
    auto *weather = window.findChild<QTableWidget *>(QStringLiteral("weatherList"));
    QVERIFY(soils->rowCount() > 0);
    QVERIFY(weather->rowCount() > 0);

    // Each Go's refusal: nothing ticked on the list pages.
    demo->child(1)->setCheckState(0, Qt::Checked);
    const struct {
        const char *go, *message;
    } refusals[] = {{"cultivarGo", "No cultivars were selected."},
                    {"soilGo", "No soils were selected."},
                    {"weatherGo", "No weather files were selected."}};
    for (const auto &r : refusals) {
        // Cleared on each pass, so the comparison proves that a Go shows exactly one message.
        boxes.shown.clear();
        window.findChild<QPushButton *>(QLatin1String(r.go))->click();
        QCOMPARE(boxes.texts(), QStringList{QLatin1String(r.message)});
    }
    // A population that does not fit its 6 columns is refused, naming the level.
    boxes.shown.clear();
    // Level 1 is 999.90 and just fills six columns. Level 2 is 999.9 + 0.1 = 1000.00, which needs
    // seven, so the message has to name Level 2.
    window.findChild<QDoubleSpinBox *>(QStringLiteral("startingPopulation"))->setValue(999.9);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("populationIncrement"))->setValue(0.1);
    window.findChild<QPushButton *>(QStringLiteral("populationGo"))->click();
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts().first().startsWith(QLatin1String("Level 2:")),
             qPrintable(boxes.texts().first()));
    // A refused Go leaves no levels at all, not even the first one, which would have fitted.
    QCOMPARE(window.levelList()->rowCount(), 0);

    // Soils: two ticked profiles give two levels for the ticked treatment.
    soils->item(0, 0)->setCheckState(Qt::Checked);
    soils->item(1, 0)->setCheckState(Qt::Checked);
    QVERIFY(window.goSoils());
    QCOMPARE(window.currentPage(), QStringLiteral("Analysis"));
    QCOMPARE(window.levelList()->rowCount(), 2);
    // The level text starts with the profile's name in ten columns; a shorter name is padded here
    // before the two are compared.
    QCOMPARE(window.levelList()->item(0, 1)->text().left(10),
             soils->item(0, 0)->text().leftJustified(10).left(10));
    QCOMPARE(window.treatmentList()->rowCount(), 1);
    QCOMPARE(window.treatmentList()->item(0, 0)->text(), QStringLiteral("2"));

    // Create Exp shows the run buttons; the next successful Go hides them again.
    boxes.shown.clear();
    window.findChild<QPushButton *>(QStringLiteral("createExp"))->click();
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('\n')));
    // One ticked treatment times two soils.
    QCOMPARE(window.lastVaried().treatmentCount, 2);
    QVERIFY(!window.runButton()->isHidden());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("graph"))->isHidden());
    // The observed copies follow; "Ignore Experimental Data" deletes only them.
    QVERIFY(QFile::exists(p.suite.file(QStringLiteral("SensWork/DEMO2601.MZA"))));
    window.findChild<QPushButton *>(QStringLiteral("ignoreObserved"))->click();
    QVERIFY(!QFile::exists(p.suite.file(QStringLiteral("SensWork/DEMO2601.MZA"))));
    QVERIFY(!QFile::exists(p.suite.file(QStringLiteral("SensWork/DEMO2601.MZT"))));
    QVERIFY(QFile::exists(varied));
    // The observed file beside the source experiment has to survive; only the copies in the work
    // folder may go.
    QVERIFY(QFile::exists(p.suite.file(QStringLiteral("Maize/DEMO2601.MZA"))));
    // The increment of 0.1 is still set from the refused attempt, so the second level is 7.10,
    // right-aligned in six columns.
    window.findChild<QDoubleSpinBox *>(QStringLiteral("startingPopulation"))->setValue(7);
    QVERIFY(window.goPopulation());
    QVERIFY(window.runButton()->isHidden());
    QCOMPARE(window.levelList()->item(1, 1)->text(), QStringLiteral("  7.10 [Plant Population]"));

    // "Select CTR Level" writes the chosen level into the control file.
    const QString ctr = p.suite.file(QStringLiteral("Rovanta045.CTR"));
    {
        // The control file names level 3 and has blocks for levels 1 and 3. The block around it
        // closes the file before the dialog reads it.
        QFile f(ctr);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("*CONTROL\r\n@CTRNO\r\n     3\r\n@N CON\r\n 1 Limited\r\n@N CON\r\n"
                " 3 Potential\r\n");
    }
    auto *useControl = window.findChild<QCheckBox *>(QStringLiteral("useControlOptions"));
    auto *level = window.findChild<QPushButton *>(QStringLiteral("ctrLevel"));
    useControl->setChecked(true);
    QVERIFY(!level->isHidden());
    int dialogs = 0;
    // The dialog is modal, so its answer is queued before the click that opens it.
    QTimer::singleShot(0, this, [&] {
        auto *levels = window.findChild<toolcommon::ControlLevelsDialog *>();
        if (!levels)
            return;
        // Counts that the dialog was really found; without this, a dialog that never opened would
        // pass unnoticed by the checks inside the lambda.
        ++dialogs;
        // Three entries for two levels: one stands ahead of them, so level 1 is item 1 and level 3
        // is item 2.
        QCOMPARE(levels->levelList->count(), 3);
        QCOMPARE(levels->levelList->item(2)->checkState(), Qt::Checked);
        // Item 2 is not cleared by hand. The saved file holds the single number 1, so ticking one
        // level replaces the former choice.
        levels->levelList->item(1)->setCheckState(Qt::Checked);
        levels->save();
    });
    level->click();
    QCOMPARE(dialogs, 1);
    QFile f(ctr);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Only the number changes, still right-aligned in six columns; the level blocks and the CRLF
    // line ends stay as they were.
    QCOMPARE(f.readAll(), QByteArray("*CONTROL\r\n@CTRNO\r\n     1\r\n@N CON\r\n 1 Limited\r\n"
                                     "@N CON\r\n 3 Potential\r\n"));
    useControl->setChecked(false);
    QVERIFY(level->isHidden());
}

void CastivWindowTest::menusAndDialogs()
{
    Program p;
    toolcommon::MessageBoxRecorder boxes;
    ui::Services services;
    QList<QUrl> opened;
    services.openUrl = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    const QString help = testsupport::sourcePath(QStringLiteral("demo/Tools/Sens/Castiv.html"));
    services.browseHelpFile = [&](QWidget *) { return help; };
    QList<QDialog *> modal;
    // Set anew before each dialog, so one showModal hook can play a different user each time.
    std::function<void(QDialog &)> answer;
    // Runs the answer at once and never opens the dialog. It always reports Rejected, so what
    // Setup saves has to take effect through save() and not through the result.
    services.showModal = [&](QDialog &d) {
        modal << &d;
        if (answer)
            answer(d);
        return int(QDialog::Rejected);
    };
    // A program folder without the help page.
    p.settings.common.ProgramFolder = p.suite.file(QStringLiteral("Tools/Elsewhere"));
    ui::MainWindow window(p.settings, p.store, services);
    window.show();

    QCOMPARE(window.menuBar()->actions().size(), 2);
    QCOMPARE(menuTexts(window.menuBar()->actions()[0]->menu()),
             (QStringList{"&Setup ..", "&Print", "-", "E&xit"}));
    QCOMPARE(menuTexts(window.menuBar()->actions()[1]->menu()),
             (QStringList{"&Contents", "&Find Help On ..", "&Search Help for ..",
                          "&Report a problem", "&About..."}));
    auto action = [&](const char *name) {
        return window.findChild<QAction *>(QLatin1String(name));
    };

    // Setup: Castiv's entries; a new work folder saved goes into the settings.
    answer = [&](QDialog &d) {
        auto *setup = qobject_cast<toolcommon::SetupDialog *>(&d);
        QVERIFY(setup);
        // The dialog is not really shown here, so the step that fills its lists is called by hand.
        setup->FormShow();
        QCOMPARE(setup->directoryList->count(), 2);
        QCOMPARE(setup->directoryList->item(1)->text(), QStringLiteral("Working Directory"));
        QCOMPARE(setup->fileSettingList->count(), 3);
        QCOMPARE(setup->fileSettingList->item(2)->text(), QStringLiteral("Penvik"));
        QCOMPARE(setup->settingList->item(0)->text(), QStringLiteral("EMail Contact"));
        // Index 1 is the "Working Directory" entry checked above; the values follow the order of
        // the list.
        setup->values.DirectoryValues[1] = p.suite.file(QStringLiteral("OtherWork"));
        setup->save();
    };
    action("setupAction")->trigger();
    QCOMPARE(p.settings.workFolder, p.suite.file(QStringLiteral("OtherWork")));
    // The dimming laid over the window for a dialog must be gone once the dialog has returned.
    QVERIFY(!window.findChild<QWidget *>(QStringLiteral("dimmedClientArea")));

    // About: the common box.
    answer = [&](QDialog &d) { QVERIFY(qobject_cast<toolcommon::AboutBox *>(&d)); };
    action("aboutAction")->trigger();
    // Setup and About, one each. Only the number of noted dialogs is used, as the pointers may no
    // longer be valid after the call.
    QCOMPARE(modal.size(), 2);
    // From here on a dialog would be noted but not answered.
    answer = nullptr;

    // Help: the program's page is missing in this folder; the user browses to it.
    boxes.answers = {QMessageBox::Yes};
    action("helpFindAction")->trigger();
    QCOMPARE(boxes.texts().value(0),
             QStringLiteral("There was an error accessing ") +
                 QDir(p.settings.common.ProgramFolder).filePath("Castiv.html") +
                 QStringLiteral(". Browse to the file?"));
    QCOMPARE(window.helpFile(), help);
    auto *viewer = window.findChild<toolcommon::HelpViewer *>();
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(viewer->indexList()->count() > 5);
    boxes.shown.clear();
    // The page found by browsing is remembered, so opening help a second time asks nothing.
    action("helpContentsAction")->trigger();
    QVERIFY(boxes.texts().isEmpty());

    // Report a problem: a mail to the contact naming the program.
    action("reportProblemAction")->trigger();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].scheme(), QStringLiteral("mailto"));
    // The query is decoded first because the blanks in the subject are percent-encoded in the
    // link.
    QVERIFY(opened[0].query(QUrl::FullyDecoded).contains(QLatin1String("Error in Castiv")));

    // Print: printer, then file; the print command by argument list.
    QList<QStringList> printed;
    // The print command's steps are replaced one by one, so the test needs neither a printer nor
    // an installed print program.
    window.printCommand.choosePrinter = [](QString &printer) {
        printer = QStringLiteral("office");
        return true;
    };
    const QString file = p.suite.file(QStringLiteral("Maize/DEMO2601.MZX"));
    // Answers only to the expected title; any other question gets an empty path, and nothing would
    // be printed.
    window.printCommand.chooseFile = [&](const QString &title, const QString &) {
        return title == QLatin1String("Open file") ? file : QString();
    };
    window.printCommand.programFound = [](const QString &) { return true; };
    // Keeps the program and its arguments as one list and reports a successful start, so no error
    // box follows.
    window.printCommand.start = [&](const QString &program, const QStringList &arguments,
                                    const QString &) {
        printed << (QStringList{program} + arguments);
        platform::LaunchResult r;
        r.started = true;
        return r;
    };
    boxes.shown.clear();
    action("printAction")->trigger();
    // The file is an argument of its own, so blanks in its path need no quoting, and "--" ends the
    // options, so a name that begins with a dash is not read as one.
    QCOMPARE(printed.value(0), (QStringList{"lp", "-d", "office", "--", file}));
    QVERIFY(boxes.texts().isEmpty());
}

// The test class is declared in a source file and not in a header, so the generated moc code has
// to be included after it, as the last line does.
KAVEL_QTEST_MAIN(CastivWindowTest)
#include "castiv_uitest.moc"
