#pragma once
// The installation launcher's window: the introduction text, the list of actions (install the
// suite, installation help, read-me, R, licence), the two picture links and Close. Every file
// it offers lies beside the launcher, in the program folder.
#include "tool_common/ui/desktop.h"

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QTextBrowser;
class QToolButton;

namespace kavelinstall
{

class LauncherWindow : public QDialog
{
    Q_OBJECT
public:
    // What the window asks of the desktop; tests replace them.
    struct Hooks {
        // The folder to install into (the suite goes into <folder>/KAVEL45); empty: cancelled.
        std::function<QString(QWidget *parent, const QString &proposed)> chooseFolder;
        // Opens a document or page with the desktop's program for it.
        std::function<bool(const QUrl &)> openUrl;
        // Where kavel45.desktop goes (default: the user's applications folder).
        QString applicationsFolder;
        // R's program (default: looked up on PATH); empty when R is not installed.
        std::function<QString()> findR;
    };

    // The documented files beside the launcher.
    static constexpr const char *IntroductionFile = "kavel45.html";
    static constexpr const char *HelpFile = "installv45.html";
    static constexpr const char *ReadMeFile = "ReadMev45.html";
    static constexpr const char *LicenceFile = "KAVEL v4.5 License & Warranty Agreement.pdf";
    // Install.ini beside the launcher: [Links] ReaderPage, the document reader's download page.
    static constexpr const char *SettingsFile = "Install.ini";

    // Hooks left unset ask desktop, the program's desktop service (none: a real one of the
    // window's own).
    explicit LauncherWindow(const QString &programFolder, Hooks hooks = {},
                            toolcommon::Desktop *desktop = nullptr, QWidget *parent = nullptr);

    QListWidget *actionList() const { return m_actions; }
    QTextBrowser *introduction() const { return m_introduction; }
    QToolButton *readerLink() const { return m_readerLink; }
    QToolButton *runtimeLink() const { return m_runtimeLink; }
    // The suite folder of the last install that completed; empty until then.
    QString installedSuite() const { return m_installedSuite; }

    // The actions, as the list items run them.
    void installSuite();
    void showInstallationHelp();
    void showReadMe();
    void installR();
    void viewLicence();
    void openReaderPage();

private:
    void runItem(QListWidgetItem *item);
    QString beside(const char *name) const;
    // Opens a document; a missing one gives "I could not find <path>.", a failed open the
    // start-result message. Help pages the desktop cannot open show in the help viewer.
    void openDocument(const QString &path, bool helpPage);
    void askAboutSuiteSettings();

    toolcommon::HandedDesktop m_desktop;
    QString m_programFolder;
    Hooks m_hooks;
    QString m_readerPage;
    QString m_installedSuite;
    QListWidget *m_actions = nullptr;
    QTextBrowser *m_introduction = nullptr;
    QToolButton *m_readerLink = nullptr;
    QToolButton *m_runtimeLink = nullptr;
};

// The launcher's start-result message: the shared table, and for code 31 the PDF reader's own
// text when the document is a PDF.
QString launcherErrorText(quint32 code, const QString &fileName);

} // namespace kavelinstall
