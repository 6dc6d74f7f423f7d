#pragma once
// The file preview: the experiment file as Save would write it at this moment, written to
// Temp.txt beside the program while the window is open, with Print and Refresh.
#include <QByteArray>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace ostrel::ui
{

// Prints a text in "Courier New" 8 pt, as it stands (no header, footer or page numbers).
void printText(QPrinter *printer, const QString &text);

class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    // `render` gives the file's bytes (the writer's output for Temp.txt); `choosePrinter`
    // gives the printer to print on, or null when the user cancelled.
    PreviewWindow(QString previewFilePath, std::function<QByteArray()> render,
                  std::function<QPrinter *()> choosePrinter, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    QString text() const;
    QString previewFilePath() const { return m_path; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    // Writes Temp.txt anew and shows it.
    void refreshText();
    void printShown();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_path;
    std::function<QByteArray()> m_render;
    std::function<QPrinter *()> m_choosePrinter;
    QPlainTextEdit *m_view;
    QPushButton *m_print;
    QPushButton *m_refresh;
    QPushButton *m_ok;
};

} // namespace ostrel::ui
