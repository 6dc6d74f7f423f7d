// The reply lines of an ftp server's control connection, in pieces as the transfer library hands
// them over. The lines are the input's text between line ends; a reply ended has the three digits
// its last line begins with as its code; a reply of several lines ends only at the line that
// begins with its own code and a space; and cutting the bytes into other pieces changes nothing.
#include "fuzz/fuzz_support.h"
#include "platform/ftp_reply.h"

#include <QStringList>
#include <vector>

namespace
{

struct Seen {
    QStringList lines;
    std::vector<int> ended; // index into lines of each line that ends a reply, then its code
    QStringList texts;
};

Seen read(const uint8_t *data, size_t size, size_t piece)
{
    platform::FtpReplyReader reader;
    Seen seen;
    const auto each = [&](const QString &line, const platform::FtpReply *r) {
        seen.lines << line;
        if (r) {
            seen.ended.push_back(int(seen.lines.size()) - 1);
            seen.ended.push_back(r->code);
            seen.texts << r->text;
        }
    };
    for (size_t at = 0; at < size; at += piece) {
        // Each piece in a buffer of its own size, so a read past it is caught.
        const size_t n = std::min(piece, size - at);
        std::vector<char> chunk(reinterpret_cast<const char *>(data) + at,
                                reinterpret_cast<const char *>(data) + at + n);
        reader.take(chunk.data(), n, each);
    }
    return seen;
}

int codeOf(const QString &line)
{
    if (line.size() < 3)
        return -1;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        if (!line[i].isDigit() || line[i].unicode() > '9')
            return -1;
        code = code * 10 + (line[i].unicode() - '0');
    }
    return code;
}

} // namespace

KAVEL_FUZZ_TARGET(ftp_replies)
{
    const Seen whole = read(data, size, size ? size : 1);

    // The lines by hand: between LFs, one CR before an LF dropped, empty ones skipped, the text
    // after the last LF not yet a line.
    QStringList expected;
    const char *text = reinterpret_cast<const char *>(data);
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] != '\n')
            continue;
        size_t end = i;
        if (end > start && text[end - 1] == '\r')
            --end;
        if (end > start)
            expected << QString::fromUtf8(text + start, qsizetype(end - start));
        start = i + 1;
    }
    if (whole.lines != expected)
        kavelfuzz::fail("the lines read are not the input's lines");

    int open = 0; // the code of a reply of several lines begun
    size_t next = 0;
    for (int i = 0; i < whole.lines.size(); ++i) {
        const QString &line = whole.lines[i];
        const int code = codeOf(line);
        const bool ends = next < whole.ended.size() && whole.ended[next] == i;
        if (ends) {
            const int reported = whole.ended[next + 1];
            if (reported != code)
                kavelfuzz::fail("a reply's code is not the digits its last line begins with");
            if (line.size() > 3 && line[3] != QLatin1Char(' '))
                kavelfuzz::fail("a reply ends at a line whose code is not followed by a space");
            if (open != 0 && (code != open || line.size() == 3))
                kavelfuzz::fail("a reply of several lines ends at a line not of its code");
            if (whole.texts[int(next / 2)] != line.mid(4))
                kavelfuzz::fail("a reply's text is not its last line after the code");
            open = 0;
            next += 2;
        } else if (open != 0) {
            if (code == open && line.size() > 3 && line[3] == QLatin1Char(' '))
                kavelfuzz::fail("a reply of several lines goes on past its last line");
        } else if (code > 0 && line.size() > 3 && line[3] == QLatin1Char('-')) {
            open = code;
        } else if (code >= 0 && (line.size() == 3 || line[3] == QLatin1Char(' '))) {
            kavelfuzz::fail("a line of a code and a space ends no reply");
        }
    }

    // The same bytes in other pieces: the first byte chooses their size.
    const size_t piece = size ? 1 + data[0] % 7 : 1;
    const Seen cut = read(data, size, piece);
    if (cut.lines != whole.lines || cut.ended != whole.ended || cut.texts != whole.texts)
        kavelfuzz::fail("cutting the bytes into other pieces changes the replies");
    return 0;
}
