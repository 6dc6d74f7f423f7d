// The ftp session and the download routine's ftp logins against a local ftp server.
#include "platform/ftp_session.h"
#include "platform/net/tests/test_files.h"
#include "platform/transfer.h"

#include "platform/testsupport/ftp_server.h"
#include "platform/testsupport/write_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <vector>

using nettest::readAll;
using nettest::write;

namespace
{

using platform::FtpSession;
using testsupport::FtpTestServer;

// Every test gets fresh folders, which are removed with the fixture. The server exists only once
// start() has run, and login() asks it for its port, so start() comes first in each test. Members
// are destroyed in reverse order: the session goes before the protocol list its hook appends to
// and before the server, and the folders go last.
struct FtpTest : ::testing::Test {
    QTemporaryDir served, local, certificates;
    std::unique_ptr<FtpTestServer> server;
    QStringList protocol;
    FtpSession session;

    // ASSERT_TRUE leaves only this helper, not the test that called it; a failed start is recorded
    // with the server's own message. The served folder is passed on even while empty, as tests put
    // files into it after the start.
    void start(bool tls = false, bool tlsRequired = false)
    {
        FtpTestServer::Options o;
        o.root = served.path();
        o.tls = tls;
        o.tlsRequired = tlsRequired;
        o.certificateFolder = certificates.path();
        server = std::make_unique<FtpTestServer>(o);
        ASSERT_TRUE(server->isRunning()) << server->failure().toStdString();
    }
    // The default password holds a colon and an at sign, the characters that divide user, password
    // and host in an ftp address, so a login pasted unescaped into an address would come apart.
    platform::FtpLogin login(const QString &user = QStringLiteral("kavel"),
                             const QString &password = QStringLiteral("s3cret:p@ss")) const
    {
        platform::FtpLogin l;
        l.host = QStringLiteral("127.0.0.1");
        l.port = server->port();
        l.connection.user = user;
        l.connection.password = password;
        l.timeoutSeconds = 30;
        return l;
    }
    // Sets the session up without connecting: a test either calls connect() or lets its first
    // request do it. The protocol list is not emptied here, so after a second open() it still
    // holds the lines of the earlier login.
    void open(const platform::FtpLogin &l)
    {
        session.setLogin(l);
        session.setBinary(true);
        session.setProtocolHook([this](const QString &line) { protocol << line; });
    }
    QString servedFile(const QString &name) const { return served.filePath(name); }
    QString localFile(const QString &name) const { return local.filePath(name); }
};

TEST_F(FtpTest, SessionRequestsOnOneLogin)
{
    start();
    write(servedFile(QStringLiteral("README.TXT")), "0123456789abcdefghij\r\n");
    open(login());

    const platform::FtpResult connected = session.connect();
    ASSERT_TRUE(connected.ok) << connected.error.toStdString();
    // The result carries the reply that ended the login, although the session already knows its
    // directory by now. A later request's reply in its place would show another code here.
    EXPECT_EQ(connected.reply.code, 230);
    EXPECT_EQ(session.directory(), QStringLiteral("/"));
    EXPECT_EQ(session.state(), FtpSession::State::Ready);

    // Mkd, Cwd and Pwd: the session follows the server's directory.
    ASSERT_TRUE(session.makeDirectory(QStringLiteral("KAVEL4")).ok);
    EXPECT_TRUE(QFileInfo(servedFile(QStringLiteral("KAVEL4"))).isDir());
    const platform::FtpResult cwd = session.changeDirectory(QStringLiteral("KAVEL4"));
    ASSERT_TRUE(cwd.ok) << cwd.error.toStdString();
    EXPECT_EQ(session.directory(), QStringLiteral("/KAVEL4"));
    // Reply 257 carries the server's own idea of the current folder. The directory is compared
    // before and after it, so what the session noted on changing folders and what the server says
    // must agree.
    EXPECT_EQ(session.printDirectory().reply.code, 257);
    EXPECT_EQ(session.directory(), QStringLiteral("/KAVEL4"));

    // Put, Size, Dir.
    write(localFile(QStringLiteral("DATA.CDE")), QByteArray(3000, 'd') + "\r\nend\r\n");
    const platform::FtpResult put =
        session.put(localFile(QStringLiteral("DATA.CDE")), QStringLiteral("DATA.CDE"));
    ASSERT_TRUE(put.ok) << put.error.toStdString();
    EXPECT_EQ(put.reply.code, 226);
    // 3000 letters and the 7 bytes of the tail, two line ends and "end", make 3007. A transfer
    // that turned CR LF into LF would come to 3005, and the size request below would differ too.
    EXPECT_EQ(put.bytes, 3007);
    EXPECT_EQ(readAll(servedFile(QStringLiteral("KAVEL4/DATA.CDE"))),
              readAll(localFile("DATA.CDE")));
    const platform::FtpResult size = session.size(QStringLiteral("DATA.CDE"));
    ASSERT_TRUE(size.ok) << size.error.toStdString();
    EXPECT_EQ(size.size, 3007);
    QStringList shown;
    // The listing goes two ways at once: into the local file and line by line to the callback.
    // With false the lines hold more than the name, so only their end is compared; with true,
    // further down, the file holds the bare name.
    const platform::FtpResult dir =
        session.list(localFile(QStringLiteral("FTPDIR.TXT")), false, nullptr,
                     [&shown](const QString &line) { shown << line; });
    ASSERT_TRUE(dir.ok) << dir.error.toStdString();
    EXPECT_TRUE(readAll(localFile(QStringLiteral("FTPDIR.TXT"))).contains("DATA.CDE"));
    // The listing is of the session's folder, /KAVEL4, where the upload is the only entry.
    // README.TXT in the root would make a second line if the folder change had not taken effect.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("DATA.CDE")));
    ASSERT_TRUE(session.list(localFile(QStringLiteral("NAMES.TXT")), true).ok);
    EXPECT_EQ(readAll(localFile(QStringLiteral("NAMES.TXT"))).trimmed(), QByteArray("DATA.CDE"));

    // Append, then RestGet from byte 10: the local file keeps its first 10 bytes.
    write(localFile(QStringLiteral("MORE.TXT")), "appended\r\n");
    ASSERT_TRUE(session
                    .put(localFile(QStringLiteral("MORE.TXT")), QStringLiteral("DATA.CDE"),
                         FtpSession::PutMode::Append)
                    .ok);
    EXPECT_TRUE(
        readAll(servedFile(QStringLiteral("KAVEL4/DATA.CDE"))).endsWith("end\r\nappended\r\n"));
    // README.TXT lies in the served root while the session still stands in /KAVEL4, so the name
    // alone would not be found without this step.
    ASSERT_TRUE(session.changeDirectory(QStringLiteral("/")).ok);
    // The local file has 15 bytes, five of them past the restart point. From byte 10 the server
    // sends 12 of its 22 bytes, which must replace the dashes; a get that merely appended at the
    // end would leave them in the middle.
    write(localFile(QStringLiteral("README.TXT")), "0123456789-----");
    const platform::FtpResult rest =
        session.get(QStringLiteral("README.TXT"), localFile(QStringLiteral("README.TXT")), 10);
    ASSERT_TRUE(rest.ok) << rest.error.toStdString();
    EXPECT_EQ(rest.bytes, 12);
    EXPECT_EQ(readAll(localFile(QStringLiteral("README.TXT"))),
              QByteArray("0123456789abcdefghij\r\n"));

    // Rename, Dele, a refused request, Quit.
    ASSERT_TRUE(session.rename(QStringLiteral("README.TXT"), QStringLiteral("OLD.TXT")).ok);
    EXPECT_TRUE(QFile::exists(servedFile(QStringLiteral("OLD.TXT"))));
    ASSERT_TRUE(session.deleteFile(QStringLiteral("OLD.TXT")).ok);
    EXPECT_FALSE(QFile::exists(servedFile(QStringLiteral("OLD.TXT"))));
    // The same deletion again, now of a file that is gone: the server's code has to reach both the
    // reply and the error text.
    const platform::FtpResult refused = session.deleteFile(QStringLiteral("OLD.TXT"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reply.code, 550);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("550"))) << refused.error.toStdString();
    EXPECT_TRUE(session.isConnected()); // a refused command keeps the connection
    const platform::FtpResult quit = session.quit();
    EXPECT_TRUE(quit.ok) << quit.error.toStdString();
    EXPECT_EQ(quit.reply.code, 221);
    EXPECT_FALSE(session.isConnected());

    // One login for all of it, and the password never shown.
    EXPECT_EQ(protocol.count(QStringLiteral("> USER kavel")), 1);
    // The count compares whole lines, so the mask must be exactly these eight stars. The password
    // has eleven characters, so its length is not shown either.
    EXPECT_EQ(protocol.count(QStringLiteral("> PASS ********")), 1);
    // Only the first part of the password is searched for, so a line that masked it from the colon
    // on would fail as well.
    for (const QString &line : protocol)
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret"))) << line.toStdString();
}

TEST_F(FtpTest, TextModeAfterARawTypeStillTransfersBinaryWhenAsked)
{
    start();
    // The length is given because the data holds a NUL, at which the literal would otherwise end.
    // CR LF, a lone LF, the NUL and a high byte together show any change of line ends or
    // characters.
    const QByteArray binary("a\r\nb\nc\r\n\x00\xff", 10);
    write(servedFile(QStringLiteral("B.BIN")), binary);
    open(login());
    // typeSet() sends the type at once, which leaves the server in text mode; the setting is then
    // changed back locally. The get has to send the binary type again rather than rely on the one
    // last sent. No connect() is called, so the session must log in by itself for the request.
    session.setBinary(false);
    ASSERT_TRUE(session.typeSet().ok); // TYPE A as a raw command
    session.setBinary(true);
    ASSERT_TRUE(session.get(QStringLiteral("B.BIN"), localFile(QStringLiteral("B.BIN"))).ok);
    EXPECT_EQ(readAll(localFile(QStringLiteral("B.BIN"))), binary);
}

TEST_F(FtpTest, RefusedAndAnonymousLogins)
{
    start();
    write(servedFile(QStringLiteral("KAVEL.inf")), "[files]\r\ncount=0\r\n");
    open(login(QStringLiteral("kavel"), QStringLiteral("wrong")));
    const platform::FtpResult refused = session.connect();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reply.code, 530);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("refused the login")));
    EXPECT_FALSE(session.isConnected());

    // The same session takes a new login after the refused one. An empty user becomes "anonymous",
    // and the get connects without a connect() of its own.
    open(login(QString(), QString()));
    const platform::FtpResult anonymous =
        session.get(QStringLiteral("KAVEL.inf"), localFile(QStringLiteral("KAVEL.inf")));
    ASSERT_TRUE(anonymous.ok) << anonymous.error.toStdString();
    EXPECT_EQ(readAll(localFile(QStringLiteral("KAVEL.inf"))),
              QByteArray("[files]\r\ncount=0\r\n"));
    EXPECT_TRUE(protocol.contains(QStringLiteral("> USER anonymous")));

    // A missing file leaves an existing local file as it was.
    write(localFile(QStringLiteral("X.TXT")), "kept");
    EXPECT_FALSE(session.get(QStringLiteral("NONE.TXT"), localFile(QStringLiteral("X.TXT"))).ok);
    EXPECT_EQ(readAll(localFile(QStringLiteral("X.TXT"))), QByteArray("kept"));
    // The two files are KAVEL.inf and X.TXT. Hidden files are counted too, so a temporary file
    // left by the failed get would make three.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FtpTest, DownloadRoutineLogsInWithPasswordAndAccount)
{
    start();
    QDir(served.path()).mkdir(QStringLiteral("KAVEL4"));
    write(servedFile(QStringLiteral("KAVEL4/KAVEL.inf")), "[update]\r\ndate=2026-12-01\r\n");
    platform::TransferOptions o;
    o.user = QStringLiteral("kavel");
    o.password = QStringLiteral("s3cret:p@ss");
    // The address names only server, port and path. User and password travel in the options, so
    // their special characters never have to be escaped for an address.
    const QString address =
        QStringLiteral("ftp://127.0.0.1:%1/KAVEL4/KAVEL.inf").arg(server->port());
    const platform::TransferResult r =
        platform::downloadFile(address, localFile(QStringLiteral("KAVEL.inf")), nullptr, o);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The first line has 10 bytes and the second 17, line ends included. The size is the one the
    // server announced, kept apart from the bytes received.
    EXPECT_EQ(r.announcedSize, 27);
    EXPECT_EQ(readAll(localFile(QStringLiteral("KAVEL.inf"))),
              QByteArray("[update]\r\ndate=2026-12-01\r\n"));

    o.password = QStringLiteral("wrong");
    const platform::TransferResult refused =
        platform::downloadFile(address, localFile(QStringLiteral("OTHER.inf")), nullptr, o);
    EXPECT_FALSE(refused.ok);
    // For an ftp address the response code is the server's ftp reply, in the field that holds the
    // status for http.
    EXPECT_EQ(refused.responseCode, 530);
    // The password used here is itself the word looked for, so the message may not quote it back.
    EXPECT_FALSE(refused.error.contains(QStringLiteral("wrong")));
    EXPECT_FALSE(QFile::exists(localFile(QStringLiteral("OTHER.inf"))));
}

// Every download on a full disk (the routine's own and the session's file and listing): the
// old local file stays byte for byte, the message names it and the cause, nothing is left.
TEST_F(FtpTest, DownloadsOnAFullDiskKeepTheOldFileAndSayWhy)
{
    start();
    write(servedFile(QStringLiteral("BIG.DAT")), QByteArray(40000, 'b'));
    // The names of 2000 files come to about 25,000 bytes, so the listing is a sizeable transfer
    // like the file of 40000 bytes, not a few bytes that might fit into a remaining gap.
    for (int i = 0; i < 2000; ++i)
        write(servedFile(QStringLiteral("FILE%1.TXT").arg(i)), "x");
    // Each way is reduced to a call that takes the target and gives the error text, so one set of
    // checks serves all three.
    struct Way {
        const char *name;
        std::function<QString(const QString &target)> fetch; // the error, empty on success
    };
    const std::vector<Way> ways{
        {"download routine",
         [&](const QString &t) {
             platform::TransferOptions o;
             o.user = QStringLiteral("kavel");
             o.password = QStringLiteral("s3cret:p@ss");
             return platform::downloadFile(
                        QStringLiteral("ftp://127.0.0.1:%1/BIG.DAT").arg(server->port()), t,
                        nullptr, o)
                 .error;
         }},
        {"session file",
         [&](const QString &t) {
             open(login());
             return session.get(QStringLiteral("BIG.DAT"), t).error;
         }},
        {"session listing",
         [&](const QString &t) {
             open(login());
             return session.list(t, true).error;
         }},
    };
    for (const Way &way : ways) {
        QTemporaryDir disk;
        const QString mountPoint = disk.path();
        // Everything found out in the callable comes back as one string: "skip", a failure to
        // prepare, or the error, the old file's contents and the folder's names on a line each.
        // The comparison is made out here.
        const std::string seen = testsupport::inChild([&]() -> std::string {
            if (!testsupport::mountSmallDisk(mountPoint, "64k"))
                return "skip";
            const QString target = mountPoint + QStringLiteral("/keep.txt");
            QFile old(target);
            if (!old.open(QIODevice::WriteOnly) || old.write("precious") != 8)
                return "cannot write the old file";
            // Closing writes out what QFile still buffers. It has to happen before the disk is
            // filled, or the old contents themselves would find no room.
            old.close();
            testsupport::fillDisk(mountPoint);
            const QString error = way.fetch(target);
            const QString kept = QString::fromLatin1(readAll(target));
            // Contents and names are read before the unmount, after which the path shows the bare
            // folder beneath. Hidden files are listed so that a temporary one would appear, and
            // sorting makes the string the same on each run.
            const QStringList files =
                QDir(mountPoint).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            // Detaching takes the disk out of the folder tree at once, even if something still
            // holds a file on it open.
            umount2(mountPoint.toLocal8Bit().constData(), MNT_DETACH);
            return (error + QLatin1Char('\n') + kept + QLatin1Char('\n') + files.join(' '))
                .toStdString();
        });
        if (seen == "skip")
            GTEST_SKIP() << "no private mount allowed here";
        // All three ways must give the same words, path and cause included. The remaining names
        // are the old file and the one that filled the disk.
        EXPECT_EQ(seen,
                  "The file " + (mountPoint + "/keep.txt").toStdString() +
                      " cannot be written: No space left on device\nprecious\nfiller keep.txt")
            << way.name;
    }
}

// The test server closes a secured data connection whose handshake the client starts on
// connecting (as this transfer library does), so only requests without a data connection run
// over it here: the secured login and a size request.
TEST_F(FtpTest, SecuredLoginWithTheServersCertificate)
{
    // The server both offers TLS and demands it, so the same server can refuse the plain session
    // at the end.
    start(true, true);
    write(servedFile(QStringLiteral("KAVEL.inf")), "[files]\r\ncount=0\r\n");
    platform::FtpLogin l = login();
    l.connection.tls = platform::TransferOptions::Tls::Required;
    open(l);
    // Its own certificate is not trusted by the system: refused without the CA file.
    EXPECT_FALSE(session.connect().ok);
    EXPECT_FALSE(session.isConnected());
    l.connection.caFile = server->caFile();
    open(l);
    const platform::FtpResult secured = session.connect();
    ASSERT_TRUE(secured.ok) << secured.error.toStdString();
    EXPECT_EQ(secured.reply.code, 230);
    EXPECT_TRUE(protocol.contains(QStringLiteral("> AUTH TLS")))
        << protocol.join('\n').toStdString();
    const platform::FtpResult size = session.size(QStringLiteral("KAVEL.inf"));
    ASSERT_TRUE(size.ok) << size.error.toStdString();
    // Two lines of 9 bytes each, line ends included.
    EXPECT_EQ(size.size, 18);
    EXPECT_TRUE(session.quit().ok);

    // The download routine's secured login: refused without the certificate, and a plain
    // login is refused by this server.
    platform::TransferOptions o;
    o.user = QStringLiteral("kavel");
    o.password = QStringLiteral("s3cret:p@ss");
    o.tls = platform::TransferOptions::Tls::Required;
    const QString address = QStringLiteral("ftp://127.0.0.1:%1/KAVEL.inf").arg(server->port());
    EXPECT_FALSE(
        platform::downloadFile(address, localFile(QStringLiteral("A.inf")), nullptr, o).ok);
    // A session of its own, so nothing of the secured login is carried over. Its login leaves the
    // TLS setting at the default and differs from the accepted one in that and the CA file.
    FtpSession plain;
    plain.setLogin(login());
    EXPECT_FALSE(plain.connect().ok);
}

TEST_F(FtpTest, RequiredTlsOnAPlainServerFails)
{
    start();
    platform::FtpLogin l = login();
    // Required must end in a failure here: going on without TLS would send the password in clear.
    l.connection.tls = platform::TransferOptions::Tls::Required;
    open(l);
    const platform::FtpResult r = session.connect();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    // Offered-only falls back to a plain login.
    l.connection.tls = platform::TransferOptions::Tls::WhenOffered;
    // Same server, session and password, with only the TLS setting changed, so the refusal above
    // came from that setting alone.
    open(l);
    EXPECT_TRUE(session.connect().ok);
}

} // namespace
