/*
 * Finds the lines that follow the @CTRNO and @N CON headers of a control file and either reads the
 * level data from them or replaces the current level in the raw bytes. readControlLevels hands
 * each @CTRNO pair to readControlLevel, so both judge a number the same way. rewriteControlLevel
 * works on byte positions instead of split strings, which is how mixed line ends stay intact.
 */
#include "tool_common/control_levels/control_levels.h"

#include "platform/fixed_format.h"

#include <cctype>
#include <string_view>

namespace toolcommon
{

// With several @CTRNO lines the last number wins, while the first bad one ends the scan. A header
// on the last line is passed over and leaves level as it was.
bool readControlLevel(const std::vector<std::string> &lines, int &level, int &badPosition)
{
    level = -1;
    badPosition = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string head = platform::fixed::upper(lines[i].substr(0, 6));
        if (head != "@CTRNO")
            continue;
        const std::string text = platform::fixed::trimmed(
            platform::fixed::columns(lines[i + 1], 1, 6), " \r", platform::fixed::Ends::Right);
        // A tab counts as an error even where parseInt accepts the text.
        if (platform::fixed::parseInt(text, level) && text.find('\t') == std::string::npos)
            continue;
        // Where the number goes wrong, for the message: past the leading blanks and a sign,
        // the first character that is no digit.
        size_t p = text.find_first_not_of(' ');
        p = p == std::string::npos ? text.size() : p;
        if (p < text.size() && (text[p] == '-' || text[p] == '+'))
            ++p;
        // For "  1x" p stops at index 3, reported as position 4; a blank field is trimmed to
        // nothing and gives 1.
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])))
            ++p;
        badPosition = static_cast<int>(p) + 1;
        return false;
    }
    return true;
}

namespace
{
// prefix must be given in capitals, as only the line's characters are raised.
bool startsWithUpper(const std::string &line, const char *prefix)
{
    const std::string_view p(prefix);
    if (line.size() < p.size())
        return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (platform::fixed::upper(line[i]) != p[i])
            return false;
    return true;
}
} // namespace

ControlLevels readControlLevels(const std::vector<std::string> &lines)
{
    ControlLevels result;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (startsWithUpper(lines[i], "@CTRNO") && i + 1 < lines.size()) {
            int level = -1;
            int bad = 0;
            if (readControlLevel({lines[i], lines[i + 1]}, level, bad))
                result.current = level;
            else if (result.badPosition == 0)
                result.badPosition = bad;
            ++i; // the level line is the line in hand
        }
        // Tests the line now in hand, so an @N CON header directly after @CTRNO still yields its
        // level.
        if (i < lines.size() && startsWithUpper(lines[i], "@N CON") && i + 1 < lines.size()) {
            result.levels.push_back(lines[i + 1]);
            ++i;
        }
    }
    return result;
}

bool rewriteControlLevel(const QByteArray &file, const QByteArray &levelItem, QByteArray &out)
{
    out.clear();
    QByteArray level = levelItem.left(2);
    while (level.size() < 2)
        level.append(' ');
    // Lines with their ends, so that the ends are written back as they were.
    struct Line {
        qsizetype start, length; // the text, without its end
    };
    std::vector<Line> lines;
    for (qsizetype at = 0; at < file.size();) {
        qsizetype end = at;
        while (end < file.size() && file[end] != '\r' && file[end] != '\n')
            ++end;
        lines.push_back({at, end - at});
        if (end < file.size() && file[end] == '\r' && end + 1 < file.size() &&
            file[end + 1] == '\n')
            at = end + 2;
        else
            at = end + 1;
    }
    QByteArray result = file;
    qsizetype shift = 0; // bytes added by padding short level lines
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArray head = file.mid(lines[i].start, std::min<qsizetype>(lines[i].length, 6));
        if (head.toUpper() != "@CTRNO")
            continue;
        // Levels already written for an earlier header are dropped here, because out is set only
        // at the end.
        if (i + 1 >= lines.size())
            return false;
        const Line &levelLine = lines[i + 1];
        // Line starts were measured in the unpadded file, so shift carries them over to result. A
        // level line of five characters gets one blank, and every later line then lies one byte
        // further on.
        const qsizetype at = levelLine.start + shift;
        if (levelLine.length < 6) {
            const qsizetype pad = 6 - levelLine.length;
            result.insert(at + levelLine.length, QByteArray(pad, ' '));
            shift += pad;
        }
        result.replace(at + 4, 2, level);
        ++i;
    }
    out = result;
    return true;
}

} // namespace toolcommon
