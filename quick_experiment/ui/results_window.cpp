/*
 * Shows the output files of a simulation run, prints the shown text and starts the graph program
 * for the chosen file. readOutputList fills the list from the work folder, and showFile loads one
 * entry into the text view and decides whether Graph is allowed for it. startGraph takes its file
 * from the list's current entry, while printing takes the text from the view and reads no file.
 */
#include "quick_experiment/ui/results_window.h"

#include "quick_experiment/core/simulation/simulation.h"
#include "quick_experiment/ui/scaler.h"
#include "quick_experiment/ui/strings.h"

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/print_setup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

namespace halvo::ui
{

namespace t = simulation::text;

// desktop is captured by reference in m_starter, so it must outlive the window. readOutputList is
// called at the end because it uses the list, the text view and the Graph button.
ResultsWindow::ResultsWindow(const QSqlDatabase &db, QString suiteFolder, QString workFolder,
                             const QString &experimentName, toolcommon::Desktop &desktop,
                             QWidget *parent)
    : QWidget(parent), m_db(db), m_suite(std::move(suiteFolder)), m_work(std::move(workFolder))
{
    setObjectName(QStringLiteral("resultsWindow"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Output Files"), this);
    frame->setProperty(firstfamily::kTagProperty, 4164);
    auto *row = new QHBoxLayout(frame);
    m_files = new QComboBox(frame);
    m_files->setObjectName(QStringLiteral("outputFileList"));
    m_files->setEditable(false);
    m_files->setMinimumContentsLength(16);
    m_print = new QPushButton(QStringLiteral("P&rint "), frame);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_print->setProperty(firstfamily::kTagProperty, 2049);
    m_graph = new QPushButton(QStringLiteral("&Graph"), frame);
    m_graph->setObjectName(QStringLiteral("graphButton"));
    m_graph->setProperty(firstfamily::kTagProperty, 3233);
    row->addWidget(m_files);
    row->addWidget(m_print);
    row->addWidget(m_graph);
    row->addStretch();
    layout->addWidget(frame);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("outputText"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(fixedPitchFont(9));
    layout->addWidget(m_text, 1);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setProperty(firstfamily::kTagProperty, 1001);
    m_ok->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_ok);
    layout->addLayout(bottom);

    firstfamily::LoadFormStrings(this, strings());
    setWindowTitle(ui::text(4068, QString::fromLatin1(t::kResultsCaption)) + QStringLiteral("  '") +
                   experimentName + QLatin1Char('\''));
    resize(static_cast<int>(firstfamily::twipsToPixels(9450, logicalDpiX())),
           static_cast<int>(firstfamily::twipsToPixels(6400, logicalDpiY())));
    scaleWindow(this, screenFactors(this));

    // Reduces the start of a program to yes or no, which is all that startGraph needs.
    m_starter = [&desktop](const QString &program, const QStringList &arguments) {
        return desktop.start(program, arguments).started;
    };
    // textActivated is emitted for a choice made by the user and not when code changes the entry,
    // so readOutputList has to call showFile itself.
    connect(m_files, &QComboBox::textActivated, this, &ResultsWindow::showFile);
    connect(m_graph, &QPushButton::clicked, this, &ResultsWindow::startGraph);
    connect(m_print, &QPushButton::clicked, this, &ResultsWindow::print);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    const auto key = [this](QKeySequence keys, auto slot) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    // A shortcut does not know the button's state, so it tests it here; otherwise Ctrl+G would
    // start the graph for a file that showFile had ruled out.
    key(QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        if (m_graph->isEnabled())
            startGraph();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { m_ok->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { print(); });
    readOutputList();
}

// Fills the list anew and opens OVERVIEW.OUT if an entry has exactly that name. Otherwise no entry
// is selected, and the view and the Graph button stay as they were.
void ResultsWindow::readOutputList()
{
    m_files->clear();
    const QStringList entries = simulation::readOutputList(m_work);
    m_files->addItems(entries);
    // Adding items to an empty combo box selects the first one, so the selection is removed to
    // avoid naming a file that is not shown.
    m_files->setCurrentIndex(-1);
    if (entries.contains(QStringLiteral("OVERVIEW.OUT"))) {
        m_files->setCurrentText(QStringLiteral("OVERVIEW.OUT"));
        showFile(QStringLiteral("OVERVIEW.OUT"));
    }
}

// The Graph button is set from the name alone, before the file is opened. If the file is missing
// or cannot be opened, a warning appears and the view keeps its former text.
void ResultsWindow::showFile(const QString &name)
{
    m_graph->setEnabled(simulation::graphAllowed(name));
    // The name in the list may differ in case from the one on disk, which matters on file systems
    // that tell cases apart. An empty result means no match.
    const QString path = platform::findFileCaseInsensitive(m_work, name);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        // The message builds the path from the listed name, because path is empty when nothing was
        // found.
        toolcommon::messageBox(this, QMessageBox::Warning,
                               ui::text(3246, QString::fromLatin1(t::kCannotOpen)) +
                                   QLatin1Char(' ') +
                                   QDir::toNativeSeparators(QDir(m_work).filePath(name)));
        return;
    }
    m_text->setPlainText(platform::fromCp1252(f.readAll()));
}

// Checks for a graph entry in the database before it looks for the program, and each of the two
// failures has its own message. True means that the program was started, not that it has drawn
// anything.
bool ResultsWindow::startGraph()
{
    if (!simulation::hasGraphEntry(m_db)) {
        toolcommon::messageBox(this, QMessageBox::Warning, QString::fromLatin1(t::kNoGraphEntry));
        return false;
    }
    // The graph program's file name exactly as the list shows it.
    const QString program = platform::resolvePathCaseInsensitive(
        QDir(m_suite).filePath(QStringLiteral("Tools/Penvik/Penvik")));
    const QStringList arguments =
        simulation::graphArguments(m_suite, m_work, m_files->currentText());
    if (!m_starter(program, arguments)) {
        toolcommon::messageBox(this, QMessageBox::NoIcon, QString::fromLatin1(t::kNoGraphProgram));
        return false;
    }
    return true;
}

// Leaving the printer dialog without a choice ends here with nothing printed. The part after the
// dialog is in printTo, which takes a printer that is already set up.
void ResultsWindow::print()
{
    QPrinter printer;
    if (!toolcommon::choosePrinter(printer, this, toolcommon::PrintSetup().withoutSelection()))
        return;
    printTo(printer);
}

// The orientation must be set before print, which lays the pages out for the printer's page size.
// Landscape and the 6 point font, against 9 on screen, leave room for longer lines.
void ResultsWindow::printTo(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QTextDocument document;
    document.setDefaultFont(fixedPitchFont(6));
    document.setPlainText(m_text->toPlainText() + QLatin1Char('\n'));
    document.print(&printer);
}

} // namespace halvo::ui
