/*
 * Builds the launcher's fixed-size window and carries out what its list and links offer. A click
 * on a list row goes through runItem, which turns the row number into an action. Documents share
 * one path that tries the desktop first, then the help viewer for help pages, and last a message.
 * Installing checks the medium, asks about old settings and the target folder, copies under a
 * progress dialog and then writes the menu entry. Contact with the desktop goes through the hooks,
 * which the constructor completes before anything can use them.
 */
#include "utilities/install_launcher/ui/launcher_window.h"

#include "utilities/install_launcher/core/install.h"

#include "platform/settings_store.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavelinstall
{

// The suffix is what follows the last dot, compared in upper case, so "KAVEL v4.5 License &
// Warranty Agreement.pdf" gives PDF despite the dot in v4.5. Other codes and other file types get
// the shared text.
QString launcherErrorText(quint32 code, const QString &fileName)
{
    if (code == toolcommon::NoAssociation &&
        QFileInfo(fileName).suffix().toUpper() == QLatin1String("PDF"))
        return QStringLiteral("You must install the Adobe Acrobat Reader to view this file.");
    return toolcommon::HandleErrorText(code);
}

namespace
{

// The values are row numbers of the action list: runItem compares them with the clicked row. Their
// order must match the items table in the constructor, so a new action has to be put at the same
// place in both.
enum Action { InstallSuite, InstallationHelp, ReadMe, InstallR, ViewLicence };

// The window's background: a soft gradient standing in for the stretched picture.
class Background : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The gradient runs from the top left to the bottom right corner and is built from the current
    // size at every paint.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(222, 236, 214));
        g.setColorAt(1, QColor(160, 196, 150));
        p.fillRect(rect(), g);
    }
};

} // namespace

// The order inside matters: hooks are completed first, the reader page is read before its button
// is enabled or disabled, and the size is fixed before the window is centred.
LauncherWindow::LauncherWindow(const QString &programFolder, Hooks hooks,
                               toolcommon::Desktop *desktop, QWidget *parent)
    : QDialog(parent), m_desktop(desktop), m_programFolder(QDir::cleanPath(programFolder)),
      m_hooks(std::move(hooks))
{
    // The default hooks keep this plain pointer. It stays valid for them because m_desktop is
    // declared before m_hooks and is therefore destroyed after it.
    toolcommon::Desktop *service = &m_desktop.get();
    if (!m_hooks.chooseFolder)
        m_hooks.chooseFolder = [service](QWidget *w, const QString &proposed) {
            return service->folderName(w, QStringLiteral("Install KAVEL v4.5 into the folder"),
                                       proposed);
        };
    if (!m_hooks.openUrl)
        m_hooks.openUrl = [service](const QUrl &url) { return service->openLink(url); };
    // A folder given by the caller wins, which lets tests keep the menu entry out of the user's
    // own menu.
    if (m_hooks.applicationsFolder.isEmpty())
        m_hooks.applicationsFolder =
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (!m_hooks.findR)
        m_hooks.findR = [] { return QStandardPaths::findExecutable(QStringLiteral("R")); };

    // A missing Install.ini is no error: the value reads as empty and the reader link stays off.
    // Trimming makes a value of blanks count as empty too.
    const QSettings settings(beside(SettingsFile), QSettings::IniFormat);
    m_readerPage = settings.value(QStringLiteral("Links/ReaderPage")).toString().trimmed();

    setWindowTitle(QStringLiteral("KAVEL Version 4.5 Installation"));
    setFixedSize(647, 469);
    auto *background = new Background(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    auto *layout = new QVBoxLayout(background);
    auto *row = new QHBoxLayout;
    // The stretch of 1 gives the list and the introduction all spare height; the button row keeps
    // its natural one.
    layout->addLayout(row, 1);

    m_actions = new QListWidget(background);
    m_actions->setIconSize(QSize(48, 48));
    m_actions->setSpacing(4);
    m_actions->setFixedWidth(250);
    // Row order here is the order of the Action values.
    const struct {
        const char *text;
        QStyle::StandardPixmap icon;
    } items[] = {
        {"Install KAVEL v4.5", QStyle::SP_DriveHDIcon},
        {"Installation Help", QStyle::SP_DialogHelpButton},
        {"KAVEL v4.5 Read me", QStyle::SP_FileDialogInfoView},
        {"Install R", QStyle::SP_ComputerIcon},
        {"View License", QStyle::SP_FileDialogDetailedView},
    };
    for (const auto &item : items) {
        // Every item's icon at 48 pixels, also where the style has only smaller pictures.
        const QPixmap picture = style()->standardIcon(item.icon).pixmap(QSize(48, 48));
        // Passing the list as parent appends the item and hands over its ownership, so nothing has
        // to keep the pointer.
        new QListWidgetItem(
            QIcon(picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
            QString::fromLatin1(item.text), m_actions);
    }
    connect(m_actions, &QListWidget::itemClicked, this, &LauncherWindow::runItem);
    connect(m_actions, &QListWidget::itemActivated, this, &LauncherWindow::runItem);
    row->addWidget(m_actions);

    m_introduction = new QTextBrowser(background);
    m_introduction->setReadOnly(true);
    m_introduction->setOpenExternalLinks(false);
    m_introduction->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    row->addWidget(m_introduction, 1);
    // The introduction, when the medium has one; without it the panel stays empty.
    QFile introduction(beside(IntroductionFile));
    if (introduction.open(QIODevice::ReadOnly)) {
        // Set before the HTML, so that pictures and styles with relative names are found beside
        // the launcher while the page is laid out.
        m_introduction->setSearchPaths({m_programFolder});
        m_introduction->setHtml(QString::fromUtf8(introduction.readAll()));
    }

    auto *bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    m_readerLink = new QToolButton(background);
    m_readerLink->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    m_readerLink->setIconSize(QSize(32, 32));
    m_readerLink->setAutoRaise(true);
    m_readerLink->setToolTip(QStringLiteral("Adobe"));
    // Depends on m_readerPage having been read above; the state is not updated later.
    m_readerLink->setEnabled(!m_readerPage.isEmpty());
    connect(m_readerLink, &QToolButton::clicked, this, &LauncherWindow::openReaderPage);
    bottom->addWidget(m_readerLink);
    m_runtimeLink = new QToolButton(background);
    m_runtimeLink->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    m_runtimeLink->setIconSize(QSize(32, 32));
    m_runtimeLink->setAutoRaise(true);
    m_runtimeLink->setToolTip(QStringLiteral("Not needed on Linux"));
    m_runtimeLink->setAccessibleName(QStringLiteral(".NET 3.5 Install"));
    // Shown but disabled, with no slot connected to it.
    m_runtimeLink->setEnabled(false);
    bottom->addWidget(m_runtimeLink);
    bottom->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Close"), background);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    bottom->addWidget(close);

    // There may be no primary screen, and then the position is left to the system. On a free area
    // of 1920 by 1080 at the origin, the centre (959, 539) less the window's own centre (323, 234)
    // puts the top left corner at (636, 305).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Gives the full path of a file in the program folder. The names are read as Latin-1, so a name
// with other characters would come out wrong.
QString LauncherWindow::beside(const char *name) const
{
    return QDir(m_programFolder).filePath(QString::fromLatin1(name));
}

// The row number is matched against Action; a row without a value there does nothing.
void LauncherWindow::runItem(QListWidgetItem *item)
{
    switch (m_actions->row(item)) {
    case InstallSuite:
        installSuite();
        break;
    case InstallationHelp:
        showInstallationHelp();
        break;
    case ReadMe:
        showReadMe();
        break;
    case InstallR:
        installR();
        break;
    case ViewLicence:
        viewLicence();
        break;
    default:
        break;
    }
}

// A missing file is reported before the desktop is asked, so the user gets the path and not a
// general start failure.
void LauncherWindow::openDocument(const QString &path, bool helpPage)
{
    if (!QFileInfo(path).isFile()) {
        toolcommon::showInformation(
            this, QStringLiteral("I could not find %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const bool opened = m_hooks.openUrl(QUrl::fromLocalFile(path));
    if (opened)
        return;
    if (helpPage) {
        // The viewer is shown without blocking and outlives this call, so it deletes itself on
        // closing. If loading fails it was never shown and will not be closed, hence the explicit
        // delete before going on to the message.
        auto *viewer = new toolcommon::HelpViewer(this);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        if (viewer->load(path)) {
            viewer->show();
            return;
        }
        delete viewer;
    }
    // An empty text means there is nothing to tell, and no box appears.
    const QString text = launcherErrorText(toolcommon::openResultCode(false, path), path);
    if (!text.isEmpty())
        toolcommon::showInformation(this, text);
}

void LauncherWindow::showInstallationHelp()
{
    openDocument(beside(HelpFile), true);
}

void LauncherWindow::showReadMe()
{
    openDocument(beside(ReadMeFile), true);
}

void LauncherWindow::viewLicence()
{
    openDocument(beside(LicenceFile), false);
}

// Installs nothing itself: it reports where R was found, or names the package to install.
void LauncherWindow::installR()
{
    const QString r = m_hooks.findR();
    if (!r.isEmpty())
        toolcommon::showInformation(
            this, QStringLiteral("R is installed: %1").arg(QDir::toNativeSeparators(r)));
    else
        toolcommon::showInformation(
            this, QStringLiteral("R is not installed. Install it with your system's package "
                                 "manager (the package r-base), then start KAVEL again."));
}

void LauncherWindow::openReaderPage()
{
    // The method is public, so it can be reached while the button is disabled.
    if (m_readerPage.isEmpty())
        return;
    if (!toolcommon::askYesNo(this, QStringLiteral("The Adobe Reader is required to view "
                                                   "documentation.  If you do not have it "
                                                   "installed and wish to install it, click yes.")))
        return;
    if (!m_hooks.openUrl(QUrl(m_readerPage)))
        toolcommon::showInformation(
            this, launcherErrorText(toolcommon::openResultCode(false, m_readerPage), m_readerPage));
}

// Does nothing when the store has no sections. Any result other than Yes keeps the settings, and
// No is the default button, so pressing Enter by habit erases nothing.
void LauncherWindow::askAboutSuiteSettings()
{
    platform::SettingsStore settings;
    if (settings.sections().isEmpty())
        return;
    if (toolcommon::messageBox(this, QMessageBox::Question,
                               QStringLiteral("A section for KAVEL 4.5 exists in the "
                                              "registry.  Erase and create a new section?"),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes) {
        settings.eraseAll();
        settings.sync();
    }
}

// Steps that can end the install early come first: the missing tree, then an empty folder choice.
// After the copy there are three outcomes: cancelled, failed, or complete with a summary of the
// counts.
void LauncherWindow::installSuite()
{
    const QString tree = beside(SuiteFolderName);
    if (!QFileInfo(tree).isDir()) {
        toolcommon::showInformation(
            this, QStringLiteral("I could not find %1.").arg(QDir::toNativeSeparators(tree)));
        return;
    }
    askAboutSuiteSettings();
    const QString chosen = m_hooks.chooseFolder(this, QDir::homePath());
    if (chosen.isEmpty())
        return;
    // The suite gets its own folder below the chosen one: "/opt/apps/" is cleaned to "/opt/apps"
    // and gives "/opt/apps/KAVEL45".
    const QString suite =
        QDir(QDir::cleanPath(chosen)).filePath(QString::fromLatin1(SuiteFolderName));
    // The job fills result by reference and the code below reads it straight after the call, so
    // this relies on runWithProgress returning only once the job has ended.
    InstallResult result;
    bool cancelled = false;
    toolcommon::runWithProgress(
        this, QStringLiteral("Installing KAVEL v4.5"),
        [&](platform::Feedback &feedback) {
            // The namespace is needed here, because the member function of the same name hides the
            // free one.
            result = kavelinstall::installSuite(m_programFolder, suite, &feedback);
            return result.status;
        },
        &cancelled);
    // A cancel can be noted by the copy itself or by the progress dialog. If the status is still
    // good, the cancel came too late to stop anything, and the code goes on as for a normal
    // install.
    if (result.cancelled || cancelled) {
        if (!result.status)
            toolcommon::showInformation(
                this, QStringLiteral("The installation was cancelled. %1")
                          .arg(QFileInfo::exists(suite)
                                   ? QStringLiteral("Files already copied into %1 stay there.")
                                         .arg(QDir::toNativeSeparators(suite))
                                   : QStringLiteral("Nothing was installed.")));
        if (!result.status)
            return;
    }
    if (!result.status) {
        toolcommon::showWarning(this, result.status.describe());
        return;
    }
    // Set only after success, so a later cancelled or failed install leaves the earlier folder in
    // place here.
    m_installedSuite = suite;
    // A menu entry that cannot be written does not undo the install; it only changes the last
    // sentence of the message.
    const platform::Status desktop = writeDesktopEntry(m_hooks.applicationsFolder, suite);
    QString text = QStringLiteral("KAVEL v4.5 is installed in %1 (%2 files put in place, %3 data "
                                  "files added, %4 of your files kept).")
                       .arg(QDir::toNativeSeparators(suite))
                       .arg(result.replaced)
                       .arg(result.added)
                       .arg(result.kept);
    if (desktop)
        text += QStringLiteral(" Start it from your desktop's menu (KAVEL v4.5) or as %1.")
                    .arg(QDir::toNativeSeparators(QDir(suite).filePath(QStringLiteral("KAVEL45"))));
    else
        text += QStringLiteral(" The menu entry could not be written: ") + desktop.describe();
    toolcommon::showInformation(this, text);
}

} // namespace kavelinstall
