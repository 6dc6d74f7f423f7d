#pragma once
// The "Column Property Editor" (assigns a variable to a column and can rescale the column's
// values) and the "Append Database" dialog it shows for a name the variable list lacks.
#include "observed_data_editor/core/variables.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fentro::ui
{

class AppendDialog : public QDialog
{
    Q_OBJECT
public:
    enum Option { Ignore = 0, SelectOther = 1, AddNew = 2 };
    explicit AppendDialog(QWidget *parent = nullptr);
    // Fills the dialog for a header text the list lacks.
    void prepare(const QString &headerText, const variables::VariableList &list);
    int option() const;
    void setOption(int option);

    QLabel *notFoundLabel = nullptr;
    QLabel *inputLabel = nullptr;
    QComboBox *codeList = nullptr;
    QLineEdit *descriptionBox = nullptr;
    QButtonGroup *options = nullptr;

private:
    void showOptionControls();
};

class ColumnPropertyEditor : public QDialog
{
    Q_OBJECT
public:
    explicit ColumnPropertyEditor(QWidget *parent = nullptr);

    // Fills both lists and selects an entry without running the change actions.
    void setList(const variables::VariableList &list);
    void selectEntry(int index);
    // Adds a column's own name, which the list lacks, as a last entry; returns its index.
    int keepName(const QString &name, const QString &description);
    int selectedEntry() const;
    void setColumnLabel(int columnIndex);

    QString code() const;
    QString description() const;
    bool includeColumn() const;
    double multiplier(bool *ok = nullptr) const;
    double offset(bool *ok = nullptr) const;
    // Called when the editor closes: "Modify Column Data" off, its fields hidden.
    void resetModify();

    // Runs "Modify" on the current column; returns a message to show, empty when done.
    std::function<QString(double multiplier, double offset)> onModify;

    QLabel *columnLabel = nullptr;
    QComboBox *codeList = nullptr;
    QComboBox *descriptionList = nullptr;
    QCheckBox *includeBox = nullptr;
    QCheckBox *modifyBox = nullptr;
    QLineEdit *multiplierBox = nullptr;
    QLineEdit *offsetBox = nullptr;
    QPushButton *modifyButton = nullptr;
    QPushButton *okButton = nullptr;

private:
    void showModifyControls(bool on);
    QLabel *m_multiplierLabel = nullptr;
    QLabel *m_offsetLabel = nullptr;
};

} // namespace fentro::ui
