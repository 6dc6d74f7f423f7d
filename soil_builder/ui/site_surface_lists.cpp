/*
 * Turns a choice in the colour, drainage and runoff lists into the numbers behind it, read from
 * the database's lookup tables. If the class value differs from the one held and the profile is
 * not new, replaceAllowed() asks first, and a refusal sets the list back to the last accepted
 * index. Accepted values wait in m_scom, m_salb, m_sldr and m_slro until the page is written.
 */
#include "soil_builder/ui/site_surface_page.h"

#include "platform/rounding.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/ui/site_surface_parts.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QLineEdit>

namespace druma::ui
{

using namespace siteparts;

namespace
{

QString shownNumber(const QString &text)
{
    // An empty value appears in the questions as -99, the mark for a missing number.
    return text.isEmpty() ? QStringLiteral("-99") : text;
}

// Stored and class values are compared as the file shows them.
bool sameNumber(const QString &a, const QString &b)
{
    // Comparing the formatted numbers makes 0.13 and 0.130 equal. If either side is not a number,
    // the trimmed texts decide.
    const auto x = pages::wholeNumber(a), y = pages::wholeNumber(b);
    if (!x || !y)
        return a.trimmed() == b.trimmed();
    return platform::numberText(*x) == platform::numberText(*y);
}

} // namespace

bool SiteSurfacePage::replaceAllowed(const QString &what, const QString &stored,
                                     const QString &className, const QString &classValues)
{
    return toolcommon::askLosingWork(
        this, QStringLiteral("The profile's stored %1 (%2) is not the value of the class \"%3\". "
                             "Choosing the class replaces it with %4. Replace the stored value?")
                  .arg(what, stored, className, classValues));
}

void SiteSurfacePage::chooseColour(int index)
{
    QSqlQuery q(m_data.db());
    q.prepare(QStringLiteral("SELECT ColorCode, Albedo FROM ColorLookUp WHERE Color = ?"));
    q.addBindValue(m_colour->itemText(index));
    // A colour without a row leaves code and albedo as they were, though the choice in the list
    // still stands.
    if (q.exec() && q.next()) {
        const QString code = fieldText(q.value(0), false);
        const QString albedo = fieldText(q.value(1), true);
        // Code and albedo are replaced as a pair, so a difference in either one leads to a single
        // question about both.
        const bool measured = code.trimmed() != m_scom.trimmed() || !sameNumber(albedo, m_salb);
        if (measured && !m_state.NewProfileFlag &&
            !replaceAllowed(QStringLiteral("colour code and albedo"),
                            shownNumber(m_scom) + QStringLiteral(", ") + shownNumber(m_salb),
                            m_colour->itemText(index), code + QStringLiteral(", ") + albedo)) {
            // m_colourIndex is updated only at the end, so here it still names the previous
            // choice.
            m_colour->setCurrentIndex(m_colourIndex);
            return;
        }
        m_scom = code;
        m_salb = albedo;
    }
    m_colourIndex = index;
    m_colour->setStyleSheet(QString());
}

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
    // With report false no question is asked and an invalid slope brings no warning. The question
    // comes before any change, so a refusal leaves the curve number untouched.
    if (report && !m_state.NewProfileFlag) {
        const QString looked = curveNumberFor(index);
        if (!looked.isEmpty() && !sameNumber(looked, m_slro) &&
            !replaceAllowed(QStringLiteral("runoff curve number"), shownNumber(m_slro),
                            m_runoff->itemText(index), looked)) {
            m_runoff->setCurrentIndex(m_runoffIndex);
            return;
        }
    }
    m_runoffIndex = index;
    // The lookup reads the list's current item, not the index passed in, so the list must already
    // show that index.
    lookUpCurveNumber(report);
    m_runoff->setStyleSheet(QString());
    setHelpVisible(true);
}

QString SiteSurfacePage::curveNumberFor(int group) const
{
    const int slopeNumber = pages::slopeClass(pages::slopePercent(m_slope->text()));
    const QString name = m_runoff->itemText(group);
    if (slopeNumber == 0 || name.isEmpty())
        return QString();
    QSqlQuery q(m_data.db());
    // The runoff group names a column, and a column name cannot be a bound value, so it is quoted
    // into the statement. The slope class picks the row.
    q.prepare(QStringLiteral("SELECT %1 FROM HydrologyLookUp WHERE SlopeNumber = ?")
                  .arg(platform::db::quoteIdentifier(name)));
    q.addBindValue(slopeNumber);
    return q.exec() && q.next() ? fieldText(q.value(0), true) : QString();
}

void SiteSurfacePage::lookUpCurveNumber(bool report)
{
    bool valid = true;
    // Only the validity is wanted here; curveNumberFor() works out the percentage again.
    pages::slopePercent(m_slope->text(), &valid);
    if (!valid && report) {
        m_slope->setStyleSheet(kRed);
        toolcommon::messageBox(this, QMessageBox::Warning,
                               m_strings.text(1159, QStringLiteral("Enter a valid slope value.")));
    }
    const QString looked = curveNumberFor(m_runoff->currentIndex());
    // When the slope has no class or the table has no value, the curve number held so far is kept.
    if (!looked.isEmpty())
        m_slro = looked;
}
} // namespace druma::ui
