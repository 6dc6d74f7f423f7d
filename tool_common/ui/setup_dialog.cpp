#include "setup_dialog.h"

#include "dialog_parts.h"
#include "regional_settings.h"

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

QWidget *listPage(const QString &caption, QListWidget *list, QWidget *below)
{
    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(listGroup(caption, list, below));
    return page;
}

} // namespace

TDebug::TDebug(MainFormServices &host, SetupBindings bindings, QWidget *parent)
    : QDialog(parent), m_host(host), m_bindings(std::move(bindings))
{
    setObjectName(QStringLiteral("Debug"));
    setWindowTitle(QStringLiteral("Setup"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    spSkinListBox1 = new QListWidget;
    spSkinListBox1->setObjectName(QStringLiteral("spSkinListBox1"));
    spSkinDirectoryEdit1 = new QLineEdit;
    spSkinDirectoryEdit1->setObjectName(QStringLiteral("spSkinDirectoryEdit1"));
    directoryButton = browseButton(QStringLiteral("DirectoryBrowse"));

    spSkinListBox2 = new QListWidget;
    spSkinListBox2->setObjectName(QStringLiteral("spSkinListBox2"));
    spSkinFileEdit1 = new QLineEdit;
    spSkinFileEdit1->setObjectName(QStringLiteral("spSkinFileEdit1"));
    fileButton = browseButton(QStringLiteral("FileBrowse"));

    spSkinListBox3 = new QListWidget;
    spSkinListBox3->setObjectName(QStringLiteral("spSkinListBox3"));
    spSkinLabel1 = new QLabel;
    spSkinLabel1->setObjectName(QStringLiteral("spSkinLabel1"));
    spSkinLabel1->setFrameShape(QFrame::StyledPanel);
    spSkinLabel1->setMinimumHeight(24);
    spSkinLabel1->setCursor(Qt::PointingHandCursor);
    spSkinLabel1->setToolTip(QStringLiteral("Click to edit the value"));
    spSkinLabel1->installEventFilter(this);

    spSkinPageControl1 = new QTabWidget;
    spSkinPageControl1->setObjectName(QStringLiteral("spSkinPageControl1"));
    spSkinPageControl1->addTab(listPage(QStringLiteral("Directories"), spSkinListBox1,
                                        editWithButton(spSkinDirectoryEdit1, directoryButton)),
                               QStringLiteral("Directories"));
    spSkinPageControl1->addTab(listPage(QStringLiteral("Files"), spSkinListBox2,
                                        editWithButton(spSkinFileEdit1, fileButton)),
                               QStringLiteral("Files"));
    spSkinPageControl1->addTab(listPage(QStringLiteral("Settings"), spSkinListBox3, spSkinLabel1),
                               QStringLiteral("Settings"));

    // Utility: the skin, the printer and the regional settings.
    auto *utility = new QWidget;
    auto *group = new QGroupBox(QStringLiteral("Utility"));
    spSkinFileEdit2 = new QLineEdit;
    spSkinFileEdit2->setObjectName(QStringLiteral("spSkinFileEdit2"));
    spSkinFileEdit2->setReadOnly(true);
    spSkinButton4 = browseButton(QStringLiteral("spSkinButton4"));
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
    groupLayout->addWidget(editWithButton(spSkinFileEdit2, spSkinButton4));
    auto *icons = new QHBoxLayout;
    icons->addWidget(printSetupButton);
    icons->addWidget(internationalButton);
    icons->addStretch(1);
    groupLayout->addLayout(icons);
    groupLayout->addStretch(1);
    (new QVBoxLayout(utility))->addWidget(group);
    spSkinPageControl1->addTab(utility, QStringLiteral("Utility"));

    spSkinButton1 = pushButton(QStringLiteral("Save"), QStringLiteral("spSkinButton1"));
    spSkinButton1->setDefault(true);
    spSkinButton2 = pushButton(QStringLiteral("Cancel"), QStringLiteral("spSkinButton2"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(spSkinPageControl1, 1);
    layout->addLayout(closingButtons({spSkinButton1, spSkinButton2}));
    resize(420, 360);

    printSetup = [this] {
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>();
        QPageSetupDialog dialog(m_printer.get(), this);
        dialog.setWindowTitle(QStringLiteral("Print setup"));
        dialog.exec();
    };
    regionalSettings = [this] {
        RegionalSettingsDialog dialog(this);
        dialog.exec();
    };

    connect(spSkinListBox1, &QListWidget::itemClicked, this, &TDebug::spSkinListBox1ListBoxClick);
    connect(spSkinListBox2, &QListWidget::itemClicked, this, &TDebug::spSkinListBox2ListBoxClick);
    connect(spSkinListBox3, &QListWidget::itemClicked, this, &TDebug::spSkinListBox3ListBoxClick);
    connect(spSkinListBox1, &QListWidget::itemDoubleClicked, this,
            &TDebug::spSkinDirectoryEdit1ButtonClick);
    connect(spSkinListBox3, &QListWidget::itemDoubleClicked, this, &TDebug::spSkinLabel1Click);
    connect(directoryButton, &QToolButton::clicked, this, &TDebug::spSkinDirectoryEdit1ButtonClick);
    connect(fileButton, &QToolButton::clicked, this, &TDebug::spSkinFileEdit1ButtonClick);
    connect(spSkinButton4, &QToolButton::clicked, this, &TDebug::spSkinButton4Click);
    connect(printSetupButton, &QToolButton::clicked, this, &TDebug::spSkinButtonGroup1Items1Click);
    connect(internationalButton, &QToolButton::clicked, this,
            &TDebug::spSkinButtonGroup1Items2Click);
    connect(spSkinButton1, &QPushButton::clicked, this, &TDebug::spSkinButton1Click);
    connect(spSkinButton2, &QPushButton::clicked, this, &TDebug::spSkinButton2Click);

    // Text typed into a box is the selected entry's new value, as a browsed one would be.
    connect(spSkinDirectoryEdit1, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int row = spSkinListBox1->currentRow();
        if (row >= 0 && row < SetupBindings::MaxEntries)
            values.DirectoryValues[static_cast<size_t>(row)] = text;
    });
    connect(spSkinFileEdit1, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int row = spSkinListBox2->currentRow();
        if (row >= 0 && row < SetupBindings::MaxEntries)
            values.FileValues[static_cast<size_t>(row)] = text;
    });
}

TDebug::~TDebug() = default;

void TDebug::fillList(QListWidget *list, const std::vector<SetupBinding> &entries)
{
    list->clear();
    for (size_t i = 0; i < entries.size() && i < SetupBindings::MaxEntries; ++i)
        list->addItem(entries[i].label);
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void TDebug::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
}

void TDebug::FormShow()
{
    spSkinPageControl1->setCurrentIndex(TabDirectories);
    values.fill(m_bindings);
    const ProgramSettings &settings = m_host.programSettings();
    if (QFileInfo(settings.SkinName).isFile())
        m_skinFolder = QFileInfo(settings.SkinName).absolutePath() + QLatin1Char('/');
    spSkinFileEdit2->setText(settings.SkinName);
    fillList(spSkinListBox1, m_bindings.directories);
    fillList(spSkinListBox2, m_bindings.files);
    fillList(spSkinListBox3, m_bindings.settings);
}

void TDebug::spSkinListBox1ListBoxClick()
{
    const int row = spSkinListBox1->currentRow();
    if (row >= 0 && row < SetupBindings::MaxEntries)
        spSkinDirectoryEdit1->setText(values.DirectoryValues[static_cast<size_t>(row)]);
}

void TDebug::spSkinListBox2ListBoxClick()
{
    const int row = spSkinListBox2->currentRow();
    if (row >= 0 && row < SetupBindings::MaxEntries)
        spSkinFileEdit1->setText(values.FileValues[static_cast<size_t>(row)]);
}

void TDebug::spSkinListBox3ListBoxClick()
{
    const int row = spSkinListBox3->currentRow();
    if (row >= 0 && row < SetupBindings::MaxEntries)
        spSkinLabel1->setText(values.SettingValues[static_cast<size_t>(row)]);
}

void TDebug::spSkinDirectoryEdit1ButtonClick()
{
    const int row = spSkinListBox1->currentRow();
    if (row < 0 || row >= SetupBindings::MaxEntries)
        return;
    QString &value = values.DirectoryValues[static_cast<size_t>(row)];
    const QString chosen = choosers.folder(this, QStringLiteral("Select folder"), value);
    if (!chosen.isEmpty())
        value = QDir::toNativeSeparators(chosen);
}

void TDebug::spSkinFileEdit1ButtonClick()
{
    const int row = spSkinListBox2->currentRow();
    if (row < 0 || row >= SetupBindings::MaxEntries)
        return;
    QString &value = values.FileValues[static_cast<size_t>(row)];
    const QString chosen =
        choosers.openFile(this, QStringLiteral("Open"), value, QStringLiteral("All Files (*)"));
    if (!chosen.isEmpty())
        value = QFileInfo(chosen).absoluteFilePath();
}

void TDebug::spSkinLabel1Click()
{
    const int row = spSkinListBox3->currentRow();
    if (row < 0 || row >= SetupBindings::MaxEntries)
        return;
    QStringList labels;
    for (int i = 0; i < spSkinListBox3->count(); ++i)
        labels << spSkinListBox3->item(i)->text();
    QString &value = values.SettingValues[static_cast<size_t>(row)];
    // A window title holds one line: the labels stand side by side.
    const std::optional<QString> answer =
        choosers.text(this, labels.join(QLatin1Char(' ')), QStringLiteral("Edit Value"), value);
    if (answer)
        value = *answer;
    spSkinLabel1->setText(value);
}

void TDebug::spSkinButton4Click()
{
    ProgramSettings &settings = m_host.programSettings();
    const QString start = QFileInfo(settings.SkinName).isFile() ? settings.SkinName : m_skinFolder;
    const QString skin = choosers.skinFile(this, start);
    if (skin.isEmpty())
        return;
    m_host.LoadSkin(skin);
    settings.SkinName = skin;
    spSkinFileEdit2->setText(skin);
    settings.RandomSkin = m_host.showMessage(MessageKind::Confirmation, randomSkinQuestion(),
                                             ButtonYes | ButtonNo) == MessageResultYes;
}

void TDebug::spSkinButtonGroup1Items1Click()
{
    if (printSetup)
        printSetup();
}

void TDebug::spSkinButtonGroup1Items2Click()
{
    // The program's own regional settings stand in for the system's panel, which no program
    // should change for the whole desktop.
    if (regionalSettings)
        regionalSettings();
}

void TDebug::spSkinButton1Click()
{
    values.save(m_bindings);
    accept();
}

void TDebug::spSkinButton2Click()
{
    reject();
}

bool TDebug::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == spSkinLabel1 && event->type() == QEvent::MouseButtonRelease) {
        spSkinLabel1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace toolcommon
