// The main window's data panel, driven through the crop tree: soil and weather trees, the file
// lists of climate, price and genotype files, the preview, View, the missing-folder question,
// and the model list of a chosen crop.
#include "platform/testsupport/qtest_main.h"
#include "shell/ui/data_panel.h"
#include "shell/ui/explorer_view.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_run_dialog.h"
#include "tool_common/ui/message_box.h"

#include "platform/testsupport/in_order.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

using shelltest::writeFixture;

namespace
{

// Keeps each start as one line, program and arguments blank-joined, so a file started with a
// program and a file opened with the desktop's application compare in one list.
class LineRecordingLauncher : public shell::Launcher
{
public:
    QStringList starts;
    QStringList opened;
    bool opens = true; // whether the desktop has an application for what is opened
    platform::LaunchResult start(const QString &program, const QStringList &arguments,
                                 const QString &) override
    {
        starts.append((QStringList{program} + arguments).join(QLatin1Char(' ')));
        platform::LaunchResult result;
        result.started = true;
        return result;
    }
    platform::LaunchResult startOpener(const QString &program, const QStringList &arguments,
                                       const QString &folder) override
    {
        return start(program, arguments, folder);
    }
    bool openDocument(const QString &path) override
    {
        opened.append(path);
        return opens;
    }
    bool isRunning(const QString &) override { return false; }
};

QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

QStringList column(const QTreeWidget *list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// The node with this text among a tree's top level or an item's children: the tests name the
// demo files they are about, so a file added to the demo does not move them.
QTreeWidgetItem *topNamed(const QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem *childNamed(const QTreeWidgetItem *item, const QString &text)
{
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text)
            return item->child(i);
    return nullptr;
}

// A file's node under whichever station lists it.
QTreeWidgetItem *fileNode(const QTreeWidget *tree, const QString &name)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *file = childNamed(tree->topLevelItem(i), name))
            return file;
    return nullptr;
}

// Fails the calling test unless `expected` lies in `listed` in this order.
#define VERIFY_IN_ORDER(listed, expected)                                                          \
    QVERIFY2(testsupport::containsInOrder(listed, expected),                                       \
             qPrintable(testsupport::inOrderMismatch(listed, expected)))

} // namespace

class DataPanelTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void soilTreePreviewAndView();
    void previewForgetsTheBrowserLeft();
    void weatherStations();
    void fileListsAndCaptions();
    void genotypeFilesOfACrop();
    void missingFolderBrowseOrKeep();
    void cropChoiceFillsModelList();
    void stationMapOfTheSelectedFile();
    void stationMapRefusals();
    void popupOffersTheMapForWeatherFilesOnly();
    void editFromTheDataTree();
    void listStylesAndTreeButtons();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    LineRecordingLauncher m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;

    shell::DataPanel *panel() { return m_form->dataPanel(); }
    QTreeWidget *cropTree() { return m_form->findChild<QTreeWidget *>("cropTree"); }
    QPlainTextEdit *preview() { return m_form->findChild<QPlainTextEdit *>("previewText"); }

    // The crop-tree node reached through the texts given, expanded on the way.
    QTreeWidgetItem *node(const QStringList &path)
    {
        QTreeWidgetItem *item = nullptr;
        for (const QString &text : path) {
            QTreeWidgetItem *next = nullptr;
            const int n = item ? item->childCount() : cropTree()->topLevelItemCount();
            for (int i = 0; i < n && !next; ++i) {
                QTreeWidgetItem *c = item ? item->child(i) : cropTree()->topLevelItem(i);
                if (c->text(0) == text)
                    next = c;
            }
            if (!next)
                return nullptr;
            next->setExpanded(true);
            item = next;
        }
        return item;
    }
    // A mouse click on a tree's node, as the user makes it.
    static void click(QTreeWidget *tree, QTreeWidgetItem *item)
    {
        QVERIFY(item);
        tree->scrollToItem(item);
        const QRect rect = tree->visualItemRect(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void open(const QStringList &path)
    {
        QTreeWidgetItem *item = node(path);
        QVERIFY2(item, qPrintable(path.join('/')));
        click(cropTree(), item);
    }
};

void DataPanelTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(
        suiteparts::shellWindowParts()
        << QStringLiteral("Economic") << QStringLiteral("Genotype") << QStringLiteral("StdData"));
    m_launcher.starts.clear();
    m_launcher.opens = true;
    m_launcher.opened.clear();
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher, QSize(1100, 800));
    m_boxes->shown.clear();
}

void DataPanelTest::cleanup()
{
    m_form.reset();
    m_boxes.reset();
    m_suite.reset();
}

void DataPanelTest::soilTreePreviewAndView()
{
    // A soil-analysis file beside the demo soil file: listed without profiles.
    writeFixture(m_suite->file("Soil/FIELD.SDA"), "*SOILS: analysis\r\n*AB00000001 x\r\n");
    open({"Data", "Soil"});
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageTree));
    QCOMPARE(panel()->treeCaption(), QString("Soil Data Files"));
    QCOMPARE(m_form->CurrentEntryCode(), shell::Rows::Soil);
    QTreeWidget *tree = panel()->dataTree();
    VERIFY_IN_ORDER(column(tree, 0), (QStringList{"DE.SOL", "FIELD.SDA", "SOIL.SOL"}));
    QTreeWidgetItem *demoSoil = topNamed(tree, "DE.SOL");
    VERIFY_IN_ORDER(childTexts(demoSoil),
                    QStringList{"*DEMO260001  KAVEL45     SIL     150 Demo Valley silt loam"});
    QCOMPARE(topNamed(tree, "FIELD.SDA")->childCount(), 0);

    // The soil file previews; its profile names no file, so the pane empties.
    click(tree, demoSoil);
    QCOMPARE(m_form->currentFile(), m_suite->file("Soil/DE.SOL"));
    QVERIFY(preview()->toPlainText().startsWith("*SOILS: Demo Valley soil profiles"));
    demoSoil->setExpanded(true);
    click(tree, demoSoil->child(0));
    QCOMPARE(m_form->currentFile(), QString());
    QVERIFY(preview()->toPlainText().isEmpty());

    // View on a profile opens the soil file it is in.
    QTest::mouseClick(m_form->findChild<QPushButton *>("ViewDataTreeButton"), Qt::LeftButton);
    QCOMPARE(m_launcher.starts.size() + m_launcher.opened.size(), 1);
    QVERIFY((m_launcher.starts + m_launcher.opened).first().endsWith("Soil/DE.SOL"));

    // A second click on the same node does nothing: a new file does not show up.
    const int files = tree->topLevelItemCount();
    writeFixture(m_suite->file("Soil/NEW.SOL"), "*SOILS: new\r\n*NW00000001 n\r\n");
    click(cropTree(), node({"Data", "Soil"}));
    QCOMPARE(tree->topLevelItemCount(), files);
    // Until something asks for a reload.
    m_form->resetLastSelectorNode();
    click(cropTree(), node({"Data", "Soil"}));
    QCOMPARE(tree->topLevelItemCount(), files + 1);
    QVERIFY(topNamed(tree, "NEW.SOL"));
}

void DataPanelTest::previewForgetsTheBrowserLeft()
{
    // An experiment of the crop's page is previewed...
    open({"Crops", "Cereals", "Maize"});
    auto *experiments = m_form->findChild<QTreeWidget *>("ExpListView");
    QVERIFY(experiments && experiments->topLevelItemCount() > 0);
    QTreeWidgetItem *first = experiments->topLevelItem(0);
    experiments->setCurrentItem(first);
    QTest::mouseClick(experiments->viewport(), Qt::LeftButton, {},
                      QPoint(experiments->header()->sectionPosition(2) + 5,
                             experiments->visualItemRect(first).center().y()));
    QVERIFY(preview()->toPlainText().startsWith("*EXP.DETAILS"));
    // ... and gone once the soil browser shows.
    open({"Data", "Soil"});
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageTree));
    QCOMPARE(preview()->toPlainText(), QString());

    // A soil file previewed in the table view is gone when the explorer view shows, and an
    // explorer file when the table view is back.
    click(panel()->dataTree(), topNamed(panel()->dataTree(), "DE.SOL"));
    QVERIFY(!preview()->toPlainText().isEmpty());
    auto *swap = m_form->findChild<QCheckBox *>("swapViewCheck");
    swap->click();
    QVERIFY(swap->isChecked());
    QCOMPARE(preview()->toPlainText(), QString());
    auto *explorer = m_form->findChild<shell::ExplorerView *>();
    QVERIFY(explorer);
    explorer->setFolder(m_suite->file("Soil"));
    explorer->clickFile("DE.SOL");
    QVERIFY(!preview()->toPlainText().isEmpty());
    swap->click();
    QVERIFY(!swap->isChecked());
    QCOMPARE(preview()->toPlainText(), QString());
}

void DataPanelTest::weatherStations()
{
    writeFixture(m_suite->file("Weather/DEMO2701.WTH"), "@DATE SRAD\r\n27001 1.0\r\n");
    writeFixture(m_suite->file("Weather/LIND8001.WTH"), "*WEATHER DATA : Lindon Valley\r\n");
    writeFixture(m_suite->file("Weather/NONE8001.WTH"), "@DATE SRAD\r\n");
    open({"Data", "Weather", "Daily"});
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageTree));
    QCOMPARE(panel()->treeCaption(), QString("Weather Data Files"));
    QCOMPARE(panel()->listCaption(), QString("Climate Files"));
    QTreeWidget *tree = panel()->dataTree();
    VERIFY_IN_ORDER(column(tree, 0), (QStringList{"DEMO (Demo Valley)", "DEMV (Demo Ridge)",
                                                  "LIND (Lindon Valley)"}));
    QVERIFY(!column(tree, 0).join(' ').contains("NONE"));
    QTreeWidgetItem *demo = topNamed(tree, "DEMO (Demo Valley)");
    VERIFY_IN_ORDER(childTexts(demo), (QStringList{"DEMO2601.WTH", "DEMO2701.WTH"}));
    // The status panel and the gauge are left clear.
    QCOMPARE(m_form->findChild<QProgressBar *>("progressGauge")->value(), 0);

    demo->setExpanded(true);
    click(tree, childNamed(demo, "DEMO2601.WTH"));
    QCOMPARE(m_form->currentFile(), m_suite->file("Weather/DEMO2601.WTH"));
    QVERIFY(preview()->toPlainText().startsWith("*WEATHER DATA : Demo Valley"));
}

void DataPanelTest::fileListsAndCaptions()
{
    // Only this test's file in the monthly folder (the demo brings one of its own).
    QFile::remove(m_suite->file("Weather/Monthly/DEMV.MTH"));
    writeFixture(m_suite->file("Weather/Monthly/DEMO2601.MTH"), "monthly\r\n");
    open({"Data", "Weather", "Monthly"});
    QCOMPARE(m_form->CurrentEntryCode(), shell::Rows::MonthlyWeather);
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageFiles));
    QCOMPARE(panel()->listCaption(), QString("Climate Files"));
    QTreeWidget *list = panel()->fileListView();
    QCOMPARE(column(list, 0), QStringList{"DEMO2601.MTH"});
    QCOMPARE(column(list, 1), QStringList{"9"});
    QCOMPARE(list->headerItem()->text(2), QString("Date"));

    // Seasonal price files, one of them read-only: it is made writable as it is listed.
    writeFixture(m_suite->file("Economic/MAIZE.PRI"), "prices\r\n");
    writeFixture(m_suite->file("Economic/ROTATION.PRQ"), "prices\r\n");
    QFile::setPermissions(m_suite->file("Economic/MAIZE.PRI"), QFileDevice::ReadOwner);
    open({"Data", "Economics", "Seasonal"});
    QCOMPARE(m_form->CurrentEntryCode(), shell::Rows::PricePri);
    QCOMPARE(panel()->listCaption(), QString("Seasonal Price Files"));
    // The demo brings the default price file.
    QCOMPARE(column(list, 0), (QStringList{"Default.PRI", "MAIZE.PRI"}));
    QVERIFY(QFileInfo(m_suite->file("Economic/MAIZE.PRI")).isWritable());
    QVERIFY(m_boxes->shown.empty());

    // Clicking a listed file previews it and disables the Run menu's Sensitivity.
    click(list, list->topLevelItem(1));
    QCOMPARE(m_form->currentFile(), m_suite->file("Economic/MAIZE.PRI"));
    QCOMPARE(preview()->toPlainText(), QString("prices\n"));
    QVERIFY(!m_form->findChild<QAction *>("sensitivityAction")->isEnabled());

    // The standard-data folder holds the CO2 record only.
    open({"Data", "Standard Data"});
    QCOMPARE(panel()->listCaption(), QString("Standard Files"));
    QCOMPARE(column(list, 0), QStringList{"CO2045.WDA"});
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageFiles));

    // Back to a crop: the experiment pages return.
    open({"Crops", "Cereals", "Maize"});
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageExperiments));
    QVERIFY(m_form->findChild<QTreeWidget *>("ExpListView")->topLevelItemCount() > 0);
    QVERIFY(m_form->findChild<QAction *>("sensitivityAction")->isEnabled());
}

void DataPanelTest::genotypeFilesOfACrop()
{
    writeFixture(m_suite->file("Genotype/mzother.txt"), "x");
    writeFixture(m_suite->file("Genotype/MZNOEXT"), "x");
    writeFixture(m_suite->file("Genotype/WHKAV045.CUL"), "x");
    open({"Data", "Genetics", "Cereals", "Maize"});
    QCOMPARE(m_form->CurrentEntryCode(), shell::GenotypeEntryCode);
    QCOMPARE(panel()->listCaption(), QString("KAVELv4.5 - Maize Genotype Data"));
    QCOMPARE(column(panel()->fileListView(), 0),
             (QStringList{"MZKAV045.CUL", "MZNOEXT", "mzother.txt", "MZSIM045.CUL"}));
    // A genetics leaf is no crop choice: the experiment pages stay away.
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageFiles));

    // Refresh lists the folder again.
    QFile::remove(m_suite->file("Genotype/MZNOEXT"));
    m_form->RefreshEntry();
    QCOMPARE(column(panel()->fileListView(), 0),
             (QStringList{"MZKAV045.CUL", "mzother.txt", "MZSIM045.CUL"}));
}

void DataPanelTest::missingFolderBrowseOrKeep()
{
    open({"Data", "Weather", "Monthly"});
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageFiles));
    QVERIFY(QDir(m_suite->file("Soil")).removeRecursively());
    const QString other = m_suite->file("OtherSoils");
    writeFixture(other + "/XY.SOL", "*SOILS: other\r\n*XY00000001 profile\r\n");

    // No: nothing is opened, the panel keeps the monthly list.
    m_boxes->answers.push_back(QMessageBox::No);
    int asked = 0;
    m_form->chooseDataFolder = [&](const QString &) {
        ++asked;
        return other;
    };
    open({"Data", "Soil"});
    QCOMPARE(m_boxes->texts(), QStringList{"The directory " + m_suite->file("Soil") +
                                           " was not found. Browse for it?"});
    QCOMPARE(asked, 0);
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageFiles));

    // Yes and a folder: the soil tree of that folder, not an experiment list.
    m_boxes->shown.clear();
    m_form->resetLastSelectorNode();
    open({"Data", "Soil"});
    QCOMPARE(asked, 1);
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageTree));
    QCOMPARE(column(panel()->dataTree(), 0), QStringList{"XY.SOL"});

    // Yes, then the folder dialog is cancelled: nothing changes.
    m_form->chooseDataFolder = [](const QString &) { return QString(); };
    QVERIFY(QDir(m_suite->file("Weather/Monthly")).removeRecursively());
    m_boxes->shown.clear();
    open({"Data", "Weather", "Monthly"});
    QCOMPARE(m_boxes->texts().size(), 1);
    QCOMPARE(panel()->currentIndex(), int(shell::DataPanel::PageTree));
    QCOMPARE(column(panel()->dataTree(), 0), QStringList{"XY.SOL"});
}

void DataPanelTest::cropChoiceFillsModelList()
{
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    open({"Crops", "Cereals", "Maize"});
    QVERIFY(dialog->modelBoxShown());
    // The demo's code table lists one maize model, the one the profile's entry runs.
    QCOMPARE(dialog->modelItems(), QStringList{"MZKAV"});
    QCOMPARE(dialog->currentModel(), QString("MZKAV"));

    // A data entry hides the model box.
    open({"Data", "Soil"});
    QVERIFY(!dialog->modelBoxShown());

    // A crop without a model in the code table (and without a data folder): an empty,
    // disabled box.
    m_form->chooseDataFolder = [](const QString &) { return QString(); };
    open({"Crops", "Cereals", "Millet"});
    QVERIFY(dialog->modelBoxShown());
    QVERIFY(dialog->modelItems().isEmpty());
    QVERIFY(!dialog->findChild<QComboBox *>("modelBox")->isEnabled());
}

namespace
{
// Whether a file is well-formed XML.
bool wellFormed(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}
} // namespace

void DataPanelTest::stationMapOfTheSelectedFile()
{
    // The preview shows another station: the map takes the selected file's own station.
    writeFixture(m_suite->file("Weather/OTHR2601.WTH"),
                 "*WEATHER DATA : Other\r\n@ INSI LAT LONG\r\n  OTHR 10.0 20.0\r\n");
    open({"Data", "Weather", "Daily"});
    QTreeWidget *tree = panel()->dataTree();
    QTreeWidgetItem *other = fileNode(tree, "OTHR2601.WTH");
    QVERIFY(other);
    other->parent()->setExpanded(true);
    click(tree, other);
    QTreeWidgetItem *demo = fileNode(tree, "DEMO2601.WTH");
    QVERIFY(demo && demo->parent()->text(0).startsWith("DEMO "));
    tree->setCurrentItem(demo);
    QTest::mouseClick(m_form->findChild<QPushButton *>("MapDataTreeButton"), Qt::LeftButton);
    const QString kml = m_suite->file("Weather/KAVEL.KML");
    QCOMPARE(m_launcher.opened, QStringList{kml});
    QVERIFY(wellFormed(kml));
    const QByteArray bytes = shelltest::readFile(kml);
    QVERIFY(bytes.contains("<name>DEMO</name>"));
    QVERIFY(bytes.contains("<coordinates>-4.25,40.5,0</coordinates>"));
    QVERIFY(m_boxes->shown.empty());

    // The climate file list: the same station from DEMO.CLI, into the climate folder.
    open({"Data", "Weather", "Climate"});
    QTreeWidget *list = panel()->fileListView();
    QCOMPARE(list->topLevelItem(0)->text(0), QString("DEMO.CLI"));
    list->setCurrentItem(list->topLevelItem(0));
    QTest::mouseClick(m_form->findChild<QPushButton *>("MapFileListButton"), Qt::LeftButton);
    const QString climateKml = m_suite->file("Weather/Climate/KAVEL.KML");
    QVERIFY(wellFormed(climateKml));
    QVERIFY(shelltest::readFile(climateKml).contains("<coordinates>-4.25,40.5,0</coordinates>"));
    QCOMPARE(m_launcher.opened.last(), climateKml);

    // No map viewer: the question of the missing viewer, answered No.
    m_launcher.opens = false;
    m_boxes->answers.push_back(QMessageBox::No);
    QTest::mouseClick(m_form->findChild<QPushButton *>("MapFileListButton"), Qt::LeftButton);
    QVERIFY(m_boxes->texts().last().startsWith("No program to show KML files is installed."));
    QVERIFY(m_boxes->texts().last().contains(climateKml));
}

void DataPanelTest::stationMapRefusals()
{
    writeFixture(m_suite->file("Weather/HEAD2601.WTH"),
                 "*WEATHER DATA : Header only\r\n@ INSI LAT LONG\r\n");
    writeFixture(m_suite->file("Weather/BADN2601.WTH"),
                 "*WEATHER DATA : Bad\r\n@ INSI LAT LONG\r\n  BADN 4O.5 -4.2\r\n");
    open({"Data", "Weather", "Daily"});
    QTreeWidget *tree = panel()->dataTree();
    auto *map = m_form->findChild<QPushButton *>("MapDataTreeButton");
    const QString kml = m_suite->file("Weather/KAVEL.KML");
    // A station node is no file.
    tree->setCurrentItem(tree->topLevelItem(0));
    QTest::mouseClick(map, Qt::LeftButton);
    QCOMPARE(m_boxes->texts().last(), QString("This is a non-Googleable file."));
    tree->setCurrentItem(fileNode(tree, "HEAD2601.WTH"));
    QTest::mouseClick(map, Qt::LeftButton);
    QVERIFY(m_boxes->texts().last().contains("HEAD2601.WTH"));
    QVERIFY(m_boxes->texts().last().contains("line 2"));
    tree->setCurrentItem(fileNode(tree, "BADN2601.WTH"));
    QTest::mouseClick(map, Qt::LeftButton);
    QVERIFY(m_boxes->texts().last().contains("Error at position: 2"));
    QVERIFY(!QFile::exists(kml));
    QVERIFY(m_launcher.opened.isEmpty());
}

void DataPanelTest::popupOffersTheMapForWeatherFilesOnly()
{
    open({"Data", "Weather", "Daily"});
    QTreeWidget *tree = panel()->dataTree();
    QStringList shown;
    panel()->popupShown = [&](QMenu &menu) {
        QStringList items;
        for (QAction *a : menu.actions())
            if (a->isVisible())
                items << a->text();
        shown << items.join('|');
    };
    auto popup = [&](QTreeWidgetItem *item) {
        tree->setCurrentItem(item);
        emit tree->customContextMenuRequested({1, 1});
    };
    popup(tree->topLevelItem(0));
    popup(tree->topLevelItem(0)->child(0));
    QCOMPARE(shown, (QStringList{"&View File|&Edit file", "&View File|&Edit file|&Google Earth"}));

    // The price list with nothing selected: no map item.
    open({"Data", "Economics", "Seasonal"});
    shown.clear();
    panel()->fileListView()->setCurrentItem(nullptr);
    emit panel()->fileListView()->customContextMenuRequested({1, 1});
    QCOMPARE(shown, QStringList{"&View File"});
}

void DataPanelTest::editFromTheDataTree()
{
    // The soil builder, with the profile's code, in the soil folder.
    const QString builder = m_suite->file("Tools/Druma/Druma");
    writeFixture(builder, "#!/bin/sh\n", true);
    m_form->settings().EditorPrograms[shell::EditorSoil] = builder;
    open({"Data", "Soil"});
    QTreeWidget *tree = panel()->dataTree();
    QTreeWidgetItem *demoSoil = topNamed(tree, "DE.SOL");
    QVERIFY(demoSoil);
    demoSoil->setExpanded(true);
    tree->setCurrentItem(demoSoil->child(0));
    QTest::mouseClick(m_form->findChild<QPushButton *>("EditDataTreeButton"), Qt::LeftButton);
    QCOMPARE(m_launcher.starts, QStringList{builder + " " + m_suite->path() + "," +
                                            m_suite->file("Soil") + ",DE.SOL,DEMO260001"});

    // A builder that is not there is reported, not passed over in silence.
    m_form->settings().EditorPrograms[shell::EditorSoil] = m_suite->file("Tools/none/Druma");
    QTest::mouseClick(m_form->findChild<QPushButton *>("EditDataTreeButton"), Qt::LeftButton);
    QCOMPARE(m_launcher.starts.size(), 1);
    QCOMPARE(m_boxes->texts().last(), QString("The specified file was not found."));

    // A weather file opens as text.
    open({"Data", "Weather", "Daily"});
    QTreeWidgetItem *weather = fileNode(tree, "DEMO2601.WTH");
    QVERIFY(weather);
    weather->parent()->setExpanded(true);
    tree->setCurrentItem(weather);
    QTest::mouseClick(m_form->findChild<QPushButton *>("EditDataTreeButton"), Qt::LeftButton);
    QVERIFY((m_launcher.starts + m_launcher.opened).last().endsWith("Weather/DEMO2601.WTH"));
}

void DataPanelTest::listStylesAndTreeButtons()
{
    open({"Data", "Weather", "Climate"});
    auto *icons = m_form->findChild<QListView *>("fileIcons");
    QTreeWidget *list = panel()->fileListView();
    QTest::mouseClick(m_form->findChild<QToolButton *>("listStyle3"), Qt::LeftButton); // Small Icon
    QCOMPARE(panel()->listStyle(), shell::DataPanel::SmallIcon);
    QVERIFY(icons->isVisible() && !list->isVisible());
    QCOMPARE(icons->viewMode(), QListView::IconMode);
    QTest::mouseClick(m_form->findChild<QToolButton *>("listStyle2"), Qt::LeftButton); // Large Icon
    QCOMPARE(icons->viewMode(), QListView::ListMode);
    // The icons show the same items; a click previews.
    QCOMPARE(icons->model()->index(0, 0).data().toString(), QString("DEMO.CLI"));
    QTest::mouseClick(icons->viewport(), Qt::LeftButton, {},
                      icons->visualRect(icons->model()->index(0, 0)).center());
    QCOMPARE(m_form->currentFile(), m_suite->file("Weather/Climate/DEMO.CLI"));
    QTest::mouseClick(m_form->findChild<QToolButton *>("listStyle0"), Qt::LeftButton); // Report
    QVERIFY(list->isVisible());
    QCOMPARE(list->currentItem()->text(0), QString("DEMO.CLI"));

    open({"Data", "Weather", "Daily"});
    QTreeWidget *tree = panel()->dataTree();
    QTest::mouseClick(m_form->findChild<QToolButton *>("ExpandTreeButton"), Qt::LeftButton);
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QTest::mouseClick(m_form->findChild<QToolButton *>("CollapseTreeButton"), Qt::LeftButton);
    QVERIFY(!tree->topLevelItem(0)->isExpanded());
}

KAVEL_QTEST_MAIN(DataPanelTest)
#include "data_panel_uitest.moc"
