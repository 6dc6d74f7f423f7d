#pragma once
// Castiv's main window: the category tree and its pages. "Treatments" ticks treatments of the
// crop's experiments; the factor pages ("Cultivars", "Soils", "Weather", "Planting",
// "Genetics") turn entries into levels with Go; "Analysis" writes the varied experiment, runs
// the model on it and hands its outputs to the graph program.
#include "formats/cultivar/cultivar_file.h"
#include "sensitivity_analysis/core/castiv_settings.h"
#include "sensitivity_analysis/core/experiment_tree.h"
#include "sensitivity_analysis/core/levels.h"
#include "sensitivity_analysis/core/varied_experiment.h"
#include "tool_common/ui/main_form_window.h"
#include "tool_common/ui/print_file.h"

#include <QPointer>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolcommon
{
class HelpViewer;
}

namespace castiv::ui
{

// What the window asks of the desktop; tests replace it.
struct Services {
    // The save dialog of Create Exp: folder, filter, proposed name; empty when cancelled.
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)>
        chooseVariedFile;
    // Starts a program without waiting (text editor, graph program).
    std::function<bool(const QString &, const QStringList &, const QString &)> start;
    // Hands a mail or web address to the desktop.
    std::function<bool(const QUrl &)> openUrl;
    // The help file chosen when the help cannot be opened ("Browse to the file?"); empty when
    // cancelled.
    std::function<QString(QWidget *)> browseHelpFile;
    // Shows a modal dialog (Setup, About, CTR Levels, the file browser) and returns its result.
    std::function<int(QDialog &)> showModal;
    // Asks for a line of text (title, prompt, proposed text); empty when cancelled.
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)> askText;
    // The dialogs and starts of a desktop service, which must outlive the set.
    static Services standard(toolcommon::Desktop &desktop);
};

class MainWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    // Parts of services left unset ask desktop, the program's desktop service.
    MainWindow(Settings &settings, platform::SettingsStore &store, Services services = {},
               toolcommon::Desktop *desktop = nullptr);
    ~MainWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_settings.common; }
    // Opens the help file at a tab: 0 contents, 1 index, 2 search.
    void showHelp(int tab) override;
    QString helpFile() const { return m_helpFile; }
    // File > Print's dialogs and print command; tests answer here.
    toolcommon::PrintFileCommand printCommand;

    // Pages, by the category tree's node texts ("Experiments", "Planting", ...).
    QString currentPage() const;
    QTreeWidget *experimentTree() const { return m_experiments; }
    QComboBox *cropList() const { return m_crops; }
    QTableWidget *levelList() const { return m_levels; }
    QTableWidget *treatmentList() const { return m_selected; }
    QPushButton *runButton() const { return m_run; }
    QString runStatus() const;
    VariedFactor factor() const { return m_factor; }
    const VariedResult &lastVaried() const { return m_varied; }

    // The shell names its current experiment table ("Maize.DBF"): "Click to Begin" then opens
    // that crop rather than the first of the list.
    void setStartingCrop(const QString &experimentTable);

public slots:
    void begin(); // "Click to Begin"
    void chooseCrop(int index);
    void showCategory(const QString &node);
    void experimentClicked(QTreeWidgetItem *item);
    bool goCultivars();
    bool goSoils();
    bool goWeather();
    bool goPlantingDate();
    bool goPopulation();
    bool goDepth();
    bool goRowSpacing();
    bool goCoefficient();
    void createExperiment();   // " Create Exp  "
    void viewExperiment();     // " View Exp. "
    void runModel();           // " Run Model   "
    void ignoreObserved();     // "Ignore Experimental Data"
    void showOutputs();        // "Graph        "
    void selectControlLevel(); // "Select CTR Level"
    void showSetup();          // "&Setup .."
    void showAbout();          // "&About..."
    void printFile();          // "&Print"
    void reportProblem();      // "&Report a problem"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    int showModal(QDialog &dialog);
    QWidget *buildTreatmentsPage();
    QWidget *buildCultivarsPage();
    QWidget *buildAnalysisPage();
    QWidget *buildSoilsPage();
    QWidget *buildPlantingPage();
    QWidget *buildGeneticsPage();
    QWidget *buildWeatherPage();
    void fillSoils();
    void fillWeather();
    void coefficientChanged();
    // Fills "Selected Treatments"; false (with the message) when none is ticked.
    bool fillSelectedTreatments();
    // Lists the levels and the ticked treatments on the analysis page, in the factor's order.
    bool finishGo(const Levels &levels, VariedFactor factor);
    // A list page's Go: the ticked rows' levels, or the page's refusal when none is ticked.
    bool goList(QTableWidget *list, VariedFactor factor, const std::function<QString(int)> &level);
    void setRunButtonsVisible(bool visible);
    void message(const QString &text);

    Settings &m_settings;
    platform::SettingsStore &m_store;
    Services m_services;
    std::vector<Crop> m_cropRows;
    CropPaths m_paths;
    cultivarfile::CultivarFileNames m_cultivarFiles;
    cultivarfile::CoefficientTable m_coefficients;
    VariedFactor m_factor = VariedFactor::None;
    VariedResult m_varied;
    QString m_variedPath;
    QString m_runStatus;
    bool m_soilsFilled = false, m_weatherFilled = false;
    QString m_helpFile;
    QPointer<toolcommon::HelpViewer> m_help;

    QStackedWidget *m_outer, *m_pages;
    QTreeWidget *m_categories, *m_experiments;
    QComboBox *m_crops;
    QPlainTextEdit *m_source;
    QTableWidget *m_properties, *m_cultivars, *m_soils, *m_weather, *m_levels, *m_selected,
        *m_coefficientTable;
    QListWidget *m_coefficientList, *m_templateList;
    QDateEdit *m_startDate;
    QSpinBox *m_dateStep, *m_dateIterations, *m_popIterations, *m_depthIterations, *m_rowIterations,
        *m_rowStep, *m_coefIterations, *m_decimals;
    QDoubleSpinBox *m_startPop, *m_popStep, *m_startDepth, *m_depthStep, *m_startRow, *m_startCoef,
        *m_coefStep;
    QLabel *m_cultivarFileLabel, *m_status;
    QCheckBox *m_copyObserved, *m_useControl;
    QPushButton *m_create, *m_view, *m_run, *m_graph, *m_ignore, *m_ctrLevel;
    QString m_startingCrop;
};

} // namespace castiv::ui
