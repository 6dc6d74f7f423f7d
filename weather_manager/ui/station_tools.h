#pragma once
// Smaller station windows: the location of a new station ("Station Parameters"), the search for
// station and weather files near given coordinates ("Locate Proximate Weather Data"), the
// import limits ("Edit Import Limits") and the launcher of the Fourier generator's console
// programs ("Spectral Weather Generator").
#include "weather_manager/core/station_files.h"
#include "weather_manager/core/wm_state.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTableWidget;
class QTreeWidget;

namespace toolcommon
{
class Desktop;
}

namespace skyrel
{

class StationParametersDialog : public QDialog
{
    Q_OBJECT
public:
    StationParametersDialog(ProgramState &state, QWidget *parent = nullptr);
    void setLocation(const QString &text);
    QString location() const;
    double latitude() const;
    double longitude() const;
    int elevation() const;
    bool latitudeChanged() const { return m_latitudeChanged; }
    bool longitudeChanged() const { return m_longitudeChanged; }

    QSpinBox *latitudeDegrees() const { return m_latDeg; }
    QSpinBox *latitudeMinutes() const { return m_latMin; }
    QSpinBox *longitudeDegrees() const { return m_lonDeg; }
    QSpinBox *longitudeMinutes() const { return m_lonMin; }
    QLineEdit *decimalLatitude() const { return m_latDec; }
    QLineEdit *decimalLongitude() const { return m_lonDec; }
    QPushButton *okButton() const { return m_ok; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void degreesChanged(bool latitude);
    void markChanged(bool latitude);

    ProgramState &m_state;
    QLineEdit *m_location;
    QSpinBox *m_latDeg, *m_latMin, *m_lonDeg, *m_lonMin, *m_elevation;
    QLineEdit *m_latDec, *m_lonDec;
    QPushButton *m_ok;
    bool m_latitudeChanged = false, m_longitudeChanged = false;
    bool m_filling = false;
};

class ProximateSearchDialog : public QDialog
{
    Q_OBJECT
public:
    ProximateSearchDialog(const ProgramState &state, QWidget *parent = nullptr);
    void search();
    QTreeWidget *results() const { return m_results; }
    QDoubleSpinBox *latitude() const { return m_latitude; }
    QDoubleSpinBox *longitude() const { return m_longitude; }
    QDoubleSpinBox *accuracy() const { return m_accuracy; }
    QCheckBox *useLatitude() const { return m_useLatitude; }
    QCheckBox *useLongitude() const { return m_useLongitude; }
    QListWidget *sources() const { return m_sources; }

private:
    const ProgramState &m_state;
    QDoubleSpinBox *m_latitude, *m_longitude, *m_accuracy;
    QCheckBox *m_useLatitude, *m_useLongitude;
    QListWidget *m_sources;
    QTreeWidget *m_results;
    QLabel *m_status;
};

class ImportLimitsDialog : public QDialog
{
    Q_OBJECT
public:
    ImportLimitsDialog(ImportLimits &limits, QWidget *parent = nullptr);
    QTableWidget *grid() const { return m_grid; }
    void resetDefaults();
    void accept() override;

private:
    void fill(const ImportLimits &limits);
    ImportLimits &m_limits;
    QTableWidget *m_grid;
};

class FourierGeneratorDialog : public QDialog
{
    Q_OBJECT
public:
    // desktop: the main window's service, which asks for the folder and starts the terminal.
    FourierGeneratorDialog(const ProgramState &state, const QString &programDir,
                           toolcommon::Desktop &desktop, QWidget *parent = nullptr);
    QLineEdit *directory() const { return m_directory; }
    QListWidget *files(int which) const { return m_lists[which]; } // 0 wth, 1 cli, 2 wtg
    void refresh();
    // Starts Gaddor (first) or Hurnel (second) in a terminal in the data folder, the first
    // terminal program found of the usual ones, its window kept open after the program until
    // a key; false with the message shown when it cannot start.
    bool start(bool first);

private:
    toolcommon::Desktop &m_desktop;
    QString m_programDir;
    QLineEdit *m_directory;
    QListWidget *m_lists[3];
};

} // namespace skyrel
