#pragma once
// The experiment file as Save would write it, without saving: the writer's preview bytes go
// into Temp.txt in the program folder (written whole, then renamed into place) and are shown.
// Refresh writes them again; closing the window deletes Temp.txt.
#include "quick_experiment/core/file_writer/state.h"

#include "platform/status.h"

#include <QSqlDatabase>
#include <QWidget>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace halvo::ui
{

// The preview bytes written to Temp.txt in the folder; the file's text, or the failure.
platform::Status writePreviewFile(const QSqlDatabase &db, writer::QuickState &state,
                                  const QString &programFolder, QString &text);
// Prints a text the way File > Print does: 8 pt fixed pitch.
void printExperimentText(const QString &text, QPrinter &printer);

class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    PreviewWindow(const QSqlDatabase &db, writer::QuickState &state, QString programFolder,
                  QWidget *parent = nullptr);
    ~PreviewWindow() override;

    QPlainTextEdit *text() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *refreshButton() const { return m_refresh; }
    QString tempFile() const;
    // Writes the file again and shows it.
    void refresh();

private:
    QSqlDatabase m_db;
    writer::QuickState &m_state;
    QString m_programFolder;
    QPlainTextEdit *m_text;
    QPushButton *m_ok, *m_refresh;
};

} // namespace halvo::ui
