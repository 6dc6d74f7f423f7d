/*
 * Shows one soil profile's site and surface data on a form, checks what the user enters and writes
 * it to the database. The constructor builds the widgets, connects them and then has load() read
 * the profile's row, fill the three lists and place them on the stored values. Four strings
 * without a box (colour code, albedo, drainage rate, curve number) hold what goes into the row; a
 * list entry is just a way to pick them, so a stored value may differ from its class. The choose
 * handlers ask before they replace such a value in an existing profile. next() checks the boxes in
 * a fixed order, stores the slope data and, for a new profile, its row in one transaction, then
 * updates the shared program state.
 */
#include "soil_builder/ui/site_surface_page.h"

#include "formats/soil/numbers.h"
#include "platform/db/database.h"
#include "platform/rounding.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/ui/page_keys.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace druma::ui
{

namespace
{

const QString kRed = QStringLiteral("color: rgb(255, 0, 0);");
// Red text cannot be seen in an empty box, so a failing empty box gets this background as well.
const QString kEmptyMark = QStringLiteral("background-color: rgb(255, 224, 192);");

// A database NULL becomes an empty string, which the rest of the page reads as "no value". Numbers
// go through numberText(), so a box shows them as text in the soil file's form.
QString fieldText(const QVariant &v, bool number)
{
    if (v.isNull())
        return QString();
    if (number)
        return QString::fromStdString(soilfile::numberText(v.toDouble(), true));
    return v.toString();
}

// Descriptions keep "(" and ")" as "{" and "}", as the reader stores them: the profile
// picker's entries put the identifier in parentheses.
QString storedText(const QString &text, int length)
{
    // Blanks are trimmed before the cut, so leading ones do not use up the column's length. The
    // replacement is one character for one and keeps the length: with a limit of 11, "  Rio
    // (north) " becomes "Rio {north}".
    QString t = text.trimmed().left(length);
    t.replace(QLatin1Char('('), QLatin1Char('{')).replace(QLatin1Char(')'), QLatin1Char('}'));
    return t;
}

// A text that is a number as a whole is bound as that number; what becomes of the rest is left to
// leadingNumber().
QVariant numberOrText(const QString &text)
{
    if (const auto v = pages::wholeNumber(text))
        return *v;
    return pages::leadingNumber(text);
}

} // namespace

// The state, data and strings are kept as references, so they must outlive the page. The order of
// the body matters: widgets first, then their strings, then the connections, and load() after
// those because it relies on some of them.
SiteSurfacePage::SiteSurfacePage(ProgramState &state, soildb::SoilData &data,
                                 const firstfamily::StringTable &strings, const QString &caption,
                                 QWidget *parent)
    : QWidget(parent), m_state(state), m_data(data), m_strings(strings)
{
    setObjectName(QStringLiteral("siteSurfacePage"));
    const auto makeBox = [this](const char *name, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        // Qt applies this limit to setText() as well as to typing. The limits of 11 and 50 below
        // are the same lengths storedText() is given when the row is written.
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

    // The text given here is the label's initial one; the tag is a number kept on the widget as a
    // property.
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
    // The help labels belong to the page as their parent. m_help just keeps pointers to them, so
    // that setHelpVisible() can switch the group together.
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
    // The Tab order follows the form rather than the order of creation: the slope comes between
    // the drainage and runoff lists. The pairs have to be linked from first to last, since
    // setTabOrder() builds the chain step by step.
    const QList<QWidget *> order = {m_country, m_site,   m_institute, m_latitude, m_longitude,
                                    m_source,  m_series, m_family,    m_colour,   m_drainage,
                                    m_slope,   m_runoff, m_fertility, m_next,     m_cancel};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Runs once the widgets and their tag properties exist; a widget added after this call would
    // not be reached by it.
    firstfamily::LoadFormStrings(this, strings);
    // At 15 twips to a pixel, 9450 / 15 gives 630, and 6400 / 15 gives 426.7, taken as 427.
    resize(630, 427); // 9450 x 6400 twips

    connect(m_next, &QPushButton::clicked, this, &SiteSurfacePage::next);
    connect(m_cancel, &QPushButton::clicked, this, &SiteSurfacePage::cancel);
    // QComboBox sends activated for a choice by the user and not for setCurrentIndex(). Placing
    // the lists from code, or putting one back after a refusal, therefore does not run these
    // handlers.
    connect(m_colour, &QComboBox::activated, this, &SiteSurfacePage::chooseColour);
    connect(m_drainage, &QComboBox::activated, this, &SiteSurfacePage::chooseDrainage);
    connect(m_runoff, &QComboBox::activated, this, [this](int i) { chooseRunoff(i, true); });
    // textChanged is also sent for setText(), so m_placing has to hold the look-up back while
    // ComboBoxes() fills the slope in. With a runoff group chosen, a new slope updates the curve
    // number at once, without a message because the user may still be typing.
    connect(m_slope, &QLineEdit::textChanged, this, [this] {
        setHelpVisible(false);
        if (!m_placing && m_runoff->currentIndex() >= 0)
            lookUpCurveNumber(false);
    });
    for (QLineEdit *b : {m_latitude, m_longitude, m_slope, m_fertility}) {
        connect(b, &QLineEdit::editingFinished, this, [this, b] { checkOnLeave(b); });
        // textEdited is sent for typing and not for setText(), so the failure mark goes at the
        // user's first change and stays when code rewrites the text.
        connect(b, &QLineEdit::textEdited, this, [b] { b->setStyleSheet(QString()); });
    }
    connect(m_institute, &QLineEdit::editingFinished, this, [this] { checkOnLeave(m_institute); });
    // Connected before load(), so the code that load() puts into the box also reaches the shared
    // program state.
    connect(m_institute, &QLineEdit::textChanged, this, &SiteSurfacePage::instituteChanged);

    auto *keys = new PageKeys(this);
    // X and N match the letters underlined in "Ne&xt" and "Ca&ncel". Qt tells the main Return key
    // from the keypad's Enter, so both are added.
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
    // The institute code last used comes first; without one, the first two characters of the
    // profile's identifier serve, in capitals.
    m_institute->setText(!m_state.CurrentInstituteCode.isEmpty()
                             ? m_state.CurrentInstituteCode
                             : m_data.CurrentProfileID.left(2).toUpper());
    if (!m_state.NewProfileFlag)
        setWindowTitle(m_state.ProfileCaption);
    if (!m_data.CurrentProfileID.isEmpty()) {
        // An identifier for which no row is found is cleared in the shared data. ComboBoxes() then
        // asks for no slope row either.
        readRow();
        if (!m_bound)
            m_data.CurrentProfileID.clear();
    } else {
        m_state.NewProfileFlag = true;
    }
    const QSqlDatabase db = m_data.db();
    QSqlQuery q(db);
    // The order of the list matters: ComboBoxes() uses the number from colourEntry() as a position
    // in it. Sorting the entries by name would select the wrong colour.
    if (q.exec(QStringLiteral("SELECT Color FROM ColorLookUp ORDER BY rowid")))
        while (q.next())
            if (!q.value(0).toString().isEmpty())
                m_colour->addItem(q.value(0).toString());
    // Kept in table order for the same reason; drainageEntry() gives a position in this list.
    if (q.exec(QStringLiteral("SELECT Class FROM Permeability ORDER BY rowid")))
        while (q.next())
            m_drainage->addItem(q.value(0).toString());
    // The runoff groups are the table's column names, so SlopeNumber has to be the last column.
    // curveNumberFor() later uses an entry's text as the column to read, which means the entries
    // must not be translated or reworded.
    QStringList groups = platform::db::tableColumns(db, QStringLiteral("HydrologyLookUp"));
    if (!groups.isEmpty())
        groups.removeLast(); // SlopeNumber
    m_runoff->addItems(groups);
    // Qt selects the first entry when an empty list is filled. Going back to -1 leaves a list
    // blank when no stored value places it.
    for (QComboBox *list : {m_colour, m_drainage, m_runoff})
        list->setCurrentIndex(-1);
    ComboBoxes();
    // setText() leaves the box unmodified, so next() can still tell this default from a typed
    // factor.
    if (m_fertility->text().isEmpty())
        m_fertility->setText(QStringLiteral("1"));
}

// Fills the boxes and the four hidden values from the profile's row. setText() resets a box's
// modified flag, and later checks use that flag to tell stored text from typed text. The slope is
// not in this row; ComboBoxes() reads it.
void SiteSurfacePage::readRow()
{
    QSqlQuery q(m_data.db());
    q.prepare(QStringLiteral("SELECT COUNTRY, SITE, LAT, LONG, SLSOURCE, SLDESCRIP, SCSFAMILY, "
                             "SLPF, SCOM, SALB, SLDR, SLRO FROM Identifier WHERE ID_SOIL = ?"));
    q.addBindValue(m_data.CurrentProfileID);
    // m_bound records that a row was found. Without one the boxes and hidden values stay as they
    // were, and commitToIdentifier() refuses to write.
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
    // These four have no box of their own. They change when a class is chosen or, for the curve
    // number, also when the slope changes.
    m_scom = fieldText(q.value(8), false);
    m_salb = fieldText(q.value(9), true);
    m_sldr = fieldText(q.value(10), true);
    m_slro = fieldText(q.value(11), true);
}

void SiteSurfacePage::ComboBoxes()
{
    // Placing the lists shows the classes of the stored values; it never replaces them. A
    // stored value stays until the user changes its box or chooses another class.
    m_placing = true;
    // A position outside the list, such as -1, selects nothing, so a stored value that fits no
    // class still stays in m_salb and m_scom.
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
    // A slope row kept for the profile takes precedence. Without one, the group and the slope are
    // worked back from the stored curve number.
    if (!m_data.CurrentProfileID.isEmpty() && q.exec() && q.next()) {
        m_slope->setText(q.value(0).toString());
        const int index = q.value(1).toInt();
        if (index >= 0 && index < m_runoff->count())
            m_runoff->setCurrentIndex(index);
    } else if (const auto choice = pages::runoffFromCurveNumber(m_slro);
               choice && choice->entry < m_runoff->count()) {
        // The group is set before the slope here. Without m_placing, the slope's textChanged
        // handler would find a group selected, look a curve number up and overwrite the stored
        // m_slro.
        m_runoff->setCurrentIndex(choice->entry);
        m_slope->setText(choice->slope);
    }
    // These are the positions a list goes back to when the user declines to replace a stored
    // value.
    m_colourIndex = m_colour->currentIndex();
    m_drainageIndex = m_drainage->currentIndex();
    m_runoffIndex = m_runoff->currentIndex();
    m_placing = false;
    setHelpVisible(false);
}

namespace
{

// For the question put to the user: a missing value is shown as -99.
QString shownNumber(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-99") : text;
}

// Stored and class values are compared as the file shows them.
bool sameNumber(const QString &a, const QString &b)
{
    const auto x = pages::wholeNumber(a), y = pages::wholeNumber(b);
    // When either side is not a number, the trimmed texts decide. Otherwise "0.130" and "0.13"
    // give the same number and count as equal, so no question is asked over a difference in
    // writing.
    if (!x || !y)
        return a.trimmed() == b.trimmed();
    return soilfile::numberText(*x) == soilfile::numberText(*y);
}

} // namespace

bool SiteSurfacePage::replaceAllowed(const QString &what, const QString &stored,
                                     const QString &className, const QString &classValues)
{
    // No is the default button, so the stored value is kept unless the user picks Yes. The arg()
    // call with four arguments fills the places in one pass, so a "%1" inside a stored text or
    // class name is not taken for a place to fill.
    return toolcommon::messageBox(
               this, QMessageBox::Question,
               QStringLiteral("The profile's stored %1 (%2) is not the value of the class \"%3\". "
                              "Choosing the class replaces it with %4. Replace the stored value?")
                   .arg(what, stored, className, classValues),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Takes the colour code and albedo of the chosen class. The question comes before anything is
// changed, so a refusal just has to put the list back.
void SiteSurfacePage::chooseColour(int index)
{
    QSqlQuery q(m_data.db());
    q.prepare(QStringLiteral("SELECT ColorCode, Albedo FROM ColorLookUp WHERE Color = ?"));
    q.addBindValue(m_colour->itemText(index));
    if (q.exec() && q.next()) {
        const QString code = fieldText(q.value(0), false);
        const QString albedo = fieldText(q.value(1), true);
        // One differing value is enough to ask. With the same code, a stored albedo of 0.15 and a
        // class albedo of 0.13, the user is asked; on No the list returns to m_colourIndex and
        // m_salb stays 0.15. A new profile has nothing measured to lose and is not asked.
        const bool measured = code.trimmed() != m_scom.trimmed() || !sameNumber(albedo, m_salb);
        if (measured && !m_state.NewProfileFlag &&
            !replaceAllowed(QStringLiteral("colour code and albedo"),
                            shownNumber(m_scom) + QStringLiteral(", ") + shownNumber(m_salb),
                            m_colour->itemText(index), code + QStringLiteral(", ") + albedo)) {
            m_colour->setCurrentIndex(m_colourIndex);
            return;
        }
        m_scom = code;
        m_salb = albedo;
    }
    // Moved on after the choice is accepted, so a later refusal returns to this entry. When the
    // look-up finds no row, the position changes and the hidden values stay.
    m_colourIndex = index;
    m_colour->setStyleSheet(QString());
}

// Works as chooseColour() does, with the drainage rate as the single value to compare and replace.
void SiteSurfacePage::chooseDrainage(int index)
{
    QSqlQuery q(m_data.db());
    q.prepare(QStringLiteral("SELECT SLDR FROM Permeability WHERE Class = ?"));
    q.addBindValue(m_drainage->itemText(index));
    if (q.exec() && q.next()) {
        const QString rate = fieldText(q.value(0), true);
        if (!sameNumber(rate, m_sldr) && !m_state.NewProfileFlag &&
            !replaceAllowed(QStringLiteral("drainage rate"), shownNumber(m_sldr),
                            m_drainage->itemText(index), rate)) {
            m_drainage->setCurrentIndex(m_drainageIndex);
            return;
        }
        m_sldr = rate;
    }
    m_drainageIndex = index;
    m_drainage->setStyleSheet(QString());
}

void SiteSurfacePage::chooseRunoff(int index, bool report)
{
    if (report && !m_state.NewProfileFlag) {
        // The number is looked up before anything changes, so the question can show it. When the
        // slope gives none, there is nothing to replace and no question.
        const QString looked = curveNumberFor(index);
        if (!looked.isEmpty() && !sameNumber(looked, m_slro) &&
            !replaceAllowed(QStringLiteral("runoff curve number"), shownNumber(m_slro),
                            m_runoff->itemText(index), looked)) {
            m_runoff->setCurrentIndex(m_runoffIndex);
            return;
        }
    }
    m_runoffIndex = index;
    // Reads the list's current entry, which is the chosen one by the time activated is sent.
    lookUpCurveNumber(report);
    m_runoff->setStyleSheet(QString());
    // The help stays until the slope text changes, the page itself is clicked or the lists are
    // placed again.
    setHelpVisible(true);
}

QString SiteSurfacePage::curveNumberFor(int group) const
{
    // The slope picks the row and the group picks the column. Class 0 means the slope falls in no
    // class, and the result is then empty.
    const int slopeNumber = pages::slopeClass(pages::slopePercent(m_slope->text()));
    const QString name = m_runoff->itemText(group);
    if (slopeNumber == 0 || name.isEmpty())
        return QString();
    QSqlQuery q(m_data.db());
    // SQL cannot bind a column name as a parameter, so the group's name is quoted into the
    // statement; the slope number is bound as usual.
    q.prepare(QStringLiteral("SELECT %1 FROM HydrologyLookUp WHERE SlopeNumber = ?")
                  .arg(platform::db::quoteIdentifier(name)));
    q.addBindValue(slopeNumber);
    return q.exec() && q.next() ? fieldText(q.value(0), true) : QString();
}

// With report set, an invalid slope is marked and announced; without it, the look-up is silent.
void SiteSurfacePage::lookUpCurveNumber(bool report)
{
    bool valid = true;
    pages::slopePercent(m_slope->text(), &valid);
    if (!valid && report) {
        m_slope->setStyleSheet(kRed);
        toolcommon::messageBox(this, QMessageBox::Warning,
                               m_strings.text(1159, QStringLiteral("Enter a valid slope value.")));
    }
    // An empty result leaves m_slro alone, so a slope that is half typed does not erase the curve
    // number.
    const QString looked = curveNumberFor(m_runoff->currentIndex());
    if (!looked.isEmpty())
        m_slro = looked;
}

void SiteSurfacePage::setHelpVisible(bool visible)
{
    for (QLabel *l : m_help)
        l->setVisible(visible);
}

bool SiteSurfacePage::helpShown() const
{
    // isVisibleTo() tells whether the label would show if the page did, so the answer holds before
    // the page is on screen. The labels are switched together, so the first stands for the group.
    return !m_help.isEmpty() && m_help.first()->isVisibleTo(const_cast<SiteSurfacePage *>(this));
}

void SiteSurfacePage::mousePressEvent(QMouseEvent *event)
{
    // A press that a child widget accepts, such as one in a text box, does not arrive here.
    setHelpVisible(false);
    QWidget::mousePressEvent(event);
}

void SiteSurfacePage::instituteChanged()
{
    // A code still being typed is not passed on: after deleting one of two characters, the shared
    // state keeps the last complete code.
    if (m_institute->text().trimmed().size() == 2) {
        m_institute->setStyleSheet(QString());
        m_state.CurrentInstituteCode = m_institute->text().trimmed();
    }
}

// Checks a box when editing in it ends. Empty number boxes pass, because next() fills in their
// defaults, and so does -99, the mark for a missing value.
void SiteSurfacePage::checkOnLeave(QLineEdit *b)
{
    // The message box takes the focus away, which can send editingFinished again while the first
    // check is still running. The flag stops a second message; each way out below has to clear it.
    if (m_checking)
        return;
    m_checking = true;
    const auto fail = [&](const QString &message, bool focusBack) {
        b->setStyleSheet(kRed);
        toolcommon::messageBox(this, QMessageBox::Warning, message);
        if (focusBack)
            b->setFocus();
    };
    // The institute box is marked, but the focus is not forced back to it; next() refuses a short
    // code later.
    if (b == m_institute) {
        const QString t = b->text().trimmed();
        if (t.size() < 2) {
            b->setStyleSheet(kRed + (t.isEmpty() ? kEmptyMark : QString()));
            toolcommon::messageBox(this, QMessageBox::Warning,
                                   QStringLiteral(" Institute Code must be two character long. "));
        } else {
            b->setStyleSheet(QString());
        }
        m_checking = false;
        return;
    }
    const QString t = b->text().trimmed();
    if (!t.isEmpty()) {
        const bool slope = b == m_slope;
        const QString message = slope ? QStringLiteral("Enter a valid percentage.")
                                      : QStringLiteral("Enter a valid number.");
        const auto v = pages::wholeNumber(t);
        if (slope && pages::isSlopeLabel(t)) {
            // the class labels are valid slopes, as Next and Save take them
        } else if (!v) {
            fail(message, true);
        } else if (*v != -99) {
            double value = *v;
            // A stored value the user did not touch is shown and kept as stored.
            if ((b == m_latitude || b == m_longitude) && (b->isModified() || !m_bound)) {
                // A tie goes to the even digit: 1.03125 becomes 1.0312.
                value = platform::roundHalfEven(value, 4);
                b->setText(pages::roundedText(value, 4));
                // setText() has just reset the flag. Without setting it again, next() would take
                // the typed position for a stored one and skip its own rounding.
                b->setModified(true);
            }
            // The range is tested after rounding, so a typed latitude of 90.00004 becomes 90 and
            // passes. Positions run from minus to plus the limit; slope and fertility start at 0.
            // Thus -95.5 fails as a latitude and passes as a longitude.
            const double limit = b == m_latitude ? 90 : b == m_longitude ? 180 : slope ? 100 : 1;
            const double low = (b == m_latitude || b == m_longitude) ? -limit : 0;
            if (value < low || value > limit)
                fail(message, true);
        }
    }
    m_checking = false;
}

QLineEdit *SiteSurfacePage::box(pages::SiteField field) const
{
    switch (field) {
    case pages::SiteField::Fertility:
        return m_fertility;
    case pages::SiteField::Latitude:
        return m_latitude;
    case pages::SiteField::Longitude:
        return m_longitude;
    case pages::SiteField::Slope:
        return m_slope;
    }
    // Reached for a value outside the enumerators, so callers get a box and not a null pointer.
    return m_slope;
}

pages::SiteFields SiteSurfacePage::fields() const
{
    // The values are listed by position and are alike in type, so the compiler would not notice a
    // swap. The order has to follow the members of SiteFields.
    return {m_fertility->text(), m_latitude->text(), m_longitude->text(),
            m_slope->text(),     m_country->text(),  m_site->text(),
            m_source->text(),    m_series->text(),   m_family->text()};
}

void SiteSurfacePage::setFields(const pages::SiteFields &f)
{
    // Without the block, a new slope text would run the textChanged handler, which hides the help
    // and may replace the curve number.
    const QSignalBlocker block(m_slope);
    // A box whose text stays keeps its state of having been typed into.
    const auto put = [](QLineEdit *b, const QString &text) {
        if (b->text() != text)
            b->setText(text);
    };
    put(m_fertility, f.fertility);
    put(m_latitude, f.latitude);
    put(m_longitude, f.longitude);
    put(m_slope, f.slope);
    put(m_country, f.country);
    put(m_site, f.site);
    put(m_source, f.source);
    put(m_series, f.series);
    put(m_family, f.family);
}

int SiteSurfacePage::runoffIndex() const
{
    return m_runoff->currentIndex();
}

void SiteSurfacePage::markFailure(pages::SiteField field)
{
    markFailure(box(field));
}

void SiteSurfacePage::markFailure(QLineEdit *b)
{
    b->setStyleSheet(kRed + (b->text().trimmed().isEmpty() ? kEmptyMark : QString()));
}

bool SiteSurfacePage::commitToIdentifier()
{
    // m_bound is set in readRow() alone. On a page opened without a row, the call at the end of
    // next() therefore returns false, and the new row stays as it was inserted.
    if (!m_bound || m_data.CurrentProfileID.isEmpty())
        return false;
    // The values have to follow the order of the question marks, with the identifier last for the
    // WHERE. An empty hidden value is written as NULL, which fieldText() reads back as empty.
    return platform::db::exec(
               m_data.db(),
               QStringLiteral("UPDATE Identifier SET COUNTRY = ?, SITE = ?, LAT = ?, LONG = ?, "
                              "SLSOURCE = ?, SLDESCRIP = ?, SCSFAMILY = ?, SLPF = ?, SCOM = ?, "
                              "SALB = ?, SLDR = ?, SLRO = ? WHERE ID_SOIL = ?"),
               {storedText(m_country->text(), 11), storedText(m_site->text(), 11),
                numberOrText(m_latitude->text()), numberOrText(m_longitude->text()),
                storedText(m_source->text(), 11), storedText(m_series->text(), 50),
                storedText(m_family->text(), 50), numberOrText(m_fertility->text()),
                m_scom.isEmpty() ? QVariant() : QVariant(m_scom),
                m_salb.isEmpty() ? QVariant() : numberOrText(m_salb),
                m_sldr.isEmpty() ? QVariant() : numberOrText(m_sldr),
                m_slro.isEmpty() ? QVariant() : numberOrText(m_slro), m_data.CurrentProfileID})
        .ok;
}

// The focus is set after the message closes, so the user can type in the failing box at once.
bool SiteSurfacePage::failNext(QLineEdit *b, const QString &prompt)
{
    markFailure(b);
    toolcommon::messageBox(this, QMessageBox::Warning, prompt);
    b->setFocus();
    return false;
}

// Checks the boxes one by one and stops at the first failure, before anything is written. Defaults
// that were filled in up to that point stay in the boxes.
void SiteSurfacePage::next()
{
    const QString number = QStringLiteral(" Enter a valid number. ");
    if (m_fertility->text().isEmpty())
        m_fertility->setText(QStringLiteral("1"));
    // A stored missing fertility factor may stay missing; a typed -99 is refused.
    const bool storedMissing = m_bound && !m_fertility->isModified();
    // A factor of 0.5 passes and 1.2 is refused. -99 passes when it came from the row and was not
    // typed.
    if (const auto v = pages::wholeNumber(m_fertility->text());
        !v || (*v == -99 && !storedMissing) || (*v != -99 && (*v < 0 || *v > 1)))
        return void(failNext(m_fertility, number));
    if (m_institute->text().trimmed().size() < 2)
        return void(
            failNext(m_institute, QStringLiteral(" Institute Code must be two character long. ")));
    for (const auto &[b, limit] : {std::pair{m_latitude, 90.0}, std::pair{m_longitude, 180.0}}) {
        if (b->text().isEmpty())
            b->setText(QStringLiteral("-99"));
        const auto v = pages::wholeNumber(b->text());
        if (!v)
            return void(failNext(b, number));
        if (*v != -99) {
            // Only a typed position is rounded; a stored one stays as the file holds it.
            const bool typed = b->isModified() || !m_bound;
            // Typed positions are cut down further here, to three decimals: 2.0625 typed becomes
            // 2.062, while a stored 2.0625 is left alone and just tested against the limit.
            const double rounded = typed ? platform::roundHalfEven(*v, 3) : *v;
            if (typed) {
                b->setText(pages::roundedText(rounded, 3));
                b->setModified(true);
            }
            if (rounded < -limit || rounded > limit)
                return void(failNext(b, number));
        }
    }
    if (m_slope->text().isEmpty()) {
        const QSignalBlocker keep(m_slope); // a default slope looks no curve number up
        m_slope->setText(QStringLiteral("0"));
    }
    // A class label is not a number, so it has to be let through before the test for 0 to 100.
    if (!pages::isSlopeLabel(m_slope->text())) {
        const auto v = pages::wholeNumber(m_slope->text());
        if (!v || *v < 0 || *v > 100)
            return void(failNext(m_slope, QStringLiteral(" Enter a valid percentage. ")));
    }
    // A stored profile's empty texts stay empty until the user types into them.
    for (QLineEdit *b : {m_country, m_series, m_family, m_source})
        if (b->text().isEmpty() && (!m_bound || b->isModified()))
            b->setText(QStringLiteral("-99"));
    // With no group chosen the list position is -1; the slope row then gets 0, the first group.
    const int runoff = std::max(0, m_runoff->currentIndex());
    // The site name is not among the boxes given -99 above. In a new profile, a name shorter than
    // two characters goes through siteCode() instead.
    if (m_state.NewProfileFlag && m_site->text().trimmed().size() < 2)
        m_site->setText(pages::siteCode(m_site->text()));

    const QSqlDatabase db = m_data.db();
    // A new profile's row and its slope row go in together; a failed Next can be repeated.
    platform::db::Transaction tx(db);
    // A fresh Status counts as success. For a profile that already has its row, the chain below
    // thus starts with the slope data.
    platform::Status s;
    QString profileId = m_data.CurrentProfileID;
    // The first Next of a new profile inserts its row under the provisional identifier "new".
    if (m_state.NewProfileStarted) {
        // SLU1 stays empty, not the table's default: Finish estimates it from the first layer.
        profileId = QStringLiteral("new");
        // Sixteen values fill sixteen places, and SLU1 is the literal NULL. The source comes
        // before the site here, unlike in the UPDATE of commitToIdentifier(), so the two lists
        // cannot be copied from one another.
        s = platform::db::exec(
            db,
            QStringLiteral("INSERT INTO Identifier (ID_SOIL, COUNTRY, SLSOURCE, SITE, SLDESCRIP, "
                           "SCSFAMILY, LAT, LONG, SCOM, SLPF, SLRO, SALB, SLDR, SMHB, SMPX, SMKE, "
                           "SLU1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
            {profileId, storedText(m_country->text(), 11), storedText(m_source->text(), 11),
             storedText(m_site->text(), 11), storedText(m_series->text(), 50),
             storedText(m_family->text(), 50), numberOrText(m_latitude->text()),
             numberOrText(m_longitude->text()), m_scom, numberOrText(m_fertility->text()),
             pages::leadingNumber(m_slro), pages::leadingNumber(m_salb),
             pages::leadingNumber(m_sldr), QStringLiteral("IB001"), QStringLiteral("IB001"),
             QStringLiteral("IB001")});
    }
    // The steps run while s holds success, so the message below describes the first one that
    // failed.
    if (s)
        s = pages::storeSlopeInfo(db, profileId, m_slope->text(), runoff);
    if (s)
        s = tx.commit();
    if (!s) {
        toolcommon::messageBox(this, QMessageBox::Warning, s.describe());
        return;
    }
    // Changed after the commit succeeded. A failed attempt leaves the flag set, so the next press
    // inserts the row again; a later Next on a stored profile does not insert a second one.
    if (m_state.NewProfileStarted) {
        m_state.NewProfileStarted = false;
        m_data.CurrentProfileID = profileId;
    }
    m_state.ProfileCaption = windowTitle();
    m_state.CurrentInstituteCode = m_institute->text();
    commitToIdentifier();
    emit nextDone();
}

// Puts the stored texts and hidden values back over what was typed and places the lists on them
// again. Without an identifier there is no row to read, and the boxes keep their text.
void SiteSurfacePage::cancel()
{
    if (!m_data.CurrentProfileID.isEmpty())
        readRow();
    ComboBoxes();
    if (m_state.NewProfileFlag)
        emit newCancelled();
}

} // namespace druma::ui
