#pragma once
// The experiment file's properties: its name line, its date and its whole text.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace shell
{

class TProperties : public QDialog
{
    Q_OBJECT
public:
    explicit TProperties(QWidget *parent = nullptr);
    // Fills the window from an experiment file; false when the file does not exist.
    bool loadExperiment(const QString &path);

    QLabel *Label1 = nullptr; // "Experiment : " + the experiment name of the first line
    QLabel *Label2 = nullptr; // "Date : " + the file's date and time
    QPlainTextEdit *Memo1 = nullptr;
};

} // namespace shell
