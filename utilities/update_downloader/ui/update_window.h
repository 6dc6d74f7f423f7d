#pragma once
// Selvak's window: the "Download" page with the list of updates the server offers, "Check for
// Updates", "Update" and "Exit", the status bar with its progress gauge, and the update
// preview that shows the update script and installs the downloaded files.
#include "utilities/update_downloader/core/fetch.h"
#include "utilities/update_downloader/core/selvak_settings.h"
#include "utilities/update_downloader/core/update_list.h"
#include "utilities/update_downloader/core/update_plan.h"
#include "utilities/update_downloader/ui/command_panel.h"

#include <QDialog>
#include <QMainWindow>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace selvak
{

// The update script in a fixed-pitch text area above "Install Now" and "Cancel".
class UpdatePreview : public QDialog
{
    Q_OBJECT
public:
    UpdatePreview(const QString &scriptPath, std::vector<PlanStep> plan, QWidget *parent = nullptr);
    QPlainTextEdit *scriptText() const { return m_text; }
    QPushButton *installButton() const { return m_install; }
    // After "Install Now": what was installed, or the first failure.
    const InstallReport &report() const { return m_report; }
    void installNow();

private:
    std::vector<PlanStep> m_plan;
    InstallReport m_report;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_install = nullptr;
};

class UpdateWindow : public QMainWindow
{
    Q_OBJECT
public:
    UpdateWindow(const QString &programFolder, Fetcher fetcher, QWidget *parent = nullptr);
    ~UpdateWindow() override;

    QTreeWidget *updateList() const { return m_list; }
    QGroupBox *updatesPanel() const { return m_panel; }
    QCheckBox *backupBox() const { return m_backup; }
    QPushButton *checkButton() const { return m_check; }
    QPushButton *updateButton() const { return m_update; }
    const QStringList &displayLog() const { return m_commands->log(); }
    // Page 0, the command panel (reached by F10), and page 1, "Download".
    QStackedWidget *pages() const { return m_pages; }
    CommandPanel *commandPanel() const { return m_commands; }
    // F10: from "Download" to the command page, from any other page back to "Download".
    void switchPage();
    SelvakSettings &settings() { return m_settings; }
    // The preview of the last completed download; null before one.
    UpdatePreview *lastPreview() const { return m_preview; }

    void checkForUpdates();
    void loadUpdates(const QString &listPath);
    void downloadUpdates();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void log(const QString &line);
    QString programFile(const QString &name) const;
    FetchRequest request(const QString &file) const;
    void setProgress(qint64 bytes);

    QString m_programFolder;
    Fetcher m_fetcher;
    SelvakSettings m_settings;
    UpdateList m_updates;
    bool m_shownBefore = false;
    QStackedWidget *m_pages = nullptr;
    CommandPanel *m_commands = nullptr;
    QGroupBox *m_panel = nullptr;
    QTreeWidget *m_list = nullptr;
    QCheckBox *m_backup = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_update = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_file = nullptr;
    QProgressBar *m_gauge = nullptr;
    UpdatePreview *m_preview = nullptr;
};

} // namespace selvak
