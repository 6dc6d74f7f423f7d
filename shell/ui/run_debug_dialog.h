#pragma once
// The runtime debugger: a prepared model run shown before it starts. The user may edit the
// command line, switch it between batch and sensitivity mode, open the batch file, start the
// run under the debug console, or confirm with OK.
#include "shell/ui/shell_context.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace shell
{

class RunDebugDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RunDebugDialog(ShellContext context, QWidget *parent = nullptr);

    QLineEdit *startFolderEdit = nullptr;       // "Start Directory"
    QLineEdit *commandLineEdit = nullptr;       // "Command Line"
    QLineEdit *cropEdit = nullptr;              // "Crop"
    QLineEdit *experimentEdit = nullptr;        // "Experiment"
    QLineEdit *treatmentPositionEdit = nullptr; // position of that treatment in the list
    QCheckBox *sensitivityBox = nullptr;        // "Sensitivity Analysis"
    QPlainTextEdit *batchText = nullptr;        // "Source": the batch file's text
    QString debugCommandLine;                   // kept, not shown
    QString batchFullName;                      // kept, not shown

    void loadSource(const QString &batchFile);

public slots:
    void startDebugger(); // Debug
    void editBatchFile(); // Edit
    void sensitivityToggled();

private:
    ShellContext m_context;
};

} // namespace shell
