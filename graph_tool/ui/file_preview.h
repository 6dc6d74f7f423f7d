#pragma once
// File Preview: the text of the file chosen in Variable Selection, in a fixed-pitch font.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace penvik
{

struct ProgramState;

class FilePreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FilePreviewWindow(const ProgramState &state, QWidget *parent = nullptr);
    QPlainTextEdit *text() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    const ProgramState &m_state;
    QPlainTextEdit *m_text;
    QPushButton *m_ok;
};

} // namespace penvik
