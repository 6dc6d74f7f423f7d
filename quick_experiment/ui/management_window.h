#pragma once
// The management window: planting date, plant population and row spacing, the irrigation and
// fertilizer applications, the harvest (at maturity or on a date) and the weather years of the
// chosen station. OK stores everything in one step and closes; Cancel puts back what the window
// found. Closing it any other way runs OK, and the close is refused while OK stops.
#include "quick_experiment/core/management/management.h"
#include "quick_experiment/ui/editor_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace firstfamily
{
class BoxValidator;
}

namespace halvo::ui
{

class ApplicationsGrid;

class ManagementWindow : public EditorWindow
{
    Q_OBJECT
public:
    // The editor must be open; the window runs its OK or Cancel.
    ManagementWindow(management::ManagementEditor &editor, const QString &captionSuffix,
                     const QString &stationCode, QWidget *parent = nullptr);

    QLineEdit *plantingDateBox() const { return m_plantingDate; }
    QLineEdit *plantsBox() const { return m_plants; }
    QLineEdit *rowSpacingBox() const { return m_rowSpacing; }
    QRadioButton *atMaturityOption() const { return m_atMaturity; }
    QRadioButton *onDateOption() const { return m_onDate; }
    QLineEdit *harvestDateBox() const { return m_harvestDate; }
    QListWidget *yearList() const { return m_years; }
    ApplicationsGrid *irrigationGrid() const { return m_irrigation; }
    ApplicationsGrid *fertilizerGrid() const { return m_fertilizer; }
    QPushButton *irrigationAdd() const { return m_irrigationAdd; }
    QPushButton *irrigationDelete() const { return m_irrigationDelete; }
    QPushButton *fertilizerAdd() const { return m_fertilizerAdd; }
    QPushButton *fertilizerDelete() const { return m_fertilizerDelete; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    management::Boxes boxes() const;
    // OK and Cancel as the buttons run them: true when the window closed.
    bool runOk() override;
    bool runCancel();
    void pickYear(const QString &year);

private:
    void addIrrigation();
    void deleteIrrigation();
    void addFertilizer();
    void deleteFertilizer();
    void chooseMaturity();
    void chooseDate();
    void updateDeleteButtons();

    management::ManagementEditor &m_editor;
    QLineEdit *m_plantingDate, *m_plants, *m_rowSpacing, *m_harvestDate;
    QRadioButton *m_atMaturity, *m_onDate;
    QListWidget *m_years;
    ApplicationsGrid *m_irrigation, *m_fertilizer;
    QPushButton *m_irrigationAdd, *m_irrigationDelete, *m_fertilizerAdd, *m_fertilizerDelete;
    QPushButton *m_ok, *m_cancel;
    firstfamily::BoxValidator *m_validator;
};

// Colours of the boxes: the planting date's normal dark red, and red for a refused entry.
void markBox(QLineEdit *box, bool refused, const QColor &normal);

} // namespace halvo::ui
