#pragma once
// The station's own pages: its description (location, climate class, coordinates, heights and
// documentation), its monthly means, and its parameter and climate files as text.
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/core/station.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;
class QRadioButton;

namespace skyrel
{

// The thirteen climate classes of the station description: code, then the class's name.
QStringList climateClassTexts();

// Degrees, minutes and seconds of an angle, rounded to the nearest second.
struct Dms {
    bool negative = false;
    int degrees = 0, minutes = 0, seconds = 0;
    static Dms of(double angle);
    double angle() const;
};

class StationInfoPage : public QWidget
{
    Q_OBJECT
public:
    explicit StationInfoPage(QWidget *parent = nullptr);
    void load(const Station &station);
    // Takes the fields into the station; false (with the field named) when a number is wrong.
    bool store(Station &station);
    // The coordinates as the fields give them (as Update computes them); false when a field is
    // not a number.
    bool coordinates(double &latitude, double &longitude);
    QString siteName() const;
    // Whether a field differs from what the last load or save showed.
    bool hasUnsavedEdit() const;
    // The fields as they stand are the station's saved ones.
    void markSaved();

signals:
    void updateRequested();
    void placemarkRequested();
    void climateMapRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Entering the "Description" tab of a station without a name asks for one.
    void descriptionEntered();
    void queuePrompt();
    // Every field's text and every choice, to tell an edit from what was loaded.
    QStringList fieldState() const;
    QStringList m_savedState;
    bool m_loaded = false;
    bool m_prompting = false;
    bool m_promptQueued = false;
    struct Angle {
        QLineEdit *degrees, *minutes, *seconds;
        QRadioButton *positive, *negative;
    };
    Angle angleFields(const QString &positive, const QString &negative);
    QLineEdit *m_location;
    QComboBox *m_climateClass;
    Angle m_latitude, m_longitude;
    QLineEdit *m_elevation, *m_instrumentHeight, *m_anemometerHeight;
    QTabWidget *m_tabs;
    std::array<QPlainTextEdit *, SectionCount> m_sections{};
};

class MonthlyMeansPage : public QWidget
{
    Q_OBJECT
public:
    explicit MonthlyMeansPage(QWidget *parent = nullptr);
    // Fills the grid from the parameter file's "*AVERAGES" (-99.0 everywhere without one).
    void load(const QString &prmPath);
    // The grid as the eight monthly rows; false when a cell is not a number.
    bool values(std::vector<MonthlyRow> &rows, QString *why) const;
    QTableWidget *grid() const { return m_grid; }
    // Whether a cell differs from what the parameter file gave; a cell still being typed in
    // counts, as leaving it would enter it.
    bool hasUnsavedEdit();
    // The means of the parameter file again, the edits dropped.
    void discard();

signals:
    void updateRequested();
    void printRequested();

private:
    QTableWidget *m_grid;
    QString m_prmPath;
};

class ClimateSummaryPage : public QWidget
{
    Q_OBJECT
public:
    explicit ClimateSummaryPage(QWidget *parent = nullptr);
    void load(const QString &prmPath, const QString &cliPath);
    // The file of the visible tab.
    QString visibleFile() const;

signals:
    void editRequested(const QString &file);
    void graphRequested();

private:
    QTabWidget *m_tabs;
    QPlainTextEdit *m_prm, *m_cli;
    QString m_prmPath, m_cliPath;
};

} // namespace skyrel
