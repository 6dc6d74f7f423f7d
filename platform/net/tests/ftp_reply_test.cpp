// The reply lines of an ftp server, read without a server: the ends of replies of several lines,
// lines split between pieces, and line ends.
#include "platform/ftp_reply.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{

// Feeds the text in pieces of the given size; each reply ended as "code|text".
QStringList replies(const QByteArray &bytes, qsizetype piece)
{
    platform::FtpReplyReader reader;
    QStringList ended;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        reader.take(bytes.constData() + at, size_t(std::min(piece, bytes.size() - at)),
                    [&](const QString &, const platform::FtpReply *r) {
                        if (r)
                            ended << QString::number(r->code) + QLatin1Char('|') + r->text;
                    });
    return ended;
}

TEST(FtpReply, RepliesEndAtTheirOwnCodeAndASpace)
{
    const struct {
        const char *bytes;
        QStringList expected;
    } cases[] = {
        {"220 Ready\r\n", {"220|Ready"}},
        {"230\r\n", {"230|"}},
        {"211-Features:\r\n MDTM\r\n SIZE\r\n211 End\r\n", {"211|End"}},
        // A middle line may begin with another code, and with the reply's own code without a
        // space: neither ends the reply.
        {"220-Welcome\r\n150 is not the end\r\n220-nor this\r\n220 Ready\r\n", {"220|Ready"}},
        {"257 \"/data\" is current\n", {"257|\"/data\" is current"}},
        {"junk before\r\n\r\n331 Password\r\n", {"331|Password"}},
        {"12 short\r\n4x1 bad\r\n226 Done", {}}, // the last line has no end yet
        {"250-a\r\n250-b\r\n250 c\r\n550 No\r\n", {"250|c", "550|No"}},
    };
    for (const auto &c : cases) {
        for (qsizetype piece : {1, 3, 1000})
            EXPECT_EQ(replies(c.bytes, piece).join(u" ; ").toStdString(),
                      c.expected.join(u" ; ").toStdString())
                << c.bytes << " in pieces of " << piece;
    }
}

TEST(FtpReply, ClearForgetsAReplyBegun)
{
    platform::FtpReplyReader reader;
    int ended = 0;
    const auto count = [&](const QString &, const platform::FtpReply *r) { ended += r != nullptr; };
    reader.take("220-Welcome\r\n22", 15, count);
    reader.clear();
    reader.take("0 x\r\n331 Password\r\n", 19, count);
    EXPECT_EQ(ended, 1); // "0 x" is no line of a reply
}

} // namespace
