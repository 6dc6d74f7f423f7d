#pragma once
// The runtime debugger: a prepared model run shown before it starts. The user may edit the
// command line, switch it between batch and sensitivity mode, open the batch file, start the
// run under the debug console, or confirm with OK.
#include "shell_context.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace shell
{

class TRunDebug : public QDialog
{
    Q_OBJECT
public:
    explicit TRunDebug(ShellContext context, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;          // "Start Directory"
    QLineEdit *Edit2 = nullptr;          // "Command Line"
    QLineEdit *Edit3 = nullptr;          // "Crop"
    QLineEdit *Edit5 = nullptr;          // "Experiment"
    QLineEdit *Edit6 = nullptr;          // position of that treatment in the list
    QCheckBox *CheckBox1 = nullptr;      // "Sensitivity Analysis"
    QPlainTextEdit *RichEdit1 = nullptr; // "Source": the batch file's text
    QString debugCommandLine;            // hidden Label4
    QString batchFullName;               // hidden Label6

    void loadSource(const QString &batchFile);

public slots:
    void SpeedButton1Click(); // Debug
    void SpeedButton2Click(); // Edit
    void CheckBox1Click();

private:
    ShellContext m_context;
};

} // namespace shell
