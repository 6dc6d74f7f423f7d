#include "soil_builder/ui/site_surface_page.h"

#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/ui/page_keys.h"
#include "soil_builder/ui/site_surface_parts.h"
#include "tool_common/firstfamily/string_table.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace druma::ui
{

using namespace siteparts;

SiteSurfacePage::SiteSurfacePage(ProgramState &state, soildb::SoilData &data,
                                 const firstfamily::StringTable &strings, const QString &caption,
                                 QWidget *parent)
    : QWidget(parent), m_state(state), m_data(data), m_strings(strings)
{
    setObjectName(QStringLiteral("siteSurfacePage"));
    const auto makeBox = [this](const char *name, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(length);
        return b;
    };
    m_country = makeBox("country", 11);
    m_site = makeBox("siteName", 11);
    m_institute = makeBox("instituteCode", 2);
    m_latitude = makeBox("latitude", 8);
    m_longitude = makeBox("longitude", 8);
    m_source = makeBox("soilDataSource", 11);
    m_series = makeBox("soilSeriesName", 50);
    m_family = makeBox("soilClassification", 50);
    m_slope = makeBox("slope", 5);
    m_fertility = makeBox("fertilityFactor", 5);
    const auto makeList = [this](const char *name) {
        auto *l = new QComboBox(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setEditable(false);
        return l;
    };
    m_colour = makeList("colour");
    m_drainage = makeList("drainage");
    m_runoff = makeList("runoffPotential");

    const auto label = [this](int tag, const char *design) {
        auto *l = new QLabel(QString::fromLatin1(design), this);
        l->setProperty(firstfamily::kTagProperty, tag);
        return l;
    };
    auto *general = new QGroupBox(QStringLiteral("General Information"), this);
    general->setProperty(firstfamily::kTagProperty, 1031);
    auto *left = new QFormLayout;
    left->addRow(label(1013, "Country"), m_country);
    left->addRow(label(1015, "Site Name"), m_site);
    left->addRow(label(1014, "Institute Code"), m_institute);
    left->addRow(label(1016, "Latitude"), m_latitude);
    left->addRow(label(1017, "Longitude"), m_longitude);
    auto *right = new QFormLayout;
    right->addRow(label(1018, "Soil Data Source"), m_source);
    right->addRow(new QLabel(QStringLiteral("Soil Series Name"), this), m_series);
    right->addRow(label(1030, "Soil Classification"), m_family);
    auto *generalLayout = new QHBoxLayout(general);
    generalLayout->addLayout(left);
    generalLayout->addLayout(right);

    auto *surface = new QGroupBox(QStringLiteral("Surface Information"), this);
    surface->setProperty(firstfamily::kTagProperty, 1032);
    auto *sLeft = new QFormLayout;
    sLeft->addRow(label(1046, "Color"), m_colour);
    sLeft->addRow(label(1033, "Drainage"), m_drainage);
    auto *sRight = new QFormLayout;
    sRight->addRow(label(1034, "% Slope"), m_slope);
    QLabel *runoffLabel = label(1045, "Runoff Potential");
    runoffLabel->setToolTip(
        QStringLiteral("Runoff Potential of the soil hydrologic group needed for selection of a "
                       "runoff curve number for croplands."));
    sRight->addRow(runoffLabel, m_runoff);
    sRight->addRow(label(1049, "Fertility Factor (0 to 1)"), m_fertility);
    auto *surfaceLayout = new QHBoxLayout(surface);
    surfaceLayout->addLayout(sLeft);
    surfaceLayout->addLayout(sRight);

    const char *help[] = {
        "Lowest - Includes deep sands with very little silt and clay, also deep, rapidly "
        "permeable loess.",
        "Moderately Low - Mostly sandy soils less deep than 'Lowest', and loess less deep or less "
        "aggregated than 'Lowest', but the group as a whole has above-average infiltration after "
        "thorough wetting.",
        "Moderately High - Comprises shallow soils and soils containing considerable clay and "
        "colloids, though less then 'Highest'.  The group has bellow-average infiltration after "
        "thorough wetting.",
        "Highest - Included mostly clays of high swelling percent, but the group also includes "
        "some shallow soils with nearly impermeable subhorizons near surface."};
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(surface);
    for (const char *text : help) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setWordWrap(true);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
        l->hide();
        layout->addWidget(l);
        m_help << l;
    }
    layout->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setProperty(firstfamily::kTagProperty, 1035);
    m_cancel->setToolTip(QStringLiteral("1181"));
    m_next = new QPushButton(QStringLiteral("Ne&xt >"), this);
    m_next->setObjectName(QStringLiteral("next"));
    m_next->setProperty(firstfamily::kTagProperty, 1036);
    m_next->setToolTip(QStringLiteral("1182"));
    m_next->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_next);
    layout->addLayout(buttons);
    const QList<QWidget *> order = {m_country, m_site,   m_institute, m_latitude, m_longitude,
                                    m_source,  m_series, m_family,    m_colour,   m_drainage,
                                    m_slope,   m_runoff, m_fertility, m_next,     m_cancel};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    firstfamily::LoadFormStrings(this, strings);
    resize(630, 427); // 9450 x 6400 twips

    connect(m_next, &QPushButton::clicked, this, &SiteSurfacePage::next);
    connect(m_cancel, &QPushButton::clicked, this, &SiteSurfacePage::cancel);
    connect(m_colour, &QComboBox::activated, this, &SiteSurfacePage::chooseColour);
    connect(m_drainage, &QComboBox::activated, this, &SiteSurfacePage::chooseDrainage);
    connect(m_runoff, &QComboBox::activated, this, [this](int i) { chooseRunoff(i, true); });
    connect(m_slope, &QLineEdit::textChanged, this, [this] {
        setHelpVisible(false);
        if (!m_placing && m_runoff->currentIndex() >= 0)
            lookUpCurveNumber(false);
    });
    for (QLineEdit *b : {m_latitude, m_longitude, m_slope, m_fertility}) {
        connect(b, &QLineEdit::editingFinished, this, [this, b] { checkOnLeave(b); });
        connect(b, &QLineEdit::textEdited, this, [b] { b->setStyleSheet(QString()); });
    }
    connect(m_institute, &QLineEdit::editingFinished, this, [this] { checkOnLeave(m_institute); });
    connect(m_institute, &QLineEdit::textChanged, this, &SiteSurfacePage::instituteChanged);

    auto *keys = new PageKeys(this);
    keys->add(Qt::Key_X, [this] { next(); });
    keys->add(Qt::Key_N, [this] { cancel(); });
    keys->add(
        Qt::Key_Return, [this] { next(); }, true);
    keys->add(
        Qt::Key_Enter, [this] { next(); }, true);
    load();
    setWindowTitle(caption); // the opener's caption, set after loading
}

void SiteSurfacePage::load()
{
    m_institute->setText(!m_state.CurrentInstituteCode.isEmpty()
                             ? m_state.CurrentInstituteCode
                             : m_data.CurrentProfileID.left(2).toUpper());
    if (!m_state.NewProfileFlag)
        setWindowTitle(m_state.ProfileCaption);
    if (!m_data.CurrentProfileID.isEmpty()) {
        readRow();
        if (!m_bound)
            m_data.CurrentProfileID.clear();
    } else {
        m_state.NewProfileFlag = true;
    }
    const QSqlDatabase db = m_data.db();
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT Color FROM ColorLookUp ORDER BY rowid")))
        while (q.next())
            if (!q.value(0).toString().isEmpty())
                m_colour->addItem(q.value(0).toString());
    if (q.exec(QStringLiteral("SELECT Class FROM Permeability ORDER BY rowid")))
        while (q.next())
            m_drainage->addItem(q.value(0).toString());
    QStringList groups = platform::db::tableColumns(db, QStringLiteral("HydrologyLookUp"));
    if (!groups.isEmpty())
        groups.removeLast(); // SlopeNumber
    m_runoff->addItems(groups);
    for (QComboBox *list : {m_colour, m_drainage, m_runoff})
        list->setCurrentIndex(-1);
    placeLists();
    if (m_fertility->text().isEmpty())
        m_fertility->setText(QStringLiteral("1"));
}

void SiteSurfacePage::readRow()
{
    QSqlQuery q(m_data.db());
    q.prepare(QStringLiteral("SELECT COUNTRY, SITE, LAT, LONG, SLSOURCE, SLDESCRIP, SCSFAMILY, "
                             "SLPF, SCOM, SALB, SLDR, SLRO FROM Identifier WHERE ID_SOIL = ?"));
    q.addBindValue(m_data.CurrentProfileID);
    m_bound = q.exec() && q.next();
    if (!m_bound)
        return;
    m_country->setText(fieldText(q.value(0), false));
    m_site->setText(fieldText(q.value(1), false));
    m_latitude->setText(fieldText(q.value(2), true));
    m_longitude->setText(fieldText(q.value(3), true));
    m_source->setText(fieldText(q.value(4), false));
    m_series->setText(fieldText(q.value(5), false));
    m_family->setText(fieldText(q.value(6), false));
    m_fertility->setText(fieldText(q.value(7), true));
    m_scom = fieldText(q.value(8), false);
    m_salb = fieldText(q.value(9), true);
    m_sldr = fieldText(q.value(10), true);
    m_slro = fieldText(q.value(11), true);
}

void SiteSurfacePage::placeLists()
{
    // Placing the lists shows the classes of the stored values; it never replaces them. A
    // stored value stays until the user changes its box or chooses another class.
    m_placing = true;
    const int colour = pages::colourEntry(m_salb, m_scom);
    if (colour >= 0 && colour < m_colour->count())
        m_colour->setCurrentIndex(colour);
    const int drainage = pages::drainageEntry(m_sldr);
    if (drainage >= 0 && drainage < m_drainage->count())
        m_drainage->setCurrentIndex(drainage);
    QSqlQuery q(m_data.db());
    q.prepare(QStringLiteral(
        "SELECT SLOPE, Hydrology_Index FROM SLOPE_Info WHERE Soil_ID = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(m_data.CurrentProfileID);
    if (!m_data.CurrentProfileID.isEmpty() && q.exec() && q.next()) {
        m_slope->setText(q.value(0).toString());
        const int index = q.value(1).toInt();
        if (index >= 0 && index < m_runoff->count())
            m_runoff->setCurrentIndex(index);
    } else if (const auto choice = pages::runoffFromCurveNumber(m_slro);
               choice && choice->entry < m_runoff->count()) {
        m_runoff->setCurrentIndex(choice->entry);
        m_slope->setText(choice->slope);
    }
    m_colourIndex = m_colour->currentIndex();
    m_drainageIndex = m_drainage->currentIndex();
    m_runoffIndex = m_runoff->currentIndex();
    m_placing = false;
    setHelpVisible(false);
}
} // namespace druma::ui
