/*
 * Rounds a number by formatting it to its field's width and parsing that text back.
 */
#include "formats/soil/numbers.h"

#include "platform/numbers.h"
#include "platform/rounding.h"

#include <optional>
#include <string>

namespace soilfile
{

double heldValue(double value, int width)
{
    const std::optional<std::string> text = platform::fittedNumberText(value, width);
    // An unchanged result can mean either an exact fit or no fit.
    return text ? readNumber(*text) : value;
}

double readNumber(std::string_view text)
{
    return platform::leadingNumber(text);
}

} // namespace soilfile
