// Profile page 3 driven on the demo profile: the checks over every layer, Calculate, Finish
// and Cancel.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/tests/ui/suite_parts.h"
#include "soil_builder/ui/main_window.h"
#include "soil_builder/ui/soil_parameters_page.h"
#include "tool_common/ui/message_box.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using druma::ui::SoilParametersPage;
using toolcommon::MessageBoxRecorder;

// Drives the soil parameters page against a real soil database built anew for each test in a
// temporary folder. The tests change rows by SQL, act through the page's own widgets, then read
// the result back from the same SoilData that the page was given. Message boxes are caught by a
// recorder, so a refusal is checked by its text instead of waiting for an answer.
class SoilParametersPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSuite> suite;
    std::unique_ptr<QTemporaryDir> program;
    // Declared after the two folders, so it is destroyed before them at the end.
    std::unique_ptr<druma::soildb::SoilData> data;
    druma::soildb::SoilData &soil() { return *data; }

    // Reads one column of the layer whose SLB equals slb. The column name goes into the SQL text
    // because a placeholder can only stand for a value. A failed query or missing row gives -1000,
    // which cannot be mistaken for the -99 these tests store; NULL reads as 0.
    double value(const char *column, double slb)
    {
        QSqlQuery q(data->db());
        q.prepare(QStringLiteral("SELECT %1 FROM SoilLayers WHERE SLB = ?").arg(column));
        q.addBindValue(slb);
        if (!q.exec() || !q.next())
            return -1000;
        return q.value(0).toDouble();
    }

private slots:
    void init()
    {
        suite = std::make_unique<testsupport::TempSuite>(suiteparts::soilBuilderParts());
        program = std::make_unique<QTemporaryDir>();
        QVERIFY(testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program->path()));
        data = std::make_unique<druma::soildb::SoilData>();
        data->ProgramFolder = program->path();
        // The tables must exist before the soil file is read into them. A QVERIFY that fails in
        // init keeps the test itself from running.
        QVERIFY(data->createSoilDatabase().ok);
        QVERIFY(data->readSoilFileIntoTables(suite->file("Soil/DE.SOL")).ok);
        QVERIFY(data->readBDMinFile().ok);
        data->CurrentProfileID = "DEMO260001";
        QVERIFY(data->calculateSLSA().ok);
    }

    void checksEveryLayerAndReportsTheOneOutOfView()
    {
        MessageBoxRecorder boxes;
        const auto strings = druma::ui::drumaStrings();
        SoilParametersPage page(soil(), strings, "... Editing a soil profile : DEMO260001 ...");
        page.resize(400, 120); // most rows out of view
        page.show();
        QSqlQuery q(data->db());
        QVERIFY(q.exec("UPDATE SoilLayers SET SRGF = 2 WHERE SLB = 150"));
        // The row was changed behind the model's back, so without the reload the check could still
        // see the old, valid factor.
        page.parameterModel()->reload();
        QVERIFY(!page.validateData2());
        QCOMPARE(boxes.texts().value(0),
                 QString("Root growth factor should be in the range from 0 to 1. Root growth "
                         "factor, 0.0 to 1.0'."));
        // Rows count from 0, so 4 is the fifth layer: the check has moved the selection to the row
        // at fault.
        QCOMPARE(page.parameterGrid()->currentIndex().row(), 4);
    }

    void calculateFinishAndCancel()
    {
        MessageBoxRecorder boxes;
        const auto strings = druma::ui::drumaStrings();
        QSqlQuery q(data->db());
        // Spoil the layer before the page is built, since Cancel returns to the values the page
        // found then.
        QVERIFY(q.exec("UPDATE SoilLayers SET SLLL = NULL, SDUL = -99, SSAT = -99, SBDM = -99 "
                       "WHERE SLB = 60"));
        SoilParametersPage page(soil(), strings, "caption");
        page.calculateButton()->click();
        QVERIFY2(value("SLLL", 60) > 0 && value("SBDM", 60) > 1,
                 qPrintable(boxes.texts().join('|')));
        // Cancel puts every row back as the page found it (the empty SLLL now -99).
        page.cancelButton()->click();
        QCOMPARE(value("SBDM", 60), -99.0);
        // Finish completes the Identifier row; an empty albedo box becomes -99.
        page.albedoBox()->clear();
        // A spy counts only what is emitted after its creation, so the earlier Cancel plays no
        // part in this count.
        QSignalSpy finished(&page, &SoilParametersPage::finished);
        page.finishButton()->click();
        QCOMPARE(finished.count(), 1);
        QVERIFY(q.exec("SELECT SALB, SLDP, SLTX FROM Identifier"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), -99.0);
        QCOMPARE(q.value(1).toDouble(), 150.0);
        QCOMPARE(q.value(2).toString(), QString("SIL"));
    }

    void finishRefusesABadSurfaceValue()
    {
        MessageBoxRecorder boxes;
        const auto strings = druma::ui::drumaStrings();
        SoilParametersPage page(soil(), strings, "caption");
        page.drainageBox()->setText("150");
        QSignalSpy finished(&page, &SoilParametersPage::finished);
        page.finishButton()->click();
        QCOMPARE(finished.count(), 0);
        QCOMPARE(boxes.texts().value(0), QString("Enter a valid number."));
    }
};

KAVEL_QTEST_MAIN(SoilParametersPageTest)
#include "soil_parameters_page_uitest.moc"
