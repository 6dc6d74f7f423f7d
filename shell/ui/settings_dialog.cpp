/*
 * Builds the configuration dialog, five tabs of controls that edit the settings, folders and crop
 * table reached through m_host. The constructor has each page builder create its controls, connect
 * them and return the page, then adds the closing buttons, and after that lets LoadDefaults fill
 * the controls. Several handlers write a change straight into the settings object as it happens,
 * so they check m_filling to tell a user's edit from a value being loaded. The lists on the Data
 * and Tools pages work as selectors: the current row decides which array entry the field beside
 * them shows and changes.
 */
#include "shell/ui/settings_dialog.h"

#include "shell/core/settings_pages.h"
#include "shell/ui/settings_dialog_parts.h"
#include "tool_common/core/program_settings.h"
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

using toolcommon::browseButton;
using toolcommon::editWithButton;
using toolcommon::listGroup;
using toolcommon::pushButton;

using namespace settingsparts;

// The order matters here: the page builders create the widgets that LoadDefaults and the lines
// after it use, so the pages must exist before anything is filled. m_host.settings and
// m_host.table are dereferenced during building and must already be set.
SettingsDialog::SettingsDialog(ConfigurationHost host, QWidget *parent)
    : QDialog(parent), m_host(std::move(host))
{
    // The file and folder choosers are built on the launcher. Without a context or launcher, the
    // choosers member stays as it was constructed.
    if (m_host.context && m_host.context->launcher)
        choosers = toolcommon::Choosers::standard(*m_host.context->launcher);
    setObjectName(QStringLiteral("Configuration"));
    setWindowTitle(QStringLiteral("Configuration"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // PageSystem is used below as a tab index, so the order of these addTab calls has to agree
    // with the page constants. The tab widget takes ownership of the pages, which the builders
    // return without a parent.
    settingsPages = new QTabWidget;
    settingsPages->setObjectName(QStringLiteral("settingsPages"));
    settingsPages->addTab(buildSystemPage(), QStringLiteral("System"));
    settingsPages->addTab(buildModelsPage(), QStringLiteral("Models"));
    settingsPages->addTab(buildDataPage(), QStringLiteral("Data"));
    settingsPages->addTab(buildToolsPage(), QStringLiteral("Tools"));
    settingsPages->addTab(buildConnectionPage(), QStringLiteral("Connection"));

    OKButton = pushButton(QStringLiteral("OK"), QStringLiteral("OKButton"),
                          QStringLiteral("Update Settings With Changes"));
    OKButton->setDefault(true);
    CancelButton = pushButton(QStringLiteral("Cancel"), QStringLiteral("CancelButton"),
                              QStringLiteral("Cancel"));
    UpdateRegistryButton =
        pushButton(QStringLiteral("Update Settings"), QStringLiteral("UpdateRegistryButton"));
    connect(OKButton, &QPushButton::clicked, this, &SettingsDialog::acceptSettings);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(UpdateRegistryButton, &QPushButton::clicked, this, &SettingsDialog::updateSettings);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(settingsPages, 1);
    layout->addLayout(toolcommon::closingButtons({OKButton, CancelButton, UpdateRegistryButton}));

    // Kept as a callable member that the button looks up when clicked, so it can be replaced after
    // construction. exec blocks until the regional dialog is closed.
    regionalSettings = [this] {
        toolcommon::RegionalSettingsDialog dialog(this);
        dialog.exec();
    };
    // The desktop's own settings program, whichever desktop this is; nothing is examined.
    // Without one (a plain X server) the button has nothing to start and is not shown.
    for (const char *name : {"gnome-control-center", "systemsettings", "xfce4-settings-manager",
                             "mate-control-center", "lxqt-config", "cinnamon-settings"}) {
        // The first program found on the search path wins, so the order of the names is the order
        // of preference: with both systemsettings and lxqt-config installed, systemsettings is
        // started. The path is captured by value because the local variable is gone when the
        // button is clicked.
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) {
            controlPanel = [this, program] {
                m_host.context->launcher->start(program, {}, QString());
            };
            break;
        }
    }

    // Creation: the first page, the controls from the settings, the local address.
    settingsPages->setCurrentIndex(PageSystem);
    LoadDefaults();
    // Comes after LoadDefaults, so the button starts disabled whatever the filling did to it.
    UpdateButton->setEnabled(false);
    const QString ip = getLocalIP();
    NetworkIPLabel->setText(ip.isEmpty() ? QStringLiteral("No Internet Connection") : ip);
    // The size is taken last, when the controls hold their text, and is then fixed. 640 by 540 is
    // a lower bound for each dimension separately: a hint of 700 by 500 gives 700 by 540.
    setFixedSize(sizeHint().expandedTo(QSize(640, 540)));
}

// The directory and skin fields are read-only and change through their browse buttons, while the
// profile and the splash image can also be typed.
QWidget *SettingsDialog::buildSystemPage()
{
    ProfileEdit = lineEdit(QStringLiteral("ProfileEdit"));
    DirectoryEdit = lineEdit(QStringLiteral("DirectoryEdit"));
    DirectoryEdit->setReadOnly(true);
    SkinEdit = lineEdit(QStringLiteral("SkinEdit"));
    SkinEdit->setReadOnly(true);
    SplashEdit = lineEdit(QStringLiteral("SplashEdit"));
    ProfileBrowse = browseButton(QStringLiteral("ProfileBrowse"));
    DirectoryBrowse = browseButton(QStringLiteral("DirectoryBrowse"));
    SkinBrowse = browseButton(QStringLiteral("SkinBrowse"));
    SplashBrowse = browseButton(QStringLiteral("SplashBrowse"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Profile"), editWithButton(ProfileEdit, ProfileBrowse));
    fields->addRow(QStringLiteral("Directory"), editWithButton(DirectoryEdit, DirectoryBrowse));
    fields->addRow(QStringLiteral("Skin"), editWithButton(SkinEdit, SkinBrowse));
    fields->addRow(QStringLiteral("Splash"), editWithButton(SplashEdit, SplashBrowse));

    OptionList = new QListWidget;
    OptionList->setObjectName(QStringLiteral("OptionList"));
    // Row i stands for option i. The item hidden below still occupies its row, so the rows after
    // it keep their option numbers; leaving it out of the list would shift them.
    for (int i = 0; i < ShellOptionCount; ++i) {
        auto *item = new QListWidgetItem(shellOptionText(i), OptionList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Window-frame effects of one old desktop: kept and stored for the programs that read
        // the value, but no choice here.
        item->setHidden(i == OptUseVISTA);
    }
    auto *options = new QGroupBox(QStringLiteral("Options"));
    (new QVBoxLayout(options))->addWidget(OptionList);

    ReloadButton = pushButton(QStringLiteral(" Reload Profile"), QStringLiteral("ReloadButton"));
    ResetButton = pushButton(QStringLiteral(" Reset settings"), QStringLiteral("ResetButton"));
    ViewLogButton = pushButton(QStringLiteral(" View log file  "), QStringLiteral("ViewLogButton"),
                               QStringLiteral("View log file"));
    RegionalButton =
        pushButton(QStringLiteral("Regional Settings"), QStringLiteral("RegionalButton"),
                   QStringLiteral("Regional Settings"));
    ControlPanelButton =
        pushButton(QStringLiteral("Desktop Settings"), QStringLiteral("ControlPanelButton"));
    auto *side = new QVBoxLayout;
    for (QPushButton *b :
         {ReloadButton, ResetButton, ViewLogButton, RegionalButton, ControlPanelButton})
        side->addWidget(b);
    side->addStretch(1);

    auto *lower = new QHBoxLayout;
    lower->addWidget(options, 1);
    lower->addLayout(side);

    auto *group = new QGroupBox(QStringLiteral("System"));
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(fields);
    layout->addLayout(lower, 1);

    // The profile is read again when the field is left or confirmed, not at each keystroke.
    connect(ProfileEdit, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes both on Enter and on loss of focus, even when nothing was typed.
        // The modified flag is set by typing and reset by setText, so it picks out real edits. It
        // is cleared before ProfileChanged runs so that a focus change during that call, or
        // leaving the field after Enter, does not read the profile a second time.
        if (ProfileEdit->isModified()) {
            ProfileEdit->setModified(false);
            ProfileChanged();
        }
    });
    // Goes to ProfileChanged directly, without the modified test, so an unchanged profile can be
    // read again on request.
    connect(ReloadButton, &QPushButton::clicked, this, &SettingsDialog::ProfileChanged);
    connect(ProfileBrowse, &QToolButton::clicked, this, &SettingsDialog::browseProfile);
    connect(DirectoryBrowse, &QToolButton::clicked, this, &SettingsDialog::browseDirectory);
    connect(SkinBrowse, &QToolButton::clicked, this, &SettingsDialog::browseSkin);
    connect(SplashBrowse, &QToolButton::clicked, this, &SettingsDialog::browseSplash);
    // textChanged is emitted for setText as well as for typing. The m_filling test keeps a value
    // that is being loaded from being written back as if the user had entered it.
    connect(SplashEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_filling)
            m_host.settings->StartImage = text;
    });
    // Connected after the list has been filled, since itemChanged also reports check states and
    // flags set from code. Later changes made from code are held back by m_filling.
    connect(OptionList, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            optionListChanged();
    });
    connect(ResetButton, &QPushButton::clicked, this, &SettingsDialog::resetSettings);
    connect(ViewLogButton, &QPushButton::clicked, this, &SettingsDialog::viewLog);
    // This page is built before the constructor assigns regionalSettings and controlPanel, so both
    // buttons test the function at the click instead of binding it now. An unset function makes
    // the click do nothing.
    connect(RegionalButton, &QPushButton::clicked, this, [this] {
        if (regionalSettings)
            regionalSettings();
    });
    connect(ControlPanelButton, &QPushButton::clicked, this, [this] {
        if (controlPanel)
            controlPanel();
    });

    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(group);
    return page;
}

QWidget *SettingsDialog::buildModelsPage()
{
    CropTree = new QTreeWidget;
    CropTree->setObjectName(QStringLiteral("CropTree"));
    CropTree->setHeaderHidden(true);
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    // Each leaf carries its position, counted up from the group's first: a group starting at 10
    // with three crops gives 10, 11 and 12. The order of names within a group is therefore
    // significant, and inserting one shifts those after it. Group headings carry -1 to set them
    // apart from crops. The leaves start as enabled.
    for (const TreeGroup &group : kTreeGroups) {
        auto *node = new QTreeWidgetItem(CropTree, {QString::fromLatin1(group.name)});
        node->setData(0, PositionRole, -1);
        node->setIcon(0, groupIcon);
        int position = group.first;
        for (const char *crop : group.crops) {
            auto *leaf = new QTreeWidgetItem(node, {QString::fromLatin1(crop)});
            leaf->setData(0, PositionRole, position++);
            leaf->setData(0, StateRole, CropEnabled);
        }
    }
    CropTree->expandAll();
    auto *crops = new QGroupBox(QStringLiteral("Crops"));
    (new QVBoxLayout(crops))->addWidget(CropTree);

    EnabledGroup = new QGroupBox(QStringLiteral("Enabled"));
    EnabledGroup->setObjectName(QStringLiteral("EnabledGroup"));
    EnabledCheck = new QCheckBox(QStringLiteral("Enabled"));
    EnabledCheck->setObjectName(QStringLiteral("EnabledCheck"));
    CropEdit = lineEdit(QStringLiteral("CropEdit"));
    // The limit comes from the crop table's own display width, so a name typed here fits its
    // column. QLineEdit applies a maximum length to text set from code too, cutting off what is
    // too long.
    CropEdit->setMaxLength(m_host.table->displayWidth());
    ExtensionEdit = lineEdit(QStringLiteral("ExtensionEdit"));
    ExtensionEdit->setMaxLength(5);
    CommandLineEdit = lineEdit(QStringLiteral("CommandLineEdit"));
    CommandLineEdit->setToolTip(QStringLiteral("Double-click to see the program's version"));
    // QLineEdit has no double-click signal, so the dialog watches the field's events itself to
    // offer what the tool tip promises.
    CommandLineEdit->installEventFilter(this);
    DataDirectoryEdit = lineEdit(QStringLiteral("DataDirectoryEdit"));
    DataDirectoryBrowse = browseButton(QStringLiteral("DataDirectoryBrowse"));
    ModelBox = new QComboBox;
    ModelBox->setObjectName(QStringLiteral("ModelBox"));
    ModelBox->setEnabled(false);
    UpdateButton = pushButton(QStringLiteral(" Update"), QStringLiteral("UpdateButton"));

    auto *form = new QFormLayout;
    form->addRow(EnabledCheck);
    form->addRow(QStringLiteral("Crop"), CropEdit);
    form->addRow(QStringLiteral("Crop Extension"), ExtensionEdit);
    form->addRow(QStringLiteral("Command Line"), CommandLineEdit);
    form->addRow(QStringLiteral("Data Directory"),
                 editWithButton(DataDirectoryEdit, DataDirectoryBrowse));
    form->addRow(QStringLiteral("Model"), ModelBox);
    auto *groupLayout = new QVBoxLayout(EnabledGroup);
    groupLayout->addLayout(form);
    groupLayout->addStretch(1);
    groupLayout->addWidget(UpdateButton, 0, Qt::AlignRight);

    // currentItemChanged also follows keyboard moves and selection from code, whereas clicked and
    // activated on the next two lines report user actions alone. Setting the check box or model
    // box while showing a crop therefore does not trigger their handlers.
    connect(CropTree, &QTreeWidget::currentItemChanged, this, &SettingsDialog::CropTreeChange);
    connect(EnabledCheck, &QCheckBox::clicked, this, &SettingsDialog::enabledToggled);
    connect(ModelBox, &QComboBox::activated, this, &SettingsDialog::ModelBoxChange);
    connect(DataDirectoryBrowse, &QToolButton::clicked, this, &SettingsDialog::browseDataDirectory);
    connect(UpdateButton, &QPushButton::clicked, this, &SettingsDialog::updateModels);

    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(crops, 2);
    layout->addWidget(EnabledGroup, 3);
    return page;
}

// Three lists share one pattern: selecting a row copies the entry into the read-only field, and
// the browse button replaces the entry of the current row. The folders live in m_host.folders, the
// code and document files in the settings.
QWidget *SettingsDialog::buildDataPage()
{
    DirectoriesList = listOf(QStringLiteral("DirectoriesList"), kDirectoryItems, DataFolderCount);
    DirectoryField = lineEdit(QStringLiteral("DirectoryField"));
    DirectoryField->setReadOnly(true);
    DirectoryFieldBrowse = browseButton(QStringLiteral("DirectoryFieldBrowse"));
    ProfileUpdateButton =
        pushButton(QStringLiteral("Update KAVELPro.fle"), QStringLiteral("ProfileUpdateButton"));
    CodesList = listOf(QStringLiteral("CodesList"), kCodeItems, CodeFileCount);
    CodeField = lineEdit(QStringLiteral("CodeField"));
    CodeField->setReadOnly(true);
    CodeBrowse = browseButton(QStringLiteral("CodeBrowse"));
    DocumentsList = listOf(QStringLiteral("DocumentsList"), kDocumentItems, 3);
    DocumentField = lineEdit(QStringLiteral("DocumentField"));
    DocumentField->setReadOnly(true);
    DocumentBrowse = browseButton(QStringLiteral("DocumentBrowse"));

    // The handlers keep a reference to this object, not a copy, so it must outlive the dialog, and
    // pointing m_host.settings elsewhere later would not reach them.
    ProgramSettings &s = *m_host.settings;
    connect(DirectoriesList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item. The range test has to come before the
        // cast, which would turn -1 into a huge index.
        if (row >= 0 && row < DataFolderCount)
            DirectoryField->setText((*m_host.folders)[static_cast<size_t>(row)]);
    });
    connect(CodesList, &QListWidget::currentRowChanged, this, [this, &s](int row) {
        if (row >= 0 && row < CodeFileCount)
            CodeField->setText(s.CodeFiles[static_cast<size_t>(row)]);
    });
    connect(DocumentsList, &QListWidget::currentRowChanged, this, [this, &s](int row) {
        if (row >= 0 && row < 3)
            DocumentField->setText(s.DocumentFiles[static_cast<size_t>(row)]);
    });
    connect(DirectoryFieldBrowse, &QToolButton::clicked, this, [this] {
        const int row = DirectoriesList->currentRow();
        if (row < 0 || row >= DataFolderCount)
            return;
        // A reference into the host's folders, so the assignment below changes the entry itself.
        // An empty result from the chooser leaves both entry and field as they were.
        QString &entry = (*m_host.folders)[static_cast<size_t>(row)];
        const QString chosen =
            choosers.folder(this, QStringLiteral("Select folder"), startFor(entry));
        if (chosen.isEmpty())
            return;
        // Cleaning removes doubled and trailing separators, so "/data//maize/" is stored as
        // "/data/maize".
        entry = QDir::cleanPath(chosen);
        DirectoryField->setText(entry);
    });
    // browseEntry receives the start of the array and its length, and the list whose current row
    // picks the entry. The count passed must match the array, as the pointer alone carries no
    // size.
    connect(CodeBrowse, &QToolButton::clicked, this, [this, &s] {
        browseEntry(CodesList, s.CodeFiles.data(), CodeFileCount,
                    QStringLiteral("Code files|*.cde|All Files|*"), CodeField, false);
    });
    connect(DocumentBrowse, &QToolButton::clicked, this, [this, &s] {
        browseEntry(DocumentsList, s.DocumentFiles.data(), 3,
                    QStringLiteral("Doc files|*.pdf|All Files|*"), DocumentField, false);
    });
    connect(ProfileUpdateButton, &QPushButton::clicked, this, &SettingsDialog::updateData);

    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(listGroup(QStringLiteral("Directories"), DirectoriesList,
                                editWithButton(DirectoryField, DirectoryFieldBrowse),
                                ProfileUpdateButton));
    layout->addWidget(
        listGroup(QStringLiteral("Codes"), CodesList, editWithButton(CodeField, CodeBrowse)));
    layout->addWidget(listGroup(QStringLiteral("Documentation"), DocumentsList,
                                editWithButton(DocumentField, DocumentBrowse)));
    return page;
}

// Works like the Data page, except that the fields accept typing, so there are two ways into an
// entry: the text handlers below and browseEntry.
QWidget *SettingsDialog::buildToolsPage()
{
    EditorsList = listOf(QStringLiteral("EditorsList"), kEditorItems, EditorProgramCount);
    EditorField = lineEdit(QStringLiteral("EditorField"));
    EditorBrowse = browseButton(QStringLiteral("EditorBrowse"));
    AnalysisList = listOf(QStringLiteral("AnalysisList"), kAnalysisItems, AnalysisProgramCount);
    AnalysisField = lineEdit(QStringLiteral("AnalysisField"));
    AnalysisBrowse = browseButton(QStringLiteral("AnalysisBrowse"));

    ProgramSettings &s = *m_host.settings;
    connect(EditorsList, &QListWidget::currentRowChanged, this, [this, &s](int row) {
        if (row >= 0 && row < EditorProgramCount)
            EditorField->setText(s.EditorPrograms[static_cast<size_t>(row)]);
    });
    connect(AnalysisList, &QListWidget::currentRowChanged, this, [this, &s](int row) {
        if (row >= 0 && row < AnalysisProgramCount)
            AnalysisField->setText(s.AnalysisPrograms[static_cast<size_t>(row)]);
    });
    // A program may be typed (a name on the search path, a path) as well as browsed for.
    connect(EditorField, &QLineEdit::textEdited, this, [this, &s](const QString &text) {
        const int row = EditorsList->currentRow();
        if (row >= 0 && row < EditorProgramCount)
            s.EditorPrograms[static_cast<size_t>(row)] = text.trimmed();
    });
    connect(AnalysisField, &QLineEdit::textEdited, this, [this, &s](const QString &text) {
        const int row = AnalysisList->currentRow();
        if (row >= 0 && row < AnalysisProgramCount)
            s.AnalysisPrograms[static_cast<size_t>(row)] = text.trimmed();
    });
    // Programs here carry no extension, so the programs' filter lists every file.
    connect(EditorBrowse, &QToolButton::clicked, this, [this, &s] {
        browseEntry(EditorsList, s.EditorPrograms.data(), EditorProgramCount,
                    QStringLiteral("Editors|*|All Files|*"), EditorField, true);
    });
    connect(AnalysisBrowse, &QToolButton::clicked, this, [this, &s] {
        browseEntry(AnalysisList, s.AnalysisPrograms.data(), AnalysisProgramCount,
                    QStringLiteral("Analysis programs|*|All Files|*"), AnalysisField, true);
    });
    // One loop serves both lists. Each handler captures its own field pointer by value, since the
    // loop variable is gone by the time of a double-click.
    for (QListWidget *list : {EditorsList, AnalysisList}) {
        QLineEdit *field = list == EditorsList ? EditorField : AnalysisField;
        connect(list, &QListWidget::itemDoubleClicked, this, [this, field] {
            // The first click of the double-click has already made the row current, so the field
            // shows that row's program. If the program cannot be found, or the host supplied no
            // showFileVersion, nothing happens.
            const QString program = findProgram(field->text(), m_host.context->driveRoot);
            if (!program.isEmpty() && m_host.showFileVersion)
                m_host.showFileVersion(program);
        });
    }

    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(listGroup(QStringLiteral("Editors"), EditorsList,
                                editWithButton(EditorField, EditorBrowse)));
    layout->addWidget(listGroup(QStringLiteral("Analysis"), AnalysisList,
                                editWithButton(AnalysisField, AnalysisBrowse)));
    return page;
}

QWidget *SettingsDialog::buildConnectionPage()
{
    MIRTAURLEdit = lineEdit(QStringLiteral("MIRTAURLEdit"));
    DataURLEdit = lineEdit(QStringLiteral("DataURLEdit"));
    ContactEdit = lineEdit(QStringLiteral("ContactEdit"));
    // Stays empty here; the constructor sets the address, or a notice that there is none, once the
    // pages are built. The text can be selected for copying.
    NetworkIPLabel = new QLabel;
    NetworkIPLabel->setObjectName(QStringLiteral("NetworkIPLabel"));
    NetworkIPLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FTPHostEdit = lineEdit(QStringLiteral("FTPHostEdit"));
    FTPUserEdit = lineEdit(QStringLiteral("FTPUserEdit"));
    FTPTimeoutSpin = new QSpinBox;
    FTPTimeoutSpin->setObjectName(QStringLiteral("FTPTimeoutSpin"));
    // A spin box pulls values set from code into its range, so a stored timeout of 30000 would be
    // shown as 20000. As long as m_filling is set, that adjusted number is not written to the
    // settings.
    FTPTimeoutSpin->setRange(0, 20000);
    FTPPortSpin = new QSpinBox;
    FTPPortSpin->setObjectName(QStringLiteral("FTPPortSpin"));
    FTPPortSpin->setRange(0, 100);

    auto *contact = new QGroupBox(QStringLiteral("Contact"));
    auto *contactForm = new QFormLayout(contact);
    contactForm->addRow(QStringLiteral("MIRTA URL"), MIRTAURLEdit);
    contactForm->addRow(QStringLiteral("KAVEL Web data"), DataURLEdit);
    contactForm->addRow(QStringLiteral("Contact"), ContactEdit);
    contactForm->addRow(QStringLiteral("Network IP"), NetworkIPLabel);
    auto *ftp = new QGroupBox(QStringLiteral("FTP"));
    auto *ftpForm = new QFormLayout(ftp);
    ftpForm->addRow(QStringLiteral("FTP Host"), FTPHostEdit);
    ftpForm->addRow(QStringLiteral("FTP UserID"), FTPUserEdit);
    ftpForm->addRow(QStringLiteral("FTP Timeout"), FTPTimeoutSpin);
    ftpForm->addRow(QStringLiteral("FTP Port"), FTPPortSpin);

    // Every change goes into the settings at once.
    ProgramSettings &s = *m_host.settings;
    // Ties an edit to one settings string. The inner handler keeps a reference to the target after
    // this helper is gone, so the target must be a field of the long-lived settings object and not
    // a local variable.
    auto text = [this](QLineEdit *edit, QString &target) {
        connect(edit, &QLineEdit::textChanged, this, [this, &target](const QString &value) {
            if (!m_filling)
                target = value;
        });
    };
    text(MIRTAURLEdit, s.MIRTAURL);
    text(DataURLEdit, s.DataURL);
    text(ContactEdit, s.EMailContact);
    text(FTPHostEdit, s.UpdateServer.host);
    text(FTPUserEdit, s.UpdateServer.user);
    // valueChanged also follows setValue, hence the m_filling test. With the spin box's default
    // keyboard tracking it comes during typing as well: entering 120 into an emptied box stores 1,
    // then 12, then 120.
    connect(FTPTimeoutSpin, &QSpinBox::valueChanged, this, [this, &s](int value) {
        if (!m_filling)
            s.UpdateServer.timeout = value;
    });
    connect(FTPPortSpin, &QSpinBox::valueChanged, this, [this, &s](int value) {
        if (!m_filling)
            s.UpdateServer.port = value;
    });

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(contact);
    layout->addWidget(ftp);
    // The stretch takes up the spare height, so both groups stay together at the top of the page.
    layout->addStretch(1);
    return page;
}

} // namespace shell
