/*
 * Lets the user tick the variables and runs to plot and starts the building of the plot. The
 * constructor prepares the tables, settles the mode from the options and fills the file box;
 * choosing a file then loads its lists from the temporary database. The Selected column in that
 * database is the real record of the ticks: each change is written there at once, and the lists
 * are refilled from it. Next has the main window run buildPlot as long work and, on success, shows
 * the chart and closes this window.
 */
#include "graph_tool/ui/selection_window.h"

#include "graph_tool/core/marks.h"
#include "graph_tool/core/plot_build.h"
#include "graph_tool/core/table_names.h"
#include "graph_tool/ui/file_preview.h"
#include "graph_tool/ui/graph_windows.h"
#include "graph_tool/ui/main_window.h"
#include "platform/db/database.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/whole_text.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace penvik
{

namespace db = platform::db;

// The order of the tests matters: a summary file is Summary whatever the options say, and
// simulated against observed wins over the time series setting. With FileKind OUT, OptSimVsObs 1
// and OptTimeSeries 1 the result is SimulatedVsObserved.
SelectionMode selectionMode(const ProgramState &s)
{
    if (s.FileKind == QLatin1String("SUM"))
        return SelectionMode::Summary;
    if (s.OptSimVsObs == 1)
        return SelectionMode::SimulatedVsObserved;
    return s.OptTimeSeries == 1 ? SelectionMode::TimeSeries : SelectionMode::Scatter;
}

namespace
{

// Like the other two helpers, returns a widget without a parent; the layouts built in the
// constructor hand it to the window.
QLabel *label(const QString &text, int number, const char *name)
{
    auto *l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    tag(l, number);
    return l;
}

QPushButton *button(const QString &text, int number, const char *name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    tag(b, number);
    return b;
}

QListWidget *list(const char *name)
{
    auto *l = new QListWidget;
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// The steps before the layout can change the options, and the layout, the visible lists and the
// mode follow from them, so their order has to be kept. The file box is filled last, when the
// handlers are connected and the mode is known.
SelectionWindow::SelectionWindow(ProgramState &state, MainWindow *main)
    : m_state(state), m_main(main), m_files(new QComboBox), m_xList(list("xVariables")),
      m_yList(list("yVariables")), m_runs(list("runsOrTreatments")),
      m_runsTitle(label(QStringLiteral("Runs"), 1083, "runsTitle")),
      m_treatmentsTitle(label(QStringLiteral("Treatments"), 1090, "treatmentsTitle")),
      m_xTitle(label(QStringLiteral("X - Axis"), 1114, "xAxisTitle")),
      m_yTitle(label(QStringLiteral("Y - Axis"), 1115, "yAxisTitle")),
      m_timeSeriesTitle(label(QStringLiteral("Time Series Plot"), 1095, "timeSeriesTitle")),
      m_scatterTitle(label(QStringLiteral("Scatter Plot"), 1145, "scatterTitle")),
      m_preview(button(QStringLiteral("Preview File"), 1003, "previewFile")),
      m_close(button(QStringLiteral("Close"), 1134, "closeSelection")),
      m_clear(button(QStringLiteral("Clear All"), 1135, "clearAll")),
      m_reload(button(QStringLiteral("Reload Data"), 1146, "reloadData")),
      m_next(button(QStringLiteral("&Next >"), 1069, "next"))
{
    setObjectName(QStringLiteral("variableSelectionWindow"));
    tag(this, 1034);
    // Closing deletes the window, so pointers kept to it elsewhere must notice that; the main
    // window holds it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_files->setObjectName(QStringLiteral("fileList"));
    m_files->setToolTip(strings().text(1021, QString()));
    m_preview->setToolTip(strings().text(1020, QString()));
    m_close->setToolTip(strings().text(1008, QString()));
    m_clear->setToolTip(strings().text(1006, QString()));
    m_reload->setToolTip(strings().text(1007, QString()));
    m_next->setToolTip(strings().text(1013, QString()));
    m_next->setDefault(true);

    // Load: the window takes the selection's caption, its layout from the options.
    m_state.FileOpenAllowed = false;
    // Concerns the date axis alone. The flag is cleared before the message appears, so one load of
    // data warns once even if this window is opened again.
    if (m_state.YearsWarning && m_state.OptXAxis == 1) {
        m_state.YearsWarning = false;
        toolcommon::messageBox(
            this, QMessageBox::Critical,
            QStringLiteral("  The time period for all Treatments is more then 3 years.\n\r "
                           "Creating the plot may take a few minutes.\n\r It is recomended to "
                           "change the option to 'Days after Planting'."));
    }
    // Starts as not found and is set again while the variables are filled in. The options dialog
    // reads it to decide whether simulated against observed can be chosen.
    m_state.ObservedDataFound = false;
    // Observed data alone is drawn as a time series; this has to be set before the mode is taken
    // from the options.
    if (m_state.FileKind == QLatin1String("T-file"))
        m_state.OptTimeSeries = 1;
    m_state.ObsYColumnCount = 0;
    // The common lists of a simulated-versus-observed plot, unless the chart just gave them
    // back; a file sharing nothing with its observed data turns the plot into a time series.
    if (m_state.FileKind != QLatin1String("SUM") && m_state.OptSimVsObs == 1 &&
        !m_state.KeepSimObsList)
        for (const platform::Notice &n : Create_New_List_Table(m_state, m_main->database()))
            toolcommon::messageBox(this, QMessageBox::Information, n.text);
    if (m_state.FileKind == QLatin1String("OUT") && m_state.DAPFound == 1 &&
        m_state.OutFileCount > 1)
        Add_DAP_Collumn_To_OUT(m_state, m_main->database());
    // Taken after the preparation above, which may have changed the plot type. It stays fixed
    // afterwards, so a change of options needs a new window.
    m_mode = selectionMode(m_state);

    auto *top = new QHBoxLayout;
    top->addWidget(label(QStringLiteral("File"), 1096, "fileTitle"));
    top->addWidget(m_files, 1);
    top->addWidget(m_preview);
    auto *titles = new QHBoxLayout;
    titles->addWidget(m_timeSeriesTitle);
    titles->addWidget(m_scatterTitle);
    titles->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(label(QStringLiteral("Variables"), 1068, "variablesTitle"), 0, 0, 1, 2);
    lists->addWidget(m_xTitle, 1, 0);
    lists->addWidget(m_yTitle, 1, 1);
    lists->addWidget(m_runsTitle, 1, 2);
    // Shares its grid cell with the Runs title; the visibility settings below show at most one of
    // the two.
    lists->addWidget(m_treatmentsTitle, 1, 2);
    lists->addWidget(m_xList, 2, 0);
    lists->addWidget(m_yList, 2, 1);
    lists->addWidget(m_runs, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_clear);
    buttons->addWidget(m_reload);
    buttons->addStretch();
    buttons->addWidget(m_close);
    buttons->addWidget(m_next);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(titles);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Scatter shows all three lists. A time series and simulated against observed show the Y list
    // and the runs, and a summary shows the Y list alone. The axis titles appear just for scatter,
    // where there are two variable lists to tell apart.
    const bool summary = m_mode == SelectionMode::Summary;
    const bool scatter = m_mode == SelectionMode::Scatter;
    m_xList->setVisible(scatter);
    m_xTitle->setVisible(scatter);
    m_yTitle->setVisible(scatter);
    m_runs->setVisible(!summary);
    m_timeSeriesTitle->setVisible(m_mode == SelectionMode::TimeSeries);
    m_scatterTitle->setVisible(m_mode != SelectionMode::TimeSeries);
    const bool observed = m_state.FileKind == QLatin1String("T-file");
    m_runsTitle->setVisible(!summary && !observed);
    m_treatmentsTitle->setVisible(!summary && observed);

    firstfamily::LoadFormStrings(this, strings());
    // Set after the form strings, so that the caption of the current selection is the one that
    // stays.
    setWindowTitle(m_state.SelectionCaption);
    resize(toPixels(9450, this), toPixels(6400, this, true));
    ScaleForm(this, m_state.ScaleX, m_state.ScaleY, true);

    // Connected before the box is filled, so adding the first file already runs chooseFile. That
    // does no harm, because chooseFile empties the lists before it fills them.
    connect(m_files, &QComboBox::currentIndexChanged, this, &SelectionWindow::chooseFile);
    connect(m_preview, &QPushButton::clicked, this, &SelectionWindow::previewFile);
    connect(m_close, &QPushButton::clicked, this, &SelectionWindow::closeSelection);
    connect(m_clear, &QPushButton::clicked, this, &SelectionWindow::clearAll);
    connect(m_reload, &QPushButton::clicked, this, &SelectionWindow::reloadData);
    connect(m_next, &QPushButton::clicked, this, &SelectionWindow::next);
    connect(m_xList, &QListWidget::itemChanged, this, &SelectionWindow::xChanged);
    connect(m_yList, &QListWidget::itemChanged, this, &SelectionWindow::yChanged);
    connect(m_runs, &QListWidget::itemChanged, this, &SelectionWindow::runsChanged);
    for (int i = 0; i < m_state.OutFileCount; ++i)
        m_files->addItem(m_state.OutFileNames.value(i));
    // The file that was showing when Next was last pressed comes back. If it is no longer among
    // the files, the first one stays chosen.
    const int last = m_files->findText(m_state.LastComboFile);
    if (last >= 0)
        m_files->setCurrentIndex(last);
    // The direct call also covers an empty box: the index is then -1 and the lists stay empty.
    chooseFile(m_files->currentIndex());
}

void SelectionWindow::chooseFile(int index)
{
    // Setting a check state on a listed item emits itemChanged, and the handlers would write marks
    // back to the tables while the lists are still being filled.
    const QSignalBlocker bx(m_xList), by(m_yList), br(m_runs);
    m_xList->clear();
    m_yList->clear();
    m_runs->clear();
    if (index < 0)
        return;
    const QString entry = m_files->itemText(index);
    // The box shows the extension after a space, the disk has it after a dot: "PlantGro OUT"
    // becomes "PlantGro.OUT" in the folder of the last file.
    QString file = entry;
    file.replace(QLatin1Char(' '), QLatin1Char('.'));
    m_state.PreviewFileName = QDir(m_state.LastFileFolder).filePath(file);
    m_preview->setToolTip(strings().text(1020, QString()) + QLatin1Char(' ') + entry);
    const QString prefix = m_state.Tables.prefix(entry);
    // Kept for runsChanged, which needs it to find the runs of the file on show. An entry without
    // a prefix has no tables, so its lists stay empty.
    m_prefix = prefix;
    if (prefix.isEmpty())
        return;
    // A summary has one fixed variable list and no runs. SelectedFile is set here for this mode;
    // in the other modes next sets it.
    if (m_mode == SelectionMode::Summary) {
        m_state.SelectedFile = entry;
        m_listTable = QStringLiteral("Evaluate_List");
        fillVariables(m_listTable);
        return;
    }
    m_listTable = variablesListOf(m_state, entry);
    fillVariables(m_listTable);
    fillRuns(prefix, m_state.FileKind == QLatin1String("T-file"));
    // Another file can bring longer descriptions, so the widths are worked out again.
    showItemsWhole();
}

// The call made from the constructor returns early because the window is not visible yet; this is
// where the first fitting happens.
void SelectionWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showItemsWhole();
}

// Widens the window until the longest items of the visible lists can be read. It gives each list a
// minimum width, asks the layout what that adds up to, and cuts the widths down if the workspace
// is too narrow.
void SelectionWindow::showItemsWhole()
{
    if (!isVisible())
        return; // the first showing fits them
    // Inside the workspace it is the surrounding sub-window that must be resized and moved.
    // Without one, this window is measured against the screen.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QWidget *window = frame ? static_cast<QWidget *>(frame) : this;
    const QScreen *screen = this->screen();
    const int room = frame && frame->mdiArea() ? frame->mdiArea()->viewport()->width()
                     : screen                  ? screen->availableGeometry().width()
                                               : window->width();
    std::vector<std::pair<QListWidget *, int>> needs;
    int total = 0;
    for (QListWidget *l : {m_xList, m_yList, m_runs})
        if (l->isVisibleTo(this)) {
            const int need = toolcommon::wholeItemsWidth(l);
            needs.emplace_back(l, need);
            total += need;
            l->setMinimumWidth(need);
        }
    // Also keeps the division by total further down from dividing by zero.
    if (total == 0)
        return;
    // The sub-window's frame around this window's own width.
    const int border = window->width() - width();
    // The layout has to take in the new minimum widths first, or minimumSizeHint would answer with
    // the old ones.
    layout()->activate();
    int wanted = minimumSizeHint().width() + border;
    if (wanted > room) {
        // Every list gives up its share of what does not fit.
        const int excess = wanted - room;
        // With needs of 300, 300 and 200 and an excess of 200, the lists give up 75, 75 and 50 and
        // end at 225, 225 and 150.
        for (const auto &[l, need] : needs)
            l->setMinimumWidth(std::max(0, need - excess * need / total));
        layout()->activate();
        // Limited to the room once more, because the other rows of the window may need more width
        // than the shortened lists.
        wanted = std::min(room, minimumSizeHint().width() + border);
    }
    // The window grows but is not made narrower, so a width the user has chosen is kept when it is
    // large enough.
    if (window->width() >= wanted)
        return;
    // In a workspace 1000 wide, a window at 300 that must become 800 wide would end at 1100, so it
    // is moved to 200.
    window->resize(wanted, window->height());
    // Widened to the right as far as the workspace goes, then to the left.
    if (frame && window->x() + wanted > room)
        window->move(std::max(0, room - wanted), window->y());
}

// Puts each variable into both lists, including a hidden X list, and ticks it from its stored
// marks. It relies on the signal blockers of chooseFile. If the query fails, the lists stay empty.
void SelectionWindow::fillVariables(const QString &listTable)
{
    QSqlQuery q(m_main->database());
    if (!q.exec(QStringLiteral("SELECT rowid, VariableID, VariableDescription, Selected FROM %1 "
                               "ORDER BY rowid")
                    .arg(db::quoteIdentifier(listTable))))
        return;
    const bool output = m_state.FileKind == QLatin1String("OUT");
    while (q.next()) {
        const QString mark = q.value(3).toString();
        bool bold = false;
        // In this mode the list holds variables that the output shares with the observed data, so
        // all of them are bold. For a plain output file each variable is checked by itself.
        if (output && m_state.OptSimVsObs == 1) {
            bold = true;
            m_state.ObservedDataFound = true;
        } else if (output) {
            bold = True_ExpExist(m_state, m_main->database(), listTable, q.value(1).toString());
        }
        for (QListWidget *l : {m_xList, m_yList}) {
            auto *item = new QListWidgetItem(q.value(2).toString(), l);
            // Items carry their row, so two equal descriptions stay two variables.
            item->setData(Qt::UserRole, q.value(0));
            item->setData(Qt::UserRole + 1, q.value(1));
            // Without the selectable flag a row cannot be highlighted; ticking is the one way to
            // choose it.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            const QChar letter = l == m_xList ? QLatin1Char('X') : QLatin1Char('Y');
            // The marks are letters in one text: "XY" ticks the variable in both lists, "Y" in the
            // Y list alone.
            item->setCheckState(mark.contains(letter) ? Qt::Checked : Qt::Unchecked);
            // Variables with observed data stand out.
            if (bold) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
        }
    }
    if (m_yList->count() > 0 && m_state.FileKind == QLatin1String("T-file"))
        m_state.ObservedDataFound = true;
}

void SelectionWindow::fillRuns(const QString &prefix, bool observed)
{
    QSqlQuery q(m_main->database());
    // Both queries return row, number, description and mark in the same order, so one loop can
    // read either kind of table.
    const QString info = db::quoteIdentifier(TableNames::fileInfo(prefix));
    const bool ok =
        observed
            ? q.exec(QStringLiteral("SELECT rowid, TRNO, Description, Selected FROM %1 ORDER "
                                    "BY rowid")
                         .arg(info))
            : q.exec(QStringLiteral("SELECT rowid, RunNumber, RunDescription, Selected FROM %1 "
                                    "ORDER BY rowid")
                         .arg(info));
    if (!ok)
        return;
    while (q.next()) {
        const QString text =
            observed ? QStringLiteral("%1 %2")
                           .arg(q.value(1).toInt())
                           .arg(q.value(2).toString().trimmed())
                     : QStringLiteral("%1 %2").arg(q.value(1).toInt()).arg(q.value(2).toString());
        auto *item = new QListWidgetItem(text, m_runs);
        item->setData(Qt::UserRole, q.value(0));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(q.value(3).toString().contains(QLatin1Char('Y')) ? Qt::Checked
                                                                             : Qt::Unchecked);
    }
}

// Keeps at most one X variable ticked. Unticking the current one is allowed and leaves none.
void SelectionWindow::xChanged(QListWidgetItem *item)
{
    const bool checked = item->checkState() == Qt::Checked;
    if (checked) {
        // One X variable across all output files.
        clearXMarks(m_main->database(), m_state);
        // Unticking the others would call this handler again for each of them. Their marks are
        // already gone from the tables, so the list just has to catch up.
        const QSignalBlocker block(m_xList);
        for (int i = 0; i < m_xList->count(); ++i)
            if (m_xList->item(i) != item)
                m_xList->item(i)->setCheckState(Qt::Unchecked);
    }
    // Must follow clearXMarks, which would otherwise wipe the mark just written. The row stored in
    // the item identifies the variable.
    writeMark(m_main->database(), m_listTable, item->data(Qt::UserRole).toLongLong(), Axis::X,
              checked);
}

// Any number of Y variables may be ticked, so the other items are left alone.
void SelectionWindow::yChanged(QListWidgetItem *item)
{
    writeMark(m_main->database(), m_listTable, item->data(Qt::UserRole).toLongLong(), Axis::Y,
              item->checkState() == Qt::Checked);
}

// Passes on the full set of ticked rows after each change instead of the one that changed; the set
// may be empty.
void SelectionWindow::runsChanged()
{
    QList<qint64> checked;
    for (int i = 0; i < m_runs->count(); ++i)
        if (m_runs->item(i)->checkState() == Qt::Checked)
            checked << m_runs->item(i)->data(Qt::UserRole).toLongLong();
    writeRunMarks(m_main->database(), m_state, m_prefix, checked);
}

// Clears the marks in the tables first and then reads the current file again, so the lists show
// what is stored.
void SelectionWindow::clearAll()
{
    clearAllMarks(m_main->database(), m_state);
    chooseFile(m_files->currentIndex());
}

void SelectionWindow::reloadData()
{
    m_main->reloadData();
}

void SelectionWindow::next()
{
    // Both names are stored before the work starts, because runLongWork hands the work a copy of
    // the state and the copy has to contain them.
    m_state.LastComboFile = m_files->currentText();
    if (m_mode != SelectionMode::Summary)
        m_state.SelectedFile = m_files->currentText();
    BuildResult result;
    if (!m_main->runLongWork(WaitKind::Graph, [&](ProgramState &state, const QSqlDatabase &db,
                                                  platform::Feedback &feedback) {
            // The worker fills a local of this method through the captured reference. It is read
            // once runLongWork has returned.
            result = buildPlot(state, db, &feedback);
        }))
        return; // cancelled: the choice and the tables stay as they were
    for (const platform::Notice &n : result.notices)
        firstfamily::showNotice(this, n);
    // A true answer from runLongWork means the work ran to its end, not that a plot came out, so
    // the result is tested separately. The window stays open for another choice.
    if (!result.ok) {
        if (!result.message.isEmpty())
            toolcommon::messageBox(
                this, result.critical ? QMessageBox::Critical : QMessageBox::Information,
                result.message);
        return;
    }
    m_main->showChart();
    // Comes last because it closes this very window.
    m_main->closeSelection();
}

// The path of the file on show is already in PreviewFileName, put there by chooseFile. The preview
// deletes itself when closed.
void SelectionWindow::previewFile()
{
    auto *preview = new FilePreviewWindow(m_state, m_main);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    m_main->closeBackground();
    preview->show();
}

// Gives up the selection, unlike next, which closes the window but leaves the options alone.
// SelectionClosed makes the options dialog lock its plot controls and not reopen this window; the
// plot type returns to a plain time series.
void SelectionWindow::closeSelection()
{
    m_state.FileOpenAllowed = true;
    m_state.SelectionClosed = true;
    m_state.OptTimeSeries = 1;
    m_state.OptSimVsObs = 0;
    m_main->closeSelection();
    m_main->showBackground();
}

void SelectionWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp(this, m_state);
        return;
    }
    // Esc clears the ticks here and does not close the window; Ctrl+L is the key for closing.
    if (event->key() == Qt::Key_Escape) {
        clearAll();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        next();
        return;
    }
    // These letters repeat the window's buttons for use without the mouse. A combination that is
    // not listed falls through to QWidget.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_L) {
            closeSelection();
            return;
        }
        if (event->key() == Qt::Key_V) {
            previewFile();
            return;
        }
        if (event->key() == Qt::Key_A) {
            clearAll();
            return;
        }
        if (event->key() == Qt::Key_R) {
            reloadData();
            return;
        }
        if (event->key() == Qt::Key_N) {
            next();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace penvik
