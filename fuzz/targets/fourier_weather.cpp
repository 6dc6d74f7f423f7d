// The daily weather file as the Fourier estimator reads it: a file that reads gives records of a
// real day of a real month with values the estimator can sum; one that does not names the file,
// and the line when a line is at fault.
#include "fourier_generator/core/weatherfile.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"

#include <cmath>
#include <regex>

KAVEL_FUZZ_TARGET(fourier_weather)
{
    const QString path = kavelfuzz::writeInput("FUZZ.WTH", data, size);
    const size_t lines =
        platform::splitLines(QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size)))
            .size();
    wxgen::weatherfile::DailyFile file;
    std::string error;
    if (!wxgen::weatherfile::read(path, file, error)) {
        if (error.find("FUZZ.WTH") == std::string::npos)
            kavelfuzz::fail("a refused weather file is not named: " + error);
        static const std::regex lineNumber(", line ([0-9]+)");
        std::smatch m;
        if (std::regex_search(error, m, lineNumber)) {
            const unsigned long n = std::stoul(m[1].str());
            if (n < 1 || n > lines)
                kavelfuzz::fail("a refusal names a line outside the file: " + error);
        }
        return 0;
    }
    for (double v : {file.lat, file.lon, file.elev})
        if (!std::isfinite(v))
            kavelfuzz::fail("a station position that is no number");
    int previousLine = 0;
    for (const wxgen::weatherfile::Record &r : file.records) {
        if (r.day < 1 || r.day > 366 || r.month < 1 || r.month > 12 || r.dayOfMonth < 1 ||
            r.dayOfMonth > 32)
            kavelfuzz::fail("a record outside the calendar");
        if (r.line <= previousLine || static_cast<size_t>(r.line) > lines)
            kavelfuzz::fail("a record that names no line of its own");
        previousLine = r.line;
        for (double v : {r.srad, r.tmax, r.tmin, r.rain})
            if (!std::isfinite(v))
                kavelfuzz::fail("a weather value the estimator cannot sum");
    }
    return 0;
}
