/*
 * Builds the tabs in the constructor, then keeps three lists in step with the arrays in values.
 * Each show event runs FormShow, which fills values from the bindings and rebuilds the lists;
 * after that, clicks, typing and choosers read or change the array entry at the list's current
 * row, and save hands values back to the bindings. Row number and array index are the same, so
 * both sides must keep one order and stop at MaxEntries. The skin bypasses values and goes
 * straight to the host's settings, so cancel does not undo it.
 */
#include "tool_common/ui/setup_dialog.h"

#include "tool_common/ui/dialog_parts.h"
#include "tool_common/ui/regional_settings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace toolcommon
{

namespace
{

// The page has no parent here; addTab takes it over, and with it the widgets laid out inside.
QWidget *listPage(const QString &caption, QListWidget *list, QWidget *below)
{
    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(listGroup(caption, list, below));
    return page;
}

} // namespace

// The questions are built from desktop before the body runs, while the bindings are moved in and
// stay with the dialog, so FormShow can fill values from them again on a later show.
SetupDialog::SetupDialog(MainFormServices &host, SetupBindings bindings, Desktop &desktop,
                         QWidget *parent)
    : QDialog(parent), choosers(Choosers::standard(desktop)), m_host(host),
      m_bindings(std::move(bindings))
{
    setObjectName(QStringLiteral("Debug"));
    setWindowTitle(QStringLiteral("Setup"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    directoryList = new QListWidget;
    directoryList->setObjectName(QStringLiteral("directoryList"));
    directoryEdit = new QLineEdit;
    directoryEdit->setObjectName(QStringLiteral("directoryEdit"));
    directoryButton = browseButton(QStringLiteral("DirectoryBrowse"));

    fileSettingList = new QListWidget;
    fileSettingList->setObjectName(QStringLiteral("fileSettingList"));
    fileEdit = new QLineEdit;
    fileEdit->setObjectName(QStringLiteral("fileEdit"));
    fileButton = browseButton(QStringLiteral("FileBrowse"));

    settingList = new QListWidget;
    settingList->setObjectName(QStringLiteral("settingList"));
    settingValueLabel = new QLabel;
    settingValueLabel->setObjectName(QStringLiteral("settingValueLabel"));
    settingValueLabel->setFrameShape(QFrame::StyledPanel);
    settingValueLabel->setMinimumHeight(24);
    settingValueLabel->setCursor(Qt::PointingHandCursor);
    settingValueLabel->setToolTip(QStringLiteral("Click to edit the value"));
    // A QLabel has no clicked signal, so the dialog watches the label's events and eventFilter
    // turns a mouse release into an edit.
    settingValueLabel->installEventFilter(this);

    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pages"));
    // The addTab calls follow the order of enum Tab, because FormShow picks a page by that number:
    // a page inserted before this one would move TabDirectories, 0, to the wrong tab.
    pages->addTab(listPage(QStringLiteral("Directories"), directoryList,
                           editWithButton(directoryEdit, directoryButton)),
                  QStringLiteral("Directories"));
    pages->addTab(
        listPage(QStringLiteral("Files"), fileSettingList, editWithButton(fileEdit, fileButton)),
        QStringLiteral("Files"));
    pages->addTab(listPage(QStringLiteral("Settings"), settingList, settingValueLabel),
                  QStringLiteral("Settings"));

    // Utility: the skin, the printer and the regional settings.
    auto *utility = new QWidget;
    auto *group = new QGroupBox(QStringLiteral("Utility"));
    skinEdit = new QLineEdit;
    skinEdit->setObjectName(QStringLiteral("skinEdit"));
    // Read-only because a skin has to be loaded as well as named; browseSkin does both and then
    // sets this text.
    skinEdit->setReadOnly(true);
    skinBrowseButton = browseButton(QStringLiteral("skinBrowseButton"));
    printSetupButton = new QToolButton;
    printSetupButton->setObjectName(QStringLiteral("PrintSetup"));
    printSetupButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    printSetupButton->setIconSize(QSize(32, 32));
    printSetupButton->setToolTip(QStringLiteral("Print Setup"));
    internationalButton = new QToolButton;
    internationalButton->setObjectName(QStringLiteral("InternationalSettings"));
    internationalButton->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    internationalButton->setIconSize(QSize(32, 32));
    internationalButton->setToolTip(QStringLiteral("International Settings"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(QStringLiteral("Skin name")));
    groupLayout->addWidget(editWithButton(skinEdit, skinBrowseButton));
    auto *icons = new QHBoxLayout;
    icons->addWidget(printSetupButton);
    icons->addWidget(internationalButton);
    icons->addStretch(1);
    groupLayout->addLayout(icons);
    groupLayout->addStretch(1);
    (new QVBoxLayout(utility))->addWidget(group);
    pages->addTab(utility, QStringLiteral("Utility"));

    saveButton = pushButton(QStringLiteral("Save"), QStringLiteral("saveButton"));
    saveButton->setDefault(true);
    cancelButton = pushButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(closingButtons({saveButton, cancelButton}));
    resize(420, 360);

    printSetup = [this] {
        // Made on first use and kept as long as the dialog, so a second Print Setup opens on the
        // same printer object with the page settings chosen before.
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>();
        QPageSetupDialog dialog(m_printer.get(), this);
        dialog.setWindowTitle(QStringLiteral("Print setup"));
        dialog.exec();
    };
    regionalSettings = [this] {
        // The result of exec is not needed: the dialog's own accept sets the program's default
        // locale.
        RegionalSettingsDialog dialog(this);
        dialog.exec();
    };

    connect(directoryList, &QListWidget::itemClicked, this, &SetupDialog::directoryChosen);
    connect(fileSettingList, &QListWidget::itemClicked, this, &SetupDialog::fileSettingChosen);
    connect(settingList, &QListWidget::itemClicked, this, &SetupDialog::settingChosen);
    // The first click of a double click has already emitted itemClicked, so the box shows the
    // row's value before the chooser opens.
    connect(directoryList, &QListWidget::itemDoubleClicked, this, &SetupDialog::browseDirectory);
    connect(settingList, &QListWidget::itemDoubleClicked, this, &SetupDialog::editSettingValue);
    connect(directoryButton, &QToolButton::clicked, this, &SetupDialog::browseDirectory);
    connect(fileButton, &QToolButton::clicked, this, &SetupDialog::browseFile);
    connect(skinBrowseButton, &QToolButton::clicked, this, &SetupDialog::browseSkin);
    connect(printSetupButton, &QToolButton::clicked, this, &SetupDialog::showPrintSetup);
    connect(internationalButton, &QToolButton::clicked, this, &SetupDialog::showRegionalSettings);
    connect(saveButton, &QPushButton::clicked, this, &SetupDialog::save);
    connect(cancelButton, &QPushButton::clicked, this, &SetupDialog::cancel);

    // Text typed into a box is the selected entry's new value, as a browsed one would be.
    connect(directoryEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited comes from the user's typing only, not from setText, so showing an entry in
        // directoryChosen does not write it back. With no current row, currentRow is -1 and the
        // text is not stored.
        const int row = directoryList->currentRow();
        if (row >= 0 && row < SetupBindings::MaxEntries)
            values.DirectoryValues[static_cast<size_t>(row)] = text;
    });
    connect(fileEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int row = fileSettingList->currentRow();
        if (row >= 0 && row < SetupBindings::MaxEntries)
            values.FileValues[static_cast<size_t>(row)] = text;
    });
}

// Defined here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the printer.
SetupDialog::~SetupDialog() = default;

// Entry i becomes row i, which the slots rely on when they index values by row. Entries from
// MaxEntries on are not listed, and an empty list is left without a current row.
void SetupDialog::fillList(QListWidget *list, const std::vector<SetupBinding> &entries)
{
    list->clear();
    for (size_t i = 0; i < entries.size() && i < SetupBindings::MaxEntries; ++i)
        list->addItem(entries[i].label);
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void SetupDialog::showEvent(QShowEvent *event)
{
    // Runs before the base handler, so the lists are filled afresh at each show and edits left
    // from a cancelled round are gone.
    FormShow();
    QDialog::showEvent(event);
    // Centres over the parent's top-level window. For a frame centred at (500, 400) and a dialog
    // of 420 by 360, whose rect centre is (209, 179), the dialog moves to (291, 221).
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
}

void SetupDialog::FormShow()
{
    pages->setCurrentIndex(TabDirectories);
    values.fill(m_bindings);
    const ProgramSettings &settings = m_host.programSettings();
    // Remembers the folder only while the named skin exists: "/skins/dark.qss" gives "/skins/".
    // Otherwise the earlier folder stays, and browseSkin falls back on it.
    if (QFileInfo(settings.SkinName).isFile())
        m_skinFolder = QFileInfo(settings.SkinName).absolutePath() + QLatin1Char('/');
    skinEdit->setText(settings.SkinName);
    fillList(directoryList, m_bindings.directories);
    fillList(fileSettingList, m_bindings.files);
    fillList(settingList, m_bindings.settings);
}

void SetupDialog::directoryChosen()
{
    const int row = directoryList->currentRow();
    if (row >= 0 && row < SetupBindings::MaxEntries)
        directoryEdit->setText(values.DirectoryValues[static_cast<size_t>(row)]);
}

void SetupDialog::fileSettingChosen()
{
    const int row = fileSettingList->currentRow();
    if (row >= 0 && row < SetupBindings::MaxEntries)
        fileEdit->setText(values.FileValues[static_cast<size_t>(row)]);
}

void SetupDialog::settingChosen()
{
    const int row = settingList->currentRow();
    if (row >= 0 && row < SetupBindings::MaxEntries)
        settingValueLabel->setText(values.SettingValues[static_cast<size_t>(row)]);
}

void SetupDialog::browseDirectory()
{
    const int row = directoryList->currentRow();
    if (row < 0 || row >= SetupBindings::MaxEntries)
        return;
    // A reference into values, so the choice changes the working copy and reaches the bindings
    // only through save. The old value goes to the chooser, and an empty answer leaves it alone.
    QString &value = values.DirectoryValues[static_cast<size_t>(row)];
    const QString chosen = choosers.folder(this, QStringLiteral("Select folder"), value);
    // On Windows "C:/data" is stored as "C:\data"; browseFile, by contrast, keeps Qt's forward
    // slashes.
    if (!chosen.isEmpty())
        value = QDir::toNativeSeparators(chosen);
}

void SetupDialog::browseFile()
{
    const int row = fileSettingList->currentRow();
    if (row < 0 || row >= SetupBindings::MaxEntries)
        return;
    QString &value = values.FileValues[static_cast<size_t>(row)];
    const QString chosen =
        choosers.openFile(this, QStringLiteral("Open"), value, QStringLiteral("All Files (*)"));
    if (!chosen.isEmpty())
        value = QFileInfo(chosen).absoluteFilePath();
}

void SetupDialog::editSettingValue()
{
    const int row = settingList->currentRow();
    if (row < 0 || row >= SetupBindings::MaxEntries)
        return;
    QStringList labels;
    for (int i = 0; i < settingList->count(); ++i)
        labels << settingList->item(i)->text();
    QString &value = values.SettingValues[static_cast<size_t>(row)];
    // A window title holds one line: the labels stand side by side.
    const std::optional<QString> answer =
        choosers.text(this, labels.join(QLatin1Char(' ')), QStringLiteral("Edit Value"), value);
    // An answer may be an empty string, which clears the setting; only a missing answer keeps the
    // old value.
    if (answer)
        value = *answer;
    // Set even without an answer, so the label always ends up showing the current row's value.
    settingValueLabel->setText(value);
}

void SetupDialog::browseSkin()
{
    ProgramSettings &settings = m_host.programSettings();
    // Starts at the current skin file if it still exists, else in the folder last remembered.
    const QString start = QFileInfo(settings.SkinName).isFile() ? settings.SkinName : m_skinFolder;
    const QString skin = choosers.skinFile(this, start);
    if (skin.isEmpty())
        return;
    m_host.LoadSkin(skin);
    settings.SkinName = skin;
    skinEdit->setText(skin);
    // Any answer other than Yes turns the random skin off.
    settings.RandomSkin = m_host.showMessage(MessageKind::Confirmation, randomSkinQuestion(),
                                             ButtonYes | ButtonNo) == MessageResultYes;
}

void SetupDialog::showPrintSetup()
{
    if (printSetup)
        printSetup();
}

void SetupDialog::showRegionalSettings()
{
    // The program's own regional settings stand in for the system's panel, which no program
    // should change for the whole desktop.
    if (regionalSettings)
        regionalSettings();
}

void SetupDialog::save()
{
    // Written before accept, so code waiting on the dialog's result finds the new values in place.
    values.save(m_bindings);
    accept();
}

void SetupDialog::cancel()
{
    reject();
}

bool SetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == settingValueLabel && event->type() == QEvent::MouseButtonRelease) {
        editSettingValue();
        // The release is consumed here and does not reach the label; other events take the usual
        // path.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace toolcommon
