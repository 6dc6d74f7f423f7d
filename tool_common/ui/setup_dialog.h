#pragma once
// The "Setup" dialog of the tools: the host's folders, files and settings on three tabs, the
// skin and the printer and regional settings on a fourth. It edits copies of the settings and
// writes them back on "Save" only; a skin takes effect as soon as it is chosen.
#include "tool_common/core/main_form_services.h"
#include "tool_common/core/setup_values.h"
#include "tool_common/ui/choosers.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace toolcommon
{

class Desktop;

class SetupDialog : public QDialog
{
    Q_OBJECT
public:
    // Its file and folder questions go to desktop, the service of the window that opens it.
    SetupDialog(MainFormServices &host, SetupBindings bindings, Desktop &desktop,
                QWidget *parent = nullptr);
    ~SetupDialog() override;

    enum Tab { TabDirectories, TabFiles, TabSettings, TabUtility };

    SetupValues values;
    // The questions the dialog asks (tests answer them).
    Choosers choosers;
    // "Print Setup" and "International Settings"; the defaults show the printer set-up dialog
    // and the program's own regional settings.
    std::function<void()> printSetup;
    std::function<void()> regionalSettings;

    QTabWidget *pages = nullptr;
    QListWidget *directoryList = nullptr;   // "Directories"
    QListWidget *fileSettingList = nullptr; // "Files"
    QListWidget *settingList = nullptr;     // "Settings"
    QLineEdit *directoryEdit = nullptr;
    QLineEdit *fileEdit = nullptr;
    QLabel *settingValueLabel = nullptr;
    QLineEdit *skinEdit = nullptr; // skin file
    QToolButton *directoryButton = nullptr;
    QToolButton *fileButton = nullptr;
    QToolButton *skinBrowseButton = nullptr; // skin browse
    QToolButton *printSetupButton = nullptr;
    QToolButton *internationalButton = nullptr;
    QPushButton *saveButton = nullptr;   // "Save"
    QPushButton *cancelButton = nullptr; // "Cancel"

public slots:
    void FormShow();
    void directoryChosen();
    void fileSettingChosen();
    void settingChosen();
    void browseDirectory();
    void browseFile();
    void editSettingValue();
    void browseSkin();
    void showPrintSetup();
    void showRegionalSettings();
    void save();
    void cancel();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList(QListWidget *list, const std::vector<SetupBinding> &entries);

    MainFormServices &m_host;
    SetupBindings m_bindings;
    QString m_skinFolder; // where the skin dialog starts
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace toolcommon
