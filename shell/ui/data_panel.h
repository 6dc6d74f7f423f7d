#pragma once
// The main window's data panel: one data folder at a time, as a file list with sizes and dates
// (climate, monthly, price, pest, standard-data and genotype files), as a tree of weather
// stations and their files, or as a tree of soil files and their profiles. A fourth page holds
// the experiment pages of the chosen crop. Clicking a file previews it.
#include "platform/notice.h"
#include "shell/core/crop_table.h"
#include "shell/core/shell_settings.h"

#include <QStackedWidget>
#include <functional>

class QAbstractItemView;
class QGroupBox;
class QListView;
class QMenu;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell
{

class DataPanel : public QStackedWidget
{
    Q_OBJECT
public:
    enum Page { PageNone, PageFiles, PageTree, PageExperiments };

    // What the panel uses of the main window.
    struct Links {
        const CropTable *table = nullptr;
        const ProgramSettings *settings = nullptr; // "Show hints", "Long File Date Time"
        platform::NoticeSink *messages = nullptr;  // warnings and the application log
        QLabel *status = nullptr;                  // status panel
        QProgressBar *gauge = nullptr;
        std::function<void(const QString &path)> preview; // loads the preview pane
        std::function<void()> clearPreview;
        std::function<void(const QString &path)> setCurrentFile; // startFolderEdit; empty for none
        std::function<void()> disableSensitivity;                // the Run menu's "&Sensitivity"
        std::function<void(const QString &path)> view;           // the text editor
        // Edit from the data tree: the file and the selected soil profile's code.
        std::function<void(const QString &path, const QString &profileCode)> edit;
        std::function<void(const QString &path)> map; // the station map
    };

    explicit DataPanel(Links links, QWidget *parent = nullptr);
    // The status bar's panel and gauge, which the builders report their progress in.
    void setStatusWidgets(QLabel *status, QProgressBar *gauge)
    {
        m_links.status = status;
        m_links.gauge = gauge;
    }

    // The experiment pages of the chosen crop, shown on the fourth page.
    void setExperimentsPage(QWidget *page);

    // The folder and mask the builders list (the hidden file list box); the mask is a wildcard
    // matched ignoring case. files() lists the folder again.
    void setFolder(const QString &folder, const QString &mask);
    QString folder() const { return m_folder; }
    QString mask() const { return m_mask; }
    QStringList files() const;

    // Builders.
    void LoadWthFiles();
    void SoilTree();
    void ClimateList() { fileList(); }
    void EconomicList() { fileList(); }
    void PestList() { fileList(); }
    void GeneticsList() { fileList(); }

    void setListCaption(const QString &caption);
    QString listCaption() const;
    QString treeCaption() const;

    QTreeWidget *fileListView() const { return m_list; } // fileList
    QTreeWidget *dataTree() const { return m_tree; }     // dataTree

    // The file the View button takes on the page shown; empty when none.
    QString viewedFile() const;

    // The list's view style: report, list, or one of the two icon styles.
    enum ListStyle { Report, List, LargeIcon, SmallIcon };
    void setListStyle(ListStyle style);
    ListStyle listStyle() const { return m_listStyle; }
    // Tests look at a pop-up menu here instead of it being run.
    std::function<void(QMenu &)> popupShown;

public slots:
    void viewFile(); // View
    void editFile(); // Edit under the data tree
    void mapFile();  // Google Earth

private:
    void fileList();
    void previewListedFile(QWidget *control, const QString &text);
    QString inFolder(const QString &name) const;
    void logError(QWidget *control, const QString &message);
    QWidget *buttonRow(std::initializer_list<QWidget *> buttons);
    void addPopup(QAbstractItemView *view, bool withEdit);
    QString selectedText() const;

    Links m_links;
    QString m_folder;
    QString m_mask;

    QGroupBox *m_listBox = nullptr; // fileListBox
    QTreeWidget *m_list = nullptr;
    QListView *m_listIcons = nullptr; // the list's other view styles, over the same items
    QStackedWidget *m_listViews = nullptr;
    ListStyle m_listStyle = Report;
    QGroupBox *m_treeBox = nullptr; // treePanel
    QTreeWidget *m_tree = nullptr;
};

} // namespace shell
