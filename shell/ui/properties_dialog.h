#pragma once
// The experiment file's properties: its name line, its date and its whole text.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace shell
{

class PropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PropertiesDialog(QWidget *parent = nullptr);
    // Fills the window from an experiment file; false when the file does not exist.
    bool loadExperiment(const QString &path);

    QLabel *fileNameLabel = nullptr; // "Experiment : " + the experiment name of the first line
    QLabel *fileInfoLabel = nullptr; // "Date : " + the file's date and time
    QPlainTextEdit *fileText = nullptr;
};

} // namespace shell
