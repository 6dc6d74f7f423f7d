#pragma once
// The Fourier climate file: one station's rain, temperature and radiation parameters, daily
// curves and monthly harmonics in 815 fixed-column lines. One field table per row kind serves the
// writer, the reader and the tests.
#include <array>
#include <string>
#include <vector>

namespace wxgen::climatefile
{

// A number field: first column (1-based), width and decimals. `point` keeps the decimal point
// of a field without decimals ("10." for 10).
struct Field {
    int column;
    int width;
    int decimals;
    bool point = false;
};

// Station row, precipitation rows (ten values), additional-variable rows (twelve values), daily
// rows (six values) and harmonic rows (31 values).
const std::array<Field, 3> &stationFields();
const std::array<Field, 10> &precipitationFields();
const std::array<Field, 12> &additionalFields();
const std::array<Field, 6> &dailyFields();
Field harmonicField(int k); // k = 1..31

// The value right-aligned in its field, rounded to its decimals. A value too wide for them is
// written with fewer decimals, then as a whole number without a point; the zero before the point
// of a value between -1 and 1 is left out when the width has no room for it. Not-a-number and
// infinite values as "NaN" and "INF"; asterisks when nothing fits.
std::string fitted(double value, int width, int decimals, bool point = false);

// A title or column line: the text, blanks to column 80.
std::string titleRecord(const std::string &text);
// "  CODE" with LAT, LONG and ELEV in their fields; the generated weather file shares it.
std::string stationRow(const std::string &code, double lat, double lon, double elev);

struct Parameters {
    std::string code; // four characters
    double lat = 0, lon = 0, elev = 0;
    // P0, P01, P11, P001, P011, P101, P111, MEALP, MEB1, MEB2 by month.
    std::array<std::array<double, 10>, 12> precipitation{};
    // MTMAX, STMAX, MTMIN, STMIN, MSRAD, SSRAD, SKMAX, SKMIN, SKRAD, M012, MO13, MO23 by month.
    std::array<std::array<double, 12>, 12> additional{};
    // TMAXD, TMAXW, TMIND, TMINW, SRADD, SRADW by day of the year.
    std::array<std::array<double, 6>, 365> means{}, sds{};
    // TMAX, TMIN, SRAD harmonics by month, 31 values each.
    std::array<std::array<std::array<double, 31>, 12>, 3> harmonics{};
};

// The 815 lines, without line ends.
std::vector<std::string> write(const Parameters &p);

// Reads the lines back. On a fault returns false with the line (1-based), the column and what
// was expected.
struct ReadError {
    int line = 0;
    int column = 0;
    std::string message;
};
bool read(const std::vector<std::string> &lines, Parameters &p, ReadError &error);

} // namespace wxgen::climatefile
