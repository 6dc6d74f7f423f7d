#pragma once
// "General Information": the home editor of the experiment. It edits the identification (file
// type, institute, site, year and number, crop, name), the general information and the plot
// description, and starts the New wizard with its Next button.
#include "experiment_builder/core/editors/identification_codes.h"
#include "experiment_builder/core/frame/identification.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace firstfamily
{
class BoxValidator;
}

namespace ostrel::ui
{

class MainWindow;

class IdentificationEditor : public QWidget
{
    Q_OBJECT
public:
    explicit IdentificationEditor(MainWindow &main, QWidget *parent = nullptr);

    QComboBox *fileTypeList() const { return m_type; }
    QComboBox *cropBox() const { return m_crop; }
    QLineEdit *instituteBox() const { return m_institute; }
    QLineEdit *siteBox() const { return m_site; }
    QLineEdit *yearBox() const { return m_year; }
    QLineEdit *numberBox() const { return m_number; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *plotBox(int i) const { return m_plot[size_t(i)]; }
    QPlainTextEdit *peopleBox() const { return m_people; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *notesButton() const { return m_notes; }
    // The experiment code the year and number make (TxtEXPTNO).
    QString experimentCode() const { return m_code; }

public slots:
    void next();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void fill();
    void fileTypeChosen(int index);
    void cropChosen(int index);
    void yearOrNumberChanged();
    void codesChanged();
    frame::Identification current() const;

    MainWindow &m_main;
    QList<editors::CropChoice> m_crops;
    editors::GeneralAndPlot m_loaded;
    frame::Identification m_loadedId;
    QString m_code;
    bool m_filling = false;
    bool m_stored = false;
    QComboBox *m_type = nullptr;
    QComboBox *m_crop = nullptr;
    QLabel *m_cropPicture = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_institute = nullptr;
    QLineEdit *m_site = nullptr;
    QLineEdit *m_year = nullptr;
    QLineEdit *m_number = nullptr;
    QPlainTextEdit *m_people = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QPlainTextEdit *m_siteText = nullptr;
    std::array<QLineEdit *, 10> m_plot{};
    QPushButton *m_notes = nullptr;
    QPushButton *m_next = nullptr;
    firstfamily::BoxValidator *m_validator = nullptr;
};

} // namespace ostrel::ui
