#pragma once
// The plot text file Graph_Data.txt shown read-only, and saved as the next numbered
// Graph_data<n>.txt in the folder of the opened files.
#include "graph_tool/core/program_state.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace penvik
{

class DataExportWindow : public QDialog
{
    Q_OBJECT
public:
    DataExportWindow(ProgramState &state, QWidget *parent = nullptr);
    QString target() const { return m_target; }
    QPlainTextEdit *text() const { return m_text; }

public slots:
    void save(); // Save file: a byte-for-byte copy; a failed copy is reported, the window stays

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ProgramState &m_state;
    QString m_target;
    QLabel *m_file;
    QPlainTextEdit *m_text;
    QPushButton *m_save, *m_cancel;
};

} // namespace penvik
