/*
 * Turns date fields of several widths into one integer key and writes such a key back as
 * fixed-width text. Parsing trims the field, picks the date form from its inner blank or its
 * length, and checks the day against its year. The text functions turn a key of 0 or less into
 * empty text, so a failed parse passes straight through them.
 */
#include "formats/outputs/dates.h"

#include "platform/fixed_format.h"
#include "platform/years.h"

#include <cstdio>

namespace outputs
{

int dayOfYearKey(std::string_view field)
{
    const std::string_view t = platform::fixed::trimmedView(
        platform::fixed::trimmedView(field, " \r", platform::fixed::Ends::Right),
        platform::fixed::Spaces, platform::fixed::Ends::Left);
    // The digits are checked first, so a sign, a point or an inner blank is refused before
    // parseInt is called.
    auto number = [](std::string_view s, int &v) {
        if (s.empty())
            return false;
        for (char c : s)
            if (c < '0' || c > '9')
                return false;
        return platform::fixed::parseInt(s, v);
    };
    int year = 0, day = 0, v = 0;
    // After the trimming a blank can only stand inside the text: "2026  45" splits at offset 4
    // into year 2026 and day 45.
    const size_t blankAt = t.find(' ');
    if (blankAt != std::string_view::npos) {
        const std::string_view d = platform::fixed::trimmedView(
            platform::fixed::trimmedView(t.substr(blankAt), " \r", platform::fixed::Ends::Right),
            platform::fixed::Spaces, platform::fixed::Ends::Left);
        if (blankAt != 4 || !number(t.substr(0, 4), year) || d.size() > 3 || !number(d, day))
            return 0;
    } else if (t.size() <= 5 && number(t, v)) {
        // "26110" gives 26, still to be completed, and day 110. Six digits fit neither this form
        // nor the next and end as 0.
        year = platform::completeYear(v / 1000);
        day = v % 1000;
    } else if (t.size() == 7 && number(t, v)) {
        year = v / 1000;
        day = v % 1000;
    } else {
        return 0;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year < 1 || day < 1 || day > (leap ? 366 : 365))
        return 0;
    // The day is at most 366 here, so dividing by 1000 and taking the remainder gets both parts
    // back.
    return year * 1000 + day;
}

std::string_view dayOfYearText(int key, char (&room)[16])
{
    if (key <= 0)
        return {};
    const int year = key / 1000, day = key % 1000;
    if (year > 9999) {
        // Even the largest int gives only seven year digits, a blank and three day digits, which
        // fit in `room`.
        const int n = std::snprintf(room, sizeof room, "%04d %03d", year, day);
        return std::string_view(room, static_cast<size_t>(n));
    }
    // By hand: a formatted print for every row of a model output cost more than the rest of
    // the row's storing.
    room[0] = static_cast<char>('0' + year / 1000);
    room[1] = static_cast<char>('0' + year / 100 % 10);
    room[2] = static_cast<char>('0' + year / 10 % 10);
    room[3] = static_cast<char>('0' + year % 10);
    room[4] = ' ';
    room[5] = static_cast<char>('0' + day / 100);
    room[6] = static_cast<char>('0' + day / 10 % 10);
    room[7] = static_cast<char>('0' + day % 10);
    return std::string_view(room, 8);
}

QString dayOfYearText(int key)
{
    if (key <= 0)
        return {};
    char room[16];
    const std::string_view text = dayOfYearText(key, room);
    // fromLatin1 copies the characters, so the result does not depend on the local buffer.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString dayOfYearText(std::string_view field)
{
    return dayOfYearText(dayOfYearKey(field));
}

} // namespace outputs
