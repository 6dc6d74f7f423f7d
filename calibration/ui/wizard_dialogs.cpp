#include "calibration/ui/wizard_dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace calibration::ui
{

VarietySelectionDialog::VarietySelectionDialog(const QStringList &cultivars,
                                               const std::vector<wizard::ImportedRow> &rows,
                                               QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Variety Selection"));
    cultivarList = new QListWidget;
    cultivarList->setObjectName(QStringLiteral("cultivarList"));
    cultivarList->addItems(cultivars);
    fileList = new QTreeWidget;
    fileList->setObjectName(QStringLiteral("fileList"));
    fileList->setRootIsDecorated(false);
    fileList->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("Trt")});
    fileList->setColumnWidth(0, 200);
    fileList->setColumnWidth(1, 25);
    for (const wizard::ImportedRow &r : rows)
        new QTreeWidgetItem(fileList, {r.fileName, r.treatment});
    okButton = new QPushButton(QStringLiteral("Ok"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(fileList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item && openFile)
            openFile(item->text(0));
    });
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Select a Cultivar to Calibrate")));
    left->addWidget(cultivarList);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addWidget(fileList, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(okButton, 0, Qt::AlignRight);
    resize(560, 320);
}

QString VarietySelectionDialog::chosenCultivar() const
{
    const QListWidgetItem *item = cultivarList->currentItem();
    return item ? item->text() : QString();
}

void VarietySelectionDialog::showEvent(QShowEvent *event)
{
    if (cultivarList->count() > 0 && !cultivarList->currentItem())
        cultivarList->setCurrentRow(0);
    QDialog::showEvent(event);
}

DocumentationPrompt::DocumentationPrompt(const QString &aboutFile, QWidget *parent)
    : QDialog(parent), m_aboutFile(aboutFile)
{
    setWindowTitle(QStringLiteral("Morvit"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *notice = new QLabel(
        QStringLiteral("Morvit2 is a sophisticated utility for estimating genetic coefficients.  "
                       "As such, you should read the documentation since using default settings "
                       "could cause anomalies in your results."));
    notice->setWordWrap(true);
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);
    aboutText = new QPlainTextEdit;
    aboutText->setObjectName(QStringLiteral("aboutText"));
    aboutText->setReadOnly(true);
    aboutText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dontShowAgain = new QCheckBox(QStringLiteral("Don't show this again"));
    viewFileButton = new QPushButton(QStringLiteral("View This File"));
    viewFileButton->setVisible(false);
    okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(viewFileButton, &QPushButton::clicked, this, [this] {
        if (openFile)
            openFile(m_aboutFile);
    });
    QFile about(aboutFile);
    if (QFileInfo(aboutFile).isFile() && about.open(QIODevice::ReadOnly)) {
        aboutText->setPlainText(QString::fromLatin1(about.readAll()));
        viewFileButton->setVisible(true);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(dontShowAgain);
    buttons->addStretch(1);
    buttons->addWidget(viewFileButton);
    buttons->addWidget(okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(aboutText, 1);
    layout->addLayout(buttons);
    resize(460, 340);
}

WizardSetupDialog::WizardSetupDialog(toolcommon::MainFormServices &host,
                                     toolcommon::SetupBindings bindings, bool &showDebug,
                                     toolcommon::Desktop &desktop, QWidget *parent)
    : toolcommon::SetupDialog(host, std::move(bindings), desktop, parent)
{
    showDebugBox = new QCheckBox(QStringLiteral("Show Debugging Info"));
    showDebugBox->setObjectName(QStringLiteral("showDebugBox"));
    showDebugBox->setChecked(showDebug);
    if (auto *group = pages->widget(TabUtility)->findChild<QGroupBox *>())
        if (auto *groupLayout = qobject_cast<QVBoxLayout *>(group->layout()))
            groupLayout->insertWidget(groupLayout->count() - 1, showDebugBox);
    exploreButton = new QPushButton(QStringLiteral(" Explore"));
    exploreButton->setObjectName(QStringLiteral("exploreButton"));
    exploreButton->setToolTip(QStringLiteral("Explore Working Directory"));
    cleanupButton = new QPushButton(QStringLiteral("Cleanup"));
    cleanupButton->setObjectName(QStringLiteral("cleanupButton"));
    cleanupButton->setToolTip(QStringLiteral("Delete Work Folders"));
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout())) {
        auto *row = new QHBoxLayout;
        row->addWidget(exploreButton);
        row->addWidget(cleanupButton);
        row->addStretch(1);
        layout->insertLayout(layout->count() - 1, row);
    }
    // The flag changes on Save only.
    connect(saveButton, &QPushButton::clicked, this,
            [this, &showDebug] { showDebug = showDebugBox->isChecked(); });
}

} // namespace calibration::ui
