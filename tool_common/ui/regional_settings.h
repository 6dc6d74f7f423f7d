#pragma once
// The program's own regional settings: the language and country whose number and date formats
// the program's windows show. It changes this program's default only, never the system's, and
// files are always read and written with '.' as the decimal point whatever is chosen here.
#include <QDialog>
#include <QLocale>

class QComboBox;
class QLabel;

namespace toolcommon
{

class RegionalSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RegionalSettingsDialog(QWidget *parent = nullptr);

    QComboBox *localeBox() const { return m_locales; }
    // The locale chosen in the list.
    QLocale chosenLocale() const;

    // OK sets the chosen locale as the program's default.
    void accept() override;

private:
    int indexOfUserLocale() const;
    void showSample();

    QComboBox *m_locales = nullptr;
    QLabel *m_sample = nullptr;
};

} // namespace toolcommon
