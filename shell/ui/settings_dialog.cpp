#include "settings_dialog.h"

#include "dialog_parts.h"
#include "message_box.h"
#include "program_settings.h"
#include "regional_settings.h"
#include "settings_pages.h"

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

namespace
{

constexpr int PositionRole = Qt::UserRole + 1; // crop-table position; -1 for a group
constexpr int StateRole = Qt::UserRole + 2;    // the crop's state index: 0 or -1

struct TreeGroup {
    const char *name;
    int first; // crop-table position of its first crop
    std::initializer_list<const char *> crops;
};

// The crop tree: a group node on each blank position of the table, then its crops, so the node
// at tree position p + 1 stands for crop-table position p.
const TreeGroup kTreeGroups[] = {
    {"Cereals", 0, {"Barley", "Maize", "Millet", "Oat", "Rice", "Sorghum", "Wheat"}},
    {"Legumes",
     8,
     {"Chickpea", "Cowpea", "Drybean", "Faba Bean", "Lentil", "Pea", "Peanut", "Pigeonpea",
      "Soybean", "Velvet Bean"}},
    {"Root Crops", 19, {"Cassava", "Potato", "Sugar beet", "Tanier", "Taro"}},
    {"Oil Crops", 25, {"Canola", "Sunflower", "Sesame"}},
    {"Vegetables", 29, {"Bell Pepper", "Cabbage", "Tomato", "Sweet Corn", "Green Bean"}},
    {"Fiber", 35, {"Cotton"}},
    {"Forages",
     37,
     {"Alfalfa", "Bahia Grass", "Bermuda Grass", "Brachiaria", "Clover", "Grass Weeds",
      "Perennial Peanut", "Rhizobia Peanut"}},
    {"Sugar/Energy", 46, {"Napier Grass", "Sugarcane", "Switch Grass"}},
    {"Fruit Crops", 50, {"Citrus", "Banana", "Pineapple"}},
    {"Various", 54, {"Crop 1", "Crop 2", "Fallow"}},
    {"Analysis", 58, {"Seasonal", "Sequence", "Spatial"}},
};

const char *const kDirectoryItems[DataFolderCount] = {
    "Soil Data",     "Daily Weather", "Climate Data",  "Generated Weather", "Economic Data",
    "Cultivar Data", "Pest Data",     "Standard Data", "Monthly Data"};
const char *const kCodeItems[CodeFileCount] = {"Data",
                                               "Phenology",
                                               "Soil",
                                               "Weather",
                                               "Experimental Details",
                                               "Genetic Coefficients",
                                               "Julian Dates",
                                               "Pests",
                                               "Simulation",
                                               "Output Files",
                                               "Economic"};
const char *const kDocumentItems[3] = {"Citation", "License", "Readme"};
const char *const kEditorItems[EditorProgramCount] = {"Experiments", "Soil", "Weather",
                                                      "Prices",      "Text", "Observed Data"};
const char *const kAnalysisItems[AnalysisProgramCount] = {"Experiments", "Seasonal", "Sequence",
                                                          "Sensitivity"};

QLineEdit *lineEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

QListWidget *listOf(const QString &name, const char *const *items, int count)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    for (int i = 0; i < count; ++i)
        list->addItem(QString::fromLatin1(items[i]));
    return list;
}

// The Qt form of a filter list written "Name|*.x|Other|*.y".
QString qtFilters(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

SettingsDialog::SettingsDialog(ConfigurationHost host, QWidget *parent)
    : QDialog(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("Configuration"));
    setWindowTitle(QStringLiteral("Configuration"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    settingsPages = new QTabWidget;
    settingsPages->setObjectName(QStringLiteral("settingsPages"));
    settingsPages->addTab(buildSystemPage(), QStringLiteral("System"));
    settingsPages->addTab(buildModelsPage(), QStringLiteral("Models"));
    settingsPages->addTab(buildDataPage(), QStringLiteral("Data"));
    settingsPages->addTab(buildToolsPage(), QStringLiteral("Tools"));
    settingsPages->addTab(buildConnectionPage(), QStringLiteral("Connection"));

    OKButton = pushButton(QStringLiteral("OK"), QStringLiteral("OKButton"),
                          QStringLiteral("Update Registry With Changes"));
    OKButton->setDefault(true);
    CancelButton = pushButton(QStringLiteral("Cancel"), QStringLiteral("CancelButton"),
                              QStringLiteral("Cancel"));
    UpdateRegistryButton =
        pushButton(QStringLiteral("Update Registry"), QStringLiteral("UpdateRegistryButton"));
    connect(OKButton, &QPushButton::clicked, this, &SettingsDialog::OKClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(UpdateRegistryButton, &QPushButton::clicked, this,
            &SettingsDialog::UpdateRegistryClick);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(settingsPages, 1);
    layout->addLayout(toolcommon::closingButtons({OKButton, CancelButton, UpdateRegistryButton}));

    regionalSettings = [this] {
        toolcommon::RegionalSettingsDialog dialog(this);
        dialog.exec();
    };
    controlPanel = [this] {
        // The desktop's own settings program, whichever desktop this is; nothing is examined.
        for (const char *name : {"gnome-control-center", "systemsettings", "xfce4-settings-manager",
                                 "mate-control-center", "lxqt-config", "cinnamon-settings"}) {
            const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!program.isEmpty()) {
                m_host.context->launcher->start(program, {}, QString());
                return;
            }
        }
    };

    // Creation: the first page, the controls from the settings, the local address.
    settingsPages->setCurrentIndex(PageSystem);
    LoadDefaults();
    UpdateButton->setEnabled(false);
    const QString ip = getLocalIP();
    NetworkIPLabel->setText(ip.isEmpty() ? QStringLiteral("No Internet Connection") : ip);
    setFixedSize(sizeHint().expandedTo(QSize(640, 540)));
}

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
    for (int i = 0; i < ShellOptionCount; ++i) {
        auto *item = new QListWidgetItem(shellOptionText(i), OptionList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto *options = new QGroupBox(QStringLiteral("Options"));
    (new QVBoxLayout(options))->addWidget(OptionList);

    ReloadButton = pushButton(QStringLiteral(" Reload Profile"), QStringLiteral("ReloadButton"));
    ResetButton = pushButton(QStringLiteral(" Reset registry"), QStringLiteral("ResetButton"));
    ViewLogButton = pushButton(QStringLiteral(" View log file  "), QStringLiteral("ViewLogButton"),
                               QStringLiteral("View log file"));
    RegionalButton =
        pushButton(QStringLiteral("Regional Settings"), QStringLiteral("RegionalButton"),
                   QStringLiteral("Regional Settings"));
    ControlPanelButton =
        pushButton(QStringLiteral("Control Panel      "), QStringLiteral("ControlPanelButton"));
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
        if (ProfileEdit->isModified()) {
            ProfileEdit->setModified(false);
            ProfileChanged();
        }
    });
    connect(ReloadButton, &QPushButton::clicked, this, &SettingsDialog::ProfileChanged);
    connect(ProfileBrowse, &QToolButton::clicked, this, &SettingsDialog::ProfileBrowseClick);
    connect(DirectoryBrowse, &QToolButton::clicked, this, &SettingsDialog::DirectoryBrowseClick);
    connect(SkinBrowse, &QToolButton::clicked, this, &SettingsDialog::SkinBrowseClick);
    connect(SplashBrowse, &QToolButton::clicked, this, &SettingsDialog::SplashBrowseClick);
    connect(SplashEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_filling)
            m_host.settings->StartImage = text;
    });
    connect(OptionList, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            OptionListClick();
    });
    connect(ResetButton, &QPushButton::clicked, this, &SettingsDialog::ResetRegistryClick);
    connect(ViewLogButton, &QPushButton::clicked, this, &SettingsDialog::ViewLogClick);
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
    CropEdit->setMaxLength(m_host.table->displayWidth());
    ExtensionEdit = lineEdit(QStringLiteral("ExtensionEdit"));
    ExtensionEdit->setMaxLength(5);
    CommandLineEdit = lineEdit(QStringLiteral("CommandLineEdit"));
    CommandLineEdit->setToolTip(QStringLiteral("Double-click to see the program's version"));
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

    connect(CropTree, &QTreeWidget::currentItemChanged, this, &SettingsDialog::CropTreeChange);
    connect(EnabledCheck, &QCheckBox::clicked, this, &SettingsDialog::EnabledClick);
    connect(ModelBox, &QComboBox::activated, this, &SettingsDialog::ModelBoxChange);
    connect(DataDirectoryBrowse, &QToolButton::clicked, this,
            &SettingsDialog::DataDirectoryBrowseClick);
    connect(UpdateButton, &QPushButton::clicked, this, &SettingsDialog::ModelsUpdateClick);

    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(crops, 2);
    layout->addWidget(EnabledGroup, 3);
    return page;
}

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

    ProgramSettings &s = *m_host.settings;
    connect(DirectoriesList, &QListWidget::currentRowChanged, this, [this](int row) {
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
        QString &entry = (*m_host.folders)[static_cast<size_t>(row)];
        const QString chosen = choosers.folder(this, QStringLiteral("Select folder"), entry);
        if (chosen.isEmpty())
            return;
        entry = QDir::cleanPath(chosen);
        DirectoryField->setText(entry);
    });
    connect(CodeBrowse, &QToolButton::clicked, this, [this, &s] {
        browseEntry(CodesList, s.CodeFiles.data(), CodeFileCount,
                    QStringLiteral("Code files|*.cde|All Files|*"), CodeField, false);
    });
    connect(DocumentBrowse, &QToolButton::clicked, this, [this, &s] {
        browseEntry(DocumentsList, s.DocumentFiles.data(), 3,
                    QStringLiteral("Doc files|*.pdf|All Files|*"), DocumentField, false);
    });
    connect(ProfileUpdateButton, &QPushButton::clicked, this, &SettingsDialog::DataUpdateClick);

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

QWidget *SettingsDialog::buildToolsPage()
{
    EditorsList = listOf(QStringLiteral("EditorsList"), kEditorItems, EditorProgramCount);
    EditorField = lineEdit(QStringLiteral("EditorField"));
    EditorField->setReadOnly(true);
    EditorBrowse = browseButton(QStringLiteral("EditorBrowse"));
    AnalysisList = listOf(QStringLiteral("AnalysisList"), kAnalysisItems, AnalysisProgramCount);
    AnalysisField = lineEdit(QStringLiteral("AnalysisField"));
    AnalysisField->setReadOnly(true);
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
    // Programs here carry no extension, so the programs' filter lists every file.
    connect(EditorBrowse, &QToolButton::clicked, this, [this, &s] {
        browseEntry(EditorsList, s.EditorPrograms.data(), EditorProgramCount,
                    QStringLiteral("Editors|*|All Files|*"), EditorField, true);
    });
    connect(AnalysisBrowse, &QToolButton::clicked, this, [this, &s] {
        browseEntry(AnalysisList, s.AnalysisPrograms.data(), AnalysisProgramCount,
                    QStringLiteral("Analysis programs|*|All Files|*"), AnalysisField, true);
    });
    for (QListWidget *list : {EditorsList, AnalysisList}) {
        QLineEdit *field = list == EditorsList ? EditorField : AnalysisField;
        connect(list, &QListWidget::itemDoubleClicked, this, [this, field] {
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
    NetworkIPLabel = new QLabel;
    NetworkIPLabel->setObjectName(QStringLiteral("NetworkIPLabel"));
    NetworkIPLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FTPHostEdit = lineEdit(QStringLiteral("FTPHostEdit"));
    FTPUserEdit = lineEdit(QStringLiteral("FTPUserEdit"));
    FTPTimeoutSpin = new QSpinBox;
    FTPTimeoutSpin->setObjectName(QStringLiteral("FTPTimeoutSpin"));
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
    layout->addStretch(1);
    return page;
}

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
    for (int p = 0; p <= LastCropSettingsPosition; ++p)
        if (QTreeWidgetItem *node = cropNode(p))
            setCropState(node, s.CropStates[static_cast<size_t>(p)]);
    // Paths are shown as spelled: names on this system are case-sensitive.
    ProfileEdit->setText(s.ProfilePath);
    ProfileEdit->setModified(false);
    EditorsList->setCurrentRow(0);
    m_filling = false;
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void SettingsDialog::FormShow()
{
    ProfileUpdateButton->setText(QStringLiteral(" Update ") +
                                 QFileInfo(ProfileEdit->text()).fileName());
}

QString SettingsDialog::getLocalIP()
{
    QStringList addresses;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
            continue;
        addresses << address.toString();
        if (addresses.size() == 11)
            break;
    }
    return addresses.join(QLatin1Char(','));
}

QTreeWidgetItem *SettingsDialog::cropNode(int position) const
{
    QTreeWidgetItemIterator it(CropTree);
    for (; *it; ++it)
        if ((*it)->parent() && (*it)->data(0, PositionRole).toInt() == position)
            return *it;
    return nullptr;
}

int SettingsDialog::cropStateOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, StateRole).toInt() : CropEnabled;
}

void SettingsDialog::setCropState(QTreeWidgetItem *node, int state)
{
    node->setData(0, StateRole, state);
    const int position = node->data(0, PositionRole).toInt();
    if (position >= 0 && position <= LastCropSettingsPosition)
        m_host.settings->CropStates[static_cast<size_t>(position)] = state;
    // A crop that is not enabled is shown greyed out.
    node->setForeground(0, state == CropEnabled
                               ? CropTree->palette().text()
                               : CropTree->palette().brush(QPalette::Disabled, QPalette::Text));
    node->setToolTip(0, state == CropEnabled ? QString() : QStringLiteral("Model not enabled"));
}

ScanOptions SettingsDialog::scanOptions() const
{
    const ProgramSettings &s = *m_host.settings;
    ScanOptions scan;
    scan.experimentLists = s.option(OptEXP);
    scan.weatherLists = s.option(OptWTH);
    scan.soilLists = s.option(OptSOL);
    const ProgramSettings *settings = m_host.settings;
    scan.cropEnabled = [settings](int row) { return settings->cropEnabled(row); };
    scan.driveRoot = m_host.context->driveRoot;
    return scan;
}

// ---- System page ----

void SettingsDialog::ProfileChanged()
{
    ProgramSettings &s = *m_host.settings;
    const QString text = ProfileEdit->text().trimmed();
    s.ProfilePath = text.isEmpty() ? QString() : QFileInfo(text).absoluteFilePath();
    m_host.profile->ProfilePath = s.ProfilePath;
    const platform::Status st = GetProfileData(*m_host.table, *m_host.profile, *m_host.folders,
                                               scanOptions(), *m_host.messages);
    if (!st)
        m_host.messages->log(st.describe());
    FormShow();
}

void SettingsDialog::ProfileBrowseClick()
{
    const QString chosen = choosers.openFile(
        this, QStringLiteral("Open file"), ProfileEdit->text(),
        qtFilters(QStringLiteral("KAVELPRO files|KAVELPRO.*|V45 Files|*.v45|All Files|*")));
    if (chosen.isEmpty())
        return;
    ProfileEdit->setText(chosen);
    ProfileChanged();
}

void SettingsDialog::DirectoryBrowseClick()
{
    const QString chosen =
        choosers.folder(this, QStringLiteral("Select folder"), DirectoryEdit->text());
    if (!chosen.isEmpty())
        DirectoryEdit->setText(QDir::cleanPath(chosen)); // shown only
}

void SettingsDialog::SkinBrowseClick()
{
    ProgramSettings &s = *m_host.settings;
    const QString start = QFileInfo(s.SkinName).isFile() ? s.SkinName : QString();
    const QString skin = choosers.skinFile(this, start);
    if (skin.isEmpty())
        return;
    if (m_host.loadSkin)
        m_host.loadSkin(skin);
    s.SkinName = skin;
    SkinEdit->setText(skin);
    s.RandomSkin =
        m_host.messages->ask(platform::Notice::question(toolcommon::randomSkinQuestion()));
}

void SettingsDialog::SplashBrowseClick()
{
    const QString chosen = choosers.openFile(
        this, QStringLiteral("Open picture"), QFileInfo(SplashEdit->text()).absolutePath(),
        qtFilters(QStringLiteral(
            "All (*.jpg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.bmp;*.ico;*.emf;*.wmf|JPegs "
            "(*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles "
            "(*.emf)|*.emf|Metafiles (*.wmf)|*.wmf")));
    if (!chosen.isEmpty())
        SplashEdit->setText(chosen);
}

void SettingsDialog::OptionListClick()
{
    ProgramSettings &s = *m_host.settings;
    for (int i = 0; i < ShellOptionCount; ++i)
        s.ShellOptions[static_cast<size_t>(i)] = OptionList->item(i)->checkState() == Qt::Checked;
    if (m_host.showPreview)
        m_host.showPreview(s.option(OptPreview));
}

void SettingsDialog::ResetRegistryClick()
{
    platform::NoticeSink &messages = *m_host.messages;
    if (!messages.ask(platform::Notice::question(
            QStringLiteral("Reset KAVEL settings in the registry to default values?"))))
        return;
    m_host.settings->ResetRegistry = true;
    if (!messages.ask(platform::Notice::question(QStringLiteral("Restart now?"))))
        return; // the key goes when the main window closes
    if (m_host.clearRegistry)
        m_host.clearRegistry();
    AppRestart();
}

void SettingsDialog::ViewLogClick()
{
    const QString log = m_host.logFile;
    if (log.isEmpty() || !QFileInfo(log).isFile())
        return;
    openInTextEditor(this, *m_host.context, log);
}

void SettingsDialog::AppRestart()
{
    if (m_host.restart)
        m_host.restart();
}

// ---- Models page ----

void SettingsDialog::setCropFieldsEnabled(bool enabled)
{
    for (QWidget *w :
         {static_cast<QWidget *>(CropEdit), static_cast<QWidget *>(ExtensionEdit),
          static_cast<QWidget *>(CommandLineEdit), static_cast<QWidget *>(DataDirectoryEdit),
          static_cast<QWidget *>(DataDirectoryBrowse)})
        w->setEnabled(enabled);
}

void SettingsDialog::CropTreeChange()
{
    QTreeWidgetItem *node = CropTree->currentItem();
    if (!node)
        return;
    const int position = node->data(0, PositionRole).toInt();
    if (!node->parent() || position < 0) {
        for (QLineEdit *e : {CropEdit, ExtensionEdit, CommandLineEdit, DataDirectoryEdit})
            e->setText(QStringLiteral(" "));
        EnabledCheck->setChecked(false);
        ModelBox->clear();
        ModelBox->setEnabled(false);
        UpdateButton->setEnabled(false);
        return;
    }
    const int row = position + 1;
    const CropRow &crop = m_host.table->atPosition(position);
    CommandLineEdit->setText(m_host.profile->RowModelCommand[static_cast<size_t>(row)]);
    DataDirectoryEdit->setText(m_host.profile->RowDataPath[static_cast<size_t>(row)]);
    CropEdit->setText(crop.DisplayName);
    ExtensionEdit->setText(crop.FileMask);
    GetModels(ExtensionEdit->text(), CommandLineEdit->text());
    UpdateButton->setEnabled(true);
    const bool enabled = cropStateOf(node) == CropEnabled;
    EnabledCheck->setChecked(enabled);
    setCropFieldsEnabled(enabled);
    if (!enabled)
        ModelBox->setEnabled(false);
    EnabledGroup->setTitle(
        CropEdit->text().trimmed() +
        (enabled ? QStringLiteral(" Model enabled") : QStringLiteral(" Model not enabled")));
}

void SettingsDialog::EnabledClick(bool checked)
{
    QTreeWidgetItem *node = CropTree->currentItem();
    if (!node || !node->parent()) {
        EnabledCheck->setChecked(false);
        return;
    }
    setCropState(node, checked ? CropEnabled : CropDisabled);
    setCropFieldsEnabled(checked);
    EnabledGroup->setTitle(
        CropEdit->text().trimmed() +
        (checked ? QStringLiteral(" Model enabled") : QStringLiteral(" Model not enabled")));
}

void SettingsDialog::GetModels(const QString &cropExtension, const QString &commandLine)
{
    const QString codeFile = m_host.context->native(m_host.settings->CodeFiles[CodeSimulation]);
    const QString found =
        codeFile.isEmpty() ? QString()
                           : platform::findFileCaseInsensitive(QFileInfo(codeFile).absolutePath(),
                                                               QFileInfo(codeFile).fileName());
    const ModelList choices = shell::GetModels(found, cropExtension, commandLine);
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
    if (m_filling || index < 0)
        return;
    CommandLineEdit->setText(
        commandLineForModel(CommandLineEdit->text(), ModelBox->itemText(index)));
}

void SettingsDialog::CommandLineDblClick()
{
    const QString text = CommandLineEdit->text().trimmed();
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString program =
        findProgram(blank < 0 ? text : text.left(blank), m_host.context->driveRoot);
    if (!program.isEmpty() && m_host.showFileVersion)
        m_host.showFileVersion(program);
}

void SettingsDialog::DataDirectoryBrowseClick()
{
    const QString chosen = choosers.folder(this, QStringLiteral("Select folder"),
                                           m_host.context->native(DataDirectoryEdit->text()));
    if (!chosen.isEmpty())
        DataDirectoryEdit->setText(QDir::cleanPath(chosen));
}

void SettingsDialog::ModelsUpdateClick()
{
    ProgramSettings &s = *m_host.settings;
    SuiteProfile &profile = *m_host.profile;
    platform::NoticeSink &messages = *m_host.messages;
    QTreeWidgetItem *node = CropTree->currentItem();
    if (!node || !node->parent() || !QFileInfo(s.ProfilePath).isFile())
        return;
    if (!messages.ask(
            platform::Notice::question(QStringLiteral("Update the commandline and directory for ") +
                                       node->text(0) + QStringLiteral("?"))))
        return;
    const QString folderText = DataDirectoryEdit->text().trimmed();
    const QString folder = m_host.context->native(folderText);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        if (!messages.ask(
                platform::Notice::question(QStringLiteral("The directory ") + folderText +
                                           QStringLiteral(" does not exist. Create it?"))))
            return;
        if (!QDir().mkdir(folder)) {
            toolcommon::messageBox(this, QMessageBox::Critical,
                                   QStringLiteral("Cannot create ") + folderText);
            return;
        }
    }
    const int position = node->data(0, PositionRole).toInt();
    const int row = position + 1;
    // Entries are kept whole: a command or folder cut short would name another one.
    profile.RowModelCommand[static_cast<size_t>(row)] = CommandLineEdit->text();
    profile.RowDataPath[static_cast<size_t>(row)] = DataDirectoryEdit->text();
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
    const int row = list->currentRow();
    if (row < 0 || row >= count)
        return false;
    QString &entry = entries[row];
    const QString chosen =
        choosers.openFile(this, QStringLiteral("Open"), entry, qtFilters(filters));
    if (chosen.isEmpty())
        return false;
    entry = QFileInfo(chosen).absoluteFilePath();
    if (showAtOnce)
        field->setText(entry);
    return true;
}

void SettingsDialog::DataUpdateClick()
{
    SuiteProfile &profile = *m_host.profile;
    platform::NoticeSink &messages = *m_host.messages;
    if (!QFileInfo(m_host.settings->ProfilePath).isFile())
        return;
    if (!messages.ask(platform::Notice::question(QStringLiteral("Update ") +
                                                 QFileInfo(ProfileEdit->text()).fileName() +
                                                 QStringLiteral("?"))))
        return;
    profile.ProfilePath = m_host.settings->ProfilePath;
    const platform::Status st = updateProfileDataFolders(profile, *m_host.table, *m_host.folders);
    if (!st)
        messages.notify(platform::Notice::warning(st.describe()));
    profile.GetProPathData(messages);
}

// ---- Bottom buttons ----

void SettingsDialog::OKClick()
{
    if (m_host.writeRegistry)
        m_host.writeRegistry();
    accept();
}

void SettingsDialog::UpdateRegistryClick()
{
    if (m_host.writeRegistry)
        m_host.writeRegistry();
    if (!m_host.messages->ask(platform::Notice::question(
            QStringLiteral("Changes will take effect when KAVEL is restarted. Restart now?"))))
        return;
    const platform::Status listing = m_host.profile->Write_KAVELPro(*m_host.table);
    if (!listing)
        m_host.messages->log(listing.describe());
    AppRestart();
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CommandLineEdit && event->type() == QEvent::MouseButtonDblClick) {
        CommandLineDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
