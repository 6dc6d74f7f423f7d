#include "weather_manager/ui/table_chart_window.h"
#include "platform/db/database.h"

#include "tool_common/ui/plot_options/chart_output.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "weather_manager/core/station_navigation.h"
#include "weather_manager/core/summary_files.h"
#include "weather_manager/ui/chart_dialogs.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/plot_selection_dialog.h"
#include "weather_manager/ui/table_page.h"
#include "weather_manager/ui/window_host.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace skyrel
{

namespace po = toolcommon::plotoptions;

const std::array<ChartVariable, 12> &chartVariables()
{
    static const std::array<ChartVariable, 12> variables = {{
        {"TMAX", "Maximum Temperature", "Temperature (°C)", "Temperature (°C)"},
        {"TMIN", "Minimum Temperature", "Temperature (°C)", "Temperature (°C)"},
        {"RAIN", "Rainfall (mm)", "Rain (mm)", "Rain (mm)"},
        {"SRAD", "Solar Radiation", "Radiation (Mj/m2/day)", "Radiation (Mj/m2/day)"},
        {"SUNH", "Sunshine Hours", "Hours", "Hours"},
        {"DEWP", "Dew Point", "Temperature (°C)", "Dew Point (°C)"},
        {"WIND", "Wind", "Km (day)", "Wind (km/h)"},
        {"PAR", "PAR", "Mol/m2/day", "PAR"},
        {"TDRY", "TDRY", "Temperature (°C)", "TDRY"},
        {"TWET", "TWET", "Temperature (°C)", "TWET"},
        {"EVAP", "EVAP", "mm", "EVAP"},
        {"RHUM", "RHUM", "%", "RHUM"},
    }};
    return variables;
}

int chartVariableRow(const QString &field)
{
    const QString name = field.trimmed().toUpper();
    for (std::size_t i = 0; i < chartVariables().size(); ++i)
        if (name == QLatin1String(chartVariables()[i].field))
            return int(i);
    return -1;
}

namespace
{
struct SeriesStyle {
    int row; // 0-11
    bool second;
    const char *title;
    bool bars;
    QRgb colour;
    bool dateLabels;
};
// Indexed by series number - 1.
const SeriesStyle Styles[TableChartWindow::SeriesCount] = {
    {1, false, "TMIN", false, qRgb(0, 255, 0), false},    // 1
    {0, false, "TMAX", false, qRgb(0, 0, 255), true},     // 2
    {2, false, "Rain", true, qRgb(255, 0, 0), true},      // 3
    {3, false, "SRAD", false, qRgb(255, 0, 255), true},   // 4
    {4, false, "SUNH", false, qRgb(0, 128, 128), true},   // 5
    {1, true, "TMIN2", false, qRgb(255, 0, 255), true},   // 6
    {0, true, "TMAX2", false, qRgb(255, 0, 0), true},     // 7
    {2, true, "Rain2", true, qRgb(0, 255, 0), true},      // 8
    {3, true, "SRAD2", false, qRgb(128, 0, 0), true},     // 9
    {4, true, "SUNH2", false, qRgb(0, 0, 255), true},     // 10
    {5, false, "DEWP", false, qRgb(128, 0, 0), true},     // 11
    {6, false, "WIND", false, qRgb(255, 255, 0), false},  // 12
    {7, false, "PAR", false, qRgb(128, 0, 128), false},   // 13
    {8, false, "TDRY", false, qRgb(0, 128, 0), true},     // 14
    {9, false, "TWET", false, qRgb(0, 0, 128), false},    // 15
    {10, false, "EVAP", false, qRgb(128, 128, 0), false}, // 16
    {11, false, "RHUM", false, qRgb(0, 0, 0), true},      // 17
    {5, true, "DEWP2", false, qRgb(128, 0, 0), true},     // 18
    {6, true, "WIND2", false, qRgb(255, 255, 0), false},  // 19
    {7, true, "PAR2", false, qRgb(128, 0, 128), false},   // 20
    {8, true, "TDRY2", false, qRgb(0, 128, 0), false},    // 21
    {9, true, "TWET2", false, qRgb(0, 0, 128), false},    // 22
    {10, true, "EVAP2", false, qRgb(128, 128, 0), false}, // 23
    {11, true, "RHUM2", false, qRgb(0, 0, 0), false},     // 24
};

// The program's data folder, where the summary statistics sets of its stations lie.
QString dataFolder(const weather::ProgramState &state)
{
    return QDir(state.ProgramDir).filePath(QStringLiteral("data"));
}

// A file of that name in its folder, whatever the case of its name; empty when none.
QString existingIgnoringCase(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

std::function<QString()> folderOf(MainWindow &main)
{
    return [&main] { return main.state().ProgramDir; };
}
} // namespace

struct TableChartWindow::Series {
    QLineSeries *line = nullptr;
    std::vector<QPointF> points; // the data (bars are drawn as spikes from 0)
    SeriesMarks marks;
    bool attached = false;
    QColor colour;
};

int TableChartWindow::seriesOfRow(int row, bool second)
{
    for (int i = 0; i < SeriesCount; ++i)
        if (Styles[i].row == row && Styles[i].second == second)
            return i + 1;
    return 0;
}

QColor TableChartWindow::defaultColour(int number)
{
    return QColor(Styles[number - 1].colour);
}

// --- Table to Plot ---------------------------------------------------------------------------

TableToPlotDialog::TableToPlotDialog(std::function<QSqlDatabase()> database, QWidget *parent)
    : QDialog(parent), m_database(std::move(database)), m_list(new QListWidget),
      m_selected(new QGroupBox(QStringLiteral("Selected Table"))), m_selectedName(new QLabel),
      m_grid(new QTableView)
{
    setWindowTitle(QStringLiteral("Table to Plot"));
    m_list->setObjectName(QStringLiteral("tables"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *left = new QGroupBox(QStringLiteral("List of all database tables"));
    (new QVBoxLayout(left))->addWidget(m_list);
    m_selectedName->hide();
    auto *navigator = new QToolBar;
    auto go = [this](int delta, bool absolute) {
        if (!m_model || m_model->rowCount() == 0)
            return;
        const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
        int row = absolute ? (delta < 0 ? 0 : m_model->rowCount() - 1) : current + delta;
        row = std::clamp(row, 0, m_model->rowCount() - 1);
        m_grid->selectRow(row);
    };
    navigator->addAction(QStringLiteral("First"), this, [go] { go(-1, true); });
    navigator->addAction(QStringLiteral("Prior"), this, [go] { go(-1, false); });
    navigator->addAction(QStringLiteral("Next"), this, [go] { go(1, false); });
    navigator->addAction(QStringLiteral("Last"), this, [this, go] {
        while (m_model && m_model->canFetchMore())
            m_model->fetchMore();
        go(1, true);
    });
    navigator->addAction(QStringLiteral("Insert"), this, [this] {
        if (m_model)
            m_model->insertRow(m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0);
    });
    navigator->addAction(QStringLiteral("Delete"), this, [this] {
        if (m_model && m_grid->currentIndex().isValid() &&
            confirmDelete(this, QStringLiteral("Delete record?"))) {
            m_model->removeRow(m_grid->currentIndex().row());
            m_model->submitAll();
        }
    });
    navigator->addAction(QStringLiteral("Edit"), this, [this] {
        if (m_grid->currentIndex().isValid())
            m_grid->edit(m_grid->currentIndex());
    });
    navigator->addAction(QStringLiteral("Post"), this, [this] {
        if (m_model && !m_model->submitAll())
            warning(this, platform::db::describeRefusal(m_model->lastError()).message);
    });
    navigator->addAction(QStringLiteral("Cancel"), this, [this] {
        if (m_model)
            m_model->revertAll();
    });
    navigator->addAction(QStringLiteral("Refresh"), this, [this] {
        if (m_model)
            m_model->select();
    });
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *right = new QVBoxLayout(m_selected);
    right->addWidget(m_grid);
    right->addWidget(navigator);
    right->addWidget(m_selectedName);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addWidget(m_selected, 1);
    resize(650, 335);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pick(item->text()); });
}

void TableToPlotDialog::showEvent(QShowEvent *event)
{
    m_list->clear();
    m_list->addItems(m_database().tables());
    QDialog::showEvent(event);
}

void TableToPlotDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // A partly fetched table keeps a read open on the main connection, which blocks the writes
    // of every worker (an import) until it ends: a closed window lets go of its table.
    m_grid->setModel(nullptr);
    if (m_model)
        m_model->submit();
    delete m_model;
    m_model = nullptr;
}

void TableToPlotDialog::pick(const QString &table)
{
    m_selectedName->setText(table);
    m_selected->setTitle(QStringLiteral("Selected Table : ") + table);
    m_grid->setModel(nullptr);
    delete m_model;
    m_model = new QSqlTableModel(this, m_database());
    m_model->setTable(table);
    m_model->setEditStrategy(QSqlTableModel::OnRowChange);
    m_model->select();
    m_grid->setModel(m_model);
    showDatesAsDates(m_grid);
}

QString TableToPlotDialog::selectedTable() const
{
    return m_selectedName->text();
}

// --- The chart window ------------------------------------------------------------------------

TableChartWindow::TableChartWindow(MainWindow &main)
    : QDialog(&main), m_main(main), m_chart(new QChart), m_view(new QChartView(m_chart)),
      m_left(new QValueAxis), m_bottom(new QCategoryAxis), m_zoom(std::make_unique<po::ChartZoom>())
{
    setWindowTitle(QStringLiteral("Skyrel Chart"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fontChooser = [](const QFont &current, QWidget *owner) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, owner, QStringLiteral("Font"));
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setBold(true);
    m_chart->setTitle(QStringLiteral("Skyrel Chart"));
    m_chart->setTitleFont(titleFont);
    m_chart->setTitleBrush(QColor(0, 0, 255));
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->addAxis(m_bottom, Qt::AlignBottom);
    m_chart->addAxis(m_left, Qt::AlignLeft);
    m_bottom->setTitleText(QStringLiteral("Date"));
    m_left->setTitleText(QStringLiteral(" "));
    m_chart->legend()->setAlignment(Qt::AlignRight);
    connect(m_bottom, &QValueAxis::rangeChanged, this, [this] {
        if (m_relabelling)
            return;
        m_relabelling = true;
        labelAxis(m_bottom, m_dateAxis);
        m_relabelling = false;
    });
    m_view->setRenderHint(QPainter::Antialiasing);
    m_marks = new MarksLayer(m_chart);
    m_marks->setSources([this] {
        std::vector<const SeriesMarks *> out;
        for (const auto &s : m_series)
            if (s->attached)
                out.push_back(&s->marks);
        return out;
    });

    for (int i = 0; i < SeriesCount; ++i) {
        auto s = std::make_unique<Series>();
        s->line = new QLineSeries(this);
        s->line->setName(QString::fromLatin1(Styles[i].title));
        s->line->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        s->colour = QColor(Styles[i].colour);
        QPen pen(s->colour);
        pen.setWidth(Styles[i].bars ? 3 : 1);
        s->line->setPen(pen);
        s->marks.points = &s->points;
        s->marks.series = s->line;
        s->marks.colour = Qt::black;
        m_series[std::size_t(i)] = std::move(s);
    }

    m_selection = new PlotSelectionDialog(*this);
    m_tablePick = new TableToPlotDialog([this] { return m_main.database(); }, this);
    m_chartType = new ChartTypeDialog(this);
    m_stats = new SeriesStatsDialog(this);

    auto *tools = new QToolBar;
    tools->setObjectName(QStringLiteral("chartTools"));
    auto add = [&](const QString &name, const QString &hint, const QString &text, auto slot) {
        QAction *a = tools->addAction(text, this, slot);
        a->setObjectName(name);
        a->setToolTip(hint);
        return a;
    };
    add(QStringLiteral("selectPlots"), QStringLiteral("Select plot(s)"),
        QStringLiteral("Select plot(s)"), [this] { m_selection->exec(); });
    auto *output = new QToolButton;
    output->setText(QStringLiteral("Graph output"));
    output->setPopupMode(QToolButton::InstantPopup);
    output->setMenu(chartOutputMenu(
        this, m_main.desktop(), [this] { return m_view; }, folderOf(m_main),
        QStringLiteral("Skyrel.bmp"), QStringLiteral("Skyrel.wmf")));
    tools->addWidget(output);
    add(QStringLiteral("zoomIn"), QStringLiteral("Zoom in"), QStringLiteral("Zoom in"),
        [this] { zoom(120); });
    add(QStringLiteral("zoomOut"), QStringLiteral("Zoom out"), QStringLiteral("Zoom out"),
        [this] { zoom(80); });
    add(QStringLiteral("cancelZoom"), QStringLiteral("Cancel zoom"), QStringLiteral("Cancel zoom"),
        [this] { cancelZoom(); });
    tools->addSeparator();
    add(QStringLiteral("scrollLeft"), QStringLiteral("Scroll left"), QStringLiteral("Left"),
        [this] { scroll(true, 10); });
    add(QStringLiteral("scrollRight"), QStringLiteral("Scroll right"), QStringLiteral("Right"),
        [this] { scroll(true, -10); });
    add(QStringLiteral("scrollUp"), QStringLiteral("Scroll up"), QStringLiteral("Up"),
        [this] { scroll(false, 10); });
    add(QStringLiteral("scrollDown"), QStringLiteral("Scroll down"), QStringLiteral("Down"),
        [this] { scroll(false, -10); });
    tools->addSeparator();
    add(QStringLiteral("openDatabase"), QStringLiteral("Open database"),
        QStringLiteral("Open database"), [this] { openDatabase(); });
    m_summaryAction = add(QStringLiteral("summaryGraph"), QStringLiteral("Display Summary Graph"),
                          QStringLiteral("Summary"), [this] { displaySummaryGraph(); });
    m_summaryAction->setEnabled(false);
    add(QStringLiteral("closeGraph"), QStringLiteral("Close Graph Window"), QStringLiteral("Close"),
        [this] { accept(); });

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("chartGrid"));
    auto *gridPanel = new QWidget;
    (new QVBoxLayout(gridPanel))->addWidget(m_grid);
    gridPanel->setMinimumHeight(122);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_view);
    splitter->addWidget(gridPanel);
    splitter->setStretchFactor(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(splitter, 1);
    resize(668, 514);
    resetChart();
}

TableChartWindow::~TableChartWindow() = default;

QLineSeries *TableChartWindow::series(int number) const
{
    return m_series[std::size_t(number - 1)]->line;
}

bool TableChartWindow::attached(int number) const
{
    return m_series[std::size_t(number - 1)]->attached;
}

bool TableChartWindow::active(int number) const
{
    const Series &s = *m_series[std::size_t(number - 1)];
    return s.attached && s.line->isVisible();
}

QString TableChartWindow::seriesTitle(int number) const
{
    return QString::fromLatin1(Styles[number - 1].title);
}

int TableChartWindow::pointCount(int number) const
{
    return int(m_series[std::size_t(number - 1)]->points.size());
}

void TableChartWindow::setActive(int number, bool on)
{
    Series &s = *m_series[std::size_t(number - 1)];
    s.line->setVisible(on);
    refreshAxes();
    refreshLegend();
}

void TableChartWindow::setMarks(int number, bool on)
{
    m_series[std::size_t(number - 1)]->marks.visible = on;
    m_marks->update();
}

bool TableChartWindow::marks(int number) const
{
    return m_series[std::size_t(number - 1)]->marks.visible;
}

void TableChartWindow::setColour(int number, const QColor &colour)
{
    Series &s = *m_series[std::size_t(number - 1)];
    s.colour = colour;
    QPen pen = s.line->pen();
    pen.setColor(colour);
    s.line->setPen(pen);
}

QColor TableChartWindow::colour(int number) const
{
    return m_series[std::size_t(number - 1)]->colour;
}

void TableChartWindow::detachAll()
{
    for (auto &s : m_series) {
        if (s->attached) {
            m_chart->removeSeries(s->line);
            s->line->setParent(this);
        }
        s->attached = false;
        s->line->setVisible(false);
    }
    m_attachOrder.clear();
}

void TableChartWindow::attach(int number)
{
    Series &s = *m_series[std::size_t(number - 1)];
    if (!s.attached) {
        s.line->setVisible(false);
        m_chart->addSeries(s.line);
        s.line->attachAxis(m_bottom);
        s.line->attachAxis(m_left);
        s.attached = true;
        m_attachOrder.push_back(number);
    }
}

void TableChartWindow::loadPoints(int number, const std::vector<QPointF> &points,
                                  const QStringList &dates)
{
    Series &s = *m_series[std::size_t(number - 1)];
    const SeriesStyle &style = Styles[number - 1];
    s.points = points;
    QList<QPointF> drawn;
    if (style.bars) {
        // A bar is a spike from 0 to the value at its date.
        drawn.reserve(qsizetype(points.size() * 3));
        for (const QPointF &p : points)
            drawn << QPointF(p.x(), 0) << p << QPointF(p.x(), 0);
    } else {
        drawn = QList<QPointF>(points.begin(), points.end());
    }
    s.line->replace(drawn);
    // Marks: the value, or for series 11 to 24 the date label where the series carries one.
    s.marks.texts.clear();
    s.marks.texts.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool label = number >= 11 && style.dateLabels && int(i) < dates.size();
        s.marks.texts.push_back(label ? dates[int(i)] : QString::number(points[i].y()));
    }
}

bool TableChartWindow::readTable(const QString &table, bool second)
{
    const QSqlDatabase db = m_main.database();
    QSqlQuery query(db);
    const QString name = db.driver()->escapeIdentifier(table, QSqlDriver::TableName);
    if (table.isEmpty() || !db.tables().contains(table, Qt::CaseInsensitive) ||
        !query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(name))) {
        const QString why = table.isEmpty() ? QStringLiteral("No table name specified.")
                                            : QStringLiteral("Table does not exist. ") + table;
        warning(this,
                query.lastError().isValid() && !table.isEmpty() ? query.lastError().text() : why);
        return false;
    }
    const QSqlRecord record = query.record();
    std::vector<int> rows(std::size_t(record.count()), -1);
    for (int f = 0; f < record.count(); ++f) {
        const QString field = record.fieldName(f).trimmed().toUpper();
        if (second)
            // Each field name is shown as it is compared, in field order.
            m_main.logLine(QStringLiteral("Comparison field: ") + field);
        rows[std::size_t(f)] = chartVariableRow(field);
    }
    std::vector<std::vector<QPointF>> points(record.count());
    QStringList dates;
    while (query.next()) {
        const double date = query.value(0).toDouble();
        dates << shortDateText(date);
        for (int f = 0; f < record.count(); ++f)
            if (rows[std::size_t(f)] >= 0 && !query.isNull(f))
                points[std::size_t(f)].emplace_back(date, query.value(f).toDouble());
    }
    bool shown = false;
    for (int f = 0; f < record.count(); ++f) {
        const int row = rows[std::size_t(f)];
        if (row < 0)
            continue;
        const int number = seriesOfRow(row, second);
        // Dates of the rows that hold a value of this field.
        QStringList own;
        own.reserve(qsizetype(points[std::size_t(f)].size()));
        for (const QPointF &p : points[std::size_t(f)])
            own << shortDateText(p.x());
        loadPoints(number, points[std::size_t(f)], own);
        attach(number);
        m_selection->enableRow(row, second);
        if (!shown) {
            shown = true;
            m_selection->tickRow(row, second);
            m_left->setTitleText(QString::fromUtf8(chartVariables()[std::size_t(row)].initTitle));
        }
    }
    refreshAxes();
    refreshLegend();
    return true;
}

void TableChartWindow::resetChart()
{
    m_left->setTitleText(QStringLiteral(" "));
    detachAll();
    m_selection->reset();
    refreshAxes();
}

void TableChartWindow::fillDialogTexts()
{
    m_selection->setTexts(po::titleFirstLine(m_chart), m_left->titleText(), m_bottom->titleText());
}

QString TableChartWindow::summaryPrefix() const
{
    const QString full = QDir(dataFolder(m_main.state())).filePath(m_table1);
    return weather::summaryPrefix(full + QStringLiteral("_APA.sum"));
}

void TableChartWindow::loadFirstTable()
{
    if (!m_main.stationLoaded()) {
        warning(this, weather::noStationText());
        return;
    }
    m_table1 = m_main.state().PlotTableName;
    const QString full = QDir(dataFolder(m_main.state())).filePath(m_table1);
    po::setTitleFirstLine(m_chart, QStringLiteral("Skyrel Chart - ") + full);
    m_summaryAction->setEnabled(!existingIgnoringCase(full + QStringLiteral("_APA.sum")).isEmpty());
    resetChart();
    releaseGrid();
    if (readTable(m_table1, false)) {
        m_gridModel = new QSqlTableModel(this, m_main.database());
        m_gridModel->setTable(m_table1);
        m_gridModel->setEditStrategy(QSqlTableModel::OnRowChange);
        m_gridModel->setSort(0, Qt::AscendingOrder);
        m_gridModel->select();
        m_grid->setModel(m_gridModel);
        showDatesAsDates(m_grid);
    }
    fillDialogTexts();
}

void TableChartWindow::loadComparisonTable()
{
    if (!m_main.stationLoaded()) {
        warning(this, weather::noStationText());
        return;
    }
    const QString table = m_tablePick->selectedTable();
    // The comparison's series replace any earlier comparison.
    for (int n = 1; n <= SeriesCount; ++n) {
        Series &s = *m_series[std::size_t(n - 1)];
        if (Styles[n - 1].second && s.attached) {
            m_chart->removeSeries(s.line);
            s.line->setParent(this);
            s.attached = false;
            m_attachOrder.erase(std::remove(m_attachOrder.begin(), m_attachOrder.end(), n),
                                m_attachOrder.end());
        }
    }
    if (readTable(table, true))
        m_table2 = table;
    fillDialogTexts();
}

void TableChartWindow::openDatabase()
{
    if (m_tablePick->exec() != QDialog::Accepted)
        return;
    if (m_chartType->exec() != QDialog::Accepted)
        return;
    if (m_chartType->choice() == 0) {
        m_main.state().PlotTableName = m_tablePick->selectedTable();
        loadFirstTable();
    } else {
        loadComparisonTable();
    }
}

void TableChartWindow::displaySummaryGraph()
{
    m_main.state().SummaryFilePrefix = summaryPrefix();
    m_main.showSummaryPlots(false);
}

void TableChartWindow::refreshAxes()
{
    m_dateAxis = false;
    for (const auto &s : m_series)
        if (s->attached && s->line->isVisible() && Styles[&s - m_series.data()].dateLabels)
            m_dateAxis = true;
    po::applyAxisRanges(m_chart);
    m_relabelling = true;
    labelAxis(m_bottom, m_dateAxis);
    m_relabelling = false;
    m_marks->update();
}

void TableChartWindow::refreshLegend()
{
    for (int number : m_attachOrder) {
        QLineSeries *line = series(number);
        for (QLegendMarker *m : m_chart->legend()->markers(line)) {
            m->setVisible(line->isVisible());
            m->disconnect(this);
            connect(m, &QLegendMarker::clicked, this, [this, line] {
                const QStringList titles = legendTitles();
                int entry = 0;
                for (int n : m_attachOrder) {
                    if (series(n) == line)
                        break;
                    if (series(n)->isVisible())
                        ++entry;
                }
                (void)titles;
                describeLegendEntry(entry);
            });
        }
    }
}

QStringList TableChartWindow::legendTitles() const
{
    QStringList titles;
    for (int number : m_attachOrder)
        if (series(number)->isVisible())
            titles << seriesTitle(number);
    return titles;
}

bool TableChartWindow::describeLegendEntry(int entry)
{
    int n = -1;
    for (int number : m_attachOrder)
        if (series(number)->isVisible() && entry-- == 0) {
            n = number;
            break;
        }
    if (n < 0)
        return false;
    const Series &s = *m_series[std::size_t(n - 1)];
    QStringList values{seriesTitle(n), QString::number(s.points.size())};
    if (s.points.empty()) {
        values << QString() << QString() << QString() << QString();
    } else {
        auto [minX, maxX] = std::minmax_element(s.points.begin(), s.points.end(),
                                                [](auto &a, auto &b) { return a.x() < b.x(); });
        auto [minY, maxY] = std::minmax_element(s.points.begin(), s.points.end(),
                                                [](auto &a, auto &b) { return a.y() < b.y(); });
        values << shortDateText(maxX->x()) << shortDateText(minX->x()) << QString::number(maxY->y())
               << QString::number(minY->y());
    }
    m_stats->showValues(values);
    return true;
}

void TableChartWindow::zoom(double percent)
{
    m_zoom->zoom(m_chart, percent);
}

void TableChartWindow::cancelZoom()
{
    m_zoom->cancel(m_chart);
}

void TableChartWindow::scroll(bool horizontal, double percent)
{
    po::ChartZoom::scroll(m_chart, horizontal, percent);
}

void TableChartWindow::releaseGrid()
{
    m_grid->setModel(nullptr);
    if (m_gridModel)
        m_gridModel->submit(); // the row being edited is kept, as a row change would keep it
    delete m_gridModel;
    m_gridModel = nullptr;
}

void TableChartWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The window lives for the whole run: closed, it lets go of its table (see TableToPlotDialog).
    if (!event->spontaneous())
        releaseGrid();
}

void TableChartWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    cancelZoom();
    loadFirstTable();
}

} // namespace skyrel
