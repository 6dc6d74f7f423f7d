#include "sunflower_model/core/weather.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/field_reader.h"
#include "sunflower_model/core/generator.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/stop.h"

#include "formats/weather/daily_weather_file.h"
#include "formats/weather/weather_folder.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace kelmar::dailyweather
{

using namespace platform::fixed;

namespace
{
constexpr double DegToRad = 0.01745328;
constexpr double Pi = 3.14159;

const char *const Key = "IPWTH";

// A date as the weather file writes it, five digits (00150).
std::string yyddd(int date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%05d", dates::toYYDDD(date));
    return text;
}

bool blankFirst80(const std::string &line)
{
    const size_t n = std::min<size_t>(line.size(), 80);
    for (size_t k = 0; k < n; ++k)
        if (line[k] != ' ' && line[k] != '\t')
            return false;
    return true;
}

// The fields the model takes from a daily weather line, in the order they are checked: the
// date in columns 1-5, then five-column values each after one blank column, from SRAD in 7-11
// to the eighth value in 49-53, wherever a header line puts its names.
constexpr std::array<weather::Variable, 8> DailyVariables = {
    weather::SRAD, weather::TMAX, weather::TMIN, weather::RAIN,
    weather::DEWP, weather::WIND, weather::PAR,  weather::EVAP};
// The first four, which every day must give.
constexpr size_t RequiredVariables = 4;

weather::ColumnMap dailyColumns()
{
    weather::ColumnMap map;
    for (size_t v = 0; v < DailyVariables.size(); ++v) {
        map.Present[DailyVariables[v]] = true;
        map.Columns[DailyVariables[v]] = 7 + 6 * static_cast<int>(v);
    }
    return map;
}

// Reads the weather file named in the state whole and returns its station line, the first
// data line (sections before it passed over); the days are the data lines after it, read by
// the weather core's reader. A field that does not read stops with the file, the line and the
// field, as the model's own fixed fields do, in the reader's own words (a line cut short inside a
// field is said so); a blank radiation, temperature or rain, which the day cannot do without,
// stops the same way, while a blank dew point, wind, PAR or eighth value reads 0 (the day then
// takes its fall-back); the dates are checked day by day as they are supplied.
std::string openWeatherFile(State &s)
{
    auto &r = s.weatherReader;
    const QString path = input::pathOf(s.id.weatherFolder, s.id.weatherFileName);
    const std::string file = trimmed(s.id.weatherFileName);
    r.records.clear();
    r.next = 0;
    r.lineCounter = 0;
    r.open = false;
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        raiseStop(Key, FileLayer::CannotOpen, file, 0, "Cannot open " + path.toStdString());
    r.open = true;
    r.openPath = path.toStdString();

    size_t next = 0;
    std::string station;
    LineKind kind;
    do {
        kind = ReadNextDataLine(lines, next, r.lineCounter, station);
    } while (kind == LineKind::Section);
    if (kind != LineKind::Data)
        raiseStop(Key, -1, file, r.lineCounter);
    const int stationLine = r.lineCounter;
    // Only a line's first 80 columns are the model's: one blank there is passed over.
    for (std::string &line : lines)
        if (line.size() > 80)
            line.resize(80);

    weather::DailyReadOptions options;
    options.strict = true;
    options.headersPassedOver = true;
    options.remarks = false;
    options.days = weather::DailyReadOptions::Days::Any;
    options.blank = std::numeric_limits<double>::quiet_NaN(); // told apart below
    options.only.assign(DailyVariables.begin(), DailyVariables.end());
    options.columns = dailyColumns();
    weather::DailyFileData data;
    if (!weather::readDailyData(path, lines, next - 1, data, options)) {
        const weather::DailyFault &f = data.fault;
        const std::string &text = lines[static_cast<size_t>(f.line - 1)];
        const FieldLine l(text, file, f.line, Key);
        if (f.kind == weather::DailyFault::BadValue)
            l.fail(FileLayer::NotANumber, weather::TableVariables[f.variable], f.column,
                   f.column + 4, f.cutShort ? "the line is cut short" : nullptr);
        if (!text.empty() && text[0] == '*')
            raiseStop(Key, -1, file, f.line); // a section where a day was expected
        l.fail(FileLayer::NotANumber, "DATE", 1, 5);
    }
    r.records.reserve(data.days.size());
    for (size_t k = 0; k < data.days.size(); ++k) {
        WeatherRecord rec;
        rec.line = data.lines[k];
        rec.written = data.written[k];
        for (size_t v = 0; v < DailyVariables.size(); ++v) {
            double value = data.days[k].values[DailyVariables[v]];
            if (std::isnan(value)) {
                if (v < RequiredVariables) {
                    const int first = dailyColumns().Columns[DailyVariables[v]];
                    const std::string &text = lines[static_cast<size_t>(rec.line - 1)];
                    const bool cut =
                        static_cast<int>(platform::rightTrimmedView(text).size()) < first;
                    FieldLine(text, file, rec.line, Key)
                        .fail(FileLayer::NotANumber, weather::TableVariables[DailyVariables[v]],
                              first, first + 4,
                              cut ? "the line is cut short before it" : "the field is blank");
                }
                value = 0;
            }
            rec.values[v] = value;
        }
        r.records.push_back(rec);
    }
    r.lineCounter = stationLine;
    return station;
}

// The next day of the open file; a file without one stops (reported under MISC).
const WeatherRecord &nextRecord(State &s)
{
    auto &r = s.weatherReader;
    if (r.next >= r.records.size())
        raiseStop(Key, -1, trimmed(s.id.weatherFileName), r.lineCounter);
    const WeatherRecord &rec = r.records[r.next++];
    r.lineCounter = rec.line;
    return rec;
}

void readStationLine(State &s, const std::string &line)
{
    auto &w = s.dayWeather;
    FieldLine l(line, trimmed(s.id.weatherFileName), s.weatherReader.lineCounter, Key);
    // The weather library's station columns; the implied decimals of a field written without
    // a point are the model's.
    const auto read = [&l](::weather::StationColumn c, int decimals) {
        const ::weather::StationField &f = ::weather::StationLineFields[c];
        return l.f(f.first, f.last, decimals, f.name);
    };
    w.latitude = read(::weather::StationLat, 3);
    w.longitude = read(::weather::StationLong, 3);
    w.elevation = read(::weather::StationElev, 0);
    w.TAV = read(::weather::StationTav, 1);
    w.AMP = read(::weather::StationAmp, 1);
    w.REFHT = read(::weather::StationRefht, 1);
    w.WNDHT = read(::weather::StationWndht, 1);
    w.stationCO2 = read(::weather::StationCo2, 0);
    if (w.REFHT <= 0)
        w.REFHT = 1.5;
    if (w.WNDHT <= 0)
        w.WNDHT = 2.0;
}

// The weather file of the next year: characters 5-6 of the name carry the year. Its station
// line is passed over: the station stays the first file's.
void openNextYearFile(State &s)
{
    auto &name = s.id.weatherFileName;
    int year = 0;
    if (name.size() < 6 || !readInt(name.substr(4, 2), year) ||
        trimmed(name.substr(4, 2)).size() != 2)
        raiseStop(Key, FileLayer::BadValue, trimmed(name), s.weatherReader.lineCounter,
                  "The file name has no two-digit year in characters 5-6");
    const int next = (year + 1) % 100;
    name[4] = static_cast<char>('0' + next / 10);
    name[5] = static_cast<char>('0' + next % 10);
    openWeatherFile(s);
}

} // namespace

LineKind ReadNextDataLine(const std::vector<std::string> &lines, size_t &next, int &lineCounter,
                          std::string &line)
{
    while (next < lines.size()) {
        const std::string &l = lines[next++];
        ++lineCounter;
        if (!l.empty() && (l[0] == '!' || l[0] == '@'))
            continue;
        if (blankFirst80(l))
            continue;
        line = l;
        return l[0] == '*' ? LineKind::Section : LineKind::Data;
    }
    return LineKind::End;
}

bool FindFileSection(const std::vector<std::string> &lines, size_t &next, int &lineCounter,
                     const std::string &section)
{
    const std::string wanted = upper(fmtText(section, 6));
    lineCounter = 1;
    next = 0;
    while (next < lines.size()) {
        const std::string head = upper(field(lines[next], 1, 6));
        ++next;
        if (head == wanted)
            return true;
        ++lineCounter;
    }
    return false;
}

void IPWTH(State &s)
{
    auto &r = s.weatherReader;
    auto &w = s.dayWeather;
    const int today = s.currentDate;
    if (today == s.controls.SDATE || !r.open) {
        readStationLine(s, openWeatherFile(s));
        int date = dates::completeNear(nextRecord(s).written, s.controls.SDATE);
        if (date > s.controls.SDATE)
            raiseStop(Key, 1, trimmed(s.id.weatherFileName), r.lineCounter);
        // Stand before the first record of the start day or later: a file that lacks the day
        // before the start still gives the start day its own record, and one that lacks the
        // start day is refused by the check below rather than handing it the next day's.
        while (date < s.controls.SDATE) {
            if (r.next >= r.records.size())
                openNextYearFile(s);
            date = dates::completeNear(nextRecord(s).written, s.controls.SDATE);
        }
        --r.next;
        --r.lineCounter;
    }
    if (r.next >= r.records.size())
        openNextYearFile(s);
    const WeatherRecord &rec = nextRecord(s);
    const int date = dates::completeNear(rec.written, today);
    w.SRAD = rec.values[0];
    w.TMAX = rec.values[1];
    w.TMIN = rec.values[2];
    w.RAIN = rec.values[3];
    w.DEWP = rec.values[4];
    w.WIND = rec.values[5];
    w.PAR = rec.values[6];
    w.eighth = rec.values[7];
    const std::string file = trimmed(s.id.weatherFileName);
    // The reader leaves the dates to these checks: a record is today's and no other day's. A
    // date that is no day, a day already supplied or a later day (the file lacks today) would
    // give today the weather of another day, and every day after it too.
    int year = 0, day = 0;
    dates::SplitYearDay(date, year, day);
    if (year < 1 || day < 1 || day > dates::DaysInYear(year))
        raiseStop(Key, FileLayer::BadValue, file, r.lineCounter,
                  "Field DATE, columns 1-5: " + std::to_string(rec.written) +
                      " is not a day of a year (YYDDD)");
    if (dates::DaysBetween(today, date) < 0)
        raiseStop(Key, FileLayer::BadValue, file, r.lineCounter,
                  "Field DATE, columns 1-5: " + std::to_string(rec.written) +
                      " comes before the day it was to supply");
    if (dates::DaysBetween(today, date) > 0)
        raiseStop(Key, 2, file, r.lineCounter,
                  "Field DATE, columns 1-5: " + yyddd(rec.written) + " is not the next day: day " +
                      yyddd(today) + " is missing");
    if (w.SRAD <= 0 || w.RAIN < 0)
        raiseStop(Key, 3, file, r.lineCounter);
    if (nint(w.TMAX * 100) == 0 && nint(w.TMIN * 100) == 0)
        raiseStop(Key, 4, file, r.lineCounter);
    if (w.TMAX == w.TMIN)
        raiseStop(Key, 5, file, r.lineCounter);
    if (w.TMIN > w.TMAX)
        raiseStop(Key, 6, file, r.lineCounter);
    if (w.DEWP <= 0)
        w.DEWP = w.TMIN + 2.0;
    if (w.WIND <= 0)
        w.WIND = 86.4;
}

void SelectWeatherModification(State &s)
{
    const auto &entries = s.management.modifications;
    auto &r = s.weatherReader;
    const ModificationEntry *inForce = nullptr;
    for (const auto &e : entries) {
        if (e.date > s.currentDate)
            break;
        inForce = &e;
    }
    if (!inForce)
        return;
    bool active = false;
    for (size_t k = 0; k < 8; ++k) {
        const double v = inForce->value[k];
        double offset = 0, factor = 1;
        switch (inForce->op[k]) {
        case 'A':
            offset = v;
            break;
        case 'S':
            offset = -v;
            break;
        case 'M':
            factor = v;
            break;
        case 'R':
            if (v >= 0) {
                offset = v;
                factor = 0;
            }
            break;
        default:
            break;
        }
        r.offset[k] = offset;
        r.factor[k] = factor;
        if (offset != 0 || factor != 1)
            active = true;
    }
    r.modificationActive = active ? 'Y' : 'N';
}

void WTHMOD(State &s)
{
    auto &w = s.dayWeather;
    const auto &r = s.weatherReader;
    auto apply = [&r](size_t k, double value) {
        if (r.offset[k] == 0 && r.factor[k] == 1)
            return value;
        return r.offset[k] + r.factor[k] * value;
    };
    if (!(r.offset[0] == 0 && r.factor[0] == 1)) {
        w.daylength = apply(0, w.daylength);
        w.sunrise = 12 - w.daylength / 2;
        w.sunset = 12 + w.daylength / 2;
        w.declination = DeclinationFromDaylength(w.daylength, w.latitude);
    }
    if (!(r.offset[1] == 0 && r.factor[1] == 1)) {
        const double old = w.SRAD;
        w.SRAD = apply(1, w.SRAD);
        if (w.PAR > 0 && old != 0)
            w.PAR *= w.SRAD / old;
    }
    w.TMAX = apply(2, w.TMAX);
    w.TMIN = apply(3, w.TMIN);
    w.RAIN = apply(4, w.RAIN);
    if (!(r.offset[5] == 0 && r.factor[5] == 1))
        w.CO2 = r.offset[5] + r.factor[5] * 330;
    w.DEWP = apply(6, w.DEWP);
    w.WIND = apply(7, w.WIND);
    if (w.CO2 <= 0 || w.daylength < 0 || w.SRAD <= 0 || w.RAIN < 0 || (w.TMAX == 0 && w.TMIN == 0))
        raiseStop("WTHMOD", 1, trimmed(s.id.weatherFileName), s.weatherReader.lineCounter);
}

Daylength dayLength(int dayOfYear, double latitude)
{
    Daylength d{};
    d.declination = -23.45 * std::cos(6.28318 * (dayOfYear + 10) / 365.0);
    double x = std::tan(d.declination * DegToRad) * std::tan(latitude * DegToRad);
    x = std::clamp(x, -1.0, 1.0);
    d.daylength = 12 + 24 * std::asin(x) / Pi;
    d.sunrise = 12 - d.daylength / 2;
    d.sunset = 12 + d.daylength / 2;
    return d;
}

double DeclinationFromDaylength(double daylength, double latitude)
{
    if (latitude >= 0 && latitude < 0.1) {
        latitude = 0.1;
        daylength = 12.00573;
    } else if (latitude > -0.1 && latitude < 0) {
        latitude = -0.1;
        daylength = 11.99427;
    }
    return std::atan(std::sin(Pi * (daylength - 12) / 24) / std::tan(latitude * DegToRad)) /
           DegToRad;
}

double ExtraterrestrialRadiation(double srad, double latitude, double daylength, double declination)
{
    const double a = std::sin(declination * DegToRad) * std::sin(latitude * DegToRad);
    const double b = std::cos(declination * DegToRad) * std::cos(latitude * DegToRad);
    const double s = b != 0 ? std::clamp(a / b, -1.0, 1.0) : 1.0;
    const double integral = daylength * a + 7.6394434 * b * std::sqrt(1 - s * s);
    const double clearSky = integral * 3600 * 1368 * 0.77e-6;
    if (clearSky <= 0)
        return 1;
    return std::clamp(1 - srad / clearSky, 0.0, 1.0);
}

double HourlyWeather(double daylength, double sunrise, double sunset, double tmax, double tmin,
                     double srad, double &par)
{
    const double t0 = sunrise + 1;
    const double period = daylength / 2 + 2;
    const double ts = tmin + (tmax - tmin) * std::sin(1.570795 * (sunset - t0) / period);
    const double tn = (tmin - 0.11080315 * ts) / 0.8891969;
    double sum = 0;
    for (int h = 1; h <= 24; ++h) {
        double t;
        if (h >= t0 && h <= sunset) {
            t = tmin + (tmax - tmin) * std::sin(1.570795 * (h - t0) / period);
        } else {
            const double n = h > sunset ? h - sunset : 24 - sunset + h;
            t = tn + (ts - tn) * std::exp(-2.2 * n / (25 - daylength));
        }
        sum += t;
    }
    if (par <= 0)
        par = 2 * srad;
    return sum / 24;
}

void supplyDailyWeather(State &s)
{
    auto &w = s.dayWeather;
    switch (s.controls.WTHER) {
    case 'M':
    case 'G':
        IPWTH(s);
        break;
    case 'S':
    case 'W':
        w.REFHT = 1.5;
        w.WNDHT = 2.0;
        w.stationCO2 = 0;
        w.SRAD = w.TMAX = w.TMIN = w.RAIN = w.PAR = w.eighth = -99;
        generator::WGEN(s);
        break;
    default:
        raiseStop("WEATHR", 1);
    }
    w.CO2 = w.stationCO2 > 0 ? w.stationCO2 : 330;
    const Daylength d = dayLength(s.dayOfYear, w.latitude);
    w.daylength = d.daylength;
    w.declination = d.declination;
    w.sunrise = d.sunrise;
    w.sunset = d.sunset;
    if (!s.management.modifications.empty())
        SelectWeatherModification(s);
    if (s.weatherReader.modificationActive == 'Y')
        WTHMOD(s);
    w.cloudiness = ExtraterrestrialRadiation(w.SRAD, w.latitude, w.daylength, w.declination);
    w.curveMean = HourlyWeather(w.daylength, w.sunrise, w.sunset, w.TMAX, w.TMIN, w.SRAD, w.PAR);
}

} // namespace kelmar::dailyweather
