// The window's files: opening (Open, recent files, a drop, the command line) and reading a
// file into the grids, the recent-file list, saving and the question on closing.
#include "formats/observed/atfile.h"
#include "observed_data_editor/core/open_save.h"
#include "observed_data_editor/ui/header_dialogs.h"
#include "observed_data_editor/ui/main_window.h"
#include "observed_data_editor/ui/section_grid.h"

#include "platform/cp1252.h"
#include "platform/feedback.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include "tool_common/ui/desktop.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace fentro::ui
{

using observed::Kind;
using toolcommon::MessageKind;

// ---- Opening ---------------------------------------------------------------------------------

int MainWindow::activePage() const
{
    const int i = m_pages->currentIndex();
    return i >= 0 && i < observed::MaxSections ? i + 1 : 1;
}

void MainWindow::setActivePage(int page)
{
    m_pages->setCurrentIndex(page - 1);
}

void MainWindow::updateCaption()
{
    if (!m_doc.currentFile.isEmpty())
        setWindowTitle(QStringLiteral("Fentro - ") + m_doc.currentFile);
}

void MainWindow::openWithFilter(int filterEntry)
{
    const QStringList entries = opensave::openFilterEntries();
    QString selected = entries.value(filterEntry - 1);
    const QString filter = entries.join(QStringLiteral(";;"));
    const QString name = chooseOpenFile ? chooseOpenFile(QStringLiteral("Open file"), m_openFolder,
                                                         filter, &selected)
                                        : desktop().openFileName(this, QStringLiteral("Open file"),
                                                                 m_openFolder, filter, &selected);
    if (name.isEmpty())
        return;
    m_openFolder = QFileInfo(name).absolutePath();
    openNamedFile(name, OpenWay::Open);
}

void MainWindow::openRecent(const QString &name)
{
    if (!QFileInfo(name).isFile()) {
        inform(QStringLiteral("Unable to locate the previously edited file ") + name);
        return;
    }
    openNamedFile(name, OpenWay::Recent);
    m_openFolder = QFileInfo(name).absolutePath();
}

bool MainWindow::openNamedFile(const QString &fullName, OpenWay way)
{
    const QString name = fullName.trimmed();
    // Every way of opening replaces the grids (all of them, or the page shown).
    if (!saveFirst(QStringLiteral("Save current file before opening ") + name +
                   QStringLiteral("?")))
        return false;
    const std::optional<Kind> kind = observed::kindOfFileName(name);
    if (kind) {
        m_doc.kind = *kind;
        updateModeButton();
        loadVariables();
        addRecentFile(name);
        const QString crop = observed::cropCodeOfFileName(name);
        setSaveFilter(crop, observed::kindLetter(*kind));
        m_saveFileName = observed::experimentOfFileName(name);
        m_header->setExperiment(m_saveFileName);
        m_header->setFileType(*kind);
        m_doc.currentFile = name;
        m_doc.header.cropCode = crop;
        m_header->selectCropCode(crop);
    }
    const bool ask = way == OpenWay::Open || way == OpenWay::Drop;
    const bool loaded = loadUpData(name, ask);
    if (kind && loaded) {
        if (way != OpenWay::Recent)
            justify(Qt::AlignRight);
        setWindowTitle(QStringLiteral("Fentro - ") + name);
    }
    if (loaded) {
        collectNotes();
        m_savedComparable = comparableBytes();
    }
    return loaded;
}

void MainWindow::clearGrid(int page)
{
    m_doc.sections[static_cast<size_t>(page - 1)].reset(1, 1);
}

bool MainWindow::loadUpData(const QString &name, bool ask)
{
    if (!QFileInfo(name).isFile())
        return false;
    const int page = activePage();
    if (ask) {
        if (askYes(QStringLiteral(
                "Do you want me to clear all exisiting data before loading the file?"))) {
            for (int p = 1; p <= observed::MaxSections; ++p)
                clearGrid(p);
        } else {
            clearGrid(page);
        }
        m_doc.notes.clear();
    }
    const opensave::LoadChoice choice = opensave::loadChoice(name);
    bool ok = true;
    if (choice.way == opensave::LoadWay::ObservedFile) {
        ok = loadObservedFile(name);
    } else {
        if (choice.way == opensave::LoadWay::NotRecognized &&
            !askYes(QStringLiteral(
                "This format is not recognized.  Attempt to load it as a text file?"))) {
            refreshGrids();
            return false;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        observed::Section &section = m_doc.sections[static_cast<size_t>(page - 1)];
        platform::CallbackFeedback gauge([this](int percent) { m_gauge->setValue(percent); });
        const platform::Status status = tables::importTable(name, choice.import, section, &gauge);
        QApplication::restoreOverrideCursor();
        if (!status) {
            warn(status.describe());
            ok = false;
        }
        section.resetNames();
        observed::DummyHeader(m_doc, m_doc.kind);
        m_headerBox->setText(m_doc.headerLine);
        m_gauge->setValue(0);
    }
    showDocument();
    return ok;
}

bool MainWindow::loadObservedFile(const QString &name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    observed::ObservedFile file;
    const platform::Status status = observed::readObservedFile(name, file);
    QApplication::restoreOverrideCursor();
    if (!status) {
        warn(status.describe());
        return false;
    }
    observed::placeInto(m_doc, file);
    if (!file.dropped.isEmpty())
        warn(name + QStringLiteral(": ") + file.dropped);
    if (!file.problems.empty())
        warn(file.problems.message());
    m_notReadQuestion = opensave::notReadQuestion(name, file);
    m_doc.kind = opensave::observedKindOf(name);
    loadVariables();
    for (size_t i = 0; i < file.sections.size() && i < observed::MaxSections; ++i)
        variables::InsertHeaderInfo(m_doc.sections[i], m_variables);
    // The header is composed anew from the file's name, crop and title.
    m_header->setExperiment(observed::experimentOfFileName(name));
    m_header->setDescription(file.title);
    m_header->setFileType(m_doc.kind);
    m_doc.currentFile = name;
    m_doc.header.cropCode = observed::cropCodeOfFileName(name);
    applyHeaderProperties();
    QFile opened(name);
    m_openedBytes = opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
    // A header composed anew from another file name is a change a save must write.
    const bool sameHeader =
        opensave::headerAsOpened(m_openedBytes, platform::toCp1252(m_doc.headerLine));
    m_openedComparable = m_openedBytes.isEmpty() || !sameHeader ? QByteArray() : comparableBytes();
    return true;
}

void MainWindow::showDocument()
{
    refreshGrids();
    m_notes->setPlainText(m_doc.notes.join(QLatin1Char('\n')));
    m_headerBox->setText(m_doc.headerLine);
}

void MainWindow::refreshGrids()
{
    for (int p = 1; p <= observed::MaxSections; ++p)
        refreshGrid(p);
}

void MainWindow::refreshGrid(int page)
{
    grid(page)->sectionModel()->reload();
}

// ---- Recent files ----------------------------------------------------------------------------

void MainWindow::addRecentFile(const QString &name)
{
    settings::addRecentFile(m_settings.recentFiles, name);
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu()
{
    for (QAction *a : m_recentActions) {
        m_fileMenu->removeAction(a);
        delete a;
    }
    m_recentActions.clear();
    for (int i = 0; i < m_settings.recentFiles.size(); ++i) {
        const QString name = m_settings.recentFiles[i];
        QAction *a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), m_fileMenu);
        a->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, name] { openRecent(name); });
        m_fileMenu->addAction(a);
        m_recentActions << a;
    }
    m_recentSeparator->setVisible(!m_recentActions.isEmpty());
}

// ---- Saving ----------------------------------------------------------------------------------

void MainWindow::collectNotes()
{
    const QString text = m_notes->toPlainText();
    m_doc.notes = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    m_doc.headerLine = m_headerBox->text();
}

QByteArray MainWindow::comparableBytes() const
{
    observed::Document doc = m_doc;
    const QString notes = doc.notes.join(QLatin1Char('\n'));
    doc.notes = notes.isEmpty() ? QStringList() : notes.split(QLatin1Char('\n'));
    return observed::comparableBytes(doc);
}

bool MainWindow::writeChecked(const QString &path)
{
    collectNotes();
    // Nothing changed since the file was opened: it is saved as it was, date line and all.
    if (opensave::writesOpenedBytes(m_openedComparable, comparableBytes())) {
        if (const platform::Status status = platform::writeFileAtomically(path, m_openedBytes);
            !status) {
            warn(status.describe());
            return false;
        }
        addRecentFile(path);
        m_savedComparable = comparableBytes();
        return true;
    }
    // A file rewritten without what was not read loses it: the safe answer keeps the old file.
    if (!m_notReadQuestion.isEmpty() && !askLosingWork(m_notReadQuestion))
        return false;
    observed::FillWithZeros(m_doc);
    refreshGrids();
    const observed::SavePlan plan = observed::checkForSave(m_doc);
    if (!plan.ok()) {
        warn(QStringLiteral("The file was not saved:\n") + plan.refusalText());
        return false;
    }
    if (!plan.roundings.empty()) {
        if (!askYes(plan.roundingQuestion()))
            return false;
        observed::applyRoundings(m_doc, plan);
        refreshGrids();
    }
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    const platform::Status status =
        observed::writeObservedFile(path, m_doc, observed::dateLine(now, QLocale()));
    if (!status) {
        warn(status.describe());
        return false;
    }
    addRecentFile(path);
    m_savedComparable = comparableBytes();
    // The opened file now holds what the grids hold; nothing of it is left unread.
    if (QFileInfo(path) == QFileInfo(m_doc.currentFile))
        m_notReadQuestion.clear();
    return true;
}

bool MainWindow::save()
{
    if (m_doc.currentFile.isEmpty() || !QFileInfo(m_doc.currentFile).isFile())
        return saveAs();
    if (!askLosingWork(QStringLiteral("Overwrite file ") + m_doc.currentFile + QStringLiteral("?")))
        return false;
    return writeChecked(m_doc.currentFile);
}

bool MainWindow::saveAs()
{
    const QStringList entries = m_saveFilter.split(QLatin1Char('|'));
    QString selected = entries.value(m_saveFilterEntry - 1);
    const QString start =
        opensave::saveDialogStart(m_saveFolder, m_openFolder, m_saveFileName, m_doc.currentFile);
    const QString filter = entries.join(QStringLiteral(";;"));
    const QString name =
        chooseSaveFile
            ? chooseSaveFile(QStringLiteral("Save file"), start, filter, &selected)
            : desktop().saveFileName(this, QStringLiteral("Save file"), start, filter, &selected);
    if (name.isEmpty())
        return false;
    return writeChecked(opensave::withFilterExtension(name, selected, m_doc.header.cropCode));
}

bool MainWindow::saveFirst(const QString &question)
{
    collectNotes();
    if (!opensave::asksSaveOnClose(m_doc.hasDataCells(), m_savedComparable, comparableBytes()))
        return true;
    const int answer =
        message(MessageKind::Confirmation, question,
                toolcommon::ButtonYes | toolcommon::ButtonNo | toolcommon::ButtonCancel,
                toolcommon::ButtonYes);
    if (answer == toolcommon::MessageResultYes)
        return saveAs();
    return answer == 7;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!saveFirst(QStringLiteral("Save current file before exiting?"))) {
        event->ignore();
        return;
    }
    settings::writeSettings(m_store, m_settings);
    event->accept();
}

} // namespace fentro::ui
