#pragma once
// The experiment files of one crop: each experiment file with its observed-data A and T files,
// ticked to view, edit or clone them, and a New for a new experiment.
#include "shell/ui/shell_context.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;

namespace shell
{

class ExperimentFilesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ExperimentFilesDialog(ShellContext context, QWidget *parent = nullptr);

    // Fills the tree with the crop row's experiment files in folder; the caption names the crop.
    void showCrop(int rowNumber, const QString &folder);
    int rowNumber() const { return m_row; }
    QTreeWidget *tree() const { return m_tree; }
    // Ticked nodes' files in tree order.
    QStringList checkedFiles() const;

    // " New": the main window's New > Experiment.
    std::function<void()> newExperiment;
    // Tests answer the clone question and the ID box here; unset, the boxes are shown.
    std::function<bool(QString &id)> askNewId;

public slots:
    void editChecked();  // " Edit"
    void viewChecked();  // " View"
    void cloneChecked(); // " Clone"

private:
    void checksChanged();
    QString pathOf(const QString &text) const;

    ShellContext m_context;
    int m_row = 0;
    QString m_folder;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_clone = nullptr;
    QPushButton *m_view = nullptr;
};

} // namespace shell
