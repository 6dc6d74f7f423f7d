/*
 * Formats the text of a generated weather file, with the heading and the day rows built separately
 * so that a caller can write rows as they come; rows stop after RAIN although the heading names
 * further columns.
 */
#include "fourier_generator/core/wtgfile.h"

#include "fourier_generator/core/climate_file.h"

namespace wxgen::wtgfile
{

std::vector<std::string> header(const std::string &code, double lat, double lon, double elev)
{
    std::string padded = code;
    // Short codes are filled with blanks and longer ones cut.
    padded.resize(4, ' ');
    return {climatefile::titleRecord("*GENERATED DATA : " + padded),
            "",
            climatefile::titleRecord("@ STAT      LAT     LONG  ELEV"),
            climatefile::stationRow(padded, lat, lon, elev),
            "",
            climatefile::titleRecord("@DATE  SRAD  TMAX  TMIN  RAIN  DEWP  WIND  PAR")};
}

std::string row(const generate::Day &day)
{
    // Leading zeros are lost in the number, so blanks restore the width: day 7 of 2005 becomes
    // 5007 with one blank before it.
    std::string date = std::to_string((day.year % 100) * 1000 + day.day);
    std::string line = std::string(5 - std::min<std::size_t>(5, date.size()), ' ') + date;
    for (double v : {day.srad, day.tmax, day.tmin, day.rain})
        line += ' ' + climatefile::fitted(v, 5, 1);
    return line;
}

} // namespace wxgen::wtgfile
