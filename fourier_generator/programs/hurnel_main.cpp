// Hurnel: generates years of daily weather for a station from its <code>.cli and writes them as
// <code>.wtg in the current folder.
#include "fourier_generator/core/climate_file.h"
#include "fourier_generator/core/dialogue.h"
#include "fourier_generator/core/generate.h"
#include "fourier_generator/core/wtgfile.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/program_start.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <iostream>
#include <type_traits>

using namespace wxgen;

namespace
{
// The exit code tells the cases apart: 2 when no month could be accepted, 1 for a failure to read
// or write.
int fail(const std::string &message, int code)
{
    std::cout << message << std::endl;
    dialogue::pauseOnTerminal(std::cin, std::cout);
    return code;
}

// Quotes are removed before the number is read, and an answer with nothing left is refused. For a
// floating-point type the value is changed only when the text reads as a number.
template <typename T> bool parse(const std::string &answer, T &value)
{
    const std::string text = dialogue::unquoted(answer);
    if (text.empty())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> v = platform::parseNumber(text);
        if (v)
            value = static_cast<T>(*v);
        return v.has_value();
    } else {
        // Any other whole-number type stops the build here, since parseInt is handed the value
        // directly.
        static_assert(std::is_same_v<T, int>, "whole-number answers are read as int");
        return platform::fixed::parseInt(text, value);
    }
}

// Asks until the answer reads as a number inside its range; false at the end of the input.
template <typename T, typename Ok>
bool askNumber(const std::string &question, T &value, Ok ok, const std::string &range)
{
    for (;;) {
        const auto answer = dialogue::ask(std::cin, std::cout, question);
        if (!answer)
            return false;
        // parse stores the number before its range is tested, so a refused answer may stay in
        // value until the next one replaces it. Callers must use value only after a true result.
        if (parse(*answer, value) && ok(value))
            return true;
        std::cout << "Please enter " << range << "." << std::endl;
    }
}
} // namespace

// All questions are answered before the climate file is opened, so a fault in that file shows up
// only after the last answer. The generated rows then pass straight to the writer, month by month,
// and the output is committed once the whole run has finished.
int main()
{
    platform::startProgram(QStringLiteral("Hurnel"));
    std::string code;
    QString input;
    for (;;) {
        const auto answer =
            dialogue::ask(std::cin, std::cout, "ENTER THE NAME OF THE STATION (four letters):");
        if (!answer)
            return 1;
        // The quotes go first, so they do not count towards the four characters.
        code = dialogue::unquoted(*answer).substr(0, 4);
        // The code becomes part of two file names, and a separator in it would point them at
        // another folder.
        if (code.empty() || code.find_first_of("/\\") != std::string::npos) {
            std::cout << "Please enter a station code of 1 to 4 characters without / or \\."
                      << std::endl;
            continue;
        }
        // Blanks fill a short code, and they are part of the file names: ABC looks for "ABC .cli"
        // and later writes "ABC .wtg".
        code.resize(4, ' ');
        input = dialogue::findIgnoringCase(QString::fromLocal8Bit((code + ".cli").c_str()));
        if (!input.isEmpty())
            break;
        std::cout << "The file " << code << ".cli was not found." << std::endl;
    }
    generate::Answers answers;
    if (!askNumber(
            "ENTER THE NUMBER OF YEARS TO GENERATE:", answers.years,
            [](int v) { return v >= 1 && v <= 999; }, "a number of years from 1 to 999"))
        return 1;
    // The isfinite test turns away infinity and not-a-number, which the comparison with 0 alone
    // would not fully do.
    if (!askNumber(
            "ENTER THE ERROR ALLOWED FOR CORRELATIONS:", answers.error,
            [](double v) { return std::isfinite(v) && v > 0; },
            "an error above 0 (for example 0.1)"))
        return 1;
    if (!askNumber(
            "ENTER THE POSITIVE SEED FOR THE RANDON NUMBER GENERATOR:", answers.seed,
            [](std::int32_t v) { return v >= 1; }, "a seed from 1 to 2147483647"))
        return 1;
    // A smaller limit of days drawn per month, for tests that must reach it quickly.
    if (const char *cap = std::getenv("HURNEL_DRAW_CAP"))
        answers.drawCap = std::max(1LL, std::atoll(cap));
    // How often a long month says it is still at work, in days drawn (a few seconds by default).
    if (const char *every = std::getenv("HURNEL_REPORT_DAYS"))
        answers.reportEvery = std::max(1LL, std::atoll(every));

    std::cout << "READING THE CLIMATE FILE" << std::endl;
    std::vector<std::string> lines;
    const platform::Status read = platform::readTextLines(input, lines);
    if (!read)
        return fail(read.message.toStdString(), 1);
    climatefile::Parameters p;
    climatefile::ReadError error;
    // A fault in the climate file is reported with its line and column, so that the user can find
    // the value in a text editor.
    if (!climatefile::read(lines, p, error))
        return fail(QFileInfo(input).fileName().toStdString() + ", line " +
                        std::to_string(error.line) + ", column " + std::to_string(error.column) +
                        ": " + error.message,
                    1);

    // Lines are handed to the writer from here on, but the file is put in place only by commit;
    // each earlier return leaves without it.
    platform::AtomicTextWriter out(QDir::current().filePath(QString::fromStdString(code) + ".wtg"));
    for (const std::string &l : wtgfile::header(code, p.lat, p.lon, p.elev))
        out.writeLine(l);
    const generate::Result result = generate::run(
        p, answers,
        [&](const std::vector<generate::Day> &month) {
            for (const generate::Day &d : month)
                out.writeLine(wtgfile::row(d));
        },
        [&](int year, int month) {
            // Progress is told at the start of a new year: January of year 3 prints that 2 years
            // are done. The first January has nothing to report.
            if (month == 1 && year > 1)
                std::cout << year - 1 << " OF " << answers.years << " YEARS DONE" << std::endl;
            std::cout << "GENERATING DATA FOR YEAR " << year << " AND MONTH " << month << std::endl;
        },
        // A month can take minutes at a small error: the console shows it is still at work.
        [&](int year, int month, long long attempts, long long drawn) {
            std::cout << "STILL GENERATING YEAR " << year << " MONTH " << month << ": " << attempts
                      << " ATTEMPTS, " << drawn << " DAYS DRAWN; " << year - 1 << " OF "
                      << answers.years << " YEARS DONE" << std::endl;
        });
    // This return comes before the commit, which is what makes the message's last sentence true.
    // The most frequent rejecting test is named because it shows which demand the error limit made
    // too strict.
    if (!result.finished)
        return fail("Year " + std::to_string(result.year) + ", month " +
                        std::to_string(result.month) + ": no month was accepted within " +
                        std::to_string(answers.drawCap) +
                        " days drawn; the test that rejected most was " + result.test + " (" +
                        std::to_string(result.rejections) +
                        " times). Allow a larger error for correlations. No file was written.",
                    2);
    // Success is reported only once the commit has gone through, so an exit code of 0 means the
    // weather file is in place.
    const platform::Status written = out.commit();
    if (!written)
        return fail(written.message.toStdString(), 1);
    return 0;
}
