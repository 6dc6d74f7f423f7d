/*
 * Appends doubles to a vector that keeps spare zero slots; until Shrink() cuts them, only the
 * first Count entries are collected values.
 */
#include "weather_manager/core/dyn_array.h"

#include <stdexcept>
#include <string>

namespace skyrel
{

DoubleArray::DoubleArray(std::int32_t capacity, std::int32_t growBy) : GrowBy(growBy)
{
    if (capacity < 0)
        throw std::range_error("Range check error: array capacity " + std::to_string(capacity));
    Values.assign(static_cast<std::size_t>(capacity), 0.0);
}

void DoubleArray::Add(double value)
{
    const auto index = static_cast<std::size_t>(Count);
    if (index >= Values.size()) {
        // A growth step of 0 or less would leave no room for the value.
        const std::size_t step = GrowBy > 0 ? static_cast<std::size_t>(GrowBy) : 1;
        // With 10 slots full and a step of 5 the vector grows to 15, and the value takes index 10.
        Values.resize(index + step, 0.0);
    }
    Values[index] = value;
    ++Count;
}

void DoubleArray::Shrink()
{
    Values.resize(static_cast<std::size_t>(Count));
    Values.shrink_to_fit();
}

} // namespace skyrel
