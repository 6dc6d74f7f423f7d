#pragma once
// Every fatal condition of the model ends in one stop value: the six-character key of the
// raising routine, a number, the file and line concerned. Core code throws it; the driver
// returns it; only the program's main shows the message and exits.
#include <exception>
#include <string>
#include <vector>

namespace kelmar
{

// Numbers of our own file layer, looked up under the raising routine's key in MODEL.ERR.
namespace FileLayer
{
constexpr int CannotOpen = 5001;
constexpr int EndOfFile = 5002;
constexpr int NotANumber = 5003;
constexpr int TableTooLong = 5004;
constexpr int BadValue = 5005;
constexpr int CannotWrite = 5006;
constexpr int BadArgument = 5007;
constexpr int NotAvailable = 5008;
} // namespace FileLayer

struct Stop {
    std::string key; // six characters, blank-padded
    int number = 0;
    std::string file; // blank when no file is concerned
    int line = 0;
    std::string detail; // e.g. the field and its columns
    // A plain stop prints these lines instead of a MODEL.ERR message and does not wait.
    std::vector<std::string> plainLines;
};

class StopError : public std::exception
{
public:
    explicit StopError(Stop stop) : m_stop(std::move(stop)) {}
    const char *what() const noexcept override { return m_stop.key.c_str(); }
    const Stop &stop() const { return m_stop; }

private:
    Stop m_stop;
};

[[noreturn]] void raiseStop(const std::string &key, int number, const std::string &file = {},
                            int line = 0, const std::string &detail = {});

} // namespace kelmar
