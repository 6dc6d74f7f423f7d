// The settings dialog's behaviour: defaults, the page handlers, and the bottom buttons.
#include "shell/ui/settings_dialog.h"

#include "shell/core/settings_pages.h"
#include "shell/ui/settings_dialog_parts.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/run/model_run.h"
#include "tool_common/ui/dialog_parts.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/regional_settings.h"

#include "platform/files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

using namespace settingsparts;
using toolcommon::browseButton;

// Reads the settings block into the controls. The pages must already be built: OptionList needs
// ShellOptionCount items, because item(i) is used without a null test. FormShow takes the update
// button's caption from ProfileEdit, so that caption follows this load only when FormShow runs
// afterwards.
void SettingsDialog::LoadDefaults()
{
    const ProgramSettings &s = *m_host.settings;
    m_filling = true;
    DataURLEdit->setText(s.DataURL);
    MIRTAURLEdit->setText(s.MIRTAURL);
    DirectoryEdit->setText(s.SuiteFolder);
    ContactEdit->setText(s.EMailContact);
    FTPHostEdit->setText(s.UpdateServer.host);
    FTPUserEdit->setText(s.UpdateServer.user);
    // Stored values beyond the fields' limits show as the limits.
    FTPTimeoutSpin->setValue(s.UpdateServer.timeout);
    FTPPortSpin->setValue(s.UpdateServer.port);
    SkinEdit->setText(s.SkinName);
    SplashEdit->setText(s.StartImage);
    for (int i = 0; i < ShellOptionCount; ++i)
        OptionList->item(i)->setCheckState(s.ShellOptions[static_cast<size_t>(i)] ? Qt::Checked
                                                                                  : Qt::Unchecked);
    // Group positions have no node and are skipped: Cereals takes positions 0 to 6 and Legumes
    // starts at 8, so cropNode(7) is null. setCropState also writes the state back, but into the
    // slot it was just read from, so the block keeps its values.
    for (int p = 0; p <= LastCropSettingsPosition; ++p)
        if (QTreeWidgetItem *node = cropNode(p))
            setCropState(node, s.CropStates[static_cast<size_t>(p)]);
    // Paths are shown as spelled: names on this system are case-sensitive.
    ProfileEdit->setText(s.ProfilePath);
    ProfileEdit->setModified(false);
    EditorsList->setCurrentRow(0);
    m_filling = false;
}

// Refreshes the captions before the base class handles the event, and does so on each show, since
// the profile name may have changed since the last one.
void SettingsDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Brings the two buttons that depend on outside state up to date. The Control Panel button is
// visible only while a controlPanel handler is set. The update button carries the file name
// without its folder, so "/data/KAVELPRO.V45" in ProfileEdit gives " Update KAVELPRO.V45".
void SettingsDialog::FormShow()
{
    ControlPanelButton->setVisible(static_cast<bool>(controlPanel));
    ProfileUpdateButton->setText(QStringLiteral(" Update ") +
                                 QFileInfo(ProfileEdit->text()).fileName());
}

QString SettingsDialog::getLocalIP()
{
    QStringList addresses;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        // Loopback and non-IPv4 addresses are passed over before the count, so they use up none of
        // the 11 places.
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
            continue;
        addresses << address.toString();
        if (addresses.size() == 11)
            break;
    }
    return addresses.join(QLatin1Char(','));
}

// Searches the whole tree for the position stored on the node. The parent test keeps group nodes
// out: they all carry -1, so without it a call with -1 would return the first group instead of
// nullptr.
QTreeWidgetItem *SettingsDialog::cropNode(int position) const
{
    QTreeWidgetItemIterator it(CropTree);
    for (; *it; ++it)
        if ((*it)->parent() && (*it)->data(0, PositionRole).toInt() == position)
            return *it;
    return nullptr;
}

// A missing node counts as enabled, so a caller need not test the result of cropNode first.
int SettingsDialog::cropStateOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, StateRole).toInt() : CropEnabled;
}

// Keeps three things in step: the state on the node, the entry in the settings block and the
// node's look. Change a crop's state through here, or the tree and the stored states drift apart.
void SettingsDialog::setCropState(QTreeWidgetItem *node, int state)
{
    node->setData(0, StateRole, state);
    const int position = node->data(0, PositionRole).toInt();
    // CropStates is indexed by crop-table position. A group's -1 or a position past the last
    // stored one changes only the node, which keeps the array access in range.
    if (position >= 0 && position <= LastCropSettingsPosition)
        m_host.settings->CropStates[static_cast<size_t>(position)] = state;
    // A crop that is not enabled is shown greyed out.
    node->setForeground(0, state == CropEnabled
                               ? CropTree->palette().text()
                               : CropTree->palette().brush(QPalette::Disabled, QPalette::Text));
    node->setToolTip(0, state == CropEnabled ? QString() : QStringLiteral("Model not enabled"));
}

// Collects what a profile scan needs from the current settings, so it is called anew for each
// scan.
ScanOptions SettingsDialog::scanOptions() const
{
    const ProgramSettings &s = *m_host.settings;
    ScanOptions scan;
    scan.experimentLists = s.option(OptEXP);
    scan.weatherLists = s.option(OptWTH);
    scan.soilLists = s.option(OptSOL);
    const ProgramSettings *settings = m_host.settings;
    // The callback holds a pointer to the settings block, not a copy. A crop switched on or off
    // after this call is therefore seen by the scan, and the block must outlive the returned
    // options. It takes a row number, which is the position plus one.
    scan.cropEnabled = [settings](int row) { return settings->cropEnabled(row); };
    scan.driveRoot = m_host.context->driveRoot;
    return scan;
}

// ---- System page ----

void SettingsDialog::ProfileChanged()
{
    // Makes the typed path the current profile and loads it. A relative path is resolved against
    // the working folder, while an empty field stays an empty path. Settings and profile both
    // receive the path before GetProfileData runs, because that call works on the profile object.
    ProgramSettings &s = *m_host.settings;
    const QString text = ProfileEdit->text().trimmed();
    s.ProfilePath = text.isEmpty() ? QString() : QFileInfo(text).absoluteFilePath();
    m_host.profile->ProfilePath = s.ProfilePath;
    const platform::Status st = GetProfileData(*m_host.table, *m_host.profile, *m_host.folders,
                                               scanOptions(), *m_host.messages);
    // A failed load is only logged; the new path stays in the settings and the captions are still
    // refreshed.
    if (!st)
        m_host.messages->log(st.describe());
    FormShow();
}

void SettingsDialog::browseProfile()
{
    // qtFilters turns the pairs into "KAVELPRO files (KAVELPRO.*);;V45 Files (*.v45);;All Files
    // (*)".
    const QString chosen = choosers.openFile(
        this, QStringLiteral("Open file"), startFor(ProfileEdit->text()),
        qtFilters(QStringLiteral("KAVELPRO files|KAVELPRO.*|V45 Files|*.v45|All Files|*")));
    if (chosen.isEmpty())
        return;
    // The field must be filled first, because ProfileChanged reads the path back from it.
    ProfileEdit->setText(chosen);
    ProfileChanged();
}

// SuiteFolder in the settings is not touched, so startFor goes on using the former folder as its
// fallback.
void SettingsDialog::browseDirectory()
{
    const QString chosen =
        choosers.folder(this, QStringLiteral("Select folder"), startFor(DirectoryEdit->text()));
    if (!chosen.isEmpty())
        DirectoryEdit->setText(QDir::cleanPath(chosen)); // shown only
}

void SettingsDialog::browseSkin()
{
    ProgramSettings &s = *m_host.settings;
    // A skin name that is not an existing file is passed as an empty entry, which leaves the suite
    // folder as the place to start.
    const QString start = startFor(QFileInfo(s.SkinName).isFile() ? s.SkinName : QString());
    const QString skin = choosers.skinFile(this, start);
    if (skin.isEmpty())
        return;
    if (m_host.loadSkin)
        m_host.loadSkin(skin);
    s.SkinName = skin;
    SkinEdit->setText(skin);
    // The answer is stored either way, so "No" switches off a random skin chosen earlier.
    s.RandomSkin =
        m_host.messages->ask(platform::Notice::question(toolcommon::randomSkinQuestion()));
}

void SettingsDialog::browseSplash()
{
    // The dialog opens in the folder of the picture now shown. An empty field is passed on as
    // empty, so that startFor can fall back to the suite folder.
    const QString chosen = choosers.openFile(
        this, QStringLiteral("Open picture"),
        startFor(SplashEdit->text().trimmed().isEmpty()
                     ? QString()
                     : QFileInfo(SplashEdit->text()).absolutePath()),
        qtFilters(QStringLiteral(
            "All (*.jpg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.bmp;*.ico;*.emf;*.wmf|JPegs "
            "(*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles "
            "(*.emf)|*.emf|Metafiles (*.wmf)|*.wmf")));
    if (!chosen.isEmpty())
        SplashEdit->setText(chosen);
}

// Reads every check box again instead of only the changed one, so it needs no item argument. The
// preview call is likewise repeated whichever option changed.
void SettingsDialog::optionListChanged()
{
    ProgramSettings &s = *m_host.settings;
    for (int i = 0; i < ShellOptionCount; ++i)
        s.ShellOptions[static_cast<size_t>(i)] = OptionList->item(i)->checkState() == Qt::Checked;
    if (m_host.showPreview)
        m_host.showPreview(s.option(OptPreview));
}

void SettingsDialog::resetSettings()
{
    platform::NoticeSink &messages = *m_host.messages;
    if (!messages.ask(platform::Notice::questionLosingWork(
            QStringLiteral("Reset KAVEL settings to default values?"))))
        return;
    // Set before the second question, so answering "No" there still leaves the reset pending.
    m_host.settings->ResetRegistry = true;
    if (!messages.ask(platform::Notice::question(QStringLiteral("Restart now?"))))
        return; // the key goes when the main window closes
    // The restart skips the main window's close handler, which would otherwise do the clearing, so
    // the store has to be cleared here first.
    if (m_host.clearRegistry)
        m_host.clearRegistry();
    AppRestart();
}

void SettingsDialog::viewLog()
{
    const QString log = m_host.logFile;
    // With no log file the command does nothing; without this test openInTextEditor would report
    // the file as missing.
    if (log.isEmpty() || !QFileInfo(log).isFile())
        return;
    openInTextEditor(this, *m_host.context, log);
}

// Callers must store or clear the settings beforehand, as resetSettings and updateSettings do,
// because nothing is saved on the way out.
void SettingsDialog::AppRestart()
{
    if (m_host.restart)
        m_host.restart();
}

// ---- Models page ----

void SettingsDialog::setCropFieldsEnabled(bool enabled)
{
    // The casts give the braced list a single element type, which the range-for needs. ModelBox
    // and UpdateButton are left out, since CropTreeChange decides on them separately.
    for (QWidget *w :
         {static_cast<QWidget *>(CropEdit), static_cast<QWidget *>(ExtensionEdit),
          static_cast<QWidget *>(CommandLineEdit), static_cast<QWidget *>(DataDirectoryEdit),
          static_cast<QWidget *>(DataDirectoryBrowse)})
        w->setEnabled(enabled);
}

// Shows the selected crop's entries from the table, the profile and the node's state. It only
// reads the profile; the fields go back into it in updateModels.
void SettingsDialog::CropTreeChange()
{
    QTreeWidgetItem *node = CropTree->currentItem();
    if (!node)
        return;
    const int position = node->data(0, PositionRole).toInt();
    // A group has no entries, so the fields are blanked and the model list and update button are
    // switched off.
    if (!node->parent() || position < 0) {
        for (QLineEdit *e : {CropEdit, ExtensionEdit, CommandLineEdit, DataDirectoryEdit})
            e->setText(QStringLiteral(" "));
        EnabledCheck->setChecked(false);
        ModelBox->clear();
        ModelBox->setEnabled(false);
        UpdateButton->setEnabled(false);
        return;
    }
    // The profile's arrays are indexed by row, the crop table and CropStates by position, and row
    // is position + 1. Maize, the second crop from position 0, has position 1 and row 2. Mixing
    // the two would show or change the neighbouring crop.
    const int row = position + 1;
    const CropRow &crop = m_host.table->atPosition(position);
    // The profile's drive-form entries are shown as the native paths they stand for here.
    const QString &storedCommand = m_host.profile->RowModelCommand[static_cast<size_t>(row)];
    CommandLineEdit->setText(
        toolcommon::run::nativeModelCommand(storedCommand, m_host.context->driveRoot));
    DataDirectoryEdit->setText(shownFolder(m_host.profile->RowDataPath[static_cast<size_t>(row)]));
    CropEdit->setText(crop.DisplayName);
    ExtensionEdit->setText(crop.FileMask);
    // The model is looked up with the command as stored, not with the native form shown in the
    // field.
    GetModels(ExtensionEdit->text(), storedCommand);
    UpdateButton->setEnabled(true);
    const bool enabled = cropStateOf(node) == CropEnabled;
    EnabledCheck->setChecked(enabled);
    setCropFieldsEnabled(enabled);
    // This has to follow GetModels, which sets the list's enabled state from the models found and
    // would switch it on again for a crop that is not enabled.
    if (!enabled)
        ModelBox->setEnabled(false);
    EnabledGroup->setTitle(
        CropEdit->text().trimmed() +
        (enabled ? QStringLiteral(" Model enabled") : QStringLiteral(" Model not enabled")));
}

void SettingsDialog::enabledToggled(bool checked)
{
    QTreeWidgetItem *node = CropTree->currentItem();
    // Without a crop selected the tick is taken back. Unticking a box that is already clear raises
    // no further toggled signal, so this cannot go round in circles.
    if (!node || !node->parent()) {
        EnabledCheck->setChecked(false);
        return;
    }
    // The new state goes into the settings block at once, without waiting for the update button.
    setCropState(node, checked ? CropEnabled : CropDisabled);
    setCropFieldsEnabled(checked);
    EnabledGroup->setTitle(
        CropEdit->text().trimmed() +
        (checked ? QStringLiteral(" Model enabled") : QStringLiteral(" Model not enabled")));
}

void SettingsDialog::GetModels(const QString &cropExtension, const QString &commandLine)
{
    const QString codeFile = m_host.context->native(m_host.settings->CodeFiles[CodeSimulation]);
    // The code file is looked up without regard to case, as the name in the settings may be
    // spelled differently from the file on disk. With no code file set, the lookup is skipped and
    // an empty name is passed on.
    const QString found =
        codeFile.isEmpty() ? QString()
                           : platform::findFileCaseInsensitive(QFileInfo(codeFile).absolutePath(),
                                                               QFileInfo(codeFile).fileName());
    // The shell:: prefix is required: inside the class the member of the same name hides the free
    // function.
    const ModelList choices = shell::GetModels(found, cropExtension, commandLine);
    // Adding items to an empty combo box makes the first one current and raises a change signal.
    // The flag makes ModelBoxChange ignore it; otherwise merely selecting a crop could rewrite its
    // command line. It is a plain flag, not a counter, so a call from within another fill would
    // end that fill's protection early.
    m_filling = true;
    ModelBox->clear();
    ModelBox->addItems(choices.items);
    if (choices.selected >= 0)
        ModelBox->setCurrentIndex(choices.selected);
    ModelBox->setEnabled(choices.enabled());
    m_filling = false;
}

void SettingsDialog::ModelBoxChange(int index)
{
    // A negative index means that the list has no current item, as after clear(), so there is no
    // model to put into the command.
    if (m_filling || index < 0)
        return;
    // Builds on the text now in the field, so edits already made there are the starting point. The
    // profile changes only in updateModels.
    CommandLineEdit->setText(
        commandLineForModel(CommandLineEdit->text(), ModelBox->itemText(index)));
}

// Takes the program, the first part of the command line, and shows its version. It is reached by a
// double-click on the command field, through eventFilter.
void SettingsDialog::locateModelProgram()
{
    const QString text = CommandLineEdit->text().trimmed();
    QString first;
    if (text.startsWith(QLatin1Char('"'))) {
        // A program path holding a blank is shown quoted.
        const int close = text.indexOf(QLatin1Char('"'), 1);
        // For "/a b/m" X the closing quote is at index 7, so mid(1, 6) gives /a b/m with its blank
        // kept. If the closing quote is missing, all the text after the opening one is taken.
        first = close < 0 ? text.mid(1) : text.mid(1, close - 1);
    } else {
        const int blank = text.indexOf(QLatin1Char(' '));
        first = blank < 0 ? text : text.left(blank);
    }
    const QString program = findProgram(first, m_host.context->driveRoot);
    if (!program.isEmpty() && m_host.showFileVersion)
        m_host.showFileVersion(program);
}

// The entry may be in stored form, so it is made native first; a blank one becomes empty, with the
// suite folder passed along as the fallback.
QString SettingsDialog::startFor(const QString &entry) const
{
    return toolcommon::dialogStart(m_host.context->native(entry), m_host.settings->SuiteFolder);
}

QString SettingsDialog::shownFolder(const QString &stored) const
{
    return stored.trimmed().isEmpty() ? stored : m_host.context->native(stored);
}

// Fills the field only; updateModels checks the folder and puts it into the profile.
void SettingsDialog::browseDataDirectory()
{
    const QString chosen =
        choosers.folder(this, QStringLiteral("Select folder"), startFor(DataDirectoryEdit->text()));
    if (!chosen.isEmpty())
        DataDirectoryEdit->setText(QDir::cleanPath(chosen));
}

void SettingsDialog::updateModels()
{
    ProgramSettings &s = *m_host.settings;
    SuiteProfile &profile = *m_host.profile;
    platform::NoticeSink &messages = *m_host.messages;
    QTreeWidgetItem *node = CropTree->currentItem();
    // An update needs a crop, not a group, and a profile file that already exists on disk.
    if (!node || !node->parent() || !QFileInfo(s.ProfilePath).isFile())
        return;
    if (!messages.ask(
            platform::Notice::question(QStringLiteral("Update the commandline and directory for ") +
                                       node->text(0) + QStringLiteral("?"))))
        return;
    const QString folderText = DataDirectoryEdit->text().trimmed();
    const QString folder = m_host.context->native(folderText);
    // The folder is settled before any profile entry changes, so declining or failing here leaves
    // the profile and table as they were. An empty folder is accepted without a question.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        if (!messages.ask(
                platform::Notice::question(QStringLiteral("The directory ") + folderText +
                                           QStringLiteral(" does not exist. Create it?"))))
            return;
        // mkdir creates only the last level, so it fails when the parent folder is missing.
        if (!QDir().mkdir(folder)) {
            toolcommon::messageBox(this, QMessageBox::Critical,
                                   QStringLiteral("Cannot create ") + folderText);
            return;
        }
    }
    const int position = node->data(0, PositionRole).toInt();
    const int row = position + 1;
    // Entries are kept whole: a command or folder cut short would name another one. What the
    // user left as shown keeps its stored form; edited paths are native and the profile writer
    // puts those under the suite's drive back into the drive form.
    QString &command = profile.RowModelCommand[static_cast<size_t>(row)];
    // The old stored command is passed along with the field's text so that an unedited command can
    // be recognised. The reference writes the result straight into the profile.
    command = toolcommon::run::storedModelCommand(CommandLineEdit->text(), command,
                                                  m_host.context->driveRoot);
    QString &dataPath = profile.RowDataPath[static_cast<size_t>(row)];
    // The field is compared with what CropTreeChange would show, not with the stored text, because
    // the two forms can differ without any edit.
    if (DataDirectoryEdit->text().trimmed() != shownFolder(dataPath).trimmed())
        dataPath = DataDirectoryEdit->text();
    // Name and mask go into the table before the write, as WriteKAVELProFile takes the table as
    // its argument. From here on the objects in memory hold the edits, whatever the write brings.
    m_host.table->setDisplayName(position, CropEdit->text());
    m_host.table->setFileMask(position, ExtensionEdit->text());
    // The profile's crop entries are rewritten after their own question; a failed rewrite
    // leaves the file as it was and stops here.
    platform::Status written;
    profile.WriteKAVELProFile(*m_host.table, messages, &written);
    if (!written) {
        messages.notify(platform::Notice::warning(written.describe()));
        return;
    }
    profile.GetProPathData(messages);
    if (messages.ask(platform::Notice::question(
            QStringLiteral("Would you like to refresh the experiment lists now?")))) {
        // The lists are refreshed only after the rewrite has succeeded. A failure here is reported
        // but does not undo the profile update.
        const platform::Status lists =
            UpdateExpLists(*m_host.table, profile, *m_host.folders, scanOptions(), messages);
        if (!lists)
            messages.notify(platform::Notice::warning(lists.describe()));
    }
    messages.notify(
        platform::Notice::info(QStringLiteral("If you have recently enabled this crop, \r"
                                              "you may need to restart the shell.")));
}

// ---- Data and Tools pages ----

bool SettingsDialog::browseEntry(QListWidget *list, QString *entries, int count,
                                 const QString &filters, QLineEdit *field, bool showAtOnce)
{
    // The list's rows and the entries array must run in the same order, with count no larger than
    // the array. No selection, or a row past count, changes nothing.
    const int row = list->currentRow();
    if (row < 0 || row >= count)
        return false;
    QString &entry = entries[row];
    const QString chosen =
        choosers.openFile(this, QStringLiteral("Open"), startFor(entry), qtFilters(filters));
    if (chosen.isEmpty())
        return false;
    // The reference writes into the caller's array at once, whether or not the field is refreshed;
    // a cancelled dialog has already returned.
    entry = QFileInfo(chosen).absoluteFilePath();
    if (showAtOnce)
        field->setText(entry);
    return true;
}

void SettingsDialog::updateData()
{
    SuiteProfile &profile = *m_host.profile;
    platform::NoticeSink &messages = *m_host.messages;
    if (!QFileInfo(m_host.settings->ProfilePath).isFile())
        return;
    if (!messages.ask(platform::Notice::question(QStringLiteral("Update ") +
                                                 QFileInfo(ProfileEdit->text()).fileName() +
                                                 QStringLiteral("?"))))
        return;
    // The profile object is pointed at the path from the settings before the update, so both work
    // on the same file.
    profile.ProfilePath = m_host.settings->ProfilePath;
    const platform::Status st = updateProfileDataFolders(profile, *m_host.table, *m_host.folders);
    if (!st)
        messages.notify(platform::Notice::warning(st.describe()));
    profile.GetProPathData(messages);
}

// ---- Bottom buttons ----

void SettingsDialog::acceptSettings()
{
    // The edits are already in the settings block, so nothing is gathered here; they are stored
    // before accept() closes the dialog.
    if (m_host.writeRegistry)
        m_host.writeRegistry();
    accept();
}

void SettingsDialog::updateSettings()
{
    // Stored before the question, so "No" still keeps the settings and merely leaves the dialog
    // open.
    if (m_host.writeRegistry)
        m_host.writeRegistry();
    if (!m_host.messages->ask(platform::Notice::question(
            QStringLiteral("Changes will take effect when KAVEL is restarted. Restart now?"))))
        return;
    // The profile is written before the restart ends this instance. A failure is only logged and
    // does not stop the restart.
    const platform::Status listing = m_host.profile->Write_KAVELPro(*m_host.table);
    if (!listing)
        m_host.messages->log(listing.describe());
    AppRestart();
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CommandLineEdit && event->type() == QEvent::MouseButtonDblClick) {
        locateModelProgram();
        // Returning true consumes the double-click, so the field does not also select the word
        // under the pointer.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
