#pragma once
// The shell's settings dialog "Configuration": the profile, folders, skin, start picture and
// options (System), each crop's model entries and enabled state (Models), the data folders,
// code files and documents (Data), the editors and analysis programs (Tools), and the
// addresses and update server (Connection). Its edits take effect in the settings block at
// once; OK and "Update Registry" store them, Cancel only closes.
#include "platform/notice.h"
#include "shell/core/crop_table.h"
#include "shell/core/data_lists.h"
#include "shell/core/shell_settings.h"
#include "shell/core/suite_profile.h"
#include "shell/ui/shell_context.h"
#include "tool_common/ui/choosers.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell
{

// What the dialog uses of the main window.
struct ConfigurationHost {
    ProgramSettings *settings = nullptr;
    CropTable *table = nullptr;
    SuiteProfile *profile = nullptr;
    DataFolders *folders = nullptr;
    ShellContext *context = nullptr; // launcher and the folder standing for the drive
    platform::NoticeSink *messages = nullptr;
    // Write_Registry with what the main window holds (tree width, panel height).
    std::function<void()> writeRegistry;
    // Clear_Registry on the main window's store.
    std::function<void()> clearRegistry;
    std::function<void(const QString &)> loadSkin;
    // The main window's "Preview" box and preview panel.
    std::function<void(bool)> showPreview;
    // Shows a program file's version information; the command does nothing while unset.
    std::function<void(const QString &)> showFileVersion;
    // Starts the shell again and ends this instance without its close handler.
    std::function<void()> restart;
    // The shell's application log file.
    QString logFile;
};

class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SettingsDialog(ConfigurationHost host, QWidget *parent = nullptr);

    enum PageIndex { PageSystem, PageModels, PageData, PageTools, PageConnection };

    // The questions the dialog asks (tests answer them).
    // The file and folder questions go to the context's launcher.
    toolcommon::Choosers choosers;
    // "Regional Settings" (the program's own regional settings) and "Control Panel" (the
    // desktop's settings program).
    std::function<void()> regionalSettings;
    std::function<void()> controlPanel;

    void LoadDefaults();
    void FormShow();
    // Fills the "Model" list for a crop.
    void GetModels(const QString &cropExtension, const QString &commandLine);
    // The computer's IPv4 addresses, comma-separated, at most 11; empty when there are none.
    static QString getLocalIP();
    void AppRestart();
    // The crop tree's node for a crop-table position (0 to 60); nullptr for a group position.
    QTreeWidgetItem *cropNode(int position) const;
    static int cropStateOf(const QTreeWidgetItem *node);

    QTabWidget *settingsPages = nullptr;
    // System
    QLineEdit *ProfileEdit = nullptr;
    QLineEdit *DirectoryEdit = nullptr;
    QLineEdit *SkinEdit = nullptr;
    QLineEdit *SplashEdit = nullptr;
    QToolButton *ProfileBrowse = nullptr;
    QToolButton *DirectoryBrowse = nullptr;
    QToolButton *SkinBrowse = nullptr;
    QToolButton *SplashBrowse = nullptr;
    QListWidget *OptionList = nullptr;
    QPushButton *ReloadButton = nullptr;
    QPushButton *ResetButton = nullptr;
    QPushButton *ViewLogButton = nullptr;
    QPushButton *RegionalButton = nullptr;
    QPushButton *ControlPanelButton = nullptr;
    // Models
    QTreeWidget *CropTree = nullptr;
    QGroupBox *EnabledGroup = nullptr;
    QCheckBox *EnabledCheck = nullptr;
    QLineEdit *CropEdit = nullptr;
    QLineEdit *ExtensionEdit = nullptr;
    QLineEdit *CommandLineEdit = nullptr;
    QLineEdit *DataDirectoryEdit = nullptr;
    QToolButton *DataDirectoryBrowse = nullptr;
    QComboBox *ModelBox = nullptr;
    QPushButton *UpdateButton = nullptr;
    // Data
    QListWidget *DirectoriesList = nullptr;
    QLineEdit *DirectoryField = nullptr;
    QToolButton *DirectoryFieldBrowse = nullptr;
    QPushButton *ProfileUpdateButton = nullptr;
    QListWidget *CodesList = nullptr;
    QLineEdit *CodeField = nullptr;
    QToolButton *CodeBrowse = nullptr;
    QListWidget *DocumentsList = nullptr;
    QLineEdit *DocumentField = nullptr;
    QToolButton *DocumentBrowse = nullptr;
    // Tools
    QListWidget *EditorsList = nullptr;
    QLineEdit *EditorField = nullptr;
    QToolButton *EditorBrowse = nullptr;
    QListWidget *AnalysisList = nullptr;
    QLineEdit *AnalysisField = nullptr;
    QToolButton *AnalysisBrowse = nullptr;
    // Connection
    QLineEdit *MIRTAURLEdit = nullptr;
    QLineEdit *DataURLEdit = nullptr;
    QLineEdit *ContactEdit = nullptr;
    QLabel *NetworkIPLabel = nullptr;
    QLineEdit *FTPHostEdit = nullptr;
    QLineEdit *FTPUserEdit = nullptr;
    QSpinBox *FTPTimeoutSpin = nullptr;
    QSpinBox *FTPPortSpin = nullptr;
    // Bottom
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *UpdateRegistryButton = nullptr;

public slots:
    void ProfileChanged();
    void browseProfile();
    void browseDirectory();
    void browseSkin();
    void browseSplash();
    void optionListChanged();
    void resetSettings();
    void viewLog();
    void CropTreeChange();
    void enabledToggled(bool checked);
    void ModelBoxChange(int index);
    void locateModelProgram();
    void browseDataDirectory();
    void updateModels();
    void updateData();
    void acceptSettings();
    void updateSettings();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSystemPage();
    QWidget *buildModelsPage();
    QWidget *buildDataPage();
    QWidget *buildToolsPage();
    QWidget *buildConnectionPage();
    void setCropFieldsEnabled(bool enabled);
    void setCropState(QTreeWidgetItem *node, int state);
    // Browses for an entry of a Data or Tools list; true when one was chosen.
    bool browseEntry(QListWidget *list, QString *entries, int count, const QString &filters,
                     QLineEdit *field, bool showAtOnce);
    ScanOptions scanOptions() const;
    // A stored folder entry as the native folder it names.
    QString shownFolder(const QString &stored) const;
    // Where a browse button's dialog opens for a field's entry (the suite folder at worst).
    QString startFor(const QString &entry) const;

    ConfigurationHost m_host;
    bool m_filling = false;
};

} // namespace shell
