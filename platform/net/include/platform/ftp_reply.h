#pragma once
// The replies of an ftp server, read from the bytes of its control connection: a reply is one
// line "NNN text", or several, from "NNN-text" to the line that begins with the same code and a
// space; the lines between may begin with anything, digits too.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <functional>

namespace platform
{

struct FtpReply {
    int code = 0; // 0: no reply yet
    QString text; // the reply's last line without its code
};

// One line of a reply, without its line end. openCode is the code of a reply of several lines
// begun and not ended yet (0: none) and is kept up to date. True when the line ends a reply,
// whose code and text go into reply; a line that ends none (a first or middle line, or a line
// outside any reply that does not begin with a code) leaves reply as it was.
bool ftpReplyLine(QStringView line, int &openCode, FtpReply &reply);

// Splits the bytes of the control connection, in pieces of any size, into reply lines: a line
// ends at LF, a CR before it is dropped, empty lines are skipped, and text is UTF-8.
class FtpReplyReader
{
public:
    // For each line the piece completes: the line, and the reply it ends (nullptr: none).
    using LineHook = std::function<void(const QString &line, const FtpReply *ended)>;
    void take(const char *data, size_t size, const LineHook &each);
    // Forgets a line begun and a reply not ended (a new connection or request).
    void clear();

private:
    QByteArray m_pending; // a line split between two pieces
    int m_openCode = 0;
    FtpReply m_reply;
};

} // namespace platform
