/*
 * Runs the download routine against a local http server and checks the result, the target file and
 * the folder around it. Each test first tells the server what to answer for a path, then downloads
 * from that path and compares. The fixture gives each test its own folder and server, so a file
 * left behind by one cannot hide in another. The feedback object records the reported percentages
 * and, from the latest of them, also answers whether to cancel, which lets a test stop a transfer
 * midway.
 */
#include "platform/net/tests/test_files.h"
#include "platform/transfer.h"

#include "platform/testsupport/loopback_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <vector>

using nettest::readAll;
using nettest::write;

namespace
{

using testsupport::HttpReply;
using testsupport::LoopbackServer;

// Records what the transfer reports; cancels once a given percentage was reached.
class RecordingFeedback : public platform::Feedback
{
public:
    // Above any percentage, so a transfer is not cancelled unless a test lowers it.
    int cancelAt = 101;
    std::vector<int> percents;
    QString lastMessage;
    void progress(int percent) override { percents.push_back(percent); }
    void message(const QString &text) override { lastMessage = text; }
    // False until the first progress report. With cancelAt 5, reports of 0 and 3 let the transfer
    // go on and one of 6 stops it.
    bool isCancelled() const override { return !percents.empty() && percents.back() >= cancelAt; }
};

struct TransferTest : ::testing::Test {
    QTemporaryDir dir;
    LoopbackServer server;
    QString target() const { return dir.filePath(QStringLiteral("record.csv")); }
    // Nothing but the target (or nothing at all) may remain: no temporary file.
    QStringList leftovers() const
    {
        // Hidden and system files are asked for too, as a plain listing would pass over a
        // temporary file whose name begins with a dot.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

TEST_F(TransferTest, DownloadsBytesExactlyAndReportsProgress)
{
    // 5000 lines of 52 bytes make 260,000 bytes, enough for progress to be reported along the way.
    // The CR LF ends show that nothing translates them.
    QByteArray body;
    for (int i = 0; i < 5000; ++i)
        body += "1958,3,21259,1958.2027,315.70,314.43,316.19,314.90\r\n";
    server.setReply(QStringLiteral("/data/monthly.csv"), HttpReply{200, body, {}});
    RecordingFeedback feedback;

    const platform::TransferResult r = platform::downloadFile(
        server.url(QStringLiteral("/data/monthly.csv")), target(), &feedback);

    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.responseCode, 200);
    EXPECT_EQ(readAll(target()), body);
    ASSERT_FALSE(feedback.percents.empty());
    EXPECT_EQ(feedback.percents.back(), 100);
    // Equal neighbours count as sorted, so a percentage may be reported twice but may never fall.
    EXPECT_TRUE(std::is_sorted(feedback.percents.begin(), feedback.percents.end()));
    EXPECT_TRUE(feedback.lastMessage.contains(QStringLiteral("/data/monthly.csv")));
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("record.csv")});
}

TEST_F(TransferTest, FollowsRedirects)
{
    server.setReply(QStringLiteral("/old"),
                    HttpReply{302, {}, server.url(QStringLiteral("/new")).toLatin1()});
    server.setReply(QStringLiteral("/new"), HttpReply{200, "moved here\n", {}});
    const platform::TransferResult r =
        platform::downloadFile(server.url(QStringLiteral("/old")), target());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readAll(target()), QByteArray("moved here\n"));
}

// Every failure leaves an existing target byte-equal and no temporary file behind.
TEST_F(TransferTest, FailuresLeaveTheTargetAsItWas)
{
    server.setReply(QStringLiteral("/gone"), HttpReply{410, "<html>gone</html>", {}});
    const QString closed =
        QStringLiteral("http://127.0.0.1:%1/x.csv").arg(LoopbackServer::closedPort());
    // A status of 0 stands for no http answer at all: nobody listens on the port, or the address
    // is refused for its form.
    struct Case {
        const char *name;
        QString address;
        long status;
        const char *errorPart;
    };
    const std::vector<Case> cases = {
        {"404", server.url(QStringLiteral("/missing.csv")), 404, "status 404"},
        {"410", server.url(QStringLiteral("/gone")), 410, "status 410"},
        {"closed port", closed, 0, ""},
        {"file scheme", QStringLiteral("file:///etc/passwd"), 0, "not an http"},
        {"no scheme", QStringLiteral("monthly_mlo.csv"), 0, "not an http"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so that damage done by one is not carried into the next.
        write(target(), "old contents\r\n");
        const platform::TransferResult r = platform::downloadFile(c.address, target());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(r.responseCode, c.status);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(r.error.contains(QLatin1String(c.errorPart))) << r.error.toStdString();
        EXPECT_EQ(readAll(target()), QByteArray("old contents\r\n"));
        EXPECT_EQ(leftovers(), QStringList{QStringLiteral("record.csv")});
    }
}

TEST_F(TransferTest, CancelStopsTheTransferAndKeepsNothing)
{
    server.setReply(QStringLiteral("/slow"),
                    HttpReply{200, QByteArray(64 * 1024, 'x'), {}, 16 * 1024});
    RecordingFeedback feedback;
    feedback.cancelAt = 5;
    const platform::TransferResult r =
        platform::downloadFile(server.url(QStringLiteral("/slow")), target(), &feedback);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    // A last report below 100 shows that the transfer was stopped on the way and not merely marked
    // as cancelled after its end.
    EXPECT_LT(feedback.percents.back(), 100);
    // The target did not exist before, so unlike after the failures above the folder must be
    // empty.
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(TransferTest, UnwritableFolderIsNamed)
{
    // None of these folders is made, while the server would answer 200: the failure can come only
    // from the local side, and the message must name the file.
    const QString target = dir.filePath(QStringLiteral("no/such/folder/record.csv"));
    server.setReply(QStringLiteral("/a"), HttpReply{200, "x", {}});
    const platform::TransferResult r =
        platform::downloadFile(server.url(QStringLiteral("/a")), target);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("record.csv")));
}

} // namespace
