#pragma once
// The experiment details window: identification, crop, cultivar, weather station, soil, initial
// water and nitrogen of the one experiment Halvo edits, and the General Information button.
// Every edit goes straight to the details model; there is no OK or Cancel.
#include "quick_experiment/core/details/details.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace firstfamily
{
class BoxValidator;
}

namespace halvo::ui
{

class GeneralInfoWindow;

class ExperimentDetailsWindow : public QWidget
{
    Q_OBJECT
public:
    // programFolder: where the crop pictures ("<code>2.jpg", "Green.jpg") lie.
    ExperimentDetailsWindow(details::ExperimentDetails &details, QString programFolder = {},
                            QWidget *parent = nullptr);

    // Shows what the model loaded (Open, Save) or the emptied choices (New).
    void showBoxes(const details::Boxes &boxes);

    QLineEdit *instituteBox() const { return m_institute; }
    QLineEdit *siteBox() const { return m_site; }
    QLineEdit *numberBox() const { return m_number; }
    QLineEdit *nameBox() const { return m_name; }
    QComboBox *cropBox() const { return m_crop; }
    QComboBox *cultivarBox() const { return m_cultivar; }
    QComboBox *stationBox() const { return m_station; }
    QComboBox *soilNameBox() const { return m_soilName; }
    QComboBox *soilIdBox() const { return m_soilId; }
    QLineEdit *waterBox() const { return m_water; }
    QLineEdit *nitrogenBox() const { return m_nitrogen; }
    QPushButton *generalInfoButton() const { return m_generalInfo; }
    QLabel *cropPicture() const { return m_picture; }

    // The pick handlers, as the lists call them.
    void pickCrop(const QString &name);
    void pickCultivar(const QString &text);
    void pickStation(const QString &name);
    void pickSoilName(const QString &name);
    void pickSoilId(const QString &id);

    GeneralInfoWindow *showGeneralInfo();

signals:
    void captionChanged(const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void recaption();
    void fillCultivars();
    void setComboText(QComboBox *box, const QString &text);
    void showCropPicture();

    details::ExperimentDetails &m_details;
    QLineEdit *m_institute, *m_site, *m_number, *m_name, *m_water, *m_nitrogen;
    QComboBox *m_crop, *m_cultivar, *m_station, *m_soilName, *m_soilId;
    QPushButton *m_generalInfo;
    QLabel *m_picture;
    QString m_programFolder;
    firstfamily::BoxValidator *m_validator;
    bool m_filling = false;
};

// General information: people, address and site, up to 75 characters each. OK stores them,
// Cancel leaves the row as it was.
class GeneralInfoWindow : public QDialog
{
    Q_OBJECT
public:
    GeneralInfoWindow(details::ExperimentDetails &details, const QString &title,
                      QWidget *parent = nullptr);
    QLineEdit *peopleBox() const { return m_people; }
    QLineEdit *addressBox() const { return m_address; }
    QLineEdit *siteBox() const { return m_site; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    details::ExperimentDetails &m_details;
    QLineEdit *m_people, *m_address, *m_site;
    QPushButton *m_ok, *m_cancel;
};

} // namespace halvo::ui
