#pragma once
// The wizards' small dialogs: "Variety Selection" (the cultivar for an imported batch file),
// Tandor's documentation prompt "Morvit", and the Setup dialog with the wizards' own extras.
#include "calibration/core/wizard/cultivar_batch.h"
#include "tool_common/ui/setup_dialog.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace calibration::ui
{

class VarietySelectionDialog : public QDialog
{
    Q_OBJECT
public:
    VarietySelectionDialog(const QStringList &cultivars,
                           const std::vector<wizard::ImportedRow> &rows, QWidget *parent = nullptr);
    QString chosenCultivar() const;
    QListWidget *cultivarList = nullptr; // "Select a Cultivar to Calibrate"
    QTreeWidget *fileList = nullptr;     // "Filename", "Trt"
    QPushButton *okButton = nullptr;     // "Ok"
    // Opens a row's file (double-click).
    std::function<void(const QString &)> openFile;

protected:
    void showEvent(QShowEvent *event) override;
};

class DocumentationPrompt : public QDialog
{
    Q_OBJECT
public:
    DocumentationPrompt(const QString &aboutFile, QWidget *parent = nullptr);
    QCheckBox *dontShowAgain = nullptr;    // "Don't show this again"
    QPushButton *viewFileButton = nullptr; // "View This File"
    QPushButton *okButton = nullptr;
    QPlainTextEdit *aboutText = nullptr;
    std::function<void(const QString &)> openFile;

private:
    QString m_aboutFile;
};

// tool_common's Setup dialog with "Show Debugging Info" on its "Utility" tab and the work-folder
// commands " Explore" and "Cleanup" below the tabs.
class WizardSetupDialog : public toolcommon::SetupDialog
{
    Q_OBJECT
public:
    WizardSetupDialog(toolcommon::MainFormServices &host, toolcommon::SetupBindings bindings,
                      bool &showDebug, toolcommon::Desktop &desktop, QWidget *parent = nullptr);
    QCheckBox *showDebugBox = nullptr;
    QPushButton *exploreButton = nullptr;
    QPushButton *cleanupButton = nullptr;
};

} // namespace calibration::ui
