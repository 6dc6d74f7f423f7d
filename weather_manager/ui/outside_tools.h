#pragma once
// Windows around the station work: the database utilities ("Skyrel Database Utilities") and
// the map of climate classes ("Koeppen").
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace toolcommon
{
class Desktop;
}

namespace skyrel
{

class DatabaseUtilitiesDialog : public QDialog
{
    Q_OBJECT
public:
    struct Actions {
        QString databaseFile;           // the active database's full name
        QString importExportProgram;    // empty or missing: the button is disabled
        QString databaseManagerProgram; // likewise
        std::function<void()> closeDatabase;
        std::function<void()> reopenDatabase;
        std::function<void(const QString &)> selectDatabase;
    };
    // desktop: the main window's service, which asks for files and starts the programs.
    DatabaseUtilitiesDialog(Actions actions, toolcommon::Desktop &desktop,
                            QWidget *parent = nullptr);
    ~DatabaseUtilitiesDialog() override;

    QLabel *databaseLabel() const { return m_label; }
    QPushButton *importExportButton() const { return m_importExport; }
    QPushButton *editButton() const { return m_edit; }
    // The commands, with the file chosen in their dialogs.
    bool createDatabase(const QString &path);
    bool selectDatabase(const QString &path);

private:
    toolcommon::Desktop &m_desktop;
    void startProgram(const QString &program);
    Actions m_actions;
    QLabel *m_label;
    QPushButton *m_importExport, *m_edit;
    bool m_closedByManager = false;
};

// The climate classes of the station page's list as a legend picture of our own.
class ClimateMapWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ClimateMapWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace skyrel
