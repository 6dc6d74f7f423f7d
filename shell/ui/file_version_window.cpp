/*
 * Shows the version block, size and date of the file named in the box. showFileInformation does
 * the work: it empties the lists, reads the block into m_data, fills the fixed values and the
 * translation box, and lets showTranslation fill the strings of the chosen translation. Browsing
 * and dropping change only the name, so the lists keep the earlier file until the button is
 * pressed. Setup runs the same path for a caller and reads its summary back from the lists.
 */
#include "shell/ui/file_version_window.h"

#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// Makes a two-column list with one row per label and an empty second column. The rows stay for the
// life of the window; later code changes only their values, by row number or by label.
QTreeWidget *valueList(const QString &name, const QString &first, const QString &second,
                       const QStringList &labels)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({first, second});
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (const QString &label : labels)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{label, QString()}));
    return list;
}

// The group box takes ownership of content through its layout.
QGroupBox *boxed(const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

// A row number outside the list is ignored, since topLevelItem gives null for it.
void setValue(QTreeWidget *list, int row, const QString &text)
{
    if (QTreeWidgetItem *item = list->topLevelItem(row))
        item->setText(1, text);
}

} // namespace

FileVersionWindow::FileVersionWindow(toolcommon::Desktop &desktop, QWidget *parent)
    : QDialog(parent), m_desktop(desktop)
{
    setObjectName(QStringLiteral("fileVersionWindow"));
    setWindowTitle(QStringLiteral("File Version Information"));
    setMinimumSize(320, 360);
    setAcceptDrops(true);

    m_fileName = new QLineEdit;
    m_fileName->setObjectName(QStringLiteral("fileNameBox"));
    m_fileName->setToolTip(QStringLiteral("Enter the name of a file here (or drag one from "
                                          "the file manager), then press Refresh."));
    auto *browseButton = new QToolButton;
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setText(QStringLiteral("..."));

    // The order of these labels is the order of the row numbers 0 to 6 in showFileInformation;
    // change both together.
    m_fixed =
        valueList(QStringLiteral("fixedList"), QStringLiteral("Item"), QStringLiteral("Value"),
                  {QStringLiteral("File Version"), QStringLiteral("Product Version"),
                   QStringLiteral("File Flags Mask"), QStringLiteral("File Flags"),
                   QStringLiteral("Operating System"), QStringLiteral("File Type"),
                   QStringLiteral("File Sub-type")});
    // showTranslation walks versionStringRows in the same order, so row i here gets the string of
    // rows[i].
    QStringList stringLabels;
    for (const auto &row : toolcommon::versionStringRows())
        stringLabels << QString::fromLatin1(row.label);
    m_strings = valueList(QStringLiteral("stringList"), QStringLiteral("Name"),
                          QStringLiteral("String"), stringLabels);
    // Row 0 is the size and row 1 the date. Setup looks both up by these labels.
    m_file = valueList(QStringLiteral("fileInformationList"), QStringLiteral("Item"),
                       QStringLiteral("Value"), {QStringLiteral("Size"), QStringLiteral("Date")});
    m_translations = new QComboBox;
    m_translations->setObjectName(QStringLiteral("translationBox"));

    auto *refresh = new QPushButton(QStringLiteral("Show File Information"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_fileName, 1);
    nameRow->addWidget(browseButton);
    auto *translationRow = new QHBoxLayout;
    translationRow->addWidget(new QLabel(QStringLiteral("Translation")));
    translationRow->addWidget(m_translations, 1);
    auto *variable = new QWidget;
    auto *variableLayout = new QVBoxLayout(variable);
    variableLayout->setContentsMargins(0, 0, 0, 0);
    variableLayout->addLayout(translationRow);
    variableLayout->addWidget(m_strings);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(refresh);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(boxed(QStringLiteral("Fixed File Information"), m_fixed), 3);
    layout->addWidget(boxed(QStringLiteral("Variable Information"), variable), 4);
    layout->addWidget(boxed(QStringLiteral("File Information"), m_file), 1);
    layout->addLayout(buttons);
    resize(460, 620);

    connect(browseButton, &QToolButton::clicked, this, &FileVersionWindow::browse);
    connect(refresh, &QPushButton::clicked, this, &FileVersionWindow::showFileInformation);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // A change of the current index by code emits this signal too, which is why the box is
    // refilled with its signals blocked.
    connect(m_translations, &QComboBox::currentIndexChanged, this,
            &FileVersionWindow::showTranslation);
}

// The lists are filled before the window is shown, so the message about a missing block comes up
// first. The summary is read after the modal loop has ended: if the user showed another file
// meanwhile, the summary describes that one and not fileName.
toolcommon::FileVersionSummary FileVersionWindow::Setup(const QString &fileName, bool interactive)
{
    m_interactive = interactive;
    clearValues();
    m_fileName->setText(fileName);
    if (interactive) {
        showFileInformation();
        if (showWindow)
            showWindow(*this);
        else
            exec();
    } else {
        showFileInformation();
    }
    toolcommon::FileVersionSummary summary;
    // Without a block, description and version stay empty, while size and date are still returned
    // for a file that exists.
    if (m_data) {
        summary.description = value(m_strings, QStringLiteral("File Description"));
        summary.version = value(m_strings, QStringLiteral("File Version"));
    }
    summary.size = value(m_file, QStringLiteral("Size"));
    summary.date = value(m_file, QStringLiteral("Date"));
    return summary;
}

// Finds a row by its exact label. An unknown label gives an empty string, so a label renamed in
// the list must be renamed in Setup as well.
QString FileVersionWindow::value(QTreeWidget *list, const QString &label) const
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == label)
            return list->topLevelItem(i)->text(1);
    return {};
}

void FileVersionWindow::clearValues()
{
    for (QTreeWidget *list : {m_fixed, m_strings, m_file})
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setText(1, QString());
    // Clearing the box changes its current index, which would run showTranslation while m_data
    // still holds the previous file's block.
    const QSignalBlocker block(m_translations);
    m_translations->clear();
    m_data.reset();
}

void FileVersionWindow::showFileInformation()
{
    const QString fileName = m_fileName->text().trimmed();
    clearValues();
    // The application's name leads the title, with a fixed name as fallback; a file tool.exe then
    // gives "KAVEL45 - tool.exe".
    const QString title = QCoreApplication::applicationName().isEmpty()
                              ? QStringLiteral("KAVEL45")
                              : QCoreApplication::applicationName();
    setWindowTitle(QStringLiteral("%1 - %2").arg(title, QFileInfo(fileName).fileName()));
    // Empty when the file has no readable block. The size and date further down do not depend on
    // it.
    m_data = toolcommon::readVersionBlock(fileName);
    if (m_data) {
        const toolcommon::FileVersionData &v = *m_data;
        setValue(m_fixed, 0, toolcommon::versionText(v.fileVersionMS, v.fileVersionLS));
        setValue(m_fixed, 1, toolcommon::versionText(v.productVersionMS, v.productVersionLS));
        setValue(m_fixed, 2, toolcommon::fileFlagsText(v.flagsMask));
        setValue(m_fixed, 3, toolcommon::fileFlagsText(v.flags));
        setValue(m_fixed, 4, toolcommon::operatingSystemText(v.os));
        setValue(m_fixed, 5, toolcommon::fileTypeText(v.fileType));
        // The meaning of a subtype depends on the file type, so both are passed.
        setValue(m_fixed, 6, toolcommon::fileSubtypeText(v.fileType, v.fileSubtype));
        {
            // Adding the first item to an empty box selects it and would emit currentIndexChanged.
            // With signals blocked, the strings are filled once, by the call after this block.
            const QSignalBlocker block(m_translations);
            for (const toolcommon::VersionTranslation &t : v.translations)
                m_translations->addItem(toolcommon::translationText(t.language, t.codePage));
            // The first translation is the default; -1 stands for a block without translations and
            // makes showTranslation blank the strings.
            m_translations->setCurrentIndex(v.translations.isEmpty() ? -1 : 0);
        }
        showTranslation();
    } else if (m_interactive) {
        // Reported only in interactive use; a caller that wants just the summary gets no message
        // box.
        const QString text =
            QStringLiteral("No version resource information available for ") + fileName;
        toolcommon::showInformation(this, text);
    }
    const QFileInfo info(fileName);
    // An empty name is ruled out first, and a folder fails isFile; in both cases size and date
    // stay blank.
    if (!fileName.isEmpty() && info.isFile()) {
        setValue(m_file, 0, QString::number(info.size()) + QStringLiteral(" bytes"));
        setValue(m_file, 1, toolcommon::fileDateText(fileName));
    }
}

void FileVersionWindow::showTranslation()
{
    const int index = m_translations->currentIndex();
    const auto &rows = toolcommon::versionStringRows();
    for (int i = 0; i < rows.size(); ++i) {
        QString text;
        // Both ends of the index are checked, as the box has -1 when nothing is chosen. The string
        // is looked up by the row's name, not by the label shown, and a string that the
        // translation lacks comes out empty. Each row is written either way, so nothing of the
        // previous translation remains.
        if (m_data && index >= 0 && index < m_data->translations.size())
            text = m_data->translations[index].value(QString::fromLatin1(rows[i].name));
        setValue(m_strings, i, text);
    }
}

void FileVersionWindow::browse()
{
    // chooseFile, when set, replaces the desktop's file dialog. The dialog starts in the folder of
    // the file now in the box, and a cancelled choice, an empty name, leaves the box as it was.
    const QString file =
        chooseFile
            ? chooseFile()
            : m_desktop.openFileName(this, QString(), QFileInfo(m_fileName->text()).absolutePath());
    if (!file.isEmpty())
        m_fileName->setText(file);
}

void FileVersionWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Takes any drag that carries URLs; whether the first is a local file is checked at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

bool FileVersionWindow::takeDroppedFiles(const QMimeData &data)
{
    // Only the first URL counts: if it is not local, the drop is refused even when a later one is.
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return false;
    m_fileName->setText(urls.first().toLocalFile());
    return true;
}

void FileVersionWindow::dropEvent(QDropEvent *event)
{
    if (takeDroppedFiles(*event->mimeData()))
        event->acceptProposedAction();
}

} // namespace shell
