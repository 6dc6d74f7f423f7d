#pragma once
// The results of a run: the output files the model lists in Output.lst, the chosen one shown as
// text, printed (6 pt fixed pitch, landscape) or handed to the graph program.
#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace toolcommon
{
class Desktop;
}

namespace halvo::ui
{

class ResultsWindow : public QWidget
{
    Q_OBJECT
public:
    // Starts the graph program (program, arguments); false when it cannot be started.
    using Starter = std::function<bool(const QString &, const QStringList &)>;

    // desktop: the main window's service, which starts the graph program.
    ResultsWindow(const QSqlDatabase &db, QString suiteFolder, QString workFolder,
                  const QString &experimentName, toolcommon::Desktop &desktop,
                  QWidget *parent = nullptr);

    QComboBox *fileList() const { return m_files; }
    QPlainTextEdit *text() const { return m_text; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *graphButton() const { return m_graph; }
    QPushButton *okButton() const { return m_ok; }

    void setStarter(Starter starter) { m_starter = std::move(starter); }
    // Reads Output.lst again and shows the overview when it is listed.
    void readOutputList();
    void showFile(const QString &name);
    bool startGraph();
    // Prints the shown text: the printer dialog, then printTo.
    void print();
    void printTo(QPrinter &printer);

private:
    QSqlDatabase m_db;
    QString m_suite, m_work;
    QComboBox *m_files;
    QPlainTextEdit *m_text;
    QPushButton *m_print, *m_graph, *m_ok;
    Starter m_starter;
};

} // namespace halvo::ui
