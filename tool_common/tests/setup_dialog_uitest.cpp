// The Setup dialog driven as a user would: entries filled from the host's settings at each
// showing, edits kept only on Save, the skin taking effect at once whatever closes the dialog.
#include "platform/testsupport/qtest_main.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/main_form_window.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/regional_settings.h"
#include "tool_common/ui/setup_dialog.h"

#include "platform/testsupport/temp_suite.h"

#include "platform/settings_store.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace
{

// A host reduced to what the dialog needs. programSettings() hands out a reference to the public
// member that the tests also read, so whatever is written through the host is seen in
// m_host->settings at once.
class Host : public toolcommon::MainFormWindow
{
public:
    toolcommon::ProgramSettings settings;
    toolcommon::VersionInfo versionInfo() const override
    {
        return toolcommon::programVersionInfo(QStringLiteral("Lomeda"),
                                              QStringLiteral("Seasonal analysis"));
    }
    toolcommon::ProgramSettings &programSettings() override { return settings; }
};

// Clicks the row as the mouse would: the press goes to the viewport, because an item view takes
// its mouse events there and visualItemRect() answers in viewport coordinates. The row is made
// current first, and it must exist in the list.
void clickEntry(QListWidget *list, int row)
{
    list->setCurrentRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

} // namespace

// Each test builds its dialog on the host's settings through analysisHostBindings() and then works
// the dialog's own widgets. Calls that would open a further dialog are replaced or recorded, since
// a modal one would block the test.
class SetupDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void entriesOfTheAnalysisHost();
    void saveWritesBackAndCancelForgets();
    void browsingAndEditingValues();
    void skinStaysWhateverClosesTheDialog();
    void utilityButtons();

private:
    // The suite and the host are made anew by init(), so settings changed by one test don't reach
    // the next. The recorder below them lives as long as the test object.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<Host> m_host;
    toolcommon::DesktopRecorder m_desktop;
};

// QtTest calls this before every test function. The editor path is set after Read_Registry(), so
// that no stored value can replace the one the tests compare with.
void SetupDialogTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(false);
    m_host = std::make_unique<Host>();
    platform::SettingsStore store;
    toolcommon::Read_Registry(QStringLiteral("Lomeda"), m_host->settings, store);
    m_host->settings.TextEditor = QStringLiteral("/usr/bin/old-editor");
}

void SetupDialogTest::entriesOfTheAnalysisHost()
{
    toolcommon::SetupDialog dialog(*m_host, toolcommon::analysisHostBindings(m_host->settings),
                                   m_desktop);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup"));
    QCOMPARE(dialog.pages->currentIndex(), int(toolcommon::SetupDialog::TabDirectories));
    // Collects the texts in row order, so one comparison checks the wording, the order and the
    // number of entries.
    auto labels = [](QListWidget *list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    QCOMPARE(labels(dialog.directoryList), QStringList{"KAVELPRO Directory"});
    QCOMPARE(labels(dialog.fileSettingList),
             (QStringList{"KAVELPRO File", "Text Editor", "Default Price File"}));
    QCOMPARE(labels(dialog.settingList), QStringList{"EMail Contact"});
    // Row 0 is current without a click, yet the box is still empty below: being current is not
    // enough to fill it.
    QCOMPARE(dialog.fileSettingList->currentRow(), 0);
    QCOMPARE(dialog.pages->tabText(3), QStringLiteral("Utility"));
    // The boxes show a value only once its entry is clicked.
    QVERIFY(dialog.fileEdit->text().isEmpty());
    clickEntry(dialog.fileSettingList, 1);
    QCOMPARE(dialog.fileEdit->text(), QStringLiteral("/usr/bin/old-editor"));
    // The three file entries use slots 0 to 2; the slot after them exists and stays empty.
    QCOMPARE(dialog.values.FileValues[3], QString()); // no fourth entry
}

// One dialog object is shown twice, first cancelled and then saved, so a choice left over from the
// first showing would come out in the second. The inner block destroys the dialog before the last
// checks, which therefore read only what Save left in the host.
void SetupDialogTest::saveWritesBackAndCancelForgets()
{
    const QString newProfile = m_suite->file(QStringLiteral("Other.v45"));
    {
        toolcommon::SetupDialog dialog(*m_host, toolcommon::analysisHostBindings(m_host->settings),
                                       m_desktop);
        // Answers in place of the file dialog, so the browse button returns a fixed path without
        // waiting for a user.
        dialog.choosers.openFile = [](QWidget *, const QString &, const QString &,
                                      const QString &) { return QStringLiteral("/opt/ed/ned"); };
        dialog.show();
        clickEntry(dialog.fileSettingList, 1);
        // The button browses for the entry clicked just before, the text editor in row 1.
        QTest::mouseClick(dialog.fileButton, Qt::LeftButton);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); // Cancel
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(m_host->settings.TextEditor, QStringLiteral("/usr/bin/old-editor"));

        // Shown again: the slots are filled afresh, the old editor shows.
        dialog.show();
        clickEntry(dialog.fileSettingList, 1);
        QCOMPARE(dialog.fileEdit->text(), QStringLiteral("/usr/bin/old-editor"));

        // A profile typed into the box, then Save: the program uses it from now on.
        clickEntry(dialog.fileSettingList, 0);
        // Selecting everything first makes the typed path replace the text in the box instead of
        // being added to it.
        dialog.fileEdit->selectAll();
        QTest::keyClicks(dialog.fileEdit, newProfile);
        QTest::mouseClick(dialog.saveButton, Qt::LeftButton); // Save
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Entry 0 is bound to ProfilePath. The editor keeps its old path although Save was pressed,
    // because the choice made before Cancel was dropped when the dialog was shown again.
    QCOMPARE(m_host->settings.ProfilePath, newProfile);
    QCOMPARE(m_host->settings.TextEditor, QStringLiteral("/usr/bin/old-editor"));
}

void SetupDialogTest::browsingAndEditingValues()
{
    toolcommon::SetupDialog dialog(*m_host, toolcommon::analysisHostBindings(m_host->settings),
                                   m_desktop);
    QStringList asked;
    // One answer for each time the input box opens: the first is accepted with a new address, the
    // empty optional stands for Cancel. A third opening would take from an empty list, so a new
    // step here needs its own answer.
    QList<std::optional<QString>> answers = {QStringLiteral("someone@example.org"), std::nullopt};
    dialog.choosers.text = [&](QWidget *, const QString &title, const QString &prompt,
                               const QString &value) {
        // Title, prompt and offered value are joined with bars, so a single comparison checks all
        // three.
        asked << title + QLatin1Char('|') + prompt + QLatin1Char('|') + value;
        return answers.takeFirst();
    };
    QString folderStart;
    // Keeps the folder that browsing starts from and answers with a fixed path.
    dialog.choosers.folder = [&](QWidget *, const QString &, const QString &start) {
        folderStart = start;
        return QStringLiteral("/data/suite");
    };
    dialog.show();
    const QString oldContact = m_host->settings.EMailContact;

    // The value label opens the input box; its answer shows at once.
    clickEntry(dialog.settingList, 0);
    QCOMPARE(dialog.settingValueLabel->text(), oldContact);
    QTest::mouseClick(dialog.settingValueLabel, Qt::LeftButton);
    QCOMPARE(asked.value(0), QStringLiteral("EMail Contact|Edit Value|") + oldContact);
    QCOMPARE(dialog.settingValueLabel->text(), QStringLiteral("someone@example.org"));
    // Cancelling the input box keeps the value.
    dialog.editSettingValue();
    // This call used up the empty optional, and the slot still holds the first answer.
    QCOMPARE(dialog.values.SettingValues[0], QStringLiteral("someone@example.org"));

    // A double-click on a folder entry browses from its value; the box shows the choice once
    // the entry is clicked again, and the folder is kept as given.
    dialog.directoryList->setCurrentRow(0);
    // The signal is emitted directly because a real double-click begins with a single click, which
    // would fill the box and spoil the check that it is still empty.
    emit dialog.directoryList->itemDoubleClicked(dialog.directoryList->item(0));
    // Nothing has been saved yet, so the host still holds the value with which the entry was
    // filled.
    QCOMPARE(folderStart, m_host->settings.SuiteFolder);
    QCOMPARE(dialog.directoryEdit->text(), QString());
    clickEntry(dialog.directoryList, 0);
    QCOMPARE(dialog.directoryEdit->text(), QStringLiteral("/data/suite"));

    // One Save writes back the entries of both lists, the contact and the folder.
    QTest::mouseClick(dialog.saveButton, Qt::LeftButton);
    QCOMPARE(m_host->settings.EMailContact, QStringLiteral("someone@example.org"));
    QCOMPARE(m_host->settings.SuiteFolder, QStringLiteral("/data/suite"));
}

void SetupDialogTest::skinStaysWhateverClosesTheDialog()
{
    toolcommon::MessageBoxRecorder boxes;
    boxes.answers = {QMessageBox::No};
    // Starts out true so that the recorded answer No has something to change; the flag is checked
    // to be false afterwards.
    m_host->settings.RandomSkin = true;
    // A real style sheet from the source tree, since the test checks that the application's style
    // sheet is no longer empty.
    const QString meadow = testsupport::sourcePath(QStringLiteral("demo/Skins/Meadow.qss"));
    toolcommon::SetupDialog dialog(*m_host, toolcommon::analysisHostBindings(m_host->settings),
                                   m_desktop);
    QString title;
    dialog.choosers.openFile = [&](QWidget *, const QString &t, const QString &, const QString &) {
        title = t;
        return meadow;
    };
    dialog.show();
    QTest::mouseClick(dialog.skinBrowseButton, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Open skin"));
    QCOMPARE(boxes.texts(), QStringList{"Do you want to load a random skin at startup?"});
    QCOMPARE(dialog.skinEdit->text(), QFileInfo(meadow).absoluteFilePath());
    QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); // Cancel
    // Unlike the list entries, the skin and its flag are already in the host's settings when
    // Cancel closes the dialog.
    QCOMPARE(m_host->settings.SkinName, QFileInfo(meadow).absoluteFilePath());
    QVERIFY(!m_host->settings.RandomSkin);
    QVERIFY(!qApp->styleSheet().isEmpty());

    // The host's Write_Registry stores the skin and the flag.
    platform::SettingsStore store;
    toolcommon::Write_Registry(QStringLiteral("Lomeda"), m_host->settings, store);
    QCOMPARE(store.readString("Lomeda", "SkinName"), QFileInfo(meadow).absoluteFilePath());
    QCOMPARE(store.readString("Lomeda", "RandomSkin"), QStringLiteral("0"));
    // The style sheet belongs to the whole application, so it is cleared before the test goes on.
    qApp->setStyleSheet(QString());

    // A cancelled skin dialog changes nothing, the question included.
    dialog.choosers.openFile = [](QWidget *, const QString &, const QString &, const QString &) {
        return QString();
    };
    dialog.show();
    // The answer No above left the flag false. It is set again so that a browse which wrongly
    // cleared it would be noticed.
    m_host->settings.RandomSkin = true;
    dialog.browseSkin();
    QVERIFY(m_host->settings.RandomSkin);
    // Still the one question from the first browse: the cancelled one asked nothing.
    QCOMPARE(boxes.shown.size(), size_t(1));
}

void SetupDialogTest::utilityButtons()
{
    toolcommon::SetupDialog dialog(*m_host, toolcommon::analysisHostBindings(m_host->settings),
                                   m_desktop);
    QStringList used;
    // Both actions are replaced by notes in a list, which also shows that each button calls its
    // own action, once and in the order of the clicks.
    dialog.printSetup = [&] { used << QStringLiteral("print"); };
    dialog.regionalSettings = [&] { used << QStringLiteral("regional"); };
    dialog.show();
    QCOMPARE(dialog.printSetupButton->toolTip(), QStringLiteral("Print Setup"));
    QCOMPARE(dialog.internationalButton->toolTip(), QStringLiteral("International Settings"));
    QTest::mouseClick(dialog.printSetupButton, Qt::LeftButton);
    QTest::mouseClick(dialog.internationalButton, Qt::LeftButton);
    QCOMPARE(used, (QStringList{"print", "regional"}));

    // The regional settings change this program's default locale only on OK.
    const QLocale before;
    toolcommon::RegionalSettingsDialog regional;
    // The entry is looked up by its data, the locale name, so the text shown in the box doesn't
    // matter. findData() gives -1 when there is no such entry.
    const int german = regional.localeBox()->findData(QStringLiteral("de_DE"));
    QVERIFY(german >= 0);
    regional.localeBox()->setCurrentIndex(german);
    // The same dialog is first rejected and then accepted with German still selected, which shows
    // that neither the selection nor closing with Cancel changes the locale.
    regional.reject();
    QCOMPARE(QLocale().name(), before.name());
    regional.accept();
    QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
    // The default locale applies to the whole process, so the earlier one is put back for whatever
    // runs next.
    QLocale::setDefault(before);
}

KAVEL_QTEST_MAIN(SetupDialogTest)
#include "setup_dialog_uitest.moc"
