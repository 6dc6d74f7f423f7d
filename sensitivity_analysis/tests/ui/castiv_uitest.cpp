// Castiv's main road as a user walks it on the demo suite: Maize, DEMO2601 treatments 1 and 3,
// TTAN of KV0001 from 800 by 100 in two iterations, Create Exp into SensWork, Run Model with
// the stand-in, Graph → Plot of PlantGro.OUT to the graph program.
#include "sensitivity_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/output_browser.h"
#include "temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace castiv;

namespace
{

QString builtModel()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../crop_model_stand_in/Rovanta045"));
}

QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &endsWith)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0).endsWith(endsWith))
            return parent->child(i);
    return nullptr;
}

} // namespace

class CastivWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void mainRoad();
};

void CastivWindowTest::mainRoad()
{
    testsupport::TempSuite suite;
    QVERIFY(QFile::copy(builtModel(), suite.file(QStringLiteral("Rovanta045"))));
    QFile::setPermissions(suite.file(QStringLiteral("Rovanta045")),
                          QFile::permissions(builtModel()));
    QDir().mkpath(suite.file(QStringLiteral("Tools/Penvik")));
    {
        QFile graph(suite.file(QStringLiteral("Tools/Penvik/Penvik")));
        QVERIFY(graph.open(QIODevice::WriteOnly));
    }
    platform::SettingsStore store;
    store.writeString(QStringLiteral("Castiv"), QStringLiteral("KAVELPath"), suite.path());
    store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
    Settings settings;
    QVERIFY(readSettings(settings, store).ok);
    QVERIFY(QFileInfo(suite.file(QStringLiteral("SensWork"))).isDir());

    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Start> starts;
    ui::Services services;
    const QString varied = suite.file(QStringLiteral("SensWork/DEMO2601.MZX"));
    services.chooseVariedFile = [&](QWidget *, const QString &folder, const QString &filter,
                                    const QString &proposed) {
        Q_UNUSED(filter);
        return folder == settings.workFolder && proposed == QLatin1String("DEMO2601.MZX")
                   ? varied
                   : QString();
    };
    services.start = [&](const QString &p, const QStringList &a, const QString &f) {
        starts.append({p, a, f});
        return true;
    };
    toolcommon::MessageBoxRecorder boxes;
    ui::MainWindow window(settings, store, services);
    window.show();
    QCOMPARE(window.currentPage(), QStringLiteral("Default"));
    window.findChild<QPushButton *>(QStringLiteral("begin"))->click();
    QCOMPARE(window.currentPage(), QStringLiteral("Treatments"));
    QCOMPARE(window.cropList()->currentText().trimmed(), QStringLiteral("Maize"));
    QTreeWidgetItem *root = window.experimentTree()->topLevelItem(0);
    QVERIFY(root);
    QCOMPARE(root->text(0), QStringLiteral("Maize"));
    QTreeWidgetItem *demo = child(root, QStringLiteral("DEMO2601.MZX"));
    QVERIFY(demo);
    QCOMPARE(demo->childCount(), 4);

    // A planting Go without ticked treatments lists its levels and says so.
    window.findChild<QPushButton *>(QStringLiteral("plantingDateGo"))->click();
    QCOMPARE(boxes.texts().value(0), QStringLiteral("No treatments were selected."));
    QCOMPARE(window.levelList()->rowCount(), 2);

    // Tick treatments 1 and 3; clicking the experiment loads its defaults and cultivar file.
    demo->child(0)->setCheckState(0, Qt::Checked);
    demo->child(2)->setCheckState(0, Qt::Checked);
    window.experimentClicked(demo);
    auto *coefficients = window.findChild<QListWidget *>(QStringLiteral("coefficientList"));
    auto *templates = window.findChild<QListWidget *>(QStringLiteral("templateList"));
    QCOMPARE(templates->currentItem()->text().left(6), QStringLiteral("KV0001"));
    coefficients->setCurrentRow(coefficients->row(
        coefficients->findItems(QStringLiteral("TTAN"), Qt::MatchExactly).value(0)));
    QCOMPARE(window.findChild<QDoubleSpinBox *>(QStringLiteral("startingValue"))->value(), 900.0);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("startingValue"))->setValue(800);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("coefficientIncrement"))->setValue(100);
    window.findChild<QSpinBox *>(QStringLiteral("coefficientIterations"))->setValue(2);
    window.findChild<QPushButton *>(QStringLiteral("coefficientGo"))->click();
    QCOMPARE(window.currentPage(), QStringLiteral("Analysis"));
    QCOMPARE(window.levelList()->rowCount(), 3);
    QCOMPARE(window.levelList()->item(2, 1)->text(), QStringLiteral("1000.0 [TTAN]     "));
    QCOMPARE(window.treatmentList()->rowCount(), 2);
    QCOMPARE(window.treatmentList()->item(1, 0)->text(), QStringLiteral("3"));
    QCOMPARE(int(window.factor()), int(VariedFactor::Coefficient));
    QVERIFY(window.runButton()->isHidden());

    // Create Exp shows the run buttons; the varied file holds 6 treatments.
    window.findChild<QPushButton *>(QStringLiteral("createExp"))->click();
    QVERIFY2(boxes.texts().size() == 1, qPrintable(boxes.texts().join('\n')));
    QVERIFY(!window.runButton()->isHidden());
    QCOMPARE(window.lastVaried().treatmentCount, 6);
    QVERIFY(QFile::exists(suite.file(QStringLiteral("SensWork/MZKAV045.CUL"))));

    // The CTR button follows "Use Control Options".
    auto *ctr = window.findChild<QPushButton *>(QStringLiteral("ctrLevel"));
    QVERIFY(ctr->isHidden());
    window.findChild<QCheckBox *>(QStringLiteral("useControlOptions"))->setChecked(true);
    QVERIFY(!ctr->isHidden());
    window.findChild<QCheckBox *>(QStringLiteral("useControlOptions"))->setChecked(false);

    // Run Model: the stand-in runs in the work folder without blocking the window.
    window.runButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.runStatus().contains(QLatin1String("finished")), 60000);
    QVERIFY(QFile::exists(suite.file(QStringLiteral("SensWork/PlantGro.OUT"))));

    // Graph: the browser on SensWork; Plot of PlantGro.OUT starts the graph program.
    QTimer::singleShot(0, this, [&] {
        auto *browser = window.findChild<ui::OutputBrowser *>(QStringLiteral("outputBrowser"));
        if (!browser)
            return;
        QListWidget *files = browser->files();
        for (int i = 0; i < files->count(); ++i)
            files->item(i)->setSelected(files->item(i)->text() == QLatin1String("PlantGro.OUT"));
        browser->plot();
        browser->reject();
    });
    window.findChild<QPushButton *>(QStringLiteral("graph"))->click();
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0].program, settings.graphProgram);
    QCOMPARE(starts[0].arguments,
             QStringList{suite.path() + "," + settings.workFolder + ",PlantGro.OUT"});
    QCOMPARE(boxes.texts().size(), 1);

    // The check-box header toggles all cultivar rows.
    auto *cultivars = window.findChild<QTableWidget *>(QStringLiteral("cultivarList"));
    QVERIFY(cultivars->rowCount() > 0);
    emit cultivars->horizontalHeader()->sectionClicked(0);
    QCOMPARE(cultivars->item(0, 0)->checkState(), Qt::Checked);
    emit cultivars->horizontalHeader()->sectionClicked(0);
    QCOMPARE(cultivars->item(0, 0)->checkState(), Qt::Unchecked);
}

QTEST_MAIN(CastivWindowTest)
#include "castiv_uitest.moc"
