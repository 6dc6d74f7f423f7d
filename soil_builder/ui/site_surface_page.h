#pragma once
// Profile page 1: the profile's site (general) information and its surface information. The
// colour, drainage class and runoff potential are chosen from lists; the page derives the
// albedo and colour code, the drainage rate and the runoff curve number from the look-ups. The
// page is built and filled in site_surface_page.cpp, its lists work in site_surface_lists.cpp,
// and its box checks, Next and Cancel in site_surface_checks.cpp.
#include "soil_builder/core/pages/site_rules.h"
#include "soil_builder/ui/program_state.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace firstfamily
{
class StringTable;
}

namespace druma::soildb
{
class SoilData;
}

namespace druma::ui
{

class SiteSurfacePage : public QWidget
{
    Q_OBJECT
public:
    SiteSurfacePage(ProgramState &state, soildb::SoilData &data,
                    const firstfamily::StringTable &strings, const QString &caption,
                    QWidget *parent = nullptr);

    QLineEdit *countryBox() const { return m_country; }
    QLineEdit *siteBox() const { return m_site; }
    QLineEdit *instituteBox() const { return m_institute; }
    QLineEdit *latitudeBox() const { return m_latitude; }
    QLineEdit *longitudeBox() const { return m_longitude; }
    QLineEdit *sourceBox() const { return m_source; }
    QLineEdit *seriesBox() const { return m_series; }
    QLineEdit *classificationBox() const { return m_family; }
    QLineEdit *slopeBox() const { return m_slope; }
    QLineEdit *fertilityBox() const { return m_fertility; }
    QComboBox *colourList() const { return m_colour; }
    QComboBox *drainageList() const { return m_drainage; }
    QComboBox *runoffList() const { return m_runoff; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The hidden derived values.
    QString colourCode() const { return m_scom; }
    QString albedo() const { return m_salb; }
    QString drainageRate() const { return m_sldr; }
    QString curveNumber() const { return m_slro; }
    bool helpShown() const;

    // Profile Save's use of the page: its texts, the list position of the runoff group (-1
    // when none), marking a failed box, and writing the boxes into the profile's row.
    pages::SiteFields fields() const;
    void setFields(const pages::SiteFields &fields);
    int runoffIndex() const;
    void markFailure(pages::SiteField field);
    void markFailure(QLineEdit *box);
    bool commitToIdentifier();

    // Places the three lists on the stored values (ComboBoxes).
    void placeLists();

public slots:
    void next();
    void cancel();

signals:
    void nextDone();       // page 2 is to open
    void newCancelled();   // a new profile's page is to open afresh
    void closeRequested(); // the page is done

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void load();
    void readRow();
    void chooseColour(int index);
    void chooseDrainage(int index);
    void chooseRunoff(int index, bool report);
    void lookUpCurveNumber(bool report);
    // The curve number of a runoff group at the slope shown; empty when there is none.
    QString curveNumberFor(int group) const;
    // A class chosen over a stored value that is not the class's own: the user says first.
    bool replaceAllowed(const QString &what, const QString &stored, const QString &className,
                        const QString &classValues);
    void checkOnLeave(QLineEdit *box);
    void instituteChanged();
    void setHelpVisible(bool visible);
    bool failNext(QLineEdit *box, const QString &prompt);
    QLineEdit *box(pages::SiteField field) const;

    ProgramState &m_state;
    soildb::SoilData &m_data;
    const firstfamily::StringTable &m_strings;
    bool m_bound = false;
    bool m_checking = false;
    bool m_placing = false; // the lists are being placed on the stored values
    int m_colourIndex = -1, m_drainageIndex = -1, m_runoffIndex = -1;
    QLineEdit *m_country, *m_site, *m_institute, *m_latitude, *m_longitude;
    QLineEdit *m_source, *m_series, *m_family, *m_slope, *m_fertility;
    QComboBox *m_colour, *m_drainage, *m_runoff;
    QList<QLabel *> m_help;
    QPushButton *m_next, *m_cancel;
    QString m_scom, m_salb, m_sldr, m_slro;
};

} // namespace druma::ui
