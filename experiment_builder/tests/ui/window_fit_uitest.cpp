// Every Ostrel window on a 1366x768 screen: the main window, each section editor opened from its
// menu on the demo experiment, and the preview open inside the screen with OK and Cancel in
// reach, no grid heading cut, and level lists that show three rows.
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/tests/ui/suite_parts.h"
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/editor_factory.h"
#include "experiment_builder/ui/initial_conditions_editor.h"
#include "experiment_builder/ui/main_window.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

using ostrel::ui::MainWindow;
using Menu = MainWindow::Menu;

namespace
{

// The screen the windows must fit: the real one when the test runs on a screen of that size
// (under Xvfb), else the size alone.
QRect smallScreen()
{
    const QRect wanted(0, 0, 1366, 768);
    // Only the size is compared, but the available geometry is returned, so space the desktop
    // reserves, such as for a panel, is taken off the area the windows must fit. On a screen of
    // another size the bare rectangle at 0,0 is the measure.
    if (const QScreen *s = QGuiApplication::primaryScreen(); s && s->size() == wanted.size())
        return s->availableGeometry();
    return wanted;
}

// Works on its own copy, so the button keeps its mnemonic: "&Cancel" compares as "Cancel".
QString plain(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// What of a window does not fit: buttons out of reach, headings cut, short level lists.
QStringList faultsOf(QWidget *window, const QRect &inside)
{
    // Faults are gathered, not asserted, so one bad window hides none of the others. An empty list
    // means that the window fits.
    QStringList faults;
    const QString name = window->objectName();
    // Everything is measured in global coordinates, because `inside` is global too while the
    // editors and their buttons sit at different depths of the widget tree.
    const QRect at(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (!inside.contains(at))
        faults << QStringLiteral("%1 at %2,%3 %4x%5 reaches past the screen")
                      .arg(name)
                      .arg(at.x())
                      .arg(at.y())
                      .arg(at.width())
                      .arg(at.height());
    // A window without a layout has no valid minimum size hint to compare with, so it is left out
    // of this check.
    if (window->layout() && (window->width() < window->minimumSizeHint().width() ||
                             window->height() < window->minimumSizeHint().height()))
        faults << QStringLiteral("%1, %2x%3, is smaller than its content, %4x%5")
                      .arg(name)
                      .arg(window->width())
                      .arg(window->height())
                      .arg(window->minimumSizeHint().width())
                      .arg(window->minimumSizeHint().height());
    // Holds only the buttons that can be reached. A window whose only OK is cut off therefore gets
    // two faults: one for the button and one for showing neither.
    QStringList commands;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        const QString caption = plain(b->text());
        if (caption != QLatin1String("OK") && caption != QLatin1String("Cancel"))
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        // The button must lie within its window, which would clip it, and within the allowed area,
        // which may end sooner. A button on a hidden page also counts as out of reach.
        if (b->isVisibleTo(window) && at.contains(r) && inside.contains(r))
            commands << caption;
        else
            faults << name + QStringLiteral(": ") + caption + QStringLiteral(" out of reach");
    }
    // The identification editor is the home window: it has neither, by design.
    if (commands.isEmpty() && name != QLatin1String("identificationEditor"))
        faults << name + QStringLiteral(" shows neither OK nor Cancel");
    // The search takes in QTableWidget grids as well, since that class derives from QTableView.
    // Grids on pages that are not current are skipped, as their sizes need not be laid out yet.
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisibleTo(window))
            continue;
        QHeaderView *header = grid->horizontalHeader();
        if (header->isHidden())
            continue;
        const QFontMetrics fm(header->font());
        // The style keeps this margin on both sides of a heading. With a margin of 4, a section of
        // 60 pixels leaves 52 for the text.
        const int margin =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QString caption =
                grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // An alignment set for the single column wins over the header's default, so the wrap
            // flag has to be looked up in that order.
            const QVariant own =
                grid->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
            const bool wraps =
                (own.isValid() ? Qt::Alignment(own.toInt()) : header->defaultAlignment()) &
                Qt::TextWordWrap;
            // An empty heading would pass any width test, so it is reported as a fault of its own.
            if (caption.trimmed().isEmpty()) {
                faults << QStringLiteral("%1: column %2 has no heading").arg(name).arg(c);
                continue;
            }
            const int room = header->sectionSize(c) - margin;
            // A heading that wraps needs room for its longest word and height for its lines.
            bool cut = false;
            if (wraps) {
                // Lines break only between words here, so a single word wider than the room is cut
                // however tall the header is.
                for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    cut = cut || fm.horizontalAdvance(word) > room;
                // The height of 10000 leaves the wrapped text free to take as many lines as it
                // needs. The width is kept at 1 or more, because a section narrower than its
                // margins would give an empty rectangle.
                const QRect lines = fm.boundingRect(QRect(0, 0, qMax(room, 1), 10000),
                                                    Qt::TextWordWrap | Qt::AlignCenter, caption);
                // Four pixels of the header's height are held back: three lines that need 45
                // pixels call for a header of at least 49.
                cut = cut || lines.height() > header->height() - 4;
            } else {
                cut = fm.horizontalAdvance(caption) > room;
            }
            if (cut)
                faults << QStringLiteral("%1: heading \"%2\" cut in %3 pixels")
                              .arg(name, caption)
                              .arg(header->sectionSize(c));
        }
        if (grid->objectName() == QLatin1String("levelList")) {
            // The whole-number division drops a row that shows only in part: with rows of 24
            // pixels, 71 pixels count as two rows and 72 as three.
            const int rows =
                grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
            if (rows < 3)
                faults << QStringLiteral("%1: the level list shows %2 rows").arg(name).arg(rows);
        }
    }
    // A number shown in a box shows whole.
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        bool number = false;
        // An empty box or one that holds words fails the conversion and is passed over, so longer
        // texts may still scroll in their boxes.
        box->text().toDouble(&number);
        if (!number || !box->isVisibleTo(window))
            continue;
        // The frame takes its width on both sides. A box 60 pixels wide with a frame of 1 has 60 -
        // 2 - 4 = 54 pixels for its number.
        const int frame = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        // Two pixels either side of the text, as a line edit keeps.
        const int room = box->width() - frame - 4;
        if (box->fontMetrics().horizontalAdvance(box->text()) > room)
            faults << QStringLiteral("%1: box %2 shows \"%3\" in %4 pixels")
                          .arg(name, box->objectName(), box->text())
                          .arg(room);
    }
    return faults;
}

} // namespace

// Runs one test over all the windows in turn, since each editor has to fit beside the state the
// main window is really in.
class WindowFitTest : public QObject
{
    Q_OBJECT

private:
    // The temporary suite folder the main window works on. It must last as long as the window,
    // which is a local of the test and is gone before cleanup() runs.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Records the message boxes during the test. The last check wants the record empty, so an
    // unexpected message fails the test.
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;

    // Pictures are taken only when KAVEL_SCREENSHOTS names a folder. The result of the save is not
    // looked at, so a picture that cannot be written does not fail the test.
    void shoot(QWidget *w, const QString &name)
    {
        const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
        if (!folder.isEmpty())
            w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::builderParts());
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        m_boxes->defaultAnswer = QMessageBox::Cancel;
    }
    void cleanup()
    {
        m_boxes.reset();
        m_suite.reset();
    }

    void everyWindowFitsTheSmallScreen()
    {
        QDir().mkpath(m_suite->path() + "/work");
        const QString path = m_suite->path() + "/work/DEMO2601.MZX";
        QVERIFY(QFile::copy(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", path));
        // QFile::copy carries the permissions over, so a copy from a read-only demo folder has to
        // be made writable.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QString program = m_suite->file("Tools/Ostrel");
        QDir().mkpath(program);
        ostrel::frame::StartCommand start;
        start.mode = ostrel::frame::StartMode::Open;
        start.suiteFolder = m_suite->path();
        start.startFilePath = path;
        MainWindow w(ostrel::frame::FramePaths{program, m_suite->path(), m_suite->driveRoot(), {}},
                     start, ostrel::ui::programEditors());
        const QRect screen = smallScreen();
        // The window goes to the corner of the screen first, so that the position checked below
        // does not depend on where the window system would put it.
        w.move(screen.topLeft());
        w.show();
        // As the program does at its start.
        w.fillScreen(screen);
        w.start();
        // Positions and frame sizes are settled only once the window is exposed, so nothing is
        // measured before this.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList faults;
        // The frame geometry counts the title bar and borders, which have to fit the screen as
        // well.
        const QRect frame = w.frameGeometry();
        if (!screen.contains(frame))
            faults << QStringLiteral("the main window, %1x%2, does not fit the screen")
                          .arg(frame.width())
                          .arg(frame.height());
        shoot(&w, "main");
        // The editors live inside the document area and are clipped by its viewport, so that is
        // their limit, cut down further where it passes the screen's edge.
        const QRect area(w.documentArea()->viewport()->mapToGlobal(QPoint(0, 0)),
                         w.documentArea()->viewport()->size());
        const QRect inside = area.intersected(screen);

        // Each name labels the faults of its window and names its screenshot.
        const std::pair<Menu, const char *> windows[] = {
            {Menu::Treatments, "treatments"},
            {Menu::Cultivars, "cultivars"},
            {Menu::Fields, "fields"},
            {Menu::SoilAnalysis, "soil-analysis"},
            {Menu::InitialConditions, "initial-conditions"},
            {Menu::Planting, "planting"},
            {Menu::Irrigation, "irrigation"},
            {Menu::Fertilizer, "fertilizer"},
            {Menu::OrganicAmendments, "organic-amendments"},
            {Menu::ChemicalApplications, "chemicals"},
            {Menu::Tillage, "tillage"},
            {Menu::EnvironmentalModifications, "environment"},
            {Menu::Harvest, "harvest"},
            {Menu::SimulationOptions, "simulation"},
            {Menu::PrintPreview, "preview"},
        };
        // The identification editor opens with the file.
        QMdiSubWindow *home = w.documentArea()->activeSubWindow();
        QVERIFY(home);
        QApplication::processEvents();
        faults << faultsOf(home->widget(), inside);
        shoot(home, "identification");
        for (const auto &[menu, name] : windows) {
            // Triggering a disabled action does nothing, which would look like an editor that
            // failed to open, so this is told apart first.
            QVERIFY2(w.action(menu)->isEnabled(), name);
            w.action(menu)->trigger();
            QApplication::processEvents();
            QMdiSubWindow *sub = w.documentArea()->activeSubWindow();
            // When nothing opens, the active window is still the one from before, or there is
            // none.
            if (!sub || sub == home) {
                faults << QString::fromLatin1(name) + QStringLiteral(" did not open");
                continue;
            }
            faults << faultsOf(sub->widget(), inside);
            // The grid of dated values shows all its columns, headings whole.
            if (auto *e = qobject_cast<ostrel::ui::ApplicationEditor *>(sub->widget());
                e && e->grid()->horizontalHeader()->length() > e->grid()->viewport()->width())
                faults << QStringLiteral("%1: the grid shows %2 of its %3 pixels")
                              .arg(QString::fromLatin1(name))
                              .arg(e->grid()->viewport()->width())
                              .arg(e->grid()->horizontalHeader()->length());
            // The profile's five layers show without scrolling.
            if (auto *ic = qobject_cast<ostrel::ui::InitialConditionsEditor *>(sub->widget())) {
                // The layers are on the second page, which must be current and laid out before its
                // heights mean anything.
                ic->pages()->setCurrentIndex(1);
                QApplication::processEvents();
                QTableWidget *layers = ic->layerGrid();
                // The fifth layer has index 4. With three rows `last` is 2 and with none it is -1;
                // both are below 4, so the fault is noted without asking for the position of a
                // missing row.
                const int last = std::min(4, layers->rowCount() - 1);
                // The bottom edge of the fifth row decides. Five rows of 24 pixels end at 120, so
                // a viewport of 119 pixels is too short.
                if (last < 4 || layers->rowViewportPosition(last) + layers->rowHeight(last) >
                                    layers->viewport()->height())
                    faults << QStringLiteral("initial-conditions: %1 layers, %2 pixels for them")
                                  .arg(layers->rowCount())
                                  .arg(layers->viewport()->height());
            }
            shoot(sub, QString::fromLatin1(name));
            // Closing the editor before the next menu keeps each one measured alone, and lets the
            // check above tell a new window from the old one.
            sub->close();
            QApplication::processEvents();
            home = w.documentArea()->activeSubWindow();
        }
        // Every fault is printed before the single check, so one run shows the whole list.
        for (const QString &fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults"));
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
    }
};

KAVEL_QTEST_MAIN(WindowFitTest)
#include "window_fit_uitest.moc"
