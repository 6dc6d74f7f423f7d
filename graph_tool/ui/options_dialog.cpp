/*
 * Lets the user pick plot options and folders and writes the choice into the shared ProgramState.
 * The constructor builds the controls, connects the rules that keep them consistent, and then
 * loads the options in force, so those rules also act on the loaded values. OK reads the controls
 * back into the state, copies the ticked groups into the Saved fields, writes the option file and
 * has the main window close the chart and renew Variable Selection. Defaults sets the state
 * directly and raises a flag that OK consults.
 */
#include "graph_tool/ui/options_dialog.h"

#include "graph_tool/core/option_file.h"
#include "graph_tool/core/text_rules.h"
#include "graph_tool/ui/graph_windows.h"
#include "graph_tool/ui/main_window.h"
#include "platform/numbers.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/ui/desktop.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace penvik
{

namespace
{

// Builds any widget whose constructor takes a text. The widget starts without a parent and gets
// its owner when a layout takes it in. A number of 0 leaves it untagged, as with the line edits
// and the boxes without a title.
template <class T> T *control(const QString &text, int number, const char *name)
{
    auto *w = new T(text);
    w->setObjectName(QLatin1String(name));
    if (number > 0)
        tag(w, number);
    return w;
}

// The layout makes the box the parent of the widgets passed in, so they are shown, hidden and
// deleted together with it.
QGroupBox *group(const QString &title, int number, std::initializer_list<QWidget *> widgets)
{
    auto *g = control<QGroupBox>(title, number, "");
    auto *l = new QVBoxLayout(g);
    for (QWidget *w : widgets)
        l->addWidget(w);
    return g;
}

// Each option pair is its own exclusive group.
void exclusive(QWidget *parent, std::initializer_list<QRadioButton *> buttons)
{
    // A QButtonGroup is exclusive by default, so checking one button unchecks its partner, which
    // then emits toggled(false). The group belongs to the parent passed in and lives as long as
    // the dialog.
    auto *g = new QButtonGroup(parent);
    for (QRadioButton *b : buttons)
        g->addButton(b);
}

// Shared by the marker box's text rule and by accept, so both judge the same text alike.
bool isNumber(const QString &text)
{
    return parseNumber(text.toStdString()).has_value();
}

} // namespace

// These window flags give a title bar without a close button, which leaves the dialog's own
// buttons and keys to end it. The state is held by reference, so even loading the dialog can
// change the options in force.
OptionsDialog::OptionsDialog(MainWindow &main)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main),
      m_state(main.state())
{
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(QStringLiteral("Select option"));
    timeSeries = control<QRadioButton>(QStringLiteral("Time Series Plot"), 1095, "timeSeries");
    scatter = control<QRadioButton>(QStringLiteral("Scatter Plot"), 1145, "scatter");
    simulatedVsObserved = control<QCheckBox>(QStringLiteral("Simulated Data vs.Experimental Data"),
                                             1113, "simulatedVsObserved");
    date = control<QRadioButton>(QStringLiteral("Date"), 1075, "dateAxis");
    daysAfterPlanting =
        control<QRadioButton>(QStringLiteral("Days after planting"), 1076, "daysAfterPlanting");
    dayOfYear = control<QRadioButton>(QStringLiteral("Day of year"), 1144, "dayOfYear");
    // An explicit hide survives the showing of the dialog. The button still belongs to the axis
    // group, so a state with OptXAxis 2 can be loaded and stored again without the user seeing the
    // choice.
    dayOfYear->setVisible(false);
    saveGraphType =
        control<QCheckBox>(QStringLiteral("Save on Start/Load program"), 1079, "saveGraphType");
    plotObserved = control<QRadioButton>(QStringLiteral("Plot"), 1080, "plotObserved");
    dontPlotObserved =
        control<QRadioButton>(QStringLiteral("Don't plot"), 1081, "dontPlotObserved");
    saveDataSeries =
        control<QCheckBox>(QStringLiteral("Save on Start/Load program"), 1079, "saveDataSeries");
    dataFolder = control<QLineEdit>(QString(), 0, "dataFolder");
    outputFolder = control<QLineEdit>(QString(), 0, "outputFolder");
    browseData = control<QPushButton>(QStringLiteral("Browse..."), 1109, "browseDataFolder");
    browseOutput = control<QPushButton>(QStringLiteral("Browse..."), 1109, "browseOutputFolder");
    saveFolders =
        control<QCheckBox>(QStringLiteral("Save on Start/Load program"), 1079, "saveFolders");
    showLine = control<QRadioButton>(QStringLiteral("Show Line"), 1118, "showLine");
    dontShowLine = control<QRadioButton>(QStringLiteral("Don't Show Line"), 1119, "dontShowLine");
    defaultMarker = control<QRadioButton>(QStringLiteral("Default"), 1139, "defaultMarker");
    customMarker = control<QRadioButton>(QStringLiteral("Custom"), 1140, "customMarker");
    markerSize = control<QLineEdit>(QString(), 0, "markerSize");
    showGrid = control<QRadioButton>(QStringLiteral("Show"), 1142, "showGrid");
    hideGrid = control<QRadioButton>(QStringLiteral("Don't show"), 1143, "hideGrid");
    saveEditChart =
        control<QCheckBox>(QStringLiteral("Save on Start/Load program"), 1079, "saveEditChart");
    okButton = control<QPushButton>(QStringLiteral("&OK"), 1058, "okButton");
    defaultsButton = control<QPushButton>(QStringLiteral("&Defaults"), 1087, "defaultsButton");
    cancelButton = control<QPushButton>(QStringLiteral("Ca&ncel"), 1059, "cancelButton");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    for (QPushButton *b : {okButton, defaultsButton, cancelButton})
        b->setAutoDefault(false);
    exclusive(this, {timeSeries, scatter});
    exclusive(this, {date, daysAfterPlanting, dayOfYear});
    exclusive(this, {plotObserved, dontPlotObserved});
    exclusive(this, {showLine, dontShowLine});
    exclusive(this, {defaultMarker, customMarker});
    exclusive(this, {showGrid, hideGrid});

    tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("optionTabs"));
    auto *graphType = new QWidget;
    auto *gl = new QVBoxLayout(graphType);
    gl->addWidget(group(QString(), 0, {timeSeries, scatter, simulatedVsObserved}));
    gl->addWidget(group(QString(), 0, {date, daysAfterPlanting, dayOfYear}));
    gl->addWidget(saveGraphType);
    gl->addStretch();
    auto *dataSeries = new QWidget;
    auto *dl = new QVBoxLayout(dataSeries);
    dl->addWidget(group(QStringLiteral("Experimental Data"), 0, {plotObserved, dontPlotObserved}));
    dl->addWidget(saveDataSeries);
    dl->addStretch();
    auto *files = new QWidget;
    auto *fl = new QGridLayout(files);
    fl->addWidget(new QLabel(QStringLiteral("Database Path")), 0, 0);
    fl->addWidget(dataFolder, 1, 0);
    fl->addWidget(browseData, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("File Path")), 2, 0);
    fl->addWidget(outputFolder, 3, 0);
    fl->addWidget(browseOutput, 3, 1);
    fl->addWidget(saveFolders, 4, 0);
    fl->setRowStretch(5, 1);
    auto *chart = new QWidget;
    auto *cl = new QVBoxLayout(chart);
    cl->addWidget(group(QStringLiteral("Simulated Data Series"), 1120, {showLine, dontShowLine}));
    cl->addWidget(
        group(QStringLiteral("Marker Size"), 1138, {defaultMarker, customMarker, markerSize}));
    cl->addWidget(group(QStringLiteral("Gridlines"), 1141, {showGrid, hideGrid}));
    cl->addWidget(saveEditChart);
    cl->addStretch();
    // A tab has no widget of its own that could be tagged, so each page's number is kept as tab
    // data on the tab bar.
    const struct {
        QWidget *page;
        const char *text;
        int number;
    } pages[] = {{graphType, "Graph Type", 1085},
                 {dataSeries, "Data Series", 1086},
                 {files, "Data Files", 1105},
                 {chart, "Edit Chart", 1117}};
    for (const auto &p : pages) {
        const int i = tabs->addTab(p.page, QLatin1String(p.text));
        tabs->tabBar()->setTabData(i, p.number);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(defaultsButton);
    buttons->addWidget(okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);

    // Comes before the scaling and the size hint, so that the size is worked out from the captions
    // as they finally stand.
    firstfamily::LoadFormStrings(this, strings());
    move(0, 0);
    // Fonts scaled like the program's other windows; then the size its controls need at those
    // fonts (a page holds at most seven), never past the screen, so OK and Cancel stay in reach.
    ScaleForm(this, m_state.ScaleX, m_state.ScaleY, true);
    resize(sizeHint());
    if (const QScreen *s = screen())
        resize(size().boundedTo(s->availableGeometry().size()));
    // Must precede the loading below: setChecked emits toggled when a button changes, and the
    // loading counts on the rules answering it.
    wireRules();
    chooseFile = [this](QWidget *parent) {
        return m_main.desktop().openFileName(parent, QString(), QString(),
                                             QStringLiteral("All Files (*)"));
    };
    connect(okButton, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &OptionsDialog::reject);
    connect(defaultsButton, &QPushButton::clicked, this, &OptionsDialog::applyDefaults);
    connect(browseData, &QPushButton::clicked, this, [this] { browse(dataFolder); });
    connect(browseOutput, &QPushButton::clicked, this, [this] { browse(outputFolder); });

    // Load: the controls from the options in force.
    ProgramState &s = m_state;
    // A size of 0 stands for no custom size and leaves the box empty. Filling the box fires its
    // text rule and checks Custom, but the marker buttons are set again further down from
    // OptMarkerSize.
    if (s.CustomMarkerSize != 0)
        markerSize->setText(QString::number(s.CustomMarkerSize));
    if (s.ChosenFileCount > 1)
        simulatedVsObserved->setEnabled(false);
    // A CustomMarkerSize of 3 gives the text "3" and an OptMarkerSize of 3, so Custom gets
    // checked. A CustomMarkerSize of 0 gives 1, which stands for the default marker.
    s.OptMarkerSize =
        s.CustomMarkerSize != 0 ? platform::parseNumber(markerSize->text()).value_or(0) : 1;
    (s.OptExpDataPlot == 1 ? plotObserved : dontPlotObserved)->setChecked(true);
    if (s.OptExpDataPlot != 1)
        simulatedVsObserved->setChecked(false);
    // The axis is set before the plot type because the scatter rule overrides it. With OptXAxis 0
    // and OptTimeSeries 0, Days after planting is checked here, and then checking Scatter moves
    // the choice to Date and locks the axis buttons.
    if (s.OptXAxis == 1)
        date->setChecked(true);
    else if (s.OptXAxis == 0)
        daysAfterPlanting->setChecked(true);
    else if (s.OptXAxis == 2)
        dayOfYear->setChecked(true);
    if (s.OptTimeSeries == 1) {
        timeSeries->setChecked(true);
        simulatedVsObserved->setChecked(false);
    } else {
        scatter->setChecked(true);
    }
    // Simulated against observed is a form of scatter plot, so it takes Scatter and the observed
    // data along with it.
    if (s.OptSimVsObs == 1) {
        simulatedVsObserved->setChecked(true);
        scatter->setChecked(true);
        plotObserved->setChecked(true);
    } else {
        simulatedVsObserved->setChecked(false);
    }
    // SelectionWindow resets this flag when it opens and sets it while filling its variable lists.
    if (!s.ObservedDataFound)
        simulatedVsObserved->setEnabled(false);
    // Summary files are plotted as scatter without lines. Clearing OptShowLine in the state makes
    // the test just below choose Don't Show Line.
    if (s.FileKind == QLatin1String("SUM")) {
        s.OptShowLine = 0;
        scatter->setChecked(true);
        timeSeries->setEnabled(false);
    }
    if (s.OptShowLine == 1) {
        showLine->setChecked(true);
        simulatedVsObserved->setChecked(false);
    } else {
        dontShowLine->setChecked(true);
    }
    (s.OptMarkerSize == 1 ? defaultMarker : customMarker)->setChecked(true);
    (s.OptGridlines == 1 ? showGrid : hideGrid)->setChecked(true);
    dataFolder->setText(s.DataFolder);
    outputFolder->setText(s.OutputFolder);
    // Stands after the general loading so that it has the last word: a T-file holds observed data
    // alone, so it is plotted without a line, over dates, and the choices that need simulated
    // output are locked.
    if (s.FileKind == QLatin1String("T-file")) {
        dontShowLine->setChecked(true);
        plotObserved->setChecked(true);
        date->setChecked(true);
        scatter->setEnabled(false);
        simulatedVsObserved->setEnabled(false);
        daysAfterPlanting->setEnabled(false);
    }
    // The save boxes start empty at each opening, so a saved value changes only when the user asks
    // for it this time.
    for (QCheckBox *c : {saveGraphType, saveDataSeries, saveFolders, saveEditChart})
        c->setChecked(false);
    // A program started by a caller keeps the folders it was given, so the whole folder group is
    // locked.
    for (QWidget *w : std::initializer_list<QWidget *>{dataFolder, outputFolder, browseData,
                                                       browseOutput, saveFolders})
        w->setEnabled(!s.StartedByCaller);
    // Without an open selection there is no plot to set up. What is left to use is the folder
    // group, unless a caller has locked it, and OK.
    if (s.SelectionClosed) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 timeSeries,     scatter,           simulatedVsObserved,
                 date,           daysAfterPlanting, dayOfYear,
                 saveGraphType,  plotObserved,      dontPlotObserved,
                 saveDataSeries, showLine,          dontShowLine,
                 defaultMarker,  customMarker,      markerSize,
                 showGrid,       hideGrid,          saveEditChart,
                 defaultsButton, cancelButton})
            w->setEnabled(false);
    }
    m_main.closeBackground();
}

// Each handler acts when its button goes on and ignores the toggled(false) of the partner.
// Handlers may set each other's buttons without looping, because setChecked emits nothing when the
// state stays the same. Ticking simulated against observed thus leads to Scatter, whose own rule
// then locks the axis to Date.
void OptionsDialog::wireRules()
{
    connect(simulatedVsObserved, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        dontShowLine->setChecked(true);
        plotObserved->setChecked(true);
        scatter->setChecked(true);
    });
    // Date is checked before the three buttons are disabled, so a locked axis group shows the
    // value that accept will store.
    connect(scatter, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        date->setChecked(true);
        for (QRadioButton *b : {date, daysAfterPlanting, dayOfYear})
            b->setEnabled(false);
    });
    // Undoes the lock set by Scatter. Days after planting stays locked for a T-file, matching the
    // loading in the constructor and the test in accept.
    connect(timeSeries, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        showLine->setChecked(true);
        simulatedVsObserved->setChecked(false);
        date->setEnabled(true);
        daysAfterPlanting->setEnabled(m_state.FileKind != QLatin1String("T-file"));
    });
    connect(showLine, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            simulatedVsObserved->setChecked(false);
    });
    // Dropping the observed data also withdraws the request to save that page. The box stays
    // enabled and can be ticked again.
    connect(dontPlotObserved, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            saveDataSeries->setChecked(false);
    });
    // Typing a size is enough to choose Custom. Emptying the box does not switch back here; accept
    // does that.
    connect(markerSize, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (isNumber(text))
            customMarker->setChecked(true);
    });
}

void OptionsDialog::browse(QLineEdit *box)
{
    // The question is about a file, but its folder is what counts: picking C:/data/run1.OUT puts
    // C:\data into the box on Windows. An empty answer, or no chooseFile set, leaves the box
    // unchanged.
    const QString chosen = chooseFile ? chooseFile(this) : QString();
    if (chosen.isEmpty())
        return;
    box->setText(QDir::toNativeSeparators(QFileInfo(chosen).absolutePath()));
}

// Sets the options to a time series of dates with lines and observed data, default markers and no
// gridlines. The flag stays set for the life of the dialog; accept hands it to SaveOptionFile and
// does not reopen Variable Selection when it is set.
void OptionsDialog::applyDefaults()
{
    ProgramState &s = m_state;
    s.OptShowLine = 1;
    s.OptExpDataPlot = 1;
    s.OptTimeSeries = 1;
    s.OptSimVsObs = 0;
    s.OptXAxis = 1;
    s.OptMarkerSize = 1;
    s.OptGridlines = 0;
    m_defaultsChosen = true;
}

// Turns the controls into options in a fixed order in which later steps override earlier ones,
// then saves, then renews the windows that depend on the options.
void OptionsDialog::accept()
{
    ProgramState &s = m_state;
    // The text decides over the buttons: "3" means Custom with size 3 even if Default was checked,
    // and a text that is no number means Default. CustomMarkerSize keeps its former value in that
    // second case.
    if (!isNumber(markerSize->text())) {
        defaultMarker->setChecked(true);
        markerSize->clear();
    } else {
        customMarker->setChecked(true);
        s.CustomMarkerSize = static_cast<float>(*parseNumber(markerSize->text().toStdString()));
    }
    const bool observedAlone = s.FileKind == QLatin1String("T-file");
    if (observedAlone) {
        dontShowLine->setChecked(true);
        plotObserved->setChecked(true);
    }
    if (plotObserved->isChecked()) {
        s.OptExpDataPlot = 1;
    } else {
        s.OptExpDataPlot = 0;
        s.OptSimVsObs = 0;
    }
    s.OptStatistics = 1;
    // When no branch applies, OptXAxis keeps the value it had. A T-file does not accept Days after
    // planting.
    if (date->isChecked())
        s.OptXAxis = 1;
    else if (daysAfterPlanting->isChecked() && !observedAlone)
        s.OptXAxis = 0;
    else if (dayOfYear->isChecked())
        s.OptXAxis = 2;
    if (timeSeries->isChecked()) {
        s.OptTimeSeries = 1;
        s.OptSimVsObs = 0;
    } else {
        s.OptTimeSeries = 0;
    }
    // Overrides the plot type and the observed-data choice stored above, because this comparison
    // needs a scatter plot with observed data.
    if (simulatedVsObserved->isChecked()) {
        s.OptSimVsObs = 1;
        s.OptTimeSeries = 0;
        s.OptExpDataPlot = 1;
    } else {
        s.OptSimVsObs = 0;
    }
    if (showLine->isChecked()) {
        s.OptShowLine = 1;
        s.OptSimVsObs = 0;
    } else {
        s.OptShowLine = 0;
    }
    s.OptMarkerSize = defaultMarker->isChecked() ? 1 : s.CustomMarkerSize;
    s.OptGridlines = showGrid->isChecked() ? 1 : 0;
    // Scatter plots have no lines. With Scatter and Show Line both checked, OptShowLine is 1 up to
    // here and 0 afterwards; this must happen before the saved copies are taken.
    if (s.OptTimeSeries == 0)
        s.OptShowLine = 0;
    s.DataFolder = dataFolder->text().trimmed();
    s.OutputFolder = outputFolder->text().trimmed();
    // The Saved fields are kept apart from the options in force. A group that is not ticked keeps
    // its earlier saved values, while the current choice still applies to the running program.
    if (saveGraphType->isChecked()) {
        s.SavedXAxis = s.OptXAxis;
        s.SavedTimeSeries = s.OptTimeSeries;
        s.SavedSimVsObs = s.OptSimVsObs;
    }
    if (saveDataSeries->isChecked()) {
        s.SavedExpDataPlot = s.OptExpDataPlot;
        s.SavedStatistics = 1;
    }
    if (saveFolders->isChecked() && saveFolders->isEnabled()) {
        s.SavedDataFolder = s.DataFolder;
        s.SavedOutputFolder = s.OutputFolder;
    }
    if (saveEditChart->isChecked()) {
        s.SavedShowLine = s.OptShowLine;
        s.SavedMarkerSize = s.OptMarkerSize;
        s.SavedGridlines = s.OptGridlines;
    }
    // Runs even when no save box is ticked. A failure is reported and the dialog still goes on, so
    // the new options take effect without having been stored.
    const platform::Status written = SaveOptionFile(s, m_defaultsChosen);
    if (!written.ok)
        firstfamily::showMessage(this, written.describe());
    if (s.StartedByCaller)
        s.FilesLoaded = true;
    m_main.closeChart();
    // SelectionWindow fixes its layout from the options when it is constructed, so an open one has
    // to be closed and shown anew to follow a change.
    const bool reopen = !m_defaultsChosen && s.FilesLoaded && !s.SelectionClosed;
    m_main.closeSelection();
    if (reopen)
        m_main.showSelection();
    QDialog::accept();
}

// The controls are read in accept and nowhere else on closing, so edits made in them are dropped.
void OptionsDialog::reject()
{
    QDialog::reject();
}

void OptionsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp(this, m_state);
        return;
    }
    // Ctrl with the letter works beside the Alt shortcuts that the ampersands in the captions
    // provide.
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_D:
            applyDefaults();
            return;
        case Qt::Key_N:
            reject();
            return;
        case Qt::Key_O:
            accept();
            return;
        default:
            break;
        }
    }
    // No default or cancel button: Enter and Esc mean nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter)
        return;
    // QDialog itself would turn Esc into reject and Enter into a click on a default button, so
    // those keys must have been dropped before this call.
    QDialog::keyPressEvent(event);
}

} // namespace penvik
