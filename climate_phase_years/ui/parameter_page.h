#pragma once
// The parameter page: the history files' type, the automatic files, the year lists, the
// algorithm and the group size, the Activity Log and the tool bar that runs the program.
#include "climate_phase_years/core/project.h"
#include "climate_phase_years/core/types.h"

#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace toolcommon
{
class Desktop;
}

namespace olbrek::ui
{

class ParameterPage : public QWidget
{
    Q_OBJECT
public:
    // desktop: the main window's service, which asks for the weather files.
    explicit ParameterPage(toolcommon::Desktop &desktop, QWidget *parent = nullptr);

    // The run's parameters as the fields hold them.
    ProgramParameters parameters() const;
    void setFields(const ProjectFields &fields);
    void appendLog(const QString &line);
    void clearLog();
    QString logText() const;

    // The browse buttons' file dialog: the current text in, the chosen file out (empty: none).
    std::function<QString(const QString &current)> chooseFile;

    QRadioButton *separateFiles = nullptr;
    QRadioButton *integratedFile = nullptr;
    QLineEdit *automaticSeparate = nullptr;
    QLineEdit *automaticIntegrated = nullptr;
    QLineEdit *coldYears = nullptr;
    QLineEdit *neutralYears = nullptr;
    QLineEdit *warmYears = nullptr;
    QComboBox *algorithm = nullptr;
    QSpinBox *groupSize = nullptr;
    QPlainTextEdit *activityLog = nullptr;
    QToolBar *toolBar = nullptr;
    QAction *clearLogAction = nullptr;
    QAction *runAction = nullptr;
    QAction *setupAction = nullptr;
    QAction *exitAction = nullptr;

private:
    QWidget *fileField(QLineEdit *&edit, const QString &objectName);
    void followFilesKind();
};

} // namespace olbrek::ui
