#pragma once
// The environment modification window: one date and, for eight weather variables, an
// adjustment and the factor that says how it acts. OK stores it in one step; an empty date is
// warned about once and then removes the modification; Cancel puts back what the window found.
#include "quick_experiment/core/management/environment.h"
#include "quick_experiment/ui/editor_window.h"

#include <array>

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

class EnvironmentWindow : public EditorWindow
{
    Q_OBJECT
public:
    EnvironmentWindow(management::EnvironmentEditor &editor, const QString &captionSuffix,
                      QWidget *parent = nullptr);

    QLineEdit *dateBox() const { return m_date; }
    QComboBox *factorList(int i) const { return m_factors[size_t(i)]; }
    QLineEdit *valueBox(int i) const { return m_values[size_t(i)]; }
    QLabel *unitLabel(int i) const { return m_units[size_t(i)]; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    management::EnvironmentBoxes boxes() const;
    bool runOk() override;
    bool runCancel();

private:
    void showUnits();

    management::EnvironmentEditor &m_editor;
    QLineEdit *m_date;
    std::array<QComboBox *, management::kVariables> m_factors{};
    std::array<QLineEdit *, management::kVariables> m_values{};
    std::array<QLabel *, management::kVariables> m_units{};
    QPushButton *m_ok, *m_cancel;
    firstfamily::BoxValidator *m_validator;
};

} // namespace halvo::ui
