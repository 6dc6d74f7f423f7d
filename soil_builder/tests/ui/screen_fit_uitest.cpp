// Every soil-builder window opens inside the screen with its buttons within reach: the main
// window, the profile pages, the file preview, the picker, the Save-As dialog, the start message,
// the About box and the technical-support window. CTest runs this class a second time on a
// 1366 x 768 screen (KAVEL_SCREEN names the size it must find there).
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screen_fit.h"
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/tests/ui/suite_parts.h"
#include "soil_builder/ui/device_scaling.h"
#include "soil_builder/ui/layer_data_page.h"
#include "soil_builder/ui/main_window.h"
#include "soil_builder/ui/more_inputs_page.h"
#include "soil_builder/ui/preview_window.h"
#include "soil_builder/ui/profile_picker.h"
#include "soil_builder/ui/save_as_dialog.h"
#include "soil_builder/ui/site_surface_page.h"
#include "soil_builder/ui/soil_parameters_page.h"
#include "soil_builder/ui/start_windows.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/message_box.h"

#include <QAbstractButton>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using druma::ui::MainWindow;

class DrumaScreenFitTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> suite;
    std::unique_ptr<QTemporaryDir> program;
    QStringList faults;

    // A window of its own: inside the screen's free area, every button of it too.
    void checkWindow(QWidget *window, const QString &name)
    {
        if (!window) {
            faults << name + ": not open";
            return;
        }
        const QRect screen = window->screen()->availableGeometry();
        if (!screen.contains(window->frameGeometry()))
            faults << QStringLiteral("%1: %2,%3 %4x%5 outside the screen")
                          .arg(name)
                          .arg(window->frameGeometry().x())
                          .arg(window->frameGeometry().y())
                          .arg(window->frameGeometry().width())
                          .arg(window->frameGeometry().height());
        checkButtons(window, name, screen, nullptr);
    }

    // A window of the work area: its frame inside the area, the area inside the screen, and
    // every button shown within the area once its page is scrolled to it.
    void checkFramed(MainWindow &w, QWidget *page, const QString &name)
    {
        QMdiSubWindow *frame = druma::ui::pageFrame(page);
        if (!frame) {
            faults << name + ": not open";
            return;
        }
        QWidget *area = w.mdiArea()->viewport();
        if (!area->rect().contains(frame->geometry()))
            faults << name + ": outside the work area";
        checkButtons(page, name, QRect(area->mapToGlobal(QPoint(0, 0)), area->size()), area);
        // Its grid headings whole ("pth (bottom), c" for the depth column's).
        for (const QString &problem : testsupport::fitProblems(page))
            if (problem.startsWith(QLatin1String("header")) &&
                !faults.contains(name + ": " + problem))
                faults << name + ": " + problem;
    }

    void checkButtons(QWidget *window, const QString &name, const QRect &room, QWidget *area)
    {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(window) || button->text().isEmpty())
                continue;
            // A page that scrolls brings its buttons into the area by scrolling: they need only
            // lie on the page; the scroll area itself is inside the area.
            QRect reach = room;
            for (QWidget *p = button->parentWidget(); p; p = p->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(p)) {
                    const QRect view(scroll->mapToGlobal(QPoint(0, 0)), scroll->size());
                    if (!room.contains(view))
                        faults << name + ": its scroll area is out of reach";
                    reach = QRect(scroll->widget()->mapToGlobal(QPoint(0, 0)),
                                  scroll->widget()->size());
                }
            const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (!reach.contains(at))
                faults
                    << QStringLiteral("%1: button \"%2\" out of reach").arg(name, button->text());
            Q_UNUSED(area);
        }
    }

private slots:
    void init()
    {
        suite = std::make_unique<testsupport::TempSuite>(suiteparts::soilBuilderParts());
        program = std::make_unique<QTemporaryDir>();
        QVERIFY(testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program->path()));
        faults.clear();
    }

    void theScreenIsTheOneAskedFor()
    {
        const QByteArray wanted = qgetenv("KAVEL_SCREEN");
        if (wanted.isEmpty())
            QSKIP("runs on the screen CTest gives it");
        const QSize size = QGuiApplication::primaryScreen()->size();
        QCOMPARE(QString("%1x%2").arg(size.width()).arg(size.height()), QString(wanted));
    }

    void everyWindowOpensInsideTheScreen()
    {
        toolcommon::MessageBoxRecorder boxes;
        // The regular start, with the start message.
        QFile::remove(program->filePath("OptionSoil.txt"));
        {
            QFile f(program->filePath("OptionSoil.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("@1\r\n");
        }
        qputenv("KAVEL45_HOME", suite->path().toLocal8Bit());
        MainWindow w(druma::startup::parseCommandLine({}), program->path());
        w.pickProfile = [] { return QString("DEMO260001"); };
        QVERIFY(w.startUp());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        checkWindow(&w, "main window");
        auto *message = w.findChild<druma::ui::StartMessageWindow *>();
        QVERIFY(message);
        checkFramed(w, message, "start message");
        message->okButton()->click();

        w.editProfile();
        QVERIFY2(w.sitePage(), qPrintable(boxes.texts().join('|')));
        checkFramed(w, w.sitePage(), "site and surface page");
        w.sitePage()->nextButton()->click();
        QVERIFY(w.layerPage());
        checkFramed(w, w.layerPage(), "layer data page");
        w.layerPage()->moreButton()->click();
        checkFramed(w, w.moreInputsPage(), "more inputs page");
        w.moreInputsPage()->okButton()->click();
        w.layerPage()->nextButton()->click();
        if (w.parametersPage()) {
            checkFramed(w, w.parametersPage(), "soil parameters page");
            w.parametersPage()->finishButton()->click();
        }

        w.runSaveAsDialog = [&](druma::ui::SaveAsDialog &dialog) {
            dialog.show();
            checkWindow(&dialog, "Save-As dialog");
            dialog.cancelButton()->click();
        };
        w.saveProfileAs();
        boxes.answers = {QMessageBox::Yes};
        w.closeProfile();

        w.previewFile();
        checkFramed(w, w.previewWindow(), "file preview");
        w.previewWindow()->okButton()->click();
        QTRY_VERIFY(!w.previewWindow());

        {
            druma::ui::ProfilePicker picker(w.data().db(), w.data().ProfileIDs, w.strings(), &w);
            druma::ui::setDeviceIndependent(&picker, w.state().Scale, true);
            picker.show();
            checkWindow(&picker, "profile picker");
        }

        w.showAbout();
        checkWindow(w.splashWindow(), "About box");
        w.showTechnicalSupport();
        checkWindow(w.findChild<firstfamily::TechnicalSupportWindow *>(), "technical support");

        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

KAVEL_QTEST_MAIN(DrumaScreenFitTest)
#include "screen_fit_uitest.moc"
