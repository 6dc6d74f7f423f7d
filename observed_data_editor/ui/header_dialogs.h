#pragma once
// The header properties ("Header Properties": experiment, crop, description, file type) and the
// grid wizard ("Grid Wizard": a blank grid of a size for a new file).
#include "formats/observed/document.h"
#include "observed_data_editor/core/crops.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace fentro::ui
{

class HeaderPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HeaderPropertiesDialog(QWidget *parent = nullptr);

    void setCrops(const std::vector<crops::Crop> &crops);
    // The crop of a code; false when the list lacks it (the selection is left alone).
    bool selectCropCode(const QString &code);
    int cropIndex() const;
    void setCropIndex(int index);
    QString cropName() const;

    QString experiment() const;
    void setExperiment(const QString &name);
    QString description() const;
    void setDescription(const QString &text);
    observed::Kind fileType() const;
    void setFileType(observed::Kind kind);

    // Told of every crop change the user or the program makes.
    std::function<void(int index)> onCropChange;

    QLineEdit *experimentBox = nullptr;
    QComboBox *cropBox = nullptr;
    QLineEdit *descriptionBox = nullptr;
    QRadioButton *aFileButton = nullptr;
    QRadioButton *tFileButton = nullptr;

public slots:
    void accept() override;

private:
    std::vector<crops::Crop> m_crops;
};

class GridWizard : public QDialog
{
    Q_OBJECT
public:
    explicit GridWizard(QWidget *parent = nullptr);
    void setCrops(const std::vector<crops::Crop> &crops, int selected);
    int rows() const;
    int columns() const;
    observed::Kind fileType() const;
    void setFileType(observed::Kind kind);
    int cropIndex() const;

    std::function<void(int index)> onCropChange;

    QSpinBox *rowBox = nullptr;
    QSpinBox *columnBox = nullptr;
    QRadioButton *aFileButton = nullptr;
    QRadioButton *tFileButton = nullptr;
    QComboBox *cropBox = nullptr;
};

} // namespace fentro::ui
