/*
 * Builds two dialogs: one edits the experiment name, crop, description and file type of a header,
 * the other asks for the size, crop and file type of a new grid. In both, a row of the crop box is
 * the position in the list given to setCrops(), so that call must come before a crop is selected.
 * A crop picked by the user is reported through onCropChange. Filling the box stays silent in both
 * dialogs, but setCropIndex() and selectCropCode() on the header dialog do run the callback.
 */
#include "observed_data_editor/ui/header_dialogs.h"

#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fentro::ui
{

namespace
{

// Hands the two buttons back through the reference parameters. Sharing the group as parent makes
// them exclusive, and the parent widget owns the whole group.
QGroupBox *fileTypeGroup(QRadioButton *&a, QRadioButton *&t, QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("File Type"), parent);
    a = new QRadioButton(QStringLiteral("A File"), group);
    t = new QRadioButton(QStringLiteral("T File"), group);
    // Starting with one button checked means the pair has a choice from the beginning, which
    // fileType() relies on.
    a->setChecked(true);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(a);
    layout->addWidget(t);
    return group;
}

} // namespace

HeaderPropertiesDialog::HeaderPropertiesDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Header Properties"));
    experimentBox = new QLineEdit(this);
    experimentBox->setObjectName(QStringLiteral("experiment"));
    // The pattern below also accepts an empty text, so that the user can clear the box while
    // typing; accept() does the final check.
    experimentBox->setMaxLength(8);
    // The experiment name becomes the file name.
    experimentBox->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9_-]{0,8}")), experimentBox));
    cropBox = new QComboBox(this);
    cropBox->setObjectName(QStringLiteral("crop"));
    descriptionBox = new QLineEdit(this);
    descriptionBox->setObjectName(QStringLiteral("description"));
    descriptionBox->setMinimumWidth(360);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Experiment"), experimentBox);
    form->addRow(QStringLiteral("Crop"), cropBox);
    form->addRow(QStringLiteral("Description"), descriptionBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Goes to this class's accept(), which can refuse to close, not straight to QDialog::accept().
    connect(buttons, &QDialogButtonBox::accepted, this, &HeaderPropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(fileTypeGroup(aFileButton, tFileButton, this));
    layout->addWidget(buttons);

    // activated is emitted for user choices only, so setCropIndex() has to run the callback
    // itself.
    connect(cropBox, &QComboBox::activated, this, [this](int index) {
        if (onCropChange)
            onCropChange(index);
    });
}

// Keeps a copy of the crops beside the box so that an index can be turned back into a name or
// found from a code. The first crop becomes current without onCropChange, so the caller must set
// up whatever depends on it.
void HeaderPropertiesDialog::setCrops(const std::vector<crops::Crop> &crops)
{
    m_crops = crops;
    const QSignalBlocker block(cropBox);
    cropBox->clear();
    for (const crops::Crop &c : crops)
        cropBox->addItem(c.name);
    if (!crops.empty())
        cropBox->setCurrentIndex(0);
}

// An unknown code returns false and leaves the selection alone. A known one also runs onCropChange
// through setCropIndex().
bool HeaderPropertiesDialog::selectCropCode(const QString &code)
{
    const int index = crops::indexOfCode(m_crops, code);
    if (index < 0)
        return false;
    setCropIndex(index);
    return true;
}

int HeaderPropertiesDialog::cropIndex() const
{
    return cropBox->currentIndex();
}

// With five crops, 0 to 4 are accepted; -1 and 5 are ignored and the callback does not run.
// Setting the index that is already current still runs it.
void HeaderPropertiesDialog::setCropIndex(int index)
{
    if (index < 0 || index >= cropBox->count())
        return;
    {
        // The inner block ends the blocking before onCropChange runs, so the callback works with a
        // box that emits signals again.
        const QSignalBlocker block(cropBox);
        cropBox->setCurrentIndex(index);
    }
    if (onCropChange)
        onCropChange(index);
}

QString HeaderPropertiesDialog::cropName() const
{
    // The index is -1 when no crop is selected. It is tested as a signed number before the cast,
    // which would turn -1 into a huge position.
    const int i = cropIndex();
    return i >= 0 && i < static_cast<int>(m_crops.size()) ? m_crops[static_cast<size_t>(i)].name
                                                          : QString();
}

// Returns the text as it stands in the box; accept() trims only the copy it checks.
QString HeaderPropertiesDialog::experiment() const
{
    return experimentBox->text();
}

// The limit of eight characters holds here too: a longer name is cut to its first eight.
void HeaderPropertiesDialog::setExperiment(const QString &name)
{
    experimentBox->setText(name);
}

QString HeaderPropertiesDialog::description() const
{
    return descriptionBox->text();
}

void HeaderPropertiesDialog::setDescription(const QString &text)
{
    descriptionBox->setText(text);
}

// Tests one button only, because the two are exclusive: if A is not checked, the type is T.
observed::Kind HeaderPropertiesDialog::fileType() const
{
    return aFileButton->isChecked() ? observed::Kind::A : observed::Kind::T;
}

void HeaderPropertiesDialog::setFileType(observed::Kind kind)
{
    (kind == observed::Kind::A ? aFileButton : tFileButton)->setChecked(true);
}

// Runs on OK. A bad name, such as an empty one, shows the message and returns the focus to the box
// while the dialog stays open.
void HeaderPropertiesDialog::accept()
{
    if (!observed::isValidExperimentName(experiment().trimmed())) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               QStringLiteral("The experiment name has 1 to 8 letters, digits, "
                                              "\"_\" or \"-\"; it becomes the file name."),
                               QMessageBox::Ok, QMessageBox::NoButton, windowTitle());
        experimentBox->setFocus();
        return;
    }
    // Only the base call closes the dialog with an accepted result; a plain accept() here would
    // call itself.
    QDialog::accept();
}

GridWizard::GridWizard(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Grid Wizard"));
    rowBox = new QSpinBox(this);
    rowBox->setObjectName(QStringLiteral("rows"));
    // The lower limit also sets the starting value, so an untouched wizard asks for a grid of 1 by
    // 1.
    rowBox->setRange(1, 100);
    columnBox = new QSpinBox(this);
    columnBox->setObjectName(QStringLiteral("columns"));
    columnBox->setRange(1, 100);
    cropBox = new QComboBox(this);
    cropBox->setObjectName(QStringLiteral("crop"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Number of Data Rows"), rowBox);
    form->addRow(QStringLiteral("Number of Data Columns"), columnBox);
    form->addRow(QStringLiteral("Crop"), cropBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // No check is needed before closing, as the spin boxes hold rows and columns between 1 and
    // 100.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(fileTypeGroup(aFileButton, tFileButton, this));
    layout->addWidget(buttons);
    connect(cropBox, &QComboBox::activated, this, [this](int index) {
        if (onCropChange)
            onCropChange(index);
    });
}

// Stores only the names, so the caller needs its own list to make sense of cropIndex(). Selecting
// does not run onCropChange; -1 leaves no crop selected.
void GridWizard::setCrops(const std::vector<crops::Crop> &crops, int selected)
{
    const QSignalBlocker block(cropBox);
    cropBox->clear();
    for (const crops::Crop &c : crops)
        cropBox->addItem(c.name);
    cropBox->setCurrentIndex(selected);
}

int GridWizard::rows() const
{
    return rowBox->value();
}

int GridWizard::columns() const
{
    return columnBox->value();
}

observed::Kind GridWizard::fileType() const
{
    return aFileButton->isChecked() ? observed::Kind::A : observed::Kind::T;
}

// Checking one button unchecks the other, so nothing has to be cleared first.
void GridWizard::setFileType(observed::Kind kind)
{
    (kind == observed::Kind::A ? aFileButton : tFileButton)->setChecked(true);
}

// Gives -1 when no crop is selected, so test it before using it as a position.
int GridWizard::cropIndex() const
{
    return cropBox->currentIndex();
}

} // namespace fentro::ui
