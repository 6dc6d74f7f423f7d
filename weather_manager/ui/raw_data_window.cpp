#include "weather_manager/ui/raw_data_window.h"

#include "platform/numbers.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/core/dates.h"
#include "weather_manager/core/raw_grid_files.h"
#include "weather_manager/core/spreadsheet/spreadsheet.h"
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
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QThread>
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
    dialog.run([&](platform::Feedback &feedback) {
        work(feedback);
        return Status::success();
    });
    gauge->setValue(0);
    return !dialog.cancelRequested();
}

// Answers the core's questions with the window's message boxes, asked on the window's thread
// while the work waits.
class DialogHost : public weather::Host
{
public:
    explicit DialogHost(QWidget *w) : m_w(w) {}
    bool ask(const platform::Notice &q) override
    {
        bool yes = false;
        onWindowThread([&] { yes = confirm(m_w, q.text); });
        return yes;
    }
    void notify(const platform::Notice &n) override
    {
        onWindowThread([&] { information(m_w, n.text); });
    }

private:
    void onWindowThread(const std::function<void()> &f)
    {
        if (QThread::currentThread() == m_w->thread())
            f();
        else
            QMetaObject::invokeMethod(m_w, f, Qt::BlockingQueuedConnection);
    }
    QWidget *m_w;
};

QString shortest(double v)
{
    return QString::number(v);
}
} // namespace

void RawDataWindow::setDialogHookForTests(std::function<void(QDialog *)> f)
{
    dialogHook() = std::move(f);
}

// ---- Model -------------------------------------------------------------------------------------

int RawGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(m_grid.rowCount() - 1, 0);
}

int RawGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant RawGridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_grid.cell(index.row() + 1, index.column());
    return {};
}

bool RawGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return false;
    m_grid.setCell(index.row() + 1, index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

QVariant RawGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_grid.columnCount())
        return {};
    const QString header = m_grid.headers.value(section);
    const QString note = m_grid.props[static_cast<size_t>(section)].note;
    if (role == Qt::DisplayRole)
        return header.trimmed().isEmpty() ? QStringLiteral("?") : header;
    if (role == Qt::ToolTipRole)
        return header.trimmed().isEmpty() ? QStringLiteral("Not assigned: this column is not "
                                                           "imported")
                                          : note;
    if (role == Qt::ForegroundRole && header.trimmed().isEmpty())
        return QColor(Qt::gray);
    return {};
}

Qt::ItemFlags RawGridModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void RawGridModel::reload()
{
    beginResetModel();
    endResetModel();
}

// ---- Column Property Editor -------------------------------------------------------------------

ColumnPropertyDialog::ColumnPropertyDialog(const weather::ProgramState &state,
                                           const QString &weatherVar, QWidget *parent)
    : QDialog(parent), m_state(state), m_weatherVar(weatherVar), m_variables(new QComboBox),
      m_units(new QComboBox), m_variableText(new QLineEdit), m_unitText(new QLineEdit),
      m_min(new QLineEdit), m_max(new QLineEdit), m_delta(new QLineEdit),
      m_multiplier(new QLineEdit), m_offset(new QLineEdit),
      m_import(new QCheckBox(QStringLiteral("Import this data column?"))),
      m_column(new QGroupBox(QStringLiteral("Column")))
{
    setWindowTitle(QStringLiteral("Column Property Editor"));
    for (QLineEdit *e : {m_variableText, m_unitText, m_min, m_max, m_delta})
        e->setReadOnly(true);
    m_import->setChecked(true);
    for (const char *name : weather::GridVariables)
        m_variables->addItem(QString::fromLatin1(name));
    auto *form = new QFormLayout(m_column);
    form->addRow(QStringLiteral("Variable"), m_variables);
    form->addRow(QString(), m_variableText);
    form->addRow(QStringLiteral("Units"), m_units);
    form->addRow(QString(), m_unitText);
    auto *limits = new QHBoxLayout;
    for (auto [label, edit] : {std::pair{"Min", m_min}, {"Max", m_max}, {"Delta", m_delta}}) {
        limits->addWidget(new QLabel(QString::fromLatin1(label)));
        limits->addWidget(edit);
    }
    form->addRow(limits);
    form->addRow(QStringLiteral("Multiplier"), m_multiplier);
    form->addRow(QStringLiteral("Offset"), m_offset);
    form->addRow(m_import);
    connect(m_variables, &QComboBox::currentIndexChanged, this,
            &ColumnPropertyDialog::variableChanged);
    connect(m_units, &QComboBox::currentIndexChanged, this, &ColumnPropertyDialog::unitChanged);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_column);
    layout->addWidget(buttons);
}

void ColumnPropertyDialog::load(int column, const weather::ColumnProperty &property)
{
    m_column->setTitle(QStringLiteral("Column ") + QString::number(column + 1));
    m_storedUnit = property.unit;
    const QSignalBlocker block(m_variables);
    m_variables->setCurrentIndex(property.variable);
    variableChanged(property.variable);
}

void ColumnPropertyDialog::variableChanged(int variable)
{
    if (variable < 0 || variable >= weather::LimitCount)
        return;
    const weather::ImportLimit &limit = m_state.ImportLimitTable[static_cast<size_t>(variable)];
    m_variableText->setText(limit.description);
    m_min->setText(shortest(limit.VarMin));
    m_max->setText(shortest(limit.VarMax));
    m_delta->setText(shortest(limit.VarDelt));
    const QSignalBlocker block(m_units);
    m_units->clear();
    if (!m_unitsRead) {
        const Status st = weather::readWeatherVar(m_weatherVar, m_state.ProgramDir, m_unitFile);
        if (!st) {
            information(this, st.message);
            unitChanged(-1);
            return;
        }
        m_unitsRead = true;
    }
    const auto &units = m_unitFile.units[static_cast<size_t>(variable)];
    for (const weather::WeatherUnit &u : units)
        m_units->addItem(u.name);
    // A section that a following section closes keeps the column's unit; the last one (and
    // a missing one) starts at its first unit.
    int unit = m_unitFile.closed[static_cast<size_t>(variable)] ? m_storedUnit : 0;
    if (unit < 0 || unit >= m_units->count())
        unit = 0;
    m_units->setCurrentIndex(units.empty() ? -1 : unit);
    unitChanged(m_units->currentIndex());
}

void ColumnPropertyDialog::unitChanged(int unit)
{
    const auto &units =
        m_unitFile.units[static_cast<size_t>(std::max(m_variables->currentIndex(), 0))];
    if (unit < 0)
        unit = 0;
    if (unit >= static_cast<int>(units.size())) {
        m_unitText->clear();
        m_multiplier->setText(QStringLiteral("1"));
        m_offset->setText(QStringLiteral("0"));
        return;
    }
    const weather::WeatherUnit &u = units[static_cast<size_t>(unit)];
    m_unitText->setText(u.description);
    m_multiplier->setText(u.multiplier);
    m_offset->setText(u.offset);
}

bool ColumnPropertyDialog::store(weather::RawGrid &grid, int column, QString *why) const
{
    if (column < 0 || column >= grid.columnCount())
        return false;
    if (!m_import->isChecked()) {
        grid.clearHeader(column);
        return true;
    }
    const std::optional<double> multiplier = platform::parseNumber(m_multiplier->text());
    const std::optional<double> offset = platform::parseNumber(m_offset->text());
    if (!multiplier || !offset) {
        if (why)
            *why = QStringLiteral("'%1' is not a valid floating point value.")
                       .arg(!multiplier ? m_multiplier->text() : m_offset->text());
        return false;
    }
    const int variable = m_variables->currentIndex();
    grid.setHeader(column, m_variables->currentText(), variable,
                   std::max(m_units->currentIndex(), 0), m_units->currentText());
    grid.props[static_cast<size_t>(column)].multiplier = *multiplier;
    grid.props[static_cast<size_t>(column)].offset = *offset;
    return true;
}

// ---- Grid Wizard -------------------------------------------------------------------------------

GridWizardDialog::GridWizardDialog(QWidget *parent)
    : QDialog(parent), m_start(new QDateEdit(QDate::currentDate())),
      m_end(new QDateEdit(QDate::currentDate())), m_columns(new QSpinBox)
{
    setWindowTitle(QStringLiteral("Grid Wizard"));
    for (QDateEdit *e : {m_start, m_end}) {
        e->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        e->setCalendarPopup(true);
    }
    m_columns->setRange(1, 10);
    m_columns->setValue(1);
    auto *group = new QGroupBox(QStringLiteral("Weather Grid Options"));
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Starting Date"), m_start);
    form->addRow(QStringLiteral("Ending Date"), m_end);
    form->addRow(QStringLiteral("Data Columns"), m_columns);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void GridWizardDialog::apply(weather::RawGrid &grid) const
{
    const QDate start = m_start->date(), end = m_end->date();
    const int days = start < end ? static_cast<int>(start.daysTo(end)) : -1;
    grid.reset(days >= 0 ? days + 2 : 2, m_columns->value());
    if (days < 0)
        return;
    for (int i = 0; i <= days; ++i) {
        const QDate d = start.addDays(i);
        grid.setCell(i + 1, 0, QString::number(d.year() * 1000 + d.dayOfYear()));
    }
    grid.setHeader(0, QStringLiteral("DATE"), 0, weather::DateYYYYDDD,
                   QStringLiteral("MIRTA Long Date Format (yyyyddd)"));
}

// ---- File Options ------------------------------------------------------------------------------

FileOptionsDialog::FileOptionsDialog(MainWindow &main, const weather::RawGrid &grid,
                                     QWidget *parent)
    : QDialog(parent), m_main(main), m_grid(grid)
{
    setWindowTitle(QStringLiteral("File Options"));
    auto *importBox = new QGroupBox(QStringLiteral("Import Options"));
    auto *importLayout = new QVBoxLayout(importBox);
    const char *const importTexts[3] = {"Merge the data into the current database - ",
                                        "Create a new climate station database and merge data",
                                        "Select a database to merge data"};
    for (int i = 0; i < 3; ++i) {
        m_import[i] = new QRadioButton(QString::fromLatin1(importTexts[i]));
        importLayout->addWidget(m_import[i]);
    }
    auto *afterBox = new QGroupBox(QStringLiteral("Temporary File Options"));
    auto *afterLayout = new QVBoxLayout(afterBox);
    const char *const afterTexts[3] = {
        "Discard raw data after importing into a SKZ database and exit",
        "Prompt to save the raw data file outside of the SKZ database and exit",
        "Resume editing of raw data file for import"};
    for (int i = 0; i < 3; ++i) {
        m_after[i] = new QRadioButton(QString::fromLatin1(afterTexts[i]));
        afterLayout->addWidget(m_after[i]);
    }
    m_after[0]->setChecked(true);
    showCurrentStation();
    m_import[1]->setChecked(true);
    connect(m_import[2], &QRadioButton::clicked, this, [this] {
        m_main.openStationManager();
        showCurrentStation();
        m_import[0]->setChecked(true);
    });
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(importBox);
    layout->addWidget(afterBox);
    layout->addWidget(buttons);
}

void FileOptionsDialog::showCurrentStation()
{
    m_import[0]->setText(QStringLiteral("Merge the data into the current database - ") +
                         (m_main.stationLoaded() ? m_main.station().Code : QString()));
    m_import[0]->setEnabled(m_main.stationLoaded());
}

int FileOptionsDialog::afterChoice() const
{
    for (int i = 0; i < 3; ++i)
        if (m_after[i]->isChecked())
            return i;
    return 0;
}

void FileOptionsDialog::accept()
{
    if (m_import[1]->isChecked()) {
        bool ok = false;
        const QString code =
            QInputDialog::getText(this, QStringLiteral("Input 4 Character Station Name"),
                                  QStringLiteral("Station"), QLineEdit::Normal, m_code, &ok)
                .trimmed();
        if (!ok)
            return;
        if (code.size() != 4) {
            information(this, QStringLiteral("The climate file name should be 4 characters -\n"
                                             "(Institute +  Site) e.g. QRVT."));
            return;
        }
        if (!m_main.commands().createStationAndImport(code))
            return;
        m_import[0]->setChecked(true);
        showCurrentStation();
        m_code = m_main.station().Code;
    }
    if (!m_import[0]->isChecked() || !m_main.stationLoaded())
        return;
    weather::ProgramState &state = m_main.state();
    if (!QFileInfo(state.WeatherDir).isDir()) {
        const QString dir = m_main.desktop().folderName(
            this, QStringLiteral("Please choose the default weather directory"));
        if (dir.isEmpty())
            return;
        state.WeatherDir = QDir::toNativeSeparators(dir);
    }
    const QString code = m_main.station().Code;
    const QString path = QDir(state.DatabaseDir).filePath(code + QStringLiteral(".wdb"));
    const Status st = weather::writeWdbFile(path, m_code, m_grid);
    if (!st) {
        warning(this, st);
        return;
    }
    m_written = path;
    m_main.commands().mergeRawWeatherData(path);
    m_main.editStationInformation();
    QDialog::accept();
}

// ---- Data Import window ----------------------------------------------------------------------

RawDataWindow::RawDataWindow(MainWindow &main, QWidget *parent)
    : QDialog(parent), m_main(main), m_model(new RawGridModel(m_grid, this)),
      m_view(new QTableView), m_gauge(new QProgressBar)
{
    setWindowTitle(QStringLiteral("Data Import"));
    m_view->setObjectName(QStringLiteral("rawGrid"));
    m_view->setModel(m_model);
    m_view->installEventFilter(this);
    m_view->viewport()->setAcceptDrops(true);
    m_view->viewport()->installEventFilter(this);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint &p) {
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
    popup->addAction(QStringLiteral("&Properties"), this,
                     [this] { editColumnProperties(currentColumn()); });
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
    m_grid.reset(10, 6);
    refresh();
    for (const QString &f : m_main.settings().RecentRawFiles)
        m_recentMenu->addAction(f, this, [this, f] {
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
    m_view->removeEventFilter(this);
    qDeleteAll(findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly));
}

void RawDataWindow::showEvent(QShowEvent *event)
{
    // Showing starts from an empty grid; a grid the user already loaded is never cut.
    if (!m_loadedOnce) {
        m_grid.reset(10, 6);
        refresh();
    }
    QDialog::showEvent(event);
}

bool RawDataWindow::mayLeave()
{
    if (confirm(this, QStringLiteral("Do you want to save the current grid data to an external "
                                     "file before exiting?"))) {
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

void RawDataWindow::closeEvent(QCloseEvent *event)
{
    if (mayLeave())
        event->accept();
    else
        event->ignore();
}

int RawDataWindow::execDialog(QDialog &dialog)
{
    if (dialogHook()) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (auto hook = dialogHook())
                hook(&dialog);
        });
    }
    return dialog.exec();
}

QString RawDataWindow::weatherVarPath() const
{
    return weather::findWeatherVar(m_main.state().ProgramDir, m_main.programSettings().SuiteFolder);
}

void RawDataWindow::refresh()
{
    m_model->reload();
}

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

void RawDataWindow::setCurrentCell(int row, int column)
{
    m_view->setCurrentIndex(m_model->index(row - 1, column));
    m_view->setFocus();
}

void RawDataWindow::addRecent(const QString &file)
{
    QStringList &recent = m_main.settings().RecentRawFiles;
    recent.removeAll(file);
    recent.prepend(file);
    while (recent.size() > 12)
        recent.removeLast();
}

bool RawDataWindow::loadFile(const QString &path)
{
    addRecent(path);
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX")) {
        // Worksheets are read by the suite's own reader.
        std::vector<QStringList> rows;
        const Status read = weather::readSpreadsheet(path, rows);
        if (!read) {
            warning(this, read.message +
                              (read.file.isEmpty() ? QString() : QStringLiteral("\n") + read.file));
            return false;
        }
        weather::loadRows(rows, m_grid);
        m_loadedOnce = true;
        refresh();
        return true;
    }
    if ((ext == QLatin1String("TXT") || ext == QLatin1String("PRN")) &&
        weather::isUnixTextFile(path) &&
        confirm(this, QStringLiteral("The file appears to be a UNIX file. Convert?"))) {
        const Status st = weather::convertUnixTextFile(path);
        if (!st) {
            warning(this, st.message);
            return false;
        }
    }
    DialogHost host(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    weather::RawGrid loaded;
    Status st;
    const bool finished =
        runOnGauge(this, m_gauge, QStringLiteral("Loading ") + QFileInfo(path).fileName(),
                   [&](platform::Feedback &feedback) {
                       st = weather::LoadData({path}, loaded, host, &feedback);
                   });
    QApplication::restoreOverrideCursor();
    if (!finished)
        return false;
    if (!st) {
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
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            deleteRow(true);
            return true;
        }
    }
    if ((event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop) &&
        watched == m_view->viewport()) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return QDialog::eventFilter(watched, event);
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

void RawDataWindow::deleteRow(bool fromKeyboard)
{
    const int row = currentRow();
    if (row < 1)
        return;
    m_view->selectRow(row - 1);
    if (!confirmDelete(this, fromKeyboard ? QStringLiteral("Delete this row?")
                                          : QStringLiteral("Delete the highlighted row?")))
        return;
    m_grid.deleteRow(row);
    refresh();
    setCurrentCell(std::min(row, m_grid.rowCount() - 1), 0);
}

void RawDataWindow::insertRow()
{
    const int row = currentRow();
    if (row < 1)
        return;
    m_view->selectRow(row - 1);
    if (!confirm(this, QStringLiteral("Insert a new row here?")))
        return;
    m_grid.insertRow(row);
    refresh();
    setCurrentCell(row, 0);
}

void RawDataWindow::deleteColumn()
{
    const int column = currentColumn();
    if (column < 0)
        return;
    m_view->selectColumn(column);
    if (!confirmDelete(this, QStringLiteral("Delete this column?")))
        return;
    m_grid.deleteColumn(column);
    refresh();
    setCurrentCell(1, 0);
}

void RawDataWindow::insertColumn()
{
    const int column = currentColumn();
    if (column < 0)
        return;
    m_view->selectColumn(column);
    if (!confirm(this, QStringLiteral("Insert a new column here?")))
        return;
    m_grid.insertColumnAfter(column);
    refresh();
    setCurrentCell(1, 0);
}

void RawDataWindow::headerFromCurrentCell()
{
    weather::WeatherVarFile units;
    weather::readWeatherVar(weatherVarPath(), m_main.state().ProgramDir, units);
    if (weather::headerFromCell(m_grid, currentRow(), currentColumn(), units))
        refresh();
}

void RawDataWindow::scanAndFormat()
{
    weather::RawGrid grid = m_grid;
    std::optional<weather::CellProblem> problem;
    if (!runOnGauge(this, m_gauge, QStringLiteral("Scan and format"),
                    [&](platform::Feedback &feedback) {
                        problem = weather::scanAndFormat(grid, &feedback);
                    }))
        return;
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
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_grid.columnCount(); ++c)
            cells << m_grid.cell(r, c);
        rows.push_back(cells);
    }
    // Numbers by value; texts after them, by text.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) {
        const std::optional<double> x = platform::parseNumber(a.value(0));
        const std::optional<double> y = platform::parseNumber(b.value(0));
        if (x && y)
            return *x < *y;
        if (x.has_value() != y.has_value())
            return x.has_value();
        return a.value(0) < b.value(0);
    });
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
    const QString searched = search->text(), replacement = replace->text();
    const bool anyCase = ignoreCase->isChecked();
    if (!runOnGauge(this, m_gauge, QStringLiteral("Search and replace"),
                    [&](platform::Feedback &feedback) {
                        weather::searchAndReplace(grid, searched, replacement, anyCase, &feedback);
                    }))
        return;
    m_grid = std::move(grid);
    refresh();
}

void RawDataWindow::editColumnProperties(int column)
{
    if (column < 0 || column >= m_grid.columnCount())
        return;
    m_view->selectColumn(column);
    ColumnPropertyDialog dialog(m_main.state(), weatherVarPath(), this);
    dialog.load(column, m_grid.props[static_cast<size_t>(column)]);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    QString why;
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
    m_loadedOnce = true;
    refresh();
}

void RawDataWindow::importIntoStation()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    weather::RawGrid grid = m_grid;
    weather::ImportCheck check;
    const bool finished = runOnGauge(
        this, m_gauge, QStringLiteral("Checking the data"),
        [&](platform::Feedback &feedback) { check = weather::checkForImport(grid, &feedback); });
    QApplication::restoreOverrideCursor();
    if (!finished)
        return;
    m_grid = std::move(grid);
    refresh();
    switch (check.kind) {
    case weather::ImportCheck::Problem:
        if (check.row > 0)
            setCurrentCell(check.row, check.column);
        if (!check.message.isEmpty())
            information(this, check.message);
        return;
    case weather::ImportCheck::ConstructQuery: {
        if (!confirm(this, check.message))
            return;
        QString message;
        const Status st = weather::constructDateColumn(m_grid, message);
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
    case weather::ImportCheck::Ready: {
        FileOptionsDialog options(m_main, m_grid, this);
        if (execDialog(options) != QDialog::Accepted)
            return;
        raise();
        if (options.afterChoice() == 1)
            m_saveMenu->popup(mapToGlobal(QPoint(100, 140)));
        if (options.afterChoice() == 0)
            QDialog::accept();
        return;
    }
    }
}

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
    const weather::GridFormat f = format == 0   ? weather::GridFormat::Html
                                  : format == 1 ? weather::GridFormat::Csv
                                  : format == 2 ? weather::GridFormat::Text
                                  : format == 3 ? weather::GridFormat::Document
                                                : weather::GridFormat::Workbook;
    const Status st = weather::saveGrid(m_grid, path, f);
    if (!st) {
        warning(this, st);
        return false;
    }
    return true;
}

void RawDataWindow::printGrid()
{
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const int lineHeight = painter.fontMetrics().height() + 4;
    const int columnWidth = std::max(page.width() / std::max(m_grid.columnCount(), 1), 40);
    int y = lineHeight;
    auto header = [&] {
        painter.drawText(0, y, QStringLiteral("Imported Weather"));
        y += lineHeight * 2;
        for (int c = 0; c < m_grid.columnCount(); ++c)
            painter.drawText(c * columnWidth, y, m_grid.headers.value(c).trimmed());
        y += lineHeight;
    };
    header();
    for (int r = 1; r < m_grid.rowCount(); ++r) {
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
