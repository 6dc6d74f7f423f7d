#pragma once
// Collects doubles one at a time and then hands them over as a plain array of exactly the
// collected length. Callers read Values and Count directly (and may sort Values in place).
#include <cstdint>
#include <vector>

namespace skyrel
{

class DoubleArray
{
public:
    // Values gets `capacity` zero slots; GrowBy slots are added whenever the array is full.
    // Throws std::range_error for a negative capacity.
    DoubleArray(std::int32_t capacity, std::int32_t growBy);

    // Stores the value at index Count, growing Values first when it is full.
    void Add(double value);
    // Cuts Values to the Count collected values.
    void Shrink();

    std::vector<double> Values; // its size is the current capacity
    std::int32_t Count = 0;     // values stored: the first Count entries of Values
    std::int32_t GrowBy = 0;    // slots added when full; a step below 1 grows by 1
};

} // namespace skyrel
