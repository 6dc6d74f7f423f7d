#pragma once
// The Fourier weather generator's random numbers: ran2 (two combined congruential generators with a
// 32-entry shuffle) whose first state lives in the caller's seed variable, and skewed deviates
// of zero mean from a mixture of two uniform distributions.
#include <cstdint>
#include <vector>

namespace wxgen::random
{

// A uniform deviate in (0, 1), in single precision, at most 0.99999988. A seed of 0 or below
// restarts the generator from its magnitude (from 1 for 0, -1 and -2^31) and leaves a positive
// value; a positive seed continues from the state it holds.
float ran2(std::int32_t &seed);
// A series of n draws into out: the first starts from `seed` as ran2 does, the rest continue
// it. `unused` more draws of the series follow that the caller does not look at; they cost
// nothing unless a later call continues the sequence instead of restarting it, and leave the
// generator exactly where n + unused calls of ran2 would.
void series(std::int32_t seed, int n, float *out, int unused = 0);
// Puts the program-wide part of the generator back to its state before the first seeding.
void resetRan2();

// out[i] from the selector and position deviates, scale p and skewness coefficient q.
void SkewedDeviate(const float *selectors, const float *positions, int n, double p, double q,
                   double *out);

} // namespace wxgen::random
