#pragma once
// The station-table chart's variables and its 24 series: which series shows which variable of
// the first or the comparison table, drawn how.
#include <QString>
#include <array>

namespace skyrel
{

// One variable of the chart: its field, the plot selection caption and the two axis titles.
struct ChartVariable {
    const char *field;
    const char *caption;
    const char *initTitle;   // written by the initialisations
    const char *dialogTitle; // written by ticking the row in the plot selection
};
const std::array<ChartVariable, 12> &chartVariables();
// Row (0-11) of a field name, upper-cased and trimmed; -1 when it is none of the twelve.
int chartVariableRow(const QString &field);

inline constexpr int ChartSeriesCount = 24;

struct ChartSeriesStyle {
    int row;     // the variable, 0-11
    bool second; // of the comparison table
    const char *title;
    bool bars;       // rain: a spike from 0 at each date
    unsigned rgb;    // default colour, 0xRRGGBB
    bool dateLabels; // shown, the bottom axis reads as dates
};
// Series 1..24 as numbered in the window.
const ChartSeriesStyle &chartSeriesStyle(int number);
// The series of a variable row (0-11) of table 1 or 2; 0 when none.
int chartSeriesOfRow(int row, bool second);

} // namespace skyrel
