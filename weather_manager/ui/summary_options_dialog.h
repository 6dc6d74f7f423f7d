#pragma once
// "Summary Statistics Plots": for maximum and minimum temperature, rainfall and solar radiation,
// what the active page of the summary plots shows (variable, subset of days, statistic, colour,
// value labels), and the chart's titles with their fonts. Every change acts at once on the
// active chart; most reload the plotted data through the window's loaders.
#include <QDialog>
#include <QFont>
#include <array>
#include <functional>
#include <optional>
#include <set>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace toolcommon::plotoptions
{
class ColourBox;
class View3DGroup;
} // namespace toolcommon::plotoptions

namespace skyrel
{

class SummaryPlotsWindow;

class SummaryOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SummaryOptionsDialog(SummaryPlotsWindow &window);

    // Subset lists on "ALL", statistic lists on "Mean", the eight boxes cleared and disabled.
    void reset();
    // Sets and enables the controls for the window's active page.
    void fillFromChart();

    // Variable groups n = 1..4: maximum, minimum temperature, rainfall, solar radiation.
    QCheckBox *visibleBox(int n) const { return m_groups[std::size_t(n - 1)].visible; }
    QCheckBox *labelsBox(int n) const { return m_groups[std::size_t(n - 1)].labels; }
    toolcommon::plotoptions::ColourBox *colourList(int n) const
    {
        return m_groups[std::size_t(n - 1)].colour;
    }
    QComboBox *subsetList(int n) const { return m_groups[std::size_t(n - 1)].subset; }
    QComboBox *statisticList(int n) const { return m_groups[std::size_t(n - 1)].statistic; }
    QLineEdit *titleEdit() const { return m_title; }
    QLineEdit *leftTitleEdit() const { return m_leftTitle; }
    QLineEdit *bottomTitleEdit() const { return m_bottomTitle; }
    // The section of variable n: its prefix and its subset ("*TMAXALL", "*RAIN").
    QString section(int n) const;

    // Handlings, as the controls run them.
    void visibleChanged(int n, bool on);
    void labelsChanged(int n, bool on);
    void colourChanged(int n, const QColor &colour);
    void reload(int n);

    std::function<std::optional<QFont>(const QFont &, QWidget *)> fontChooser;

private:
    void chooseFont(int element);
    void write3D();
    void setVisibleOnly(int n);
    // Runs a handling unless it is already running.
    bool enter(const char *handling);
    void leave(const char *handling);

    SummaryPlotsWindow &m_window;
    struct Group {
        QCheckBox *visible = nullptr;
        QCheckBox *labels = nullptr;
        toolcommon::plotoptions::ColourBox *colour = nullptr;
        QComboBox *subset = nullptr;
        QComboBox *statistic = nullptr;
    };
    std::array<Group, 4> m_groups;
    toolcommon::plotoptions::View3DGroup *m_view3D;
    QLineEdit *m_title, *m_leftTitle, *m_bottomTitle;
    std::set<std::string> m_running;
};

} // namespace skyrel
