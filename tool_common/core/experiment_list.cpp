/*
 * Joins the four parts of a list line with single blanks; only a one-digit number is padded, 7
 * becoming " 7".
 */
#include "tool_common/core/experiment_list.h"

namespace tool_common
{

std::string experimentListLine(int number, const std::string &fileName, const std::string &ext,
                               const std::string &name)
{
    std::string n = std::to_string(number);
    if (n.size() < 2)
        n.insert(0, 2 - n.size(), ' ');
    return n + ' ' + fileName + ' ' + ext + ' ' + name;
}

} // namespace tool_common
