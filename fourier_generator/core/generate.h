#pragma once
// Generation of daily weather from the climate file's parameters: rain by a second-order Markov
// chain and the mixed exponential, temperature and radiation as skewed noise shaped by the
// monthly frequency amplitudes, each month redrawn until its correlations and running statistics
// come close enough to the file's.
#include "fourier_generator/core/climate_file.h"

#include <array>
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
    // Days drawn between two calls of the still-working report inside one month.
    long long reportEvery = 10000000;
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
    // What the run cost: month attempts, radiation tries, and how often each test rejected
    // (the correlations M012, MO13, MO23, then the means and standard deviations).
    long long attempts = 0, radiationTries = 0;
    std::array<long long, 9> rejectedBy{};
};

using Progress = std::function<void(int year, int month)>;
// Called while one month takes long: the month, its attempts and the days drawn for it so far.
using StillWorking =
    std::function<void(int year, int month, long long attempts, long long daysDrawn)>;
// Days come month by month, each month once it is accepted.
using DaySink = std::function<void(const std::vector<Day> &month)>;

Result run(const climatefile::Parameters &p, const Answers &answers, const DaySink &sink,
           const Progress &progress = {}, const StillWorking &stillWorking = {});

} // namespace wxgen::generate
