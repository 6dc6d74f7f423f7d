/*
 * Four station dialogs. One takes a new station's place, one looks for weather files near a point,
 * one edits the import limits as text in a grid, and one launches two console programs in a data
 * folder. A refused entry brings a warning and leaves its dialog open. The limits dialog writes
 * into a table owned by its caller, and the station dialog opens it on the table in the program
 * state. The search and the launcher take that state as const.
 */
#include "weather_manager/ui/station_tools.h"

#include "platform/numbers.h"
#include "platform/process.h"
#include "tool_common/core/terminal.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/core/raw_data.h"
#include "weather_manager/core/station.h"
#include "weather_manager/ui/window_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace skyrel
{

// ---- Station Parameters ----------------------------------------------------------------------

namespace
{
// Fixed notation with four decimals. One minute of arc, 0.016667 degree, becomes 0.0167, so a
// value read back from the field can be off by up to 0.00005 degree.
QString decimalText(double v)
{
    return QString::number(v, 'f', 4);
}
} // namespace

// The decimal fields hold the coordinates that latitude() and longitude() return; the degree and
// minute boxes only help to fill them. Data flows one way: a box overwrites the decimal text,
// while typing a decimal leaves the boxes as they stand.
StationParametersDialog::StationParametersDialog(ProgramState &state, QWidget *parent)
    : QDialog(parent), m_state(state), m_location(new QLineEdit(QStringLiteral("New_Station"))),
      m_latDeg(new QSpinBox), m_latMin(new QSpinBox), m_lonDeg(new QSpinBox),
      m_lonMin(new QSpinBox), m_elevation(new QSpinBox), m_latDec(new QLineEdit),
      m_lonDec(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Station Parameters"));
    m_latDeg->setRange(-89, 89);
    m_latMin->setRange(0, 59);
    m_lonDeg->setRange(-179, 179);
    m_lonMin->setRange(0, 59);
    m_elevation->setRange(0, 10000);
    // The range has to come first, as a spin box starts with a maximum of 99 and would cut 300
    // down to it.
    m_elevation->setValue(300);
    m_latDec->setText(decimalText(0));
    m_lonDec->setText(decimalText(0));
    m_location->setObjectName(QStringLiteral("location"));
    m_latDec->setObjectName(QStringLiteral("decimalLatitude"));
    m_lonDec->setObjectName(QStringLiteral("decimalLongitude"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Location"), m_location);
    auto row = [](QWidget *a, QWidget *b, QWidget *c) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(new QLabel(QStringLiteral("°")));
        l->addWidget(b);
        l->addWidget(new QLabel(QStringLiteral("'")));
        l->addWidget(c, 1);
        return w;
    };
    form->addRow(QStringLiteral("Latitude"), row(m_latDeg, m_latMin, m_latDec));
    form->addRow(QStringLiteral("Longitude"), row(m_lonDeg, m_lonMin, m_lonDec));
    form->addRow(QStringLiteral("Elevation"), m_elevation);

    auto *buttons = new QDialogButtonBox;
    m_ok = buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    QPushButton *help = buttons->addButton(QStringLiteral(" Help"), QDialogButtonBox::HelpRole);
    QPushButton *limits =
        buttons->addButton(QStringLiteral(" Import Limits"), QDialogButtonBox::ActionRole);
    connect(m_ok, &QPushButton::clicked, this, &StationParametersDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] {
        information(this, QStringLiteral("Entry of station latitude and longitude is used to "
                                         "generate solar \nradiation where only sunshine hours "
                                         "are known.  Please update \nstation information on "
                                         "the next screen."));
    });
    connect(limits, &QPushButton::clicked, this, [this] {
        // The limits dialog edits the program state's table in place, so limits confirmed there
        // stay even when this dialog is cancelled afterwards.
        ImportLimitsDialog dialog(m_state.ImportLimitTable, this);
        dialog.exec();
    });

    connect(m_latDeg, &QSpinBox::valueChanged, this, [this] { degreesChanged(true); });
    connect(m_latMin, &QSpinBox::valueChanged, this, [this] { degreesChanged(true); });
    connect(m_lonDeg, &QSpinBox::valueChanged, this, [this] { degreesChanged(false); });
    connect(m_lonMin, &QSpinBox::valueChanged, this, [this] { degreesChanged(false); });
    // textEdited is sent for the user's typing but not for setText(), so the text written by
    // degreesChanged() does not arrive here; that method calls markChanged() itself.
    connect(m_latDec, &QLineEdit::textEdited, this, [this] { markChanged(true); });
    connect(m_lonDec, &QLineEdit::textEdited, this, [this] { markChanged(false); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Each showing starts with OK disabled and both coordinates counted as untouched, so a dialog
// shown again asks for both anew. The fields keep their contents.
void StationParametersDialog::showEvent(QShowEvent *event)
{
    m_latitudeChanged = m_longitudeChanged = false;
    m_ok->setEnabled(false);
    QDialog::showEvent(event);
}

void StationParametersDialog::setLocation(const QString &text)
{
    m_location->setText(text);
}

QString StationParametersDialog::location() const
{
    return m_location->text();
}

// Text that does not parse gives 0, the same as a real 0, so accept() examines the text itself
// before it uses this value.
double StationParametersDialog::latitude() const
{
    return platform::parseNumber(m_latDec->text()).value_or(0);
}

double StationParametersDialog::longitude() const
{
    return platform::parseNumber(m_lonDec->text()).value_or(0);
}

int StationParametersDialog::elevation() const
{
    return m_elevation->value();
}

// Rebuilds one decimal field from its two spin boxes, with 0 seconds, and replaces whatever was
// typed there.
void StationParametersDialog::degreesChanged(bool latitude)
{
    const double v = latitude ? angleFromParts(m_latDeg->value(), m_latMin->value(), 0)
                              : angleFromParts(m_lonDeg->value(), m_lonMin->value(), 0);
    (latitude ? m_latDec : m_lonDec)->setText(decimalText(v));
    markChanged(latitude);
}

// The flags record an edit, not a value: a coordinate of 0 counts once its field was edited. After
// the latitude alone, OK is still disabled.
void StationParametersDialog::markChanged(bool latitude)
{
    (latitude ? m_latitudeChanged : m_longitudeChanged) = true;
    m_ok->setEnabled(m_latitudeChanged && m_longitudeChanged);
}

// Checks the text, then the range, then the 0, 0 case. Each refusal returns before the base
// accept(), which is what closes the dialog.
void StationParametersDialog::accept()
{
    double typed = 0;
    // The result is the position of the error, or 0 for a valid number. The value in typed is not
    // used, as both fields are read again below.
    if (const int p = numberErrorPosition(m_latDec->text(), typed)) {
        warning(this, QStringLiteral("There is an error at position %1 in the latitude.").arg(p));
        return;
    }
    if (const int p = numberErrorPosition(m_lonDec->text(), typed)) {
        warning(this, QStringLiteral("There is an error at position %1 in the longitude.").arg(p));
        return;
    }
    const double lat = latitude(), lon = longitude();
    // The limits themselves pass, so 90 or -180 can be typed although the degree boxes end at 89
    // and 179.
    if (std::fabs(lat) > 90 || std::fabs(lon) > 180) {
        warning(this, QStringLiteral("The latitude lies between -90 and 90, the longitude "
                                     "between -180 and 180."));
        return;
    }
    // 0, 0 is also what the fields contain at the start, so it needs a confirmation. A latitude of
    // 0 with a longitude of 10 is taken without a question.
    if (lat == 0 && lon == 0 &&
        !confirm(this, QStringLiteral("Is your weather station really in the Atlantic Ocean? If "
                                      "no, adjust Lat/Lon.")))
        return;
    QDialog::accept();
}

// ---- Locate Proximate Weather Data ------------------------------------------------------------

ProximateSearchDialog::ProximateSearchDialog(const ProgramState &state, QWidget *parent)
    : QDialog(parent), m_state(state), m_latitude(new QDoubleSpinBox),
      m_longitude(new QDoubleSpinBox), m_accuracy(new QDoubleSpinBox),
      m_useLatitude(new QCheckBox(QStringLiteral("Use in search"))),
      m_useLongitude(new QCheckBox(QStringLiteral("Use in search"))), m_sources(new QListWidget),
      m_results(new QTreeWidget), m_status(new QLabel)
{
    setWindowTitle(QStringLiteral("Locate Proximate Weather Data"));
    for (QDoubleSpinBox *box : {m_latitude, m_longitude, m_accuracy})
        box->setLocale(platform::numberLocale());
    // Each range precedes its value because setValue() clamps to the range in force: with the
    // default minimum of 0, the longitude -97.42 would become 0.
    m_latitude->setRange(-89.99, 89.99);
    m_latitude->setDecimals(2);
    m_latitude->setValue(35.17);
    m_longitude->setRange(-179.999, 179.99);
    m_longitude->setDecimals(3);
    m_longitude->setValue(-97.42);
    m_accuracy->setRange(0, 90);
    m_accuracy->setValue(5);
    m_useLatitude->setChecked(true);
    m_useLongitude->setChecked(true);

    auto *target = new QGroupBox(QStringLiteral("Target Coordinates"));
    auto *grid = new QGridLayout(target);
    grid->addWidget(new QLabel(QStringLiteral("Latitude")), 0, 0);
    grid->addWidget(m_latitude, 0, 1);
    grid->addWidget(m_useLatitude, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Longitude")), 1, 0);
    grid->addWidget(m_longitude, 1, 1);
    grid->addWidget(m_useLongitude, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Accuracy (±°)")), 2, 0);
    grid->addWidget(m_accuracy, 2, 1);

    auto *sources = new QGroupBox(QStringLiteral("Search List"));
    // search() reads these entries by position, 0 to 2, so the order here and the item numbers
    // there have to change together.
    for (const char *t : {"Skyrel data files", "KAVEL v4 files", "MIRTA 1.0 data files"}) {
        auto *item = new QListWidgetItem(QString::fromUtf8(t), m_sources);
        item->setCheckState(Qt::Checked);
    }
    (new QVBoxLayout(sources))->addWidget(m_sources);

    m_results->setRootIsDecorated(false);
    m_results->setHeaderLabels(
        {QStringLiteral("Site"), QStringLiteral("Latitude"), QStringLiteral("Longitude")});
    auto *buttons = new QDialogButtonBox;
    QPushButton *searchButton =
        buttons->addButton(QStringLiteral("Search"), QDialogButtonBox::ActionRole);
    QPushButton *clear = buttons->addButton(QStringLiteral("Clear"), QDialogButtonBox::ResetRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(searchButton, &QPushButton::clicked, this, &ProximateSearchDialog::search);
    connect(clear, &QPushButton::clicked, m_results, &QTreeWidget::clear);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(target);
    top->addWidget(sources);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_results, 1);
    layout->addWidget(buttons);
    layout->addWidget(m_status);
    resize(600, 440);
}

// Copies the fields into a query, has findProximate() collect the matches, then lists them. The
// old rows go first, so the results of two searches do not mix.
void ProximateSearchDialog::search()
{
    m_results->clear();
    ProximateQuery q;
    q.latitude = m_latitude->value();
    q.longitude = m_longitude->value();
    q.accuracy = m_accuracy->value();
    q.useLatitude = m_useLatitude->isChecked();
    q.useLongitude = m_useLongitude->isChecked();
    q.stationFiles = m_sources->item(0)->checkState() == Qt::Checked;
    q.kavel4Files = m_sources->item(1)->checkState() == Qt::Checked;
    q.mirta10Files = m_sources->item(2)->checkState() == Qt::Checked;
    std::vector<ProximateMatch> matches;
    // Override cursors stack, so this one needs its restoreOverrideCursor() after the run. A
    // return between the two would leave the wait cursor on the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The search runs on a worker; the status line names each file it examines.
    toolcommon::ProgressDialog dialog(QStringLiteral("Searching"), this);
    connect(&dialog, &toolcommon::ProgressDialog::messageReported, m_status, &QLabel::setText);
    // The lambda uses q and matches by reference. Both are locals of this function, so they must
    // stay alive until the search has ended; the matches are read only after run() has returned
    // its status.
    const platform::Status st = dialog.run([&](platform::Feedback &feedback) {
        return findProximate(q, m_state, matches, &feedback);
    });
    QApplication::restoreOverrideCursor();
    m_status->clear();
    if (dialog.cancelRequested())
        return; // the list stays empty, as before the search
    // Matches are listed before the status is tested, so whatever was gathered before an error is
    // still shown along with the warning.
    for (const ProximateMatch &m : matches)
        new QTreeWidgetItem(m_results, {m.path, m.latitude, m.longitude});
    m_results->header()->resizeSections(QHeaderView::ResizeToContents);
    if (!st)
        warning(this, st);
}

// ---- Edit Import Limits ---------------------------------------------------------------------

ImportLimitsDialog::ImportLimitsDialog(ImportLimits &limits, QWidget *parent)
    : QDialog(parent), m_limits(limits), m_grid(new QTableWidget(LimitCount, 4))
{
    // The dialog keeps a reference to the caller's table, which must therefore outlive it. Edits
    // stay in the grid as text until accept().
    setWindowTitle(QStringLiteral("Edit Import Limits"));
    m_grid->setObjectName(QStringLiteral("importLimits"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Minimum"),
                                       QStringLiteral("Maximum"), QStringLiteral("Delta")});
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 200);
    fill(limits);
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("limitsOk"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *reset =
        buttons->addButton(QStringLiteral("Reset Defaults"), QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportLimitsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &ImportLimitsDialog::resetDefaults);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    resize(520, 480);
}

// setItem() hands the item to the table, which deletes the one it replaces, so the grid can be
// filled repeatedly. The constructor's call puts an item in every cell, and accept() counts on
// that.
void ImportLimitsDialog::fill(const ImportLimits &limits)
{
    for (int r = 0; r < LimitCount; ++r) {
        const ImportLimit &l = limits[static_cast<size_t>(r)];
        const QString cells[4] = {l.description, QString::number(l.VarMin),
                                  QString::number(l.VarMax), QString::number(l.VarDelt)};
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// Only the grid changes. The caller's limits take the built-in values when OK is pressed, and
// Cancel drops them.
void ImportLimitsDialog::resetDefaults()
{
    fill(builtInImportLimits());
}

// Collects the value columns as text and leaves it to applyLimitsGrid() to check them and carry
// them into the caller's table.
void ImportLimitsDialog::accept()
{
    std::vector<std::array<QString, 3>> rows;
    for (int r = 0; r < LimitCount; ++r) {
        std::array<QString, 3> row;
        // Shifted by one past the names in column 0, which are not read back: c = 0 is Minimum, c
        // = 2 is Delta.
        for (int c = 0; c < 3; ++c)
            row[static_cast<size_t>(c)] = m_grid->item(r, c + 1)->text();
        rows.push_back(row);
    }
    if (const auto problem = applyLimitsGrid(rows, m_limits)) {
        // The problem counts rows from 1 and the grid from 0, so row 3 selects grid row 2. The
        // column is used as it is, since the names take grid column 0.
        m_grid->setCurrentCell(problem->row - 1, problem->column);
        warning(this, problem->message);
        return;
    }
    QDialog::accept();
}

// ---- Fourier weather generator ----------------------------------------------------------------

FourierGeneratorDialog::FourierGeneratorDialog(const ProgramState &state, const QString &programDir,
                                               toolcommon::Desktop &desktop, QWidget *parent)
    : QDialog(parent), m_desktop(desktop), m_programDir(programDir),
      m_directory(new QLineEdit(state.WeatherDir))
{
    setWindowTitle(QStringLiteral("Spectral Weather Generator"));
    auto *pages = new QTabWidget;
    auto *main = new QWidget;
    auto *mainLayout = new QGridLayout(main);
    mainLayout->addWidget(new QLabel(QStringLiteral("Data Directory (wth, cli, and wtg files)")), 0,
                          0, 1, 3);
    m_directory->setObjectName(QStringLiteral("dataDirectory"));
    auto *browse = new QPushButton(QStringLiteral("..."));
    connect(browse, &QPushButton::clicked, this, [this] {
        // The chooser starts at the folder in the field. An empty result changes nothing; any
        // other replaces the text, which in turn refreshes the lists.
        const QString dir = m_desktop.folderName(this, QString(), m_directory->text());
        if (!dir.isEmpty())
            m_directory->setText(QDir::toNativeSeparators(dir));
    });
    mainLayout->addWidget(m_directory, 1, 0, 1, 2);
    mainLayout->addWidget(browse, 1, 2);
    auto *refreshButton = new QPushButton(QStringLiteral("Refresh File Lists"));
    mainLayout->addWidget(refreshButton, 2, 0, 1, 3, Qt::AlignLeft);
    auto *first = new QPushButton(
        QStringLiteral("Create Spectral Weather Generator Parameters (Climate File)"));
    first->setObjectName(QStringLiteral("startFirst"));
    auto *second =
        new QPushButton(QStringLiteral("Create Spectral Weather Generator Output (WTG) File"));
    second->setObjectName(QStringLiteral("startSecond"));
    mainLayout->addWidget(new QLabel(QStringLiteral("First")), 3, 0);
    mainLayout->addWidget(first, 3, 1, 1, 2);
    mainLayout->addWidget(new QLabel(QStringLiteral("Second")), 4, 0);
    mainLayout->addWidget(second, 4, 1, 1, 2);
    mainLayout->setRowStretch(5, 1);
    mainLayout->setColumnStretch(1, 1);
    pages->addTab(main, QStringLiteral("Spectral Generator"));
    // The tabs follow the order of the masks in refresh() and of the index given to files(), so
    // all three have to agree.
    const char *const captions[3] = {"WTH Files", "CLI Files", "WTG Files"};
    for (int i = 0; i < 3; ++i) {
        m_lists[i] = new QListWidget;
        m_lists[i]->setSortingEnabled(true);
        pages->addTab(m_lists[i], QString::fromLatin1(captions[i]));
    }
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral(" Close"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the three lists exist, because refresh() writes to them. Each edit of the
    // folder name, letter by letter, reads the folder again.
    connect(m_directory, &QLineEdit::textChanged, this, &FourierGeneratorDialog::refresh);
    connect(refreshButton, &QPushButton::clicked, this, &FourierGeneratorDialog::refresh);
    connect(first, &QPushButton::clicked, this, [this] { start(true); });
    connect(second, &QPushButton::clicked, this, [this] { start(false); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);
    resize(634, 451);
    // The field got its text before the signal was connected, so the first listing has to be asked
    // for.
    refresh();
}

// A folder that does not exist gives three empty lists and no message, as happens while a path is
// being typed. An empty field lists the program's working directory.
void FourierGeneratorDialog::refresh()
{
    const QDir dir(m_directory->text());
    const char *const masks[3] = {"*.wth", "*.cli", "*.wtg"};
    for (int i = 0; i < 3; ++i) {
        m_lists[i]->clear();
        // Name filters ignore case by default, so STATION.WTH matches *.wth too.
        const QStringList names = dir.entryList({QString::fromLatin1(masks[i])}, QDir::Files,
                                                QDir::Name | QDir::IgnoreCase);
        m_lists[i]->addItems(names);
    }
}

// Checks the program file, then a terminal to run it in, then the launch itself, and each failure
// shows its own message. True means the terminal was started, not that the program has done its
// work.
bool FourierGeneratorDialog::start(bool first)
{
    const QString program =
        QDir(m_programDir).filePath(first ? QStringLiteral("Gaddor") : QStringLiteral("Hurnel"));
    if (!QFileInfo(program).isExecutable()) {
        warning(this, QStringLiteral("The file ") + QDir::toNativeSeparators(program) +
                          QStringLiteral(" was not found!"));
        return false;
    }
    // The programs talk with the user on a console of their own; the manager does not wait.
    // The console stays open after the program ends, so its last lines can be read.
    const toolcommon::TerminalStart console =
        toolcommon::terminalStart(program, {}, toolcommon::AfterEnd::WaitForKey);
    if (console.terminal.isEmpty()) {
        warning(this, toolcommon::noTerminalText(program, console.tried));
        return false;
    }
    // The folder in the field becomes the working directory. The program is given no arguments, so
    // this is how it is pointed at the data.
    const platform::LaunchResult launched =
        m_desktop.start(console.terminal, console.arguments, m_directory->text());
    if (!launched.started) {
        warning(this, QStringLiteral("Could not start ") + QDir::toNativeSeparators(program) +
                          QStringLiteral(": ") + launched.error);
        return false;
    }
    return true;
}

} // namespace skyrel
