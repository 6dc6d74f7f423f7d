/*
 * Links three numberings: a field name leads to a variable row, a row plus the choice of table
 * leads to a series number, and a series number leads to its drawing style. The order of the
 * variable list defines the rows that the style table refers to, so the two must be changed
 * together. Both are constant data.
 */
#include "weather_manager/core/table_chart_series.h"

namespace skyrel
{

const std::array<ChartVariable, 12> &chartVariables()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<ChartVariable, 12> variables = {{
        {"TMAX", "Maximum Temperature", "Temperature (°C)", "Temperature (°C)"},
        {"TMIN", "Minimum Temperature", "Temperature (°C)", "Temperature (°C)"},
        {"RAIN", "Rainfall (mm)", "Rain (mm)", "Rain (mm)"},
        {"SRAD", "Solar Radiation", "Radiation (Mj/m2/day)", "Radiation (Mj/m2/day)"},
        {"SUNH", "Sunshine Hours", "Hours", "Hours"},
        {"DEWP", "Dew Point", "Temperature (°C)", "Dew Point (°C)"},
        {"WIND", "Wind", "Km (day)", "Wind (km/h)"},
        {"PAR", "PAR", "Mol/m2/day", "PAR"},
        {"TDRY", "TDRY", "Temperature (°C)", "TDRY"},
        {"TWET", "TWET", "Temperature (°C)", "TWET"},
        {"EVAP", "EVAP", "mm", "EVAP"},
        {"RHUM", "RHUM", "%", "RHUM"},
    }};
    return variables;
}

int chartVariableRow(const QString &field)
{
    // " tmax " becomes TMAX and gives row 0; an empty name matches nothing and gives -1.
    const QString name = field.trimmed().toUpper();
    for (std::size_t i = 0; i < chartVariables().size(); ++i)
        if (name == QLatin1String(chartVariables()[i].field))
            return int(i);
    return -1;
}

namespace
{
// Indexed by series number - 1.
const ChartSeriesStyle Styles[ChartSeriesCount] = {
    {1, false, "TMIN", false, 0x00FF00, false},  // 1
    {0, false, "TMAX", false, 0x0000FF, true},   // 2
    {2, false, "Rain", true, 0xFF0000, true},    // 3
    {3, false, "SRAD", false, 0xFF00FF, true},   // 4
    {4, false, "SUNH", false, 0x008080, true},   // 5
    {1, true, "TMIN2", false, 0xFF00FF, true},   // 6
    {0, true, "TMAX2", false, 0xFF0000, true},   // 7
    {2, true, "Rain2", true, 0x00FF00, true},    // 8
    {3, true, "SRAD2", false, 0x800000, true},   // 9
    {4, true, "SUNH2", false, 0x0000FF, true},   // 10
    {5, false, "DEWP", false, 0x800000, true},   // 11
    {6, false, "WIND", false, 0xFFFF00, false},  // 12
    {7, false, "PAR", false, 0x800080, false},   // 13
    {8, false, "TDRY", false, 0x008000, true},   // 14
    {9, false, "TWET", false, 0x000080, false},  // 15
    {10, false, "EVAP", false, 0x808000, false}, // 16
    {11, false, "RHUM", false, 0x000000, true},  // 17
    {5, true, "DEWP2", false, 0x800000, true},   // 18
    {6, true, "WIND2", false, 0xFFFF00, false},  // 19
    {7, true, "PAR2", false, 0x800080, false},   // 20
    {8, true, "TDRY2", false, 0x008000, false},  // 21
    {9, true, "TWET2", false, 0x000080, false},  // 22
    {10, true, "EVAP2", false, 0x808000, false}, // 23
    {11, true, "RHUM2", false, 0x000000, false}, // 24
};
} // namespace

// number must be 1..24, as it indexes the table directly; the 0 that chartSeriesOfRow returns for
// no match must not be passed on.
const ChartSeriesStyle &chartSeriesStyle(int number)
{
    return Styles[number - 1];
}

// Series numbers do not follow the rows: row 0 is series 2 for the first table and 7 for the
// comparison table. Each pair of row and table occurs once in Styles, so the first match is the
// only one.
int chartSeriesOfRow(int row, bool second)
{
    for (int i = 0; i < ChartSeriesCount; ++i)
        if (Styles[i].row == row && Styles[i].second == second)
            return i + 1;
    return 0;
}

} // namespace skyrel
