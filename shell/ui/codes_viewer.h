#pragma once
// The codes viewer: the suite's code files (data, phenology, soil, weather ... economic codes)
// shown one at a time, read-only, with Edit to open the shown file in the text editor.
#include "shell/ui/shell_context.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;

namespace shell
{

class CodesViewer : public QDialog
{
    Q_OBJECT
public:
    explicit CodesViewer(ShellContext context, QWidget *parent = nullptr);

    // Lists the code files of the settings and shows the first.
    void fillFiles();
    QComboBox *fileBox() const { return m_files; }
    QPlainTextEdit *text() const { return m_text; }

public slots:
    void showSelected(); // a file chosen in the list
    void editSelected(); // "Edit"

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString selectedPath() const;
    ShellContext m_context;
    QComboBox *m_files = nullptr;
    QPlainTextEdit *m_text = nullptr;
};

} // namespace shell
