/*
 * Builds two dialogs around a variable list and leaves the column itself to the caller. For the
 * append dialog the caller runs prepare(), shows it, then reads option() and the matching input.
 * The property editor keeps two combo boxes in step, so that row i of the codes and row i of the
 * descriptions are the same variable. setList() empties both, so it has to come before keepName()
 * and selectEntry(). Rescaling leaves the editor through the onModify callback, while the chosen
 * variable is read back through the getters.
 */
#include "observed_data_editor/ui/column_dialogs.h"

#include "platform/numbers.h"
#include "tool_common/ui/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fentro::ui
{

// No radio button is checked and no option control is hidden until prepare() runs, so call
// prepare() before showing the dialog.
AppendDialog::AppendDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Append Database"));
    notFoundLabel = new QLabel(this);
    inputLabel = new QLabel(this);
    codeList = new QComboBox(this);
    codeList->setObjectName(QStringLiteral("codes"));
    descriptionBox = new QLineEdit(this);
    descriptionBox->setObjectName(QStringLiteral("description"));
    descriptionBox->setMaxLength(variables::DescriptionLength);
    auto *group = new QGroupBox(QStringLiteral("Options"), this);
    options = new QButtonGroup(this);
    auto *groupLayout = new QVBoxLayout(group);
    // The position of a caption becomes its button id and must match the Option values: the third
    // caption has id 2, which is AddNew. Reordering the captions alone would change what option()
    // means.
    const QStringList captions = {
        QStringLiteral("Ignore and keep the current header variable name"),
        QStringLiteral("Select a different previously defined variable"),
        QStringLiteral("Add this as a new variable definition")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions[i], group);
        options->addButton(b, i);
        groupLayout->addWidget(b);
    }
    // idClicked comes from user clicks, not from setChecked(), which is why setOption() refreshes
    // the controls itself.
    connect(options, &QButtonGroup::idClicked, this, [this] { showOptionControls(); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A blank description, spaces included, stops OK only for AddNew, and the dialog stays
        // open. The other options ignore that box.
        if (option() == AddNew && descriptionBox->text().trimmed().isEmpty()) {
            toolcommon::messageBox(this, QMessageBox::Warning,
                                   QStringLiteral("Type a description for the new variable."),
                                   QMessageBox::Ok, QMessageBox::NoButton, windowTitle());
            return;
        }
        accept();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(notFoundLabel);
    layout->addWidget(group);
    layout->addWidget(codeList);
    layout->addWidget(inputLabel);
    layout->addWidget(descriptionBox);
    layout->addWidget(buttons);
}

// Resets everything the last use may have left behind, so one dialog can serve several unknown
// headers in turn.
void AppendDialog::prepare(const QString &headerText, const variables::VariableList &list)
{
    codeList->clear();
    for (const variables::Variable &v : list.entries)
        codeList->addItem(v.code);
    // An empty list gives index -1, and the current code text is then empty.
    codeList->setCurrentIndex(list.count() > 0 ? 0 : -1);
    descriptionBox->clear();
    notFoundLabel->setText(QStringLiteral("The variable ") + headerText +
                           QStringLiteral(" was not found."));
    inputLabel->setText(QStringLiteral("Input definition for the new variable ") + headerText);
    // Comes last because it also hides the code list and the description box, which belong to the
    // other two options.
    setOption(Ignore);
}

// Returns an Option value, or -1 while no button is checked.
int AppendDialog::option() const
{
    return options->checkedId();
}

// An id without a button leaves the current choice unchanged.
void AppendDialog::setOption(int option)
{
    if (auto *b = options->button(option))
        b->setChecked(true);
    showOptionControls();
}

// Ignore hides all three controls, since neither comparison holds for it.
void AppendDialog::showOptionControls()
{
    codeList->setVisible(option() == SelectOther);
    inputLabel->setVisible(option() == AddNew);
    descriptionBox->setVisible(option() == AddNew);
}

ColumnPropertyEditor::ColumnPropertyEditor(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Column Property Editor"));
    columnLabel = new QLabel(this);
    codeList = new QComboBox(this);
    codeList->setObjectName(QStringLiteral("codes"));
    descriptionList = new QComboBox(this);
    descriptionList->setObjectName(QStringLiteral("descriptions"));
    descriptionList->setMinimumWidth(360);
    includeBox = new QCheckBox(QStringLiteral("Include this column"), this);
    // Nothing else in this class sets the box, so the user's choice lasts until the caller changes
    // it.
    includeBox->setChecked(true);
    modifyBox = new QCheckBox(QStringLiteral("Modify Column Data"), this);
    multiplierBox = new QLineEdit(QStringLiteral("1.0"), this);
    multiplierBox->setObjectName(QStringLiteral("multiplier"));
    offsetBox = new QLineEdit(QStringLiteral("0.0"), this);
    offsetBox->setObjectName(QStringLiteral("offset"));
    modifyButton = new QPushButton(QStringLiteral("Modify"), this);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setDefault(true);
    m_multiplierLabel = new QLabel(QStringLiteral("Multiplier"), this);
    m_offsetLabel = new QLabel(QStringLiteral("Offset"), this);

    auto *form = new QFormLayout;
    form->addRow(columnLabel);
    form->addRow(QStringLiteral("Variable"), codeList);
    form->addRow(QStringLiteral("Description"), descriptionList);
    auto *modifyRow = new QHBoxLayout;
    modifyRow->addWidget(m_multiplierLabel);
    modifyRow->addWidget(multiplierBox);
    modifyRow->addWidget(m_offsetLabel);
    modifyRow->addWidget(offsetBox);
    modifyRow->addWidget(modifyButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(includeBox);
    layout->addWidget(modifyBox);
    layout->addLayout(modifyRow);
    layout->addWidget(okButton, 0, Qt::AlignRight);
    // modifyBox starts unchecked without having emitted toggled, so the fields must be hidden by
    // hand once.
    showModifyControls(false);

    // Choices the user makes keep both lists on one entry; a new code starts a new rescaling.
    connect(codeList, &QComboBox::activated, this, [this](int i) {
        // setCurrentIndex() does not emit activated, so the two lists can set each other without
        // looping.
        descriptionList->setCurrentIndex(i);
        multiplierBox->setText(QStringLiteral("1.0"));
        offsetBox->setText(QStringLiteral("0.0"));
    });
    connect(descriptionList, &QComboBox::activated, this,
            [this](int i) { codeList->setCurrentIndex(i); });
    connect(modifyBox, &QCheckBox::toggled, this, [this](bool on) { showModifyControls(on); });
    connect(modifyButton, &QPushButton::clicked, this, [this] {
        bool okM = false, okO = false;
        const double m = multiplier(&okM);
        const double o = offset(&okO);
        // Both boxes are read before this test. If both are wrong, the message quotes the
        // multiplier; the offset is quoted only when the multiplier is a number.
        if (!okM || !okO) {
            toolcommon::messageBox(this, QMessageBox::Warning,
                                   QStringLiteral("'%1' is not a valid floating point value.")
                                       .arg(!okM ? multiplierBox->text() : offsetBox->text()),
                                   QMessageBox::Ok, QMessageBox::NoButton, windowTitle());
            return;
        }
        // The callback is optional, and calling an empty std::function would throw. The dialog
        // stays open afterwards, so each further click runs the callback again with the numbers
        // then in the boxes.
        if (onModify) {
            const QString problem = onModify(m, o);
            if (!problem.isEmpty())
                toolcommon::messageBox(this, QMessageBox::Warning, problem, QMessageBox::Ok,
                                       QMessageBox::NoButton, windowTitle());
        }
    });
    // OK only closes the dialog. Numbers typed but not sent with Modify are not passed to
    // onModify.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Drops any entry added by keepName(). The blockers keep currentIndexChanged from reaching
// listeners during the refill; signals return when the function ends.
void ColumnPropertyEditor::setList(const variables::VariableList &list)
{
    const QSignalBlocker a(codeList), b(descriptionList);
    codeList->clear();
    descriptionList->clear();
    for (const variables::Variable &v : list.entries) {
        codeList->addItem(v.code);
        descriptionList->addItem(v.description);
    }
}

// The same index goes to both lists to keep them on one variable; -1 clears both.
void ColumnPropertyEditor::selectEntry(int index)
{
    const QSignalBlocker a(codeList), b(descriptionList);
    codeList->setCurrentIndex(index);
    descriptionList->setCurrentIndex(index);
}

// With three entries loaded, the new one gets index 3. It is not selected here, so pass the result
// to selectEntry(). There is no check for a name already present.
int ColumnPropertyEditor::keepName(const QString &name, const QString &description)
{
    const QSignalBlocker a(codeList), b(descriptionList);
    codeList->addItem(name);
    descriptionList->addItem(description);
    return codeList->count() - 1;
}

// Reading the code list is enough because both lists move together. An index at or past the size
// of the loaded list means an entry from keepName().
int ColumnPropertyEditor::selectedEntry() const
{
    return codeList->currentIndex();
}

// Takes a zero-based index and shows it one-based: 0 gives "Column 1".
void ColumnPropertyEditor::setColumnLabel(int columnIndex)
{
    columnLabel->setText(QStringLiteral("Column %1").arg(columnIndex + 1));
}

QString ColumnPropertyEditor::code() const
{
    return codeList->currentText();
}

QString ColumnPropertyEditor::description() const
{
    return descriptionList->currentText();
}

bool ColumnPropertyEditor::includeColumn() const
{
    return includeBox->isChecked();
}

namespace
{
// A typed factor; *ok says whether the box held a number.
double typedFactor(const QLineEdit *box, bool *ok)
{
    const std::optional<double> v = platform::parseNumber(box->text());
    if (ok)
        *ok = v.has_value();
    // Text that is not a number gives 0, the same value as a typed zero; only *ok tells them
    // apart.
    return v.value_or(0);
}
} // namespace

// ok may be null, but a caller that scales data needs it, or unreadable text would count as a
// factor of 0.
double ColumnPropertyEditor::multiplier(bool *ok) const
{
    return typedFactor(multiplierBox, ok);
}

double ColumnPropertyEditor::offset(bool *ok) const
{
    return typedFactor(offsetBox, ok);
}

// Unchecking emits toggled only if the box was checked, so the fields are hidden explicitly as
// well. The typed numbers stay in their boxes.
void ColumnPropertyEditor::resetModify()
{
    modifyBox->setChecked(false);
    showModifyControls(false);
}

void ColumnPropertyEditor::showModifyControls(bool on)
{
    const QList<QWidget *> controls = {m_multiplierLabel, multiplierBox, m_offsetLabel, offsetBox,
                                       modifyButton};
    for (QWidget *w : controls)
        w->setVisible(on);
}

} // namespace fentro::ui
