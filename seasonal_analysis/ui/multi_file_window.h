#pragma once
// "Multiple File Analysis": the files to analyse, the options, the variables whose means go to
// the output table, and the table's name; and "Field Selection", which picks the fields and the
// record limit of a workbook export.
#include "formats/codes/data_cde.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace lomeda::ui
{

class MultiFileAnalysisWindow : public QDialog
{
    Q_OBJECT
public:
    enum Option {
        ShowSummary = 0,
        PromptToSaveReport = 1,
        ShowStrategy = 2,
        PromptToSavePrices = 3,
        OnlyMostEfficient = 4,
        ManualFieldSelection = 5,
        SavePriceFile = 6
    };

    explicit MultiFileAnalysisWindow(QWidget *parent = nullptr);

    // Every file ticked.
    void setFiles(const QStringList &paths);
    // One unticked item per code of the code table.
    void setVariables(const datacodes::SummaryVariables &codes);

    QStringList files() const;
    std::vector<bool> tickedFiles() const;
    QStringList tickedCodes() const;
    bool option(Option o) const;
    void setOption(Option o, bool on);
    QString tableName() const;

    QLineEdit *reportFileBox() const { return m_reportFile; }
    QListWidget *fileList() const { return m_files; }
    QListWidget *optionList() const { return m_options; }
    QTreeWidget *variableList() const { return m_variables; }
    QLabel *statusText() const { return m_status; }

    // The analysis, run by "Analyze"; the window closes with OK when it returns true.
    std::function<bool()> analyze;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_reportFile;
    QListWidget *m_files;
    QListWidget *m_options;
    QTreeWidget *m_variables;
    QLabel *m_status;
};

class FieldSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { SelectAll = 0, UnselectAll = 1, Invert = 2 };
    explicit FieldSelectionDialog(const QStringList &fields, QWidget *parent = nullptr);

    void setFieldChecks(Mode mode);
    std::vector<bool> ticked() const;
    QString limitText() const;

    QListWidget *fieldList() const { return m_fields; }
    QComboBox *limitBox() const { return m_limit; }

private:
    QListWidget *m_fields;
    QComboBox *m_limit;
};

} // namespace lomeda::ui
