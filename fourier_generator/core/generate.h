#pragma once
// Generation of daily weather from the climate file's parameters: rain by a second-order Markov
// chain and the mixed exponential, temperature and radiation as skewed noise shaped by the
// monthly frequency amplitudes, each month redrawn until its correlations and running statistics
// come close enough to the file's.
#include "fourier_generator/core/climate_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wxgen::generate
{

struct Answers {
    int years = 1;
    double error = 0.1;            // allowed distance of each correlation from its target
    std::int32_t seed = 1;         // 1 .. 2147483647
    long long drawCap = 100000000; // days drawn per month (attempts and radiation tries)
};

struct Day {
    int year = 0; // 1 .. years
    int day = 0;  // 1 .. 365
    double srad = 0, tmax = 0, tmin = 0, rain = 0;
};

struct Result {
    bool finished = false;
    // When the cap was reached: where, and which test rejected most.
    int year = 0, month = 0;
    std::string test;
    long long rejections = 0;
    long long daysDrawn = 0; // over the whole run: every day of every attempt and try
};

using Progress = std::function<void(int year, int month)>;
// Days come month by month, each month once it is accepted.
using DaySink = std::function<void(const std::vector<Day> &month)>;

Result run(const climatefile::Parameters &p, const Answers &answers, const DaySink &sink,
           const Progress &progress = {});

} // namespace wxgen::generate
