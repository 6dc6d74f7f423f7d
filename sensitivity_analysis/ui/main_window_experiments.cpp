// The window's experiment side: "Click to Begin", the category tree, the crop's experiment
// tree, a click on an experiment (its source, defaults, properties and cultivar file) and the
// soil and weather lists.
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "sensitivity_analysis/core/experiment_selection.h"
#include "sensitivity_analysis/core/factor_lists.h"
#include "sensitivity_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/page_widgets.h"
#include "tool_common/ui/progress_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace castiv::ui
{

void MainWindow::begin()
{
    m_outer->setCurrentIndex(1);
    m_pages->setCurrentIndex(int(Page::Treatments));
    const QList<QTreeWidgetItem *> found = m_categories->findItems(
        QStringLiteral("Experiments"), Qt::MatchFixedString | Qt::MatchRecursive);
    if (found.isEmpty()) {
        message(QStringLiteral("The node was not found."));
        return;
    }
    m_categories->setCurrentItem(found.first());
    if (m_crops->count() > 0) {
        const int index = startingCropIndex(m_cropRows, m_startingCrop);
        m_crops->setCurrentIndex(index);
        chooseCrop(index);
    }
}

void MainWindow::setStartingCrop(const QString &experimentTable)
{
    m_startingCrop = startingCropName(experimentTable);
}

void MainWindow::showCategory(const QString &node)
{
    const std::optional<Page> page = pageOfCategory(node);
    if (!page)
        return;
    if (*page == Page::Weather)
        fillWeather();
    m_pages->setCurrentIndex(int(*page));
}

void MainWindow::chooseCrop(int index)
{
    if (index < 0 || index >= int(m_cropRows.size()))
        return;
    const Crop &crop = m_cropRows[size_t(index)];
    m_experiments->clear();
    const QString driveRoot = platform::driveRoot(m_settings.common.SuiteFolder);
    if (!QFileInfo::exists(m_settings.common.ProfilePath)) {
        message(QStringLiteral("The file ") + m_settings.common.ProfilePath +
                QStringLiteral(" was not found. Default directories are being used.\n"
                               "Please construct this file before continuing"));
        return;
    }
    cropPaths(m_settings.common.ProfilePath, crop, driveRoot, m_paths);
    TreeFill fill;
    toolcommon::runWithProgress(
        this, QStringLiteral("Reading experiments"), [&](platform::Feedback &feedback) {
            fill = listExperiments(m_paths.dataFolder, crop.code, &feedback);
            return platform::Status{};
        });
    for (const platform::Notice &n : fill.problems)
        m_status->setText(n.where.describe().isEmpty() ? n.text : n.where.describe());
    if (fill.experiments.empty())
        return;
    const QSignalBlocker block(m_experiments);
    auto *root = new QTreeWidgetItem(m_experiments, {crop.name.trimmed()});
    root->setCheckState(0, Qt::Unchecked);
    for (const ExperimentNode &e : fill.experiments) {
        auto *file = new QTreeWidgetItem(root, {e.path});
        file->setCheckState(0, Qt::Unchecked);
        for (const expfile::OutlineTreatment &t : e.treatments) {
            auto *item = new QTreeWidgetItem(file, {t.name});
            item->setData(0, Qt::UserRole, t.number);
            item->setCheckState(0, Qt::Unchecked);
        }
    }
    root->setExpanded(true);
}

void MainWindow::experimentClicked(QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return; // the crop node names no experiment
    const QString path = item->parent()->parent() ? item->parent()->text(0) : item->text(0);
    m_source->clear();
    const int row = m_crops->currentIndex();
    if (row < 0 || row >= int(m_cropRows.size()))
        return;
    const Crop &crop = m_cropRows[size_t(row)];
    std::vector<std::string> lines;
    ExperimentDefaults defaults;
    if (platform::readTextLines(path, lines).ok) {
        QStringList text;
        for (const std::string &l : lines)
            text << QString::fromLatin1(l.data(), qsizetype(l.size()));
        m_source->setPlainText(text.join(QLatin1Char('\n')));
        defaults = experimentDefaults(expfile::readOutline(lines, path));
        if (defaults.date.isValid())
            m_startDate->setDate(defaults.date);
        if (defaults.population)
            m_startPop->setValue(*defaults.population);
        if (defaults.rowSpacing)
            m_startRow->setValue(*defaults.rowSpacing);
        if (defaults.depth)
            m_startDepth->setValue(*defaults.depth);
        if (!defaults.problems.empty())
            m_status->setText(defaults.problems.message(1));
    }
    m_cultivarFiles =
        cultivarfile::cultivarFileNames(m_paths.genotypeFolder, crop.code, m_paths.modelCommand);
    m_properties->setRowCount(0);
    for (const auto &[parameter, setting] : cropProperties(crop, m_paths, m_cultivarFiles))
        addListRow(m_properties, {parameter, setting});
    // Cultivars, coefficients and templates of the crop's cultivar file.
    std::vector<std::string> cul;
    platform::readTextLines(m_cultivarFiles.cultivar, cul);
    m_cultivars->setRowCount(0);
    for (const cultivarfile::CultivarEntry &c : cultivarfile::readCultivarList(cul))
        addListRow(m_cultivars, {c.id, c.name, c.ecotype}, true);
    m_coefficients = cultivarfile::readCoefficientTable(
        cul, defaults.templateKey, QFileInfo(m_cultivarFiles.cultivar).fileName());
    if (!m_coefficients.problems.empty())
        m_status->setText(m_coefficients.problems.message(1));
    m_cultivarFileLabel->setText(QStringLiteral("Culitvar file : ") + m_cultivarFiles.cultivar);
    m_coefficientTable->clear();
    m_coefficientTable->setColumnCount(3 + int(m_coefficients.coefficients.size()));
    m_coefficientTable->setHorizontalHeaderLabels(
        QStringList{QStringLiteral("Var #"), QStringLiteral("Varname"), QStringLiteral("Eco #")} +
        m_coefficients.coefficients);
    m_coefficientTable->setRowCount(0);
    for (const cultivarfile::CultivarRow &r : m_coefficients.rows)
        addListRow(m_coefficientTable, QStringList{r.id, r.name, r.ecotype} + r.values);
    {
        const QSignalBlocker a(m_coefficientList), b(m_templateList);
        m_coefficientList->clear();
        m_coefficientList->addItems(m_coefficients.coefficients);
        m_templateList->clear();
        m_templateList->addItems(m_coefficients.templates);
        m_coefficientList->setCurrentRow(m_coefficients.coefficients.isEmpty() ? -1 : 0);
        m_templateList->setCurrentRow(m_coefficients.templateIndex >= 0
                                          ? m_coefficients.templateIndex
                                          : (m_coefficients.templates.isEmpty() ? -1 : 0));
    }
    coefficientChanged();
    fillSoils();
}

void MainWindow::coefficientChanged()
{
    if (const std::optional<double> v =
            m_coefficients.number(m_templateList->currentRow(), m_coefficientList->currentRow()))
        m_startCoef->setValue(*v);
}

void MainWindow::fillSoils()
{
    if (m_soilsFilled)
        return;
    m_soilsFilled = true;
    platform::Notices problems;
    m_soils->setRowCount(0);
    for (const SoilEntry &s : soilProfiles(m_paths.soilFolder, problems))
        addListRow(m_soils, {s.profile, s.description, s.fileName}, true);
}

void MainWindow::fillWeather()
{
    if (m_weatherFilled || !QFileInfo(m_paths.weatherFolder).isDir())
        return;
    m_weatherFilled = true;
    platform::Notices problems;
    std::vector<WeatherEntry> files;
    toolcommon::runWithProgress(
        this, QStringLiteral("Reading weather files"), [&](platform::Feedback &feedback) {
            files = weatherFiles(m_paths.weatherFolder, problems, &feedback);
            return platform::Status{};
        });
    m_weather->setRowCount(0);
    for (const WeatherEntry &w : files)
        addListRow(m_weather, {w.station, w.location, w.fileName}, true);
}

} // namespace castiv::ui
