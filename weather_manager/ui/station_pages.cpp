#include "weather_manager/ui/station_pages.h"

#include "platform/numbers.h"

#include "platform/text_io.h"
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/ui/table_page.h"
#include "weather_manager/ui/window_host.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace skyrel
{

namespace
{
const char *const ClimateClasses[] = {"Af   Wet equatorial climate",
                                      "Am   Tropical monsoon and trade-wind littoral climates",
                                      "Aw   Tropical wet-dry climate",
                                      "BWh  Tropical and subtropical desert climate",
                                      "BSh  Tropical and subtropical steppe climate",
                                      "BSk  Mid-latitude steppe and desert climate",
                                      "Cfa  Cwa - Humid subtropical climate",
                                      "Csa  Csb - Mediterranean climate",
                                      "Cfb  Cfc - Marine west coast climate",
                                      "Dfa  Dfb, Dwa, Dwb - Humid continental climate",
                                      "Dfc  Dfd, Dwc, Dwd - Contonental subarctic climate",
                                      "ET   Tundra climate",
                                      "EF   Snow and ice climate"};
} // namespace

QStringList climateClassTexts()
{
    QStringList out;
    for (const char *c : ClimateClasses)
        out << QString::fromLatin1(c);
    return out;
}

namespace
{
const char *const SectionTitles[SectionCount] = {"People",       "Addresses", "Methods",
                                                 "Instruments",  "Problems",  "Publications",
                                                 "Distribution", "Notes"};
const char *const MeanHeaders[9] = {"Month", "SRad", "TMax", "TMin", "Rain",
                                    "NWet",  "SunH", "Amth", "Bmth"};
// A means cell's value as read from the file, and the text it was shown with.
constexpr int LoadedValueRole = Qt::UserRole + 1;
constexpr int LoadedTextRole = Qt::UserRole + 2;

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}
} // namespace

Dms Dms::of(double angle)
{
    Dms d;
    d.negative = angle < 0;
    // Rounded to the nearest second: 41.8 is 41 48' 0", not 41 47' 59".
    const long long seconds = std::llround(std::fabs(angle) * 3600);
    d.degrees = static_cast<int>(seconds / 3600);
    d.minutes = static_cast<int>(seconds % 3600 / 60);
    d.seconds = static_cast<int>(seconds % 60);
    return d;
}

double Dms::angle() const
{
    return angleFromParts(degrees, minutes, seconds, negative);
}

StationInfoPage::Angle StationInfoPage::angleFields(const QString &positive,
                                                    const QString &negative)
{
    Angle a{new QLineEdit(this), new QLineEdit(this), new QLineEdit(this),
            new QRadioButton(positive, this), new QRadioButton(negative, this)};
    const QString coordinate = positive == QLatin1String("North") ? QStringLiteral("latitude")
                                                                  : QStringLiteral("longitude");
    a.degrees->setObjectName(coordinate + QStringLiteral("Degrees"));
    a.minutes->setObjectName(coordinate + QStringLiteral("Minutes"));
    a.seconds->setObjectName(coordinate + QStringLiteral("Seconds"));
    a.negative->setObjectName(coordinate + QStringLiteral("Negative"));
    for (QLineEdit *e : {a.degrees, a.minutes, a.seconds})
        e->setMaximumWidth(60);
    return a;
}

StationInfoPage::StationInfoPage(QWidget *parent)
    : QWidget(parent), m_location(new QLineEdit(this)), m_climateClass(new QComboBox(this)),
      m_latitude(angleFields(QStringLiteral("North"), QStringLiteral("South"))),
      m_longitude(angleFields(QStringLiteral("East"), QStringLiteral("West"))),
      m_elevation(new QLineEdit(this)), m_instrumentHeight(new QLineEdit(QStringLiteral("1.50"))),
      m_anemometerHeight(new QLineEdit(QStringLiteral("3.00"))), m_tabs(new QTabWidget(this))
{
    m_location->setObjectName(QStringLiteral("location"));
    m_climateClass->setObjectName(QStringLiteral("climateClass"));
    m_elevation->setObjectName(QStringLiteral("elevation"));
    m_latitude.degrees->setObjectName(QStringLiteral("latitudeDegrees"));
    m_longitude.degrees->setObjectName(QStringLiteral("longitudeDegrees"));
    for (const char *c : ClimateClasses)
        m_climateClass->addItem(QString::fromLatin1(c));
    auto *description = new QWidget;
    auto *form = new QFormLayout(description);
    form->addRow(QStringLiteral("Location"), m_location);
    form->addRow(QStringLiteral("Climate class"), m_climateClass);
    auto angleRow = [](const Angle &a) {
        auto *row = new QHBoxLayout;
        row->addWidget(a.degrees);
        row->addWidget(new QLabel(QStringLiteral("°")));
        row->addWidget(a.minutes);
        row->addWidget(new QLabel(QStringLiteral("'")));
        row->addWidget(a.seconds);
        row->addWidget(new QLabel(QStringLiteral("\"")));
        row->addWidget(a.positive);
        row->addWidget(a.negative);
        row->addStretch();
        return row;
    };
    auto *latitudeGroup = new QWidget;
    latitudeGroup->setLayout(angleRow(m_latitude));
    auto *longitudeGroup = new QWidget;
    longitudeGroup->setLayout(angleRow(m_longitude));
    form->addRow(QStringLiteral("Latitude"), latitudeGroup);
    form->addRow(QStringLiteral("Longitude"), longitudeGroup);
    form->addRow(QStringLiteral("Elevation (m above sea level)"), m_elevation);
    form->addRow(QStringLiteral("Instrument height (m above ground)"), m_instrumentHeight);
    form->addRow(QStringLiteral("Annemometer height (m above ground)"), m_anemometerHeight);
    m_tabs->addTab(description, QStringLiteral("Description"));
    auto *documentation = new QTabWidget;
    for (int i = 0; i < SectionCount; ++i) {
        m_sections[static_cast<size_t>(i)] = new QPlainTextEdit;
        documentation->addTab(m_sections[static_cast<size_t>(i)],
                              QString::fromLatin1(SectionTitles[i]));
    }
    m_tabs->addTab(documentation, QStringLiteral("Documentation"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0 && isVisible())
            queuePrompt();
    });
    auto *update = new QPushButton(QStringLiteral("Update"), this);
    update->setObjectName(QStringLiteral("updateStation"));
    connect(update, &QPushButton::clicked, this, &StationInfoPage::updateRequested);
    auto *earth = new QPushButton(QStringLiteral("Google Earth"), this);
    earth->setObjectName(QStringLiteral("placemark"));
    connect(earth, &QPushButton::clicked, this, &StationInfoPage::placemarkRequested);
    auto *map = new QPushButton(QStringLiteral("Koeppen Map"), this);
    connect(map, &QPushButton::clicked, this, &StationInfoPage::climateMapRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(earth);
    buttons->addWidget(map);
    buttons->addStretch();
    buttons->addWidget(update);
    layout->addLayout(buttons);
}

void StationInfoPage::load(const Station &station)
{
    // A station without a known class shows none, rather than the first class of the list.
    m_climateClass->setCurrentIndex(-1);
    const QString zone = station.Zone.trimmed().left(3);
    for (int i = 0; i < m_climateClass->count() && !zone.isEmpty(); ++i)
        if (m_climateClass->itemText(i).trimmed().left(3) == zone)
            m_climateClass->setCurrentIndex(i);
    m_location->setText(station.SiteName.trimmed());
    auto put = [](const Angle &a, double angle) {
        const Dms d = Dms::of(angle);
        a.degrees->setText(QString::number(d.degrees));
        a.minutes->setText(QString::number(d.minutes));
        a.seconds->setText(QString::number(d.seconds));
        (d.negative ? a.negative : a.positive)->setChecked(true);
    };
    put(m_latitude, station.Latitude);
    put(m_longitude, station.Longitude);
    m_elevation->setText(oneDecimal(station.Elevation));
    m_instrumentHeight->setText(oneDecimal(station.REFHT));
    m_anemometerHeight->setText(oneDecimal(station.WNDHT));
    for (int i = 0; i < SectionCount; ++i) {
        QStringList lines;
        for (const std::string &l : station.Sections[static_cast<size_t>(i)])
            lines << QString::fromLatin1(l.c_str());
        m_sections[static_cast<size_t>(i)]->setPlainText(lines.join(QLatin1Char('\n')));
    }
    m_loaded = true;
    markSaved();
    const bool wasDescription = m_tabs->currentIndex() == 0;
    m_tabs->setCurrentIndex(0);
    if (wasDescription && isVisible())
        queuePrompt();
}

void StationInfoPage::queuePrompt()
{
    if (m_promptQueued)
        return;
    m_promptQueued = true;
    // After the command that shows the page has finished.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_promptQueued = false;
            if (isVisible() && m_tabs->currentIndex() == 0)
                descriptionEntered();
        },
        Qt::QueuedConnection);
}

void StationInfoPage::descriptionEntered()
{
    if (!m_loaded || !m_location->text().trimmed().isEmpty() || m_prompting)
        return;
    m_prompting = true;
    information(this, QStringLiteral("You must input a station name, station latitude and "
                                     "longitude, and then click the Update button."));
    m_prompting = false;
}

void StationInfoPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_tabs->currentIndex() == 0)
        queuePrompt();
}

bool StationInfoPage::coordinates(double &latitude, double &longitude)
{
    Station probe;
    if (!store(probe))
        return false;
    latitude = probe.Latitude;
    longitude = probe.Longitude;
    return true;
}

QString StationInfoPage::siteName() const
{
    return m_location->text().trimmed();
}

QStringList StationInfoPage::fieldState() const
{
    QStringList state{m_location->text(), QString::number(m_climateClass->currentIndex())};
    for (const Angle *a : {&m_latitude, &m_longitude})
        state << a->degrees->text() << a->minutes->text() << a->seconds->text()
              << QString::number(a->negative->isChecked());
    state << m_elevation->text() << m_instrumentHeight->text() << m_anemometerHeight->text();
    for (const QPlainTextEdit *section : m_sections)
        state << section->toPlainText();
    return state;
}

bool StationInfoPage::hasUnsavedEdit() const
{
    return m_loaded && fieldState() != m_savedState;
}

void StationInfoPage::markSaved()
{
    m_savedState = fieldState();
}

bool StationInfoPage::store(Station &station)
{
    auto number = [this](QLineEdit *e, const QString &what, double &out) {
        const std::optional<double> vRead = platform::parseNumber(e->text());
        bool ok = vRead.has_value();
        const double v = vRead.value_or(0);
        if (!ok) {
            warning(this, QStringLiteral("'%1' is not a valid number (%2).").arg(e->text(), what));
            e->setFocus();
            return false;
        }
        out = v;
        return true;
    };
    auto angle = [&](const Angle &a, const QString &what, double &out) {
        double d = 0, m = 0, s = 0;
        if (!number(a.degrees, what, d) || !number(a.minutes, what, m) ||
            !number(a.seconds, what, s))
            return false;
        out = angleFromParts(d, m, s, a.negative->isChecked());
        return true;
    };
    double lat = 0, lon = 0, elev = 0, refht = 0, wndht = 0;
    if (!angle(m_latitude, QStringLiteral("Latitude"), lat) ||
        !angle(m_longitude, QStringLiteral("Longitude"), lon) ||
        !number(m_elevation, QStringLiteral("Elevation"), elev) ||
        !number(m_instrumentHeight, QStringLiteral("Instrument height"), refht) ||
        !number(m_anemometerHeight, QStringLiteral("Annemometer height"), wndht))
        return false;
    station.Latitude = lat;
    station.Longitude = lon;
    station.Elevation = elev;
    station.REFHT = refht;
    station.WNDHT = wndht;
    station.Zone = m_climateClass->currentText().left(5);
    station.SiteName = m_location->text().trimmed();
    for (int i = 0; i < SectionCount; ++i) {
        auto &lines = station.Sections[static_cast<size_t>(i)];
        lines.clear();
        const QString text = m_sections[static_cast<size_t>(i)]->toPlainText();
        if (!text.isEmpty())
            for (const QString &l : text.split(QLatin1Char('\n')))
                lines.push_back(l.toLatin1().toStdString());
    }
    return true;
}

MonthlyMeansPage::MonthlyMeansPage(QWidget *parent)
    : QWidget(parent), m_grid(new QTableWidget(12, 8, this))
{
    m_grid->setObjectName(QStringLiteral("meansGrid"));
    QStringList headers;
    for (int c = 1; c < 9; ++c)
        headers << QString::fromLatin1(MeanHeaders[c]);
    m_grid->setHorizontalHeaderLabels(headers);
    QStringList months;
    for (const char *m : MonthAbbreviations)
        months << QString::fromLatin1(m);
    m_grid->setVerticalHeaderLabels(months);
    auto *update = new QPushButton(QStringLiteral("Update"), this);
    update->setObjectName(QStringLiteral("updateMeans"));
    auto *print = new QPushButton(QStringLiteral("Print"), this);
    connect(update, &QPushButton::clicked, this, &MonthlyMeansPage::updateRequested);
    connect(print, &QPushButton::clicked, this, &MonthlyMeansPage::printRequested);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(update);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

void MonthlyMeansPage::load(const QString &prmPath)
{
    m_prmPath = prmPath;
    std::vector<std::string> lines;
    std::vector<MonthlyRow> rows;
    std::vector<bool> complete;
    const bool found = QFile::exists(prmPath) && platform::readTextLines(prmPath, lines).ok &&
                       readPrmSection(lines, averagesSection(), rows, complete);
    for (int c = 0; c < 8; ++c)
        for (int m = 0; m < 12; ++m) {
            double v = -99;
            if (found && static_cast<size_t>(c) < rows.size()) {
                v = rows[static_cast<size_t>(c)][static_cast<size_t>(m)];
                // A ratio of zero is no ratio: the Angstrom defaults stand in.
                if (c == AvAmth && v == 0)
                    v = 0.25;
                if (c == AvBmth && v == 0)
                    v = 0.5;
            }
            // The grid shows fewer decimals than the file holds: each cell keeps its value, so
            // that an Update writes again what the user did not change.
            auto *item = new QTableWidgetItem(QString::number(v, 'f', c >= 6 ? 3 : 1));
            item->setData(LoadedValueRole, v);
            item->setData(LoadedTextRole, item->text());
            m_grid->setItem(m, c, item);
        }
}

bool MonthlyMeansPage::values(std::vector<MonthlyRow> &rows, QString *why) const
{
    rows.assign(8, MonthlyRow{});
    for (int c = 0; c < 8; ++c)
        for (int m = 0; m < 12; ++m) {
            const QTableWidgetItem *item = m_grid->item(m, c);
            const QString text = item ? item->text().trimmed() : QString();
            if (item && item->data(LoadedValueRole).isValid() &&
                item->text() == item->data(LoadedTextRole).toString()) {
                rows[static_cast<size_t>(c)][static_cast<size_t>(m)] =
                    item->data(LoadedValueRole).toDouble();
                continue;
            }
            const std::optional<double> vRead = platform::parseNumber(text);
            bool ok = vRead.has_value();
            const double v = vRead.value_or(0);
            if (!ok) {
                if (why)
                    *why =
                        QStringLiteral("'%1' is not a valid number (%2, %3).")
                            .arg(text, QString::fromLatin1(MeanHeaders[c + 1]),
                                 QString::fromLatin1(MonthAbbreviations[static_cast<size_t>(m)]));
                return false;
            }
            rows[static_cast<size_t>(c)][static_cast<size_t>(m)] = v;
        }
    return true;
}

bool MonthlyMeansPage::hasUnsavedEdit()
{
    commitOpenEditor(m_grid);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        for (int m = 0; m < m_grid->rowCount(); ++m)
            if (const QTableWidgetItem *item = m_grid->item(m, c);
                item && item->data(LoadedTextRole).isValid() &&
                item->text() != item->data(LoadedTextRole).toString())
                return true;
    return false;
}

void MonthlyMeansPage::discard()
{
    if (!m_prmPath.isEmpty())
        load(m_prmPath);
}

ClimateSummaryPage::ClimateSummaryPage(QWidget *parent)
    : QWidget(parent), m_tabs(new QTabWidget(this)), m_prm(new QPlainTextEdit),
      m_cli(new QPlainTextEdit)
{
    for (QPlainTextEdit *e : {m_prm, m_cli}) {
        e->setReadOnly(true);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setFont(QFont(QStringLiteral("Monospace")));
    }
    m_tabs->addTab(m_prm, QStringLiteral("PRM file"));
    m_tabs->addTab(m_cli, QStringLiteral("CLI file"));
    auto *edit = new QPushButton(QStringLiteral(" Edit"), this);
    auto *graph = new QPushButton(QStringLiteral("Graph"), this);
    connect(edit, &QPushButton::clicked, this, [this] {
        if (QFile::exists(visibleFile()))
            emit editRequested(visibleFile());
    });
    connect(graph, &QPushButton::clicked, this, &ClimateSummaryPage::graphRequested);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(graph);
    buttons->addWidget(edit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
}

void ClimateSummaryPage::load(const QString &prmPath, const QString &cliPath)
{
    m_prmPath = prmPath;
    m_cliPath = cliPath;
    auto text = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    m_prm->setPlainText(text(prmPath));
    m_cli->setPlainText(text(cliPath));
}

QString ClimateSummaryPage::visibleFile() const
{
    return m_tabs->currentIndex() == 0 ? m_prmPath : m_cliPath;
}

} // namespace skyrel
