#pragma once
// Choosing stations: the station file manager (open or delete a station of the database
// folder).
#include "weather_manager/core/import.h"
#include "weather_manager/core/station_files.h"

#include <QDialog>

class QTreeWidget;
class QLabel;
class QListWidget;
class QPushButton;

namespace toolcommon
{
class Desktop;
}

namespace skyrel
{

class StationManagerDialog : public QDialog
{
    Q_OBJECT
public:
    // desktop: the main window's service, which asks for a folder.
    StationManagerDialog(const QSqlDatabase &db, const ProgramState &state,
                         toolcommon::Desktop &desktop, QWidget *parent = nullptr);
    // The chosen station's parameter file after Open.
    QString chosenFile() const { return m_chosen; }
    QTreeWidget *list() const { return m_list; }
    void openSelected();
    void deleteSelected();
    void viewSelected();
    QListWidget *tables() const { return m_tables; }
    QListWidget *rawFiles() const { return m_rawFiles; }
    QListWidget *cliFile() const { return m_cliFile; }

signals:
    // "View": each file of the station for the user's text editor.
    void viewRequested(const QString &file);

private:
    toolcommon::Desktop &m_desktop;
    void refresh();
    void showInventory();
    QSqlDatabase m_db;
    const ProgramState &m_state;
    QTreeWidget *m_list;
    QListWidget *m_tables, *m_rawFiles, *m_cliFile;
    QPushButton *m_open, *m_delete, *m_view;
    StationInventory m_inventory;
    QString m_chosen;
};

} // namespace skyrel
