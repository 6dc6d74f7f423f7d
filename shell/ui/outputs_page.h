#pragma once
// The Data and Outputs pages of the main window: check lists of an experiment's data files and
// of the model's outputs (generic and experiment-specific), each with its Plot button. A click
// on a name previews the file and toggles its tick.
#include <QListWidget>
#include <QWidget>
#include <functional>

class QTabWidget;

namespace shell
{

// A file's first line, without its line end (the hint of a listed file).
QString firstLineOf(const QString &path);

class FileCheckList : public QListWidget
{
    Q_OBJECT
public:
    explicit FileCheckList(const QString &objectName, QWidget *parent = nullptr);

    // Names relative to folder (or whole paths), unticked.
    void setFiles(const QStringList &names, const QString &folder);
    QString folder() const { return m_folder; }
    QStringList checkedNames() const;
    QStringList names() const;
    // Ticks the given names again where they are listed.
    void check(const QStringList &names);
    // The file an entry names: whole, or in the list's folder.
    QString pathOf(const QListWidgetItem *item) const;
    // Whether a chosen file's first line becomes the list's hint; unset: never.
    std::function<bool()> showFirstLine;

signals:
    // A name was clicked: its file, empty when it does not exist.
    void fileChosen(const QString &path);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void clicked(QListWidgetItem *item);
    QString m_folder;
    QPoint m_release{-1, -1}; // where the click that is being handled ended
};

class DataFilesPage : public QWidget
{
    Q_OBJECT
public:
    explicit DataFilesPage(QWidget *parent = nullptr);
    FileCheckList *list() const { return m_list; }

signals:
    void plotRequested();
    void viewRequested(); // View: every ticked file
    void editRequested(); // Edit: the file chosen last

private:
    FileCheckList *m_list;
};

class OutputsPage : public QWidget
{
    Q_OBJECT
public:
    enum Source { Generic = 0, ExperimentSpecific = 1 };
    explicit OutputsPage(QWidget *parent = nullptr);

    FileCheckList *list(Source source) const;
    int currentSource() const;
    void clear();

signals:
    void plotRequested(int source);
    void allOutputFilesRequested();
    void fileChosen(const QString &path);
    void viewRequested(); // View File: the ticked files of the list shown

private:
    QTabWidget *m_pages = nullptr;
    FileCheckList *m_generic = nullptr;
    FileCheckList *m_specific = nullptr;
};

} // namespace shell
