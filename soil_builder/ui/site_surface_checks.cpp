/*
 * Checks the fields of the site and surface page and writes them to the soil database.
 * checkOnLeave() warns about a single box, while next() tests the page again, fills in defaults
 * and stops at the first failure. For a new profile next() inserts the Identifier row together
 * with its slope data in one transaction; for a stored one commitToIdentifier() updates the row.
 * m_bound and each box's modified flag separate stored values, which are kept as they are, from
 * typed ones, which are rounded and judged more strictly.
 */
#include "soil_builder/ui/site_surface_page.h"

#include "platform/numbers.h"
#include "platform/rounding.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/ui/site_surface_parts.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace druma::ui
{

using namespace siteparts;

void SiteSurfacePage::setHelpVisible(bool visible)
{
    for (QLabel *l : m_help)
        l->setVisible(visible);
}

bool SiteSurfacePage::helpShown() const
{
    // isVisibleTo() tells whether the label would show if the page did, so the answer also holds
    // while the page itself is hidden.
    return !m_help.isEmpty() && m_help.first()->isVisibleTo(const_cast<SiteSurfacePage *>(this));
}

void SiteSurfacePage::mousePressEvent(QMouseEvent *event)
{
    setHelpVisible(false);
    QWidget::mousePressEvent(event);
}

void SiteSurfacePage::instituteChanged()
{
    // Only a complete code reaches the shared state; while the user is still typing, the last
    // complete one stays there.
    if (m_institute->text().trimmed().size() == 2) {
        m_institute->setStyleSheet(QString());
        m_state.CurrentInstituteCode = m_institute->text().trimmed();
    }
}

void SiteSurfacePage::checkOnLeave(QLineEdit *b)
{
    // A message box or setFocus() moves the focus and can bring about another check before this
    // one ends. The flag drops such a nested call, so each path after it is set must clear it
    // again.
    if (m_checking)
        return;
    m_checking = true;
    const auto fail = [&](const QString &message, bool focusBack) {
        b->setStyleSheet(kRed);
        toolcommon::messageBox(this, QMessageBox::Warning, message);
        if (focusBack)
            b->setFocus();
    };
    // The code is text, so only its length is tested. The focus is not forced back here; next()
    // refuses a short code later.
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
            // The value -99 marks a missing number and passes without a range test.
            fail(message, true);
        } else if (*v != -99) {
            double value = *v;
            // A stored value the user did not touch is shown and kept as stored.
            if ((b == m_latitude || b == m_longitude) && (b->isModified() || !m_bound)) {
                // Leaving the box rounds to four places and next() rounds to three: 12.34567
                // becomes 12.3457 here and 12.346 there.
                value = platform::roundHalfEven(value, 4);
                b->setText(pages::roundedText(value, 4));
                // setText() resets the modified flag. Without setting it again the typed position
                // would look like a stored one to next(), which would then leave it unrounded.
                b->setModified(true);
            }
            // Latitude runs from -90 to 90, longitude from -180 to 180, slope from 0 to 100 and
            // the remaining number, the fertility factor, from 0 to 1. So 95 is refused as a
            // latitude but accepted as a slope.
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
    return m_slope;
}

pages::SiteFields SiteSurfacePage::fields() const
{
    // The values are matched to the members of SiteFields by position. All are strings, so a
    // swapped pair would compile unnoticed; keep this order in step with the struct.
    return {m_fertility->text(), m_latitude->text(), m_longitude->text(),
            m_slope->text(),     m_country->text(),  m_site->text(),
            m_source->text(),    m_series->text(),   m_family->text()};
}

void SiteSurfacePage::setFields(const pages::SiteFields &f)
{
    // Filling the slope box must not set off a curve number lookup, which could replace the
    // profile's stored value.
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
    // Without a bound row or an identifier there is nothing to update.
    if (!m_bound || m_data.CurrentProfileID.isEmpty())
        return false;
    // The whole row is written, whichever field changed. Empty colour, albedo, drainage and curve
    // number values go in as NULL. The result tells that the statement ran, not that a row
    // matched.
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

// Marks the box, warns and puts the cursor there. next() discards the result through void(), so it
// can report and leave in one statement.
bool SiteSurfacePage::failNext(QLineEdit *b, const QString &prompt)
{
    markFailure(b);
    toolcommon::messageBox(this, QMessageBox::Warning, prompt);
    b->setFocus();
    return false;
}

// The boxes are tested one after another and the first bad one ends the call, with defaults filled
// in so far left on the page. The database is touched only when all tests have passed.
void SiteSurfacePage::next()
{
    const QString number = QStringLiteral(" Enter a valid number. ");
    if (m_fertility->text().isEmpty())
        m_fertility->setText(QStringLiteral("1"));
    // A stored missing fertility factor may stay missing; a typed -99 is refused.
    const bool storedMissing = m_bound && !m_fertility->isModified();
    // A factor of 0.9 passes and 1.2 is refused, while -99 passes only if it was stored and not
    // touched.
    if (const auto v = pages::wholeNumber(m_fertility->text());
        !v || (*v == -99 && !storedMissing) || (*v != -99 && (*v < 0 || *v > 1)))
        return void(failNext(m_fertility, number));
    if (m_institute->text().trimmed().size() < 2)
        return void(
            failNext(m_institute, QStringLiteral(" Institute Code must be two character long. ")));
    for (const auto &[b, limit] : {std::pair{m_latitude, 90.0}, std::pair{m_longitude, 180.0}}) {
        // An empty position becomes the missing mark, which skips the rounding and the range test
        // below.
        if (b->text().isEmpty())
            b->setText(QStringLiteral("-99"));
        const auto v = pages::wholeNumber(b->text());
        if (!v)
            return void(failNext(b, number));
        if (*v != -99) {
            // Only a typed position is rounded; a stored one stays as the file holds it.
            const bool typed = b->isModified() || !m_bound;
            const double rounded = typed ? platform::roundHalfEven(*v, 3) : *v;
            if (typed) {
                b->setText(pages::roundedText(rounded, 3));
                b->setModified(true);
            }
            // The range is tested after rounding: a typed latitude of 90.0004 becomes 90 and
            // passes, while 90.0006 becomes 90.001 and fails.
            if (rounded < -limit || rounded > limit)
                return void(failNext(b, number));
        }
    }
    if (m_slope->text().isEmpty()) {
        const QSignalBlocker keep(m_slope); // a default slope looks no curve number up
        m_slope->setText(QStringLiteral("0"));
    }
    if (!pages::isSlopeLabel(m_slope->text())) {
        const auto v = pages::wholeNumber(m_slope->text());
        if (!v || *v < 0 || *v > 100)
            return void(failNext(m_slope, QStringLiteral(" Enter a valid percentage. ")));
    }
    // A stored profile's empty texts stay empty until the user types into them.
    for (QLineEdit *b : {m_country, m_series, m_family, m_source})
        if (b->text().isEmpty() && (!m_bound || b->isModified()))
            b->setText(QStringLiteral("-99"));
    // A list with nothing chosen reports -1, which is stored as the first group, index 0.
    const int runoff = std::max(0, m_runoff->currentIndex());
    if (m_state.NewProfileFlag && m_site->text().trimmed().size() < 2)
        m_site->setText(pages::siteCode(m_site->text()));

    const QSqlDatabase db = m_data.db();
    // A new profile's row and its slope row go in together; a failed Next can be repeated.
    platform::db::Transaction tx(db);
    platform::Status s;
    QString profileId = m_data.CurrentProfileID;
    if (m_state.NewProfileStarted) {
        // SLU1 stays empty, not the table's default: Finish estimates it from the first layer.
        profileId = QStringLiteral("new");
        s = platform::db::exec(
            db,
            QStringLiteral("INSERT INTO Identifier (ID_SOIL, COUNTRY, SLSOURCE, SITE, SLDESCRIP, "
                           "SCSFAMILY, LAT, LONG, SCOM, SLPF, SLRO, SALB, SLDR, SMHB, SMPX, SMKE, "
                           "SLU1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
            {profileId, storedText(m_country->text(), 11), storedText(m_source->text(), 11),
             storedText(m_site->text(), 11), storedText(m_series->text(), 50),
             storedText(m_family->text(), 50), numberOrText(m_latitude->text()),
             numberOrText(m_longitude->text()), m_scom, numberOrText(m_fertility->text()),
             platform::leadingNumber(m_slro), platform::leadingNumber(m_salb),
             platform::leadingNumber(m_sldr), QStringLiteral("IB001"), QStringLiteral("IB001"),
             QStringLiteral("IB001")});
    }
    // Each step runs only if the one before it succeeded, so a failed insert also skips the
    // commit.
    if (s)
        s = pages::storeSlopeInfo(db, profileId, m_slope->text(), runoff);
    if (s)
        s = tx.commit();
    if (!s) {
        toolcommon::messageBox(this, QMessageBox::Warning, s.describe());
        return;
    }
    // Changed only after the commit. After a failure NewProfileStarted is still set, so pressing
    // Next again repeats the insert instead of treating the row as present.
    if (m_state.NewProfileStarted) {
        m_state.NewProfileStarted = false;
        m_data.CurrentProfileID = profileId;
    }
    m_state.ProfileCaption = windowTitle();
    m_state.CurrentInstituteCode = m_institute->text();
    // Comes after CurrentProfileID is set, since the update finds its row by it. On an unbound
    // page it returns at once and the inserted row stands.
    commitToIdentifier();
    emit nextDone();
}

void SiteSurfacePage::cancel()
{
    // Without a current profile there is no row to read the page back from.
    if (!m_data.CurrentProfileID.isEmpty())
        readRow();
    placeLists();
    // Only the cancelling of a new profile is announced; for a stored one the page is just reset.
    if (m_state.NewProfileFlag)
        emit newCancelled();
}
} // namespace druma::ui
