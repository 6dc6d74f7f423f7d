#pragma once
// The generate and repair dialogs: which generator, the range of dates (whole months are
// generated), the variables and the options. The run itself is the weather core's.
#include "weather_manager/core/generator.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace toolcommon
{
class Desktop;
}

namespace skyrel
{

class GenerateDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Generate, Repair };
    // observedFirst/observedLast: serial days of the observed table (0 when it is empty).
    // desktop: the main window's service, which asks for the monthly targets.
    GenerateDialog(Mode mode, ProgramState &state, int observedFirst, int observedLast,
                   toolcommon::Desktop &desktop, QWidget *parent = nullptr);

    GeneratorChoice choice() const;
    void setChoice(int index);
    // The months the run covers: the first date's month to the last date's.
    void months(int &firstMonth, int &lastMonth) const;
    QString targetFile() const { return m_targetFile; }
    QDateEdit *firstDate() const { return m_first; }
    QDateEdit *lastDate() const { return m_last; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void done(int result) override;

private:
    void choiceChanged();
    // Sets the dates from the period on the target file's "@ StYr" line.
    bool readTargetPeriod();

    toolcommon::Desktop &m_desktop;
    Mode m_mode;
    ProgramState &m_state;
    int m_observedFirst, m_observedLast;
    QButtonGroup *m_choices;
    QGroupBox *m_range;
    QDateEdit *m_first, *m_last;
    QListWidget *m_variables, *m_options;
    QPushButton *m_ok;
    QString m_targetFile;
};

} // namespace skyrel
