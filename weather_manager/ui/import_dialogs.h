#pragma once
// The import of a set of daily weather files: "Station to Import" picks a folder, scans it for
// files of one kind under a mask and lists them by station, each station and file with its own
// tick; "Import Station" lists the ticked stations and asks, when wanted, for each station's
// code before the import.
#include "tool_common/ui/choosers.h"
#include "weather_manager/core/import.h"

#include <QDialog>

class QCheckBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace skyrel
{

class ImportFilesDialog : public QDialog
{
    Q_OBJECT
public:
    // Starts in folder; a scan stores the scanned folder as the kind's folder setting, and
    // closing with "Save directory as default search directory" ticked stores it as ImportDir.
    // desktop: the main window's service, which the folder question goes to.
    ImportFilesDialog(ProgramState &state, const QString &folder, weather::ImportFileKind kind,
                      toolcommon::Desktop &desktop, QWidget *parent = nullptr);

    // Scans the folder of the folder box for the mask; false (with the reason shown unless
    // quiet) when no station was found.
    bool scan(bool quiet = false);
    // The ticked stations, each with its ticked files only.
    std::vector<weather::WeatherStation> chosen() const;
    // The folder the stations were scanned in, where their files are read.
    QString folder() const { return m_scanned; }
    // Moves the folder box and tree to a folder (not scanned yet).
    void setFolder(const QString &folder);

    QTreeWidget *list() const { return m_list; }
    QLineEdit *folderBox() const { return m_folderBox; }
    QLineEdit *maskBox() const { return m_mask; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *viewButton() const { return m_view; }
    QPushButton *scanButton() const { return m_scan; }
    QCheckBox *saveAsDefault() const { return m_saveDefault; }
    void setChoosers(const toolcommon::Choosers &choosers) { m_choosers = choosers; }

signals:
    // "View": a listed file, for the user's text editor.
    void viewRequested(const QString &file);

protected:
    void done(int result) override;

private:
    void browse();
    void updateButtons();
    void viewSelected();

    ProgramState &m_state;
    weather::ImportFileKind m_kind;
    toolcommon::Choosers m_choosers;
    QLineEdit *m_folderBox, *m_mask;
    QFileSystemModel *m_folders;
    QTreeView *m_folderTree;
    QTreeWidget *m_list;
    QPushButton *m_ok, *m_view, *m_scan;
    QCheckBox *m_saveDefault;
    QString m_scanned;
};

class ImportStationDialog : public QDialog
{
    Q_OBJECT
public:
    // askCode gets the proposed code and returns the chosen one, empty when cancelled.
    ImportStationDialog(const std::vector<weather::WeatherStation> &stations,
                        std::function<QString(const QString &proposed)> askCode,
                        QWidget *parent = nullptr);
    // The stations still ticked in the list, with the code each is imported under; a station
    // whose code question was cancelled is left out.
    struct Choice {
        weather::WeatherStation station;
        QString code;
    };
    std::vector<Choice> choices() const { return m_choices; }
    QListWidget *stations() const { return m_list; }
    QCheckBox *promptForName() const { return m_prompt; }
    // OK: asks each ticked station's code when "Prompt for Station Name" is ticked, then
    // imports the chosen stations one after another, the caption naming the station being
    // imported, and closes.
    void accept() override;
    // Imports one chosen station; while it runs the window stays open.
    std::function<void(const Choice &)> importStation;

private:
    std::vector<weather::WeatherStation> m_stations;
    std::function<QString(const QString &)> m_askCode;
    QListWidget *m_list;
    QCheckBox *m_prompt;
    std::vector<Choice> m_choices;
};

} // namespace skyrel
