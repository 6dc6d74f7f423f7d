#pragma once
// The "Setup" dialog of the tools: the host's folders, files and settings on three tabs, the
// skin and the printer and regional settings on a fourth. It edits copies of the settings and
// writes them back on "Save" only; a skin takes effect as soon as it is chosen.
#include "choosers.h"
#include "main_form_services.h"
#include "setup_values.h"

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

class TDebug : public QDialog
{
    Q_OBJECT
public:
    TDebug(MainFormServices &host, SetupBindings bindings, QWidget *parent = nullptr);
    ~TDebug() override;

    enum Tab { TabDirectories, TabFiles, TabSettings, TabUtility };

    SetupValues values;
    // The questions the dialog asks (tests answer them).
    Choosers choosers = Choosers::standard();
    // "Print Setup" and "International Settings"; the defaults show the printer set-up dialog
    // and the program's own regional settings.
    std::function<void()> printSetup;
    std::function<void()> regionalSettings;

    QTabWidget *spSkinPageControl1 = nullptr;
    QListWidget *spSkinListBox1 = nullptr; // "Directories"
    QListWidget *spSkinListBox2 = nullptr; // "Files"
    QListWidget *spSkinListBox3 = nullptr; // "Settings"
    QLineEdit *spSkinDirectoryEdit1 = nullptr;
    QLineEdit *spSkinFileEdit1 = nullptr;
    QLabel *spSkinLabel1 = nullptr;
    QLineEdit *spSkinFileEdit2 = nullptr; // skin file
    QToolButton *directoryButton = nullptr;
    QToolButton *fileButton = nullptr;
    QToolButton *spSkinButton4 = nullptr; // skin browse
    QToolButton *printSetupButton = nullptr;
    QToolButton *internationalButton = nullptr;
    QPushButton *spSkinButton1 = nullptr; // "Save"
    QPushButton *spSkinButton2 = nullptr; // "Cancel"

public slots:
    void FormShow();
    void spSkinListBox1ListBoxClick();
    void spSkinListBox2ListBoxClick();
    void spSkinListBox3ListBoxClick();
    void spSkinDirectoryEdit1ButtonClick();
    void spSkinFileEdit1ButtonClick();
    void spSkinLabel1Click();
    void spSkinButton4Click();
    void spSkinButtonGroup1Items1Click();
    void spSkinButtonGroup1Items2Click();
    void spSkinButton1Click();
    void spSkinButton2Click();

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
