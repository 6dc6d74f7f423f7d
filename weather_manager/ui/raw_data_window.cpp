/*
 * Runs the import window, which owns one grid, shows it through a table model and offers commands
 * to load, edit, check, save and print it. Long commands run on a copy behind a progress dialog,
 * and the copy replaces the shown grid only when Cancel was not pressed. After a change to the
 * grid refresh() must run, and the current cell must be set after that, because the refresh clears
 * it. The import first checks the data, then reports a problem, builds a date column or opens the
 * file options. Row numbers in this class are those of the grid, one more than the view's.
 */
#include "weather_manager/ui/raw_data_window.h"

#include "formats/spreadsheet/spreadsheet.h"
#include "formats/weather/dates.h"
#include "platform/numbers.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/print_setup.h"
#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/core/raw_grid_files.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_commands.h"
#include "weather_manager/ui/window_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace skyrel
{

using platform::Status;

namespace
{
// Returns a reference to one shared function object, so the setter and execDialog() use the same
// hook for every window. It is built at the first call.
std::function<void(QDialog *)> &dialogHook()
{
    static std::function<void(QDialog *)> hook;
    return hook;
}

// Runs a grid-wide command on a worker behind a progress dialog that the window's gauge
// follows. The command works on a copy of the grid (the window keeps painting the grid it
// shows); the copy is handed back only when Cancel was not pressed.
template <typename Work>
bool runOnGauge(QWidget *window, QProgressBar *gauge, const QString &caption, Work &&work)
{
    toolcommon::ProgressDialog dialog(caption, window);
    QObject::connect(&dialog, &toolcommon::ProgressDialog::progressReported, gauge,
                     &QProgressBar::setValue);
    // The status given back is success whatever the command did. Its real outcome travels in
    // variables that the command captures by reference, so a caller reads them after this function
    // returns.
    dialog.run([&](platform::Feedback &feedback) {
        work(feedback);
        return Status::success();
    });
    // The gauge goes back to empty after a cancelled run too.
    gauge->setValue(0);
    // What counts is whether Cancel was requested, not how far the work got, so the result of a
    // finished run is also dropped if Cancel was pressed.
    return !dialog.cancelRequested();
}

// Answers the core's questions with the window's message boxes, asked on the window's thread
// while the work waits and its progress dialog steps aside.
class DialogHost : public Host
{
public:
    explicit DialogHost(QWidget *w) : m_w(w) {}
    bool ask(const platform::Notice &q) override
    {
        // Filled in by the callback below; it stays false if the question is never put.
        bool yes = false;
        toolcommon::askDuringWork(
            [&] { yes = q.losesWork ? confirmDelete(m_w, q.text) : confirm(m_w, q.text); });
        return yes;
    }
    void notify(const platform::Notice &n) override
    {
        toolcommon::askDuringWork([&] { information(m_w, n.text); });
    }

private:
    QWidget *m_w;
};

} // namespace

void RawDataWindow::setDialogHookForTests(std::function<void(QDialog *)> f)
{
    // An empty function switches the hook off again.
    dialogHook() = std::move(f);
}

// ---- Data Import window ----------------------------------------------------------------------

RawDataWindow::RawDataWindow(MainWindow &main, QWidget *parent)
    : QDialog(parent), m_main(main), m_model(new RawGridModel(m_grid, this)),
      m_view(new QTableView), m_gauge(new QProgressBar)
{
    setWindowTitle(QStringLiteral("Data Import"));
    m_view->setObjectName(QStringLiteral("rawGrid"));
    m_view->setModel(m_model);
    // Key presses arrive at the view but drags and drops at its viewport, so the filter is
    // installed on both.
    m_view->installEventFilter(this);
    m_view->viewport()->setAcceptDrops(true);
    m_view->viewport()->installEventFilter(this);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint &p) {
                // Beside the last column logicalIndexAt() gives -1, which editColumnProperties()
                // ignores.
                editColumnProperties(m_view->horizontalHeader()->logicalIndexAt(p));
            });
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setMaximumWidth(200);

    auto *menus = new QMenuBar;
    QMenu *file = menus->addMenu(QStringLiteral("&File"));
    QAction *open = file->addAction(QStringLiteral("&Open"), this, [this] {
        const QString path = m_main.desktop().openFileName(
            this, QStringLiteral("Open file"), m_main.state().ImportDir,
            QStringLiteral("All files (*);;CSV files (*.csv);;Excel Worksheet (*.xls);;dBase IV "
                           "file (*.dbf);;Text files (*.txt);;PRN files (*.prn)"));
        if (!path.isEmpty())
            loadFile(path);
    });
    QAction *wizard = file->addAction(QStringLiteral("&Wizard"), this, &RawDataWindow::gridWizard);
    QAction *importAction = file->addAction(QStringLiteral("&Import data into SKZ"), this,
                                            &RawDataWindow::importIntoStation);
    m_saveMenu = file->addMenu(QStringLiteral("&Save data file as ..."));
    const char *const formats[5] = {"&Html", "&CSV", "&ASCII", "&DOC", "&Excel"};
    // The number handed to saveAs() is the position in this list, so the order must match the
    // filters and formats there.
    for (int i = 0; i < 5; ++i)
        m_saveMenu->addAction(QString::fromLatin1(formats[i]), this, [this, i] { saveAs(i); });
    file->addAction(QStringLiteral("&Print grid"), this, &RawDataWindow::printGrid);
    file->addAction(QStringLiteral("E&xit"), this, &QDialog::close);
    file->addSeparator();
    m_recentMenu = file->addMenu(QStringLiteral("Recent files"));

    auto *bar = new QToolBar;
    open->setToolTip(QStringLiteral("Open file | Open a file for import"));
    bar->addAction(open);
    wizard->setToolTip(QStringLiteral("Blank file wizard | Set up a blank input file"));
    bar->addAction(wizard);
    // The lambda calls deleteRow() with its default argument. Connected directly, the action's
    // checked flag would arrive as fromKeyboard.
    bar->addAction(QStringLiteral("Delete row"), this, [this] { deleteRow(); })
        ->setToolTip(QStringLiteral("Delete selected row"));
    bar->addAction(QStringLiteral("Insert row"), this, &RawDataWindow::insertRow)
        ->setToolTip(QStringLiteral("Insert a blank row"));
    bar->addAction(QStringLiteral("Delete column"), this, &RawDataWindow::deleteColumn)
        ->setToolTip(QStringLiteral("Delete a column"));
    bar->addAction(QStringLiteral("Insert column"), this, &RawDataWindow::insertColumn)
        ->setToolTip(QStringLiteral("Insert a column"));
    importAction->setToolTip(
        QStringLiteral("Import Data into SKZ| Write the grid data to a SKZ database"));
    bar->addAction(importAction);
    bar->addAction(QStringLiteral("Header"), this, &RawDataWindow::headerFromCurrentCell)
        ->setToolTip(QStringLiteral("Use current cell as header"));
    bar->addAction(QStringLiteral("Scan"), this, &RawDataWindow::scanAndFormat)
        ->setToolTip(QStringLiteral("Scan file for errors and format data"));
    bar->addAction(QStringLiteral("Sort"), this, &RawDataWindow::sortByDate)
        ->setToolTip(QStringLiteral("Sort Data by Date"));
    bar->addAction(QStringLiteral("Replace"), this, &RawDataWindow::searchAndReplace)
        ->setToolTip(QStringLiteral("Search and Replace"));
    auto *menuButton = new QToolButton;
    menuButton->setText(QStringLiteral("Column"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto *popup = new QMenu(menuButton);
    // The column is looked up when the entry is chosen, not when the menu is built.
    popup->addAction(QStringLiteral("&Properties"), this,
                     [this] { editColumnProperties(currentColumn()); });
    // This is the same submenu as in the File menu, with one action for both places, so the text
    // set here appears in both.
    popup->addMenu(m_saveMenu)->setText(QStringLiteral("&Save as ..."));
    popup->addAction(QStringLiteral("&Import Data into SKZ"), this,
                     &RawDataWindow::importIntoStation);
    menuButton->setMenu(popup);
    bar->addWidget(menuButton);

    auto *status = new QStatusBar;
    status->addPermanentWidget(m_gauge);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    layout->addWidget(status);
    resize(760, 520);
    // Ten rows include the header, so the view starts with nine blank data rows.
    m_grid.reset(10, 6);
    refresh();
    // The list is read once, while the window is built; files opened later do not appear in this
    // menu until a new window is made.
    for (const QString &f : m_main.settings().RecentRawFiles)
        m_recentMenu->addAction(f, this, [this, f] {
            // Checked before loadFile(), which would move the name to the top of the recent list
            // even if the file is gone.
            if (!QFileInfo::exists(f)) {
                information(this,
                            QStringLiteral("Unable to locate the previously edited file ") + f);
                return;
            }
            loadFile(f);
        });
}

RawDataWindow::~RawDataWindow()
{
    // The views and the model read the grid until they are gone: they go before the grid does,
    // not after it in QWidget's own destructor.
    m_view->viewport()->removeEventFilter(this);
    // The filters go before the widgets do, so events sent during the deletion no longer reach
    // eventFilter(), which uses m_view.
    m_view->removeEventFilter(this);
    // Direct children are enough, since each of them deletes its own children.
    qDeleteAll(findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly));
}

void RawDataWindow::showEvent(QShowEvent *event)
{
    // Showing starts from an empty grid; a grid the user already loaded is never cut.
    if (!m_loadedOnce) {
        // The flag is set by a successful loadFile() and by gridWizard(). Cells typed into the
        // blank grid do not set it.
        m_grid.reset(10, 6);
        refresh();
    }
    QDialog::showEvent(event);
}

// Answering yes keeps the window open and shows the save menu. popup() returns at once, so the
// user saves and then leaves again, when the question comes back.
bool RawDataWindow::mayLeave()
{
    if (confirmSaveFirst(this, QStringLiteral("Do you want to save the current grid data to an "
                                              "external file before exiting?"))) {
        m_saveMenu->popup(mapToGlobal(QPoint(100, 140)));
        return false;
    }
    return true;
}

void RawDataWindow::reject()
{
    if (mayLeave())
        QDialog::reject();
}

// Replaces QDialog's own handler, which would call reject() and so put the question a second time.
void RawDataWindow::closeEvent(QCloseEvent *event)
{
    if (mayLeave())
        event->accept();
    else
        event->ignore();
}

// Opens the dialog and waits for its result. If a hook is set, a zero timer hands it the dialog
// once the event loop of exec() is running, so the hook finds it open and can fill it in or close
// it.
int RawDataWindow::execDialog(QDialog &dialog)
{
    if (dialogHook()) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            // The hook is copied before the call, so it may replace itself while it runs.
            if (auto hook = dialogHook())
                hook(&dialog);
        });
    }
    return dialog.exec();
}

QString RawDataWindow::weatherVarPath() const
{
    return findWeatherVar(m_main.state().ProgramDir, m_main.programSettings().SuiteFolder);
}

void RawDataWindow::refresh()
{
    m_model->reload();
}

// Gives the grid's row number: view row 0 is 1. The result is -1 without a current cell and never
// 0, so callers can test for less than 1.
int RawDataWindow::currentRow() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() + 1 : -1;
}

int RawDataWindow::currentColumn() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.column() : -1;
}

// Takes the grid's row number. Row 0 leads to an invalid index, which leaves the view without a
// current cell.
void RawDataWindow::setCurrentCell(int row, int column)
{
    m_view->setCurrentIndex(m_model->index(row - 1, column));
    m_view->setFocus();
}

void RawDataWindow::addRecent(const QString &file)
{
    QStringList &recent = m_main.settings().RecentRawFiles;
    // Removing the name first keeps it from appearing twice and moves it to the top. Names are
    // compared as exact text.
    recent.removeAll(file);
    recent.prepend(file);
    // A loop, so that a stored list longer than 12 is cut down as well.
    while (recent.size() > 12)
        recent.removeLast();
}

// Reads a file into the grid by its extension: worksheets directly, other files through LoadData()
// behind the progress dialog. False means that the grid was not replaced. The name enters the
// recent list before reading, so a file that fails to load is listed too.
bool RawDataWindow::loadFile(const QString &path)
{
    addRecent(path);
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX")) {
        // Worksheets are read by the suite's own reader.
        std::vector<QStringList> rows;
        const Status read = spreadsheet::readSpreadsheet(path, rows);
        if (!read) {
            warning(this, read);
            return false;
        }
        // Reached only after the read succeeded, so a bad worksheet leaves the shown grid alone.
        weather::loadRows(rows, m_grid);
        m_loadedOnce = true;
        refresh();
        return true;
    }
    // The extension is tested first, so other files are neither examined nor asked about.
    // Answering no still loads the file, unconverted.
    if ((ext == QLatin1String("TXT") || ext == QLatin1String("PRN")) && isUnixTextFile(path) &&
        confirm(this, QStringLiteral("The file appears to be a UNIX file. Convert?"))) {
        const Status st = convertUnixTextFile(path);
        if (!st) {
            warning(this, st.message);
            return false;
        }
    }
    DialogHost host(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The file is loaded into a grid of its own, so neither Cancel nor a failure touches the one
    // on screen.
    weather::RawGrid loaded;
    Status st;
    const bool finished = runOnGauge(
        this, m_gauge, QStringLiteral("Loading ") + QFileInfo(path).fileName(),
        [&](platform::Feedback &feedback) { st = LoadData({path}, loaded, host, &feedback); });
    // Restored before the returns below; each override cursor needs its own restore, or the wait
    // cursor would stay.
    QApplication::restoreOverrideCursor();
    if (!finished)
        return false;
    if (!st) {
        // A failure without a message ends without a box.
        if (!st.message.isEmpty())
            warning(this, st);
        return false;
    }
    m_grid = loaded;
    m_loadedOnce = true;
    refresh();
    return true;
}

bool RawDataWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Delete without Ctrl is passed on to the view. Returning true keeps the view from
        // handling the key as well.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            deleteRow(true);
            return true;
        }
    }
    if ((event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop) &&
        watched == m_view->viewport()) {
        // The enter and move events derive from QDropEvent, so one cast serves all three.
        auto *drop = static_cast<QDropEvent *>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return QDialog::eventFilter(watched, event);
        // Enter and move must be accepted too, or the drop itself would not arrive. Of several
        // dropped files the first is loaded.
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            dropFile(urls.first().toLocalFile());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool RawDataWindow::dropFile(const QString &path)
{
    const QString name = path.trimmed();
    information(this, QStringLiteral("Loading the file ") + QDir::toNativeSeparators(name) +
                          QLatin1Char('.'));
    return loadFile(name);
}

void RawDataWindow::scanAndFormat()
{
    weather::RawGrid grid = m_grid;
    std::optional<CellProblem> problem;
    if (!runOnGauge(this, m_gauge, QStringLiteral("Scan and format"),
                    [&](platform::Feedback &feedback) {
                        // The namespace is needed because the method of the same name hides the
                        // free function.
                        problem = skyrel::scanAndFormat(grid, &feedback);
                    }))
        return;
    // The scanned copy is taken over even when a problem was found. The cell is selected after the
    // refresh, which would otherwise clear it, and before the message, so the user sees it behind
    // the box.
    m_grid = std::move(grid);
    refresh();
    if (problem) {
        setCurrentCell(problem->row, problem->column);
        information(this, problem->message);
    }
}

void RawDataWindow::sortByDate()
{
    if (!confirm(this, QStringLiteral("Do you want to sort the data (by date) - the date column "
                                      "MUST be column 1!")))
        return;
    std::vector<QStringList> rows;
    // Starts at 1, so the header row stays out of the sort.
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_grid.columnCount(); ++c)
            cells << m_grid.cell(r, c);
        rows.push_back(cells);
    }
    // Numbers by value; texts after them, by text.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        // Compared as numbers, 9 comes before 10; as text, "10" would come first. Rows with equal
        // values keep their order because the sort is stable.
        const std::optional<double> x = platform::parseNumber(a.value(0));
        const std::optional<double> y = platform::parseNumber(b.value(0));
        if (x && y)
            return *x < *y;
        // Exactly one of the two is a number, and it goes first.
        if (x.has_value() != y.has_value())
            return x.has_value();
        return a.value(0) < b.value(0);
    });
    // Rows are written back over the same places, so the row count, headers and column properties
    // do not change.
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < m_grid.columnCount(); ++c)
            m_grid.setCell(static_cast<int>(i) + 1, c, rows[i].value(c));
    refresh();
}

void RawDataWindow::searchAndReplace()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Search and Replace"));
    auto *search = new QLineEdit(m_grid.cell(currentRow(), currentColumn()));
    search->setObjectName(QStringLiteral("searchFor"));
    auto *replace = new QLineEdit;
    replace->setObjectName(QStringLiteral("replaceWith"));
    auto *ignoreCase = new QCheckBox(QStringLiteral("Ignore Case"));
    ignoreCase->setChecked(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Search for"), search);
    form->addRow(QStringLiteral("Replace With"), replace);
    form->addRow(ignoreCase);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    weather::RawGrid grid = m_grid;
    // The fields are read here, on the window's thread, because the worker must not touch widgets.
    const QString searched = search->text(), replacement = replace->text();
    const bool anyCase = ignoreCase->isChecked();
    if (!runOnGauge(this, m_gauge, QStringLiteral("Search and replace"),
                    [&](platform::Feedback &feedback) {
                        skyrel::searchAndReplace(grid, searched, replacement, anyCase, &feedback);
                    }))
        return;
    m_grid = std::move(grid);
    refresh();
}

void RawDataWindow::editColumnProperties(int column)
{
    // Covers the -1 that comes from a click beside the columns or from having no current cell.
    if (column < 0 || column >= m_grid.columnCount())
        return;
    m_view->selectColumn(column);
    ColumnPropertyDialog dialog(m_main.state(), weatherVarPath(), this);
    dialog.load(column, m_grid.props[static_cast<size_t>(column)]);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    QString why;
    // By now the dialog is closed. When store() refuses, the column keeps its old properties and
    // the user has to open the dialog again.
    if (!dialog.store(m_grid, column, &why))
        warning(this, why);
    refresh();
}

void RawDataWindow::gridWizard()
{
    GridWizardDialog dialog(this);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    dialog.apply(m_grid);
    // Marks the grid as the user's own, so showing the window again does not clear it.
    m_loadedOnce = true;
    refresh();
}

// Checks the grid and acts on the verdict. Only a Ready grid reaches the file options; after a
// problem or a newly built date column the user has to start the import again.
void RawDataWindow::importIntoStation()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    weather::RawGrid grid = m_grid;
    ImportCheck check;
    const bool finished =
        runOnGauge(this, m_gauge, QStringLiteral("Checking the data"),
                   [&](platform::Feedback &feedback) { check = checkForImport(grid, &feedback); });
    QApplication::restoreOverrideCursor();
    if (!finished)
        return;
    // The checked copy is kept whatever the verdict, so the later steps work on exactly the grid
    // that was checked.
    m_grid = std::move(grid);
    refresh();
    switch (check.kind) {
    case ImportCheck::Problem:
        // A row of 0 or less means that no data cell is to blame, so the current cell is not set.
        if (check.row > 0)
            setCurrentCell(check.row, check.column);
        if (!check.message.isEmpty())
            information(this, check.message);
        return;
    case ImportCheck::ConstructQuery: {
        // The check's message is itself the question here.
        if (!confirm(this, check.message))
            return;
        QString message;
        const Status st = constructDateColumn(m_grid, message);
        // Repainted before the status is looked at, because the construction works on the shown
        // grid directly.
        refresh();
        if (!st) {
            information(this, st.message);
            return;
        }
        if (!message.isEmpty())
            information(this, message);
        setCurrentCell(1, 0);
        return;
    }
    case ImportCheck::Ready: {
        // The dialog keeps a reference to m_grid, which must not change while it is open.
        FileOptionsDialog options(m_main, m_grid, this);
        if (execDialog(options) != QDialog::Accepted)
            return;
        raise();
        // Choice 1 opens the save menu and leaves the window up. Choice 0 closes it through
        // QDialog::accept(), which passes by the question in mayLeave(). Choice 2 just returns to
        // the grid.
        if (options.afterChoice() == 1)
            m_saveMenu->popup(mapToGlobal(QPoint(100, 140)));
        if (options.afterChoice() == 0)
            QDialog::accept();
        return;
    }
    }
}

// format runs from 0 to 4 in the order of the save menu. A path given by the caller skips the file
// dialog; an empty one asks the user, and cancelling that returns false without a message.
bool RawDataWindow::saveAs(int format, const QString &chosen)
{
    static const char *const filters[5] = {
        "HTML file (*.HTML *.html)", "CSV file (*.CSV *.csv)", "Text file (*.TXT *.txt)",
        "Word Document file (*.DOC *.doc)", "Excel worksheet (*.xlsx *.XLSX)"};
    QString path = chosen;
    if (path.isEmpty())
        path = m_main.desktop().saveFileName(this, QStringLiteral("Save file"),
                                             m_main.state().ImportDir,
                                             QString::fromLatin1(filters[format]));
    if (path.isEmpty())
        return false;
    const GridFormat f = format == 0   ? GridFormat::Html
                         : format == 1 ? GridFormat::Csv
                         : format == 2 ? GridFormat::Text
                         : format == 3 ? GridFormat::Document
                                       : GridFormat::Workbook;
    const Status st = saveGrid(m_grid, path, f);
    if (!st) {
        warning(this, st);
        return false;
    }
    return true;
}

void RawDataWindow::printGrid()
{
    QPrinter printer;
    if (!toolcommon::choosePrinter(printer, this,
                                   toolcommon::PrintSetup()
                                       .titled(QStringLiteral("Print"))
                                       .oriented(QPageLayout::Portrait)))
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const int lineHeight = painter.fontMetrics().height() + 4;
    // The columns share the page width but get at least 40 units. A page 1200 wide with 6 columns
    // gives 200 each; with 100 columns each gets 40, and those past the thirtieth fall off the
    // right edge.
    const int columnWidth = std::max(page.width() / std::max(m_grid.columnCount(), 1), 40);
    // drawText() takes the baseline, so starting at 0 would put the first line above the page.
    int y = lineHeight;
    // Draws the title and column names and moves y on. With a line height of 20, the title is at
    // 20, the names at 60 and the first data row at 80.
    auto header = [&] {
        painter.drawText(0, y, QStringLiteral("Imported Weather"));
        y += lineHeight * 2;
        for (int c = 0; c < m_grid.columnCount(); ++c)
            painter.drawText(c * columnWidth, y, m_grid.headers.value(c).trimmed());
        y += lineHeight;
    };
    header();
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        // Tested before a row is drawn. On a page 1000 high with 20 per line, a row at 980 still
        // fits and the next one opens a new page, where y starts over and the header is repeated.
        if (y > page.height() - lineHeight) {
            printer.newPage();
            y = lineHeight;
            header();
        }
        for (int c = 0; c < m_grid.columnCount(); ++c)
            painter.drawText(c * columnWidth, y, m_grid.cell(r, c));
        y += lineHeight;
    }
}

} // namespace skyrel
