#pragma once
// What both analysis programs' main windows show and do alike: the menus, the navigation bar,
// the Home page with the recent analyses, the page stack, the windows the analyses open (plots,
// summary, views, regression), the price-file block of the Economic page, and the settings,
// DATA.CDE and report routines. Each program adds its own pages and commands.
#include "formats/codes/data_cde.h"
#include "platform/settings_store.h"
#include "tool_common/ui/main_form_window.h"

#include <QDialog>
#include <QSize>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QListWidget;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolBox;
class QVBoxLayout;

namespace platform
{
struct Status;
}

namespace analysis::ui
{

class DataGridWindow;
class PlotWindow;
class RegressionWindow;
class SummaryWindow;
class VariableView;

// What tells the two programs' windows apart where they are otherwise alike.
struct AnalysisProgram {
    QString toolName;         // settings section, manual (<name>.html), presentation (<name>.pps)
    QString title;            // "Seasonal Analysis": the window's caption
    QString objectName;       // the main window's
    QSize size;               // at start
    QString homeTitle;        // the Home page's heading
    QString defaultPriceFile; // in the economic folder
    QString outputKind;       // "Select a <kind> output file first!"
    QString outputFolderKey;  // the profile's key of the summary files' folder
    QString reportCaption;    // of the report's save dialog
    int descriptionWidth = 0; // of DATA.CDE's descriptions
    // Menus: an empty hint leaves the status bar's text alone.
    QString openHint, profileText, profileHint, setupText, setupHint, presentationText;
    bool printCommand = false;        // File > Print
    bool moreHelpCommands = false;    // Help > Find, Search, Report a problem
    bool presentationListed = false;  // Help lists the presentation hidden when it is missing
    bool separatorWithRecent = false; // the File menu's separator shows only above recent files
    QString biophysicalHint, economicHint; // the navigation buttons'
};

enum class AnalysisKind { Seasonal, Sequence };
// The two programs' descriptions.
AnalysisProgram analysisProgram(AnalysisKind kind);

// The price-file block's texts: the box, "...", and the file buttons under it.
struct PriceFileTexts {
    QString view, edit, reload, save;
    QString browseHint;
    QString filter; // of the browse dialog
};

class AnalysisMainWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    static constexpr int MaxRecentFiles = 8;
    enum Page { HomePage = 0, SimulationPage = 1, EconomicPage = 2 };

    AnalysisMainWindow(const AnalysisProgram &program, platform::SettingsStore &store,
                       toolcommon::Desktop *desktop, QWidget *parent);
    ~AnalysisMainWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_settings; }
    void showHelp(int context) override;

    // Opens one summary file; false when the read failed or was cancelled.
    virtual bool openFile(const QString &path, bool addToRecent = true) = 0;

    bool fileLoaded() const { return m_fileLoaded; }
    int currentPage() const;
    void showPage(int page);
    // The Economic page: its prices first, then the page.
    void openEconomicPage();
    QString reportFileName() const { return m_reportFile; }
    QStringList recentFiles() const { return m_recent; }
    QString priceFileName() const { return m_priceFile; }

    // Modal windows go through here, so tests can look at them instead of waiting on a user.
    std::function<void(QDialog &)> showModal = [](QDialog &d) { d.exec(); };
    // Where the report goes: the user's choice in a save dialog (empty: cancelled).
    std::function<QString(const QString &defaultName)> chooseReportFile;

    PlotWindow &plotWindow() { return *m_plot; }
    SummaryWindow &summaryWindow() { return *m_summary; }
    VariableView &variableView() { return *m_variableView; }
    RegressionWindow &regressionWindow() { return *m_regression; }
    DataGridWindow &dataGrid() { return *m_dataGrid; }
    QListWidget *variableList() const { return m_variables; }
    QLineEdit *priceFileBox() const { return m_priceFileBox; }

protected:
    void closeEvent(QCloseEvent *event) override;

    // The program's own parts, asked for by the commands both share.
    virtual void openDialog() = 0;
    virtual void profileChosen() = 0;
    virtual void loadPricesForPage() = 0;
    virtual void priceFileChanged(const QString &text) = 0;
    virtual void editPrices() = 0;
    virtual void savePriceFile() = 0;
    virtual void codesRead() {}
    virtual void pageShown(int) {}

    // The pages in the stack after Home, beside the navigation bar; the window is then shown
    // on Home with the recent analyses of the settings. Called once by the program's window.
    void setPages(QWidget *simulation, QWidget *economic);
    // A section of the navigation bar: the buttons one under the other.
    void addNavigationSection(const QString &caption, const std::vector<QPushButton *> &buttons);
    // The price-file rows of the Economic page, added to its layout; extra buttons follow the
    // file buttons.
    void addPriceFileRows(QVBoxLayout *layout, const PriceFileTexts &texts,
                          const std::vector<QPushButton *> &extra = {});

    bool readDataCde();
    // DATA.CDE read, or the message that names the missing file.
    bool codesOrMessage();
    // The data set just read is shown: caption, View > Output File, the check lists.
    void showLoaded(const QString &file, const QStringList &variables,
                    const QStringList &treatments, const std::vector<bool> &ticked);
    // Asks where the report goes and writes it there with write; View > Report file follows.
    void writeReport(const std::function<platform::Status(const QString &path)> &write);
    void addRecent(const QString &path);
    void viewFile(const QString &path);
    // A folder the profile names under key, as a native path; empty when it names none.
    QString profileFolder(const QString &key) const;
    // The summary files' folder for the open dialog (remembered as the data folder).
    QString outputFolder();
    // The economic folder: the profile's ECD, else the settings'.
    QString economicFolder() const;
    // A plot starts from unshifted axis labels once a treatment is ticked; else "Select at least
    // one treatment for analysis.".
    bool plotStarts(const std::vector<bool> &ticked);
    // Runs f for each ticked variable; "Please select a variable for analysis." when none is.
    void forTickedVariables(const std::function<void(int)> &f);
    void showPrices(const QStringList &messages);
    // The mean-variance plot drawn: shown when two treatments or more are ticked, else
    // "You must select at least two treatments.".
    void showMeanVariancePlot(int tickedCount);
    void printFile();

    const AnalysisProgram m_program;
    platform::SettingsStore &m_store;
    toolcommon::ProgramSettings m_settings;
    datacodes::SummaryVariables m_codes;
    bool m_codesRead = false;
    bool m_fileLoaded = false;
    // The price table belongs to the summary file read: loaded at the first visit of the
    // Economic page after a read, then kept with the user's edits until the next read.
    bool m_pricesLoaded = false;
    QString m_summaryFile, m_reportFile, m_dataFolder, m_priceFile;

    QStackedWidget *m_pages = nullptr;
    QListWidget *m_variables = nullptr;
    QListWidget *m_treatments = nullptr;
    QListWidget *m_economicTreatments = nullptr;
    QLineEdit *m_priceFileBox = nullptr;
    QPushButton *m_reloadButton = nullptr;
    QMenu *m_fileMenu = nullptr;
    QAction *m_viewOutput = nullptr;
    QAction *m_viewReport = nullptr;

    PlotWindow *m_plot = nullptr;
    SummaryWindow *m_summary = nullptr;
    VariableView *m_variableView = nullptr;
    DataGridWindow *m_dataGrid = nullptr;
    RegressionWindow *m_regression = nullptr;

private:
    void buildMenus();
    QWidget *buildHomePage();
    void buildNavigation();
    void refreshRecent();
    void openRecent(const QString &path);

    int m_variableCount = 0; // of the data set shown
    QStringList m_recent;
    QComboBox *m_recentBox = nullptr;
    QAction *m_recentSeparator = nullptr;
    QList<QAction *> m_recentActions;
    QToolBox *m_navigation = nullptr;
};

} // namespace analysis::ui
