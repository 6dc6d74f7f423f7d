#include "utilities/update_downloader/core/ftp_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace selvak
{

using platform::FtpResult;
using platform::FtpSession;

const std::vector<CommandButton> &commandButtons()
{
    static const char *login = "Connects and logs in: the transfer library opens the connection "
                               "and sends user, password and account in one step";
    static const std::vector<CommandButton> buttons = {
        {FtpCommand::Open, "Open", login},
        {FtpCommand::User, "User", login},
        {FtpCommand::Pass, "Pass", login},
        {FtpCommand::Cwd, "Cwd", "CWD to the host directory"},
        {FtpCommand::TypeSet, "Typeset", "TYPE, binary or text after \"Binary Mode\""},
        {FtpCommand::Syst, "Syst", "SYST"},
        {FtpCommand::Quit, "Quit", "QUIT"},
        {FtpCommand::Connect, "Connect", "Opens the connection and logs in"},
        {FtpCommand::Abort, "Abort", "Drops the connection at once"},
        {FtpCommand::Pwd, "Pwd", "PWD"},
        {FtpCommand::CDup, "CDup", "CDUP"},
        {FtpCommand::System, "System", "A whole session asking SYST"},
        {FtpCommand::Get, "Get", "RETR of the host file into the local file"},
        {FtpCommand::Put, "Put", "STOR of the local file as the host file"},
        {FtpCommand::RestGet, "RestGet", "REST at \"Resume at\", then RETR"},
        {FtpCommand::Append, "Append", "APPE of the local file to the host file"},
        {FtpCommand::Size, "Size", "SIZE of the host file"},
        {FtpCommand::Mkd, "Mkd", "MKD named by the host file field"},
        {FtpCommand::Receive, "Recieve", "A whole session downloading the host file"},
        {FtpCommand::Transmit, "Transmit", "A whole session uploading the local file"},
        {FtpCommand::RestartGet, "RestartGet", "A whole session resuming a download"},
        {FtpCommand::AppendFile, "AppendFile", "A whole session appending the local file"},
        {FtpCommand::FileSize, "FileSize", "A whole session asking SIZE of the host file"},
        {FtpCommand::MkDir, "MkDir", "A whole session with MKD"},
        {FtpCommand::Ren, "Ren", "RNFR of the host file, RNTO to the local file field's name"},
        {FtpCommand::Dele, "Dele", "DELE of the host file"},
        {FtpCommand::Dir, "Dir", "Directory listing (LIST) into FTPDIR.TXT"},
        {FtpCommand::Ls, "Ls", "Name listing (NLST) into FTPDIR.TXT"},
        {FtpCommand::Quote, "Quote", "Sends the local file field's text as a raw command"},
        {FtpCommand::Rmd, "Rmd", "RMD named by the host file field"},
        {FtpCommand::Rename, "Rename", "A whole session renaming the host file"},
        {FtpCommand::Delete, "Delete", "A whole session deleting the host file"},
        {FtpCommand::Directory, "Directory", "A whole session with a directory listing"},
        {FtpCommand::List, "List", "A whole session with a name listing"},
        {FtpCommand::DoQuote, "DoQuote", "A whole session sending the raw command"},
        {FtpCommand::RmDir, "RmDir", "A whole session with RMD"},
        {FtpCommand::RestPut, "RestPut", "REST, then the rest of the local file"},
        {FtpCommand::Acct, "Acct", login},
        {FtpCommand::AbortXfer, "AbortXfer", "Ends the running transfer"},
        {FtpCommand::TransmitStream, "Transmit", "A synchronous whole-session upload"},
        {FtpCommand::RestartPut, "RestartPut", "A whole session resuming an upload"},
        {FtpCommand::Auth, "Auth", "Ticks \"Auth SSL\" and logs in again over TLS"},
        {FtpCommand::ReceiveStream, "Recieve", "A synchronous whole-session download"},
    };
    return buttons;
}

namespace
{

bool wholeNumber(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

platform::Status notANumber(const QString &text)
{
    return platform::Status::failure(
        QStringLiteral("'%1' is not a valid integer value").arg(text.trimmed()));
}

QString localPath(const QString &folder, const QString &name)
{
    const QString n = name.trimmed();
    return QDir::isAbsolutePath(n) ? n : QDir(folder).filePath(n);
}

int errorCode(const FtpResult &r)
{
    if (r.ok)
        return 0;
    if (r.reply.code >= 400)
        return r.reply.code;
    return r.cancelled ? 2 : 1;
}

// Connects, changes to the host directory, runs the work and quits.
FtpResult wholeSession(FtpSession &session, const ConnectionFields &fields,
                       platform::Feedback *feedback, const std::function<FtpResult()> &work)
{
    FtpResult r = session.connect(feedback);
    if (r.ok && !fields.hostDir.trimmed().isEmpty())
        r = session.changeDirectory(fields.hostDir.trimmed());
    if (r.ok)
        r = work();
    const platform::FtpReply last = r.reply;
    session.quit();
    r.reply = last;
    return r;
}

} // namespace

platform::Status applyFields(FtpSession &session, const ConnectionFields &fields)
{
    qint64 port = 0, first = 0, last = 0, resume = 0;
    if (!wholeNumber(fields.port, port))
        return notANumber(fields.port);
    if (!wholeNumber(fields.dataPortRangeStart, first))
        return notANumber(fields.dataPortRangeStart);
    if (!wholeNumber(fields.dataPortRangeEnd, last))
        return notANumber(fields.dataPortRangeEnd);
    if (!wholeNumber(fields.resumeAt, resume))
        return notANumber(fields.resumeAt);
    platform::FtpLogin login;
    login.host = fields.hostName.trimmed();
    login.port = port > 0 && port < 65536 ? static_cast<int>(port) : 21;
    login.connection.user = fields.userName.trimmed();
    login.connection.password = fields.password;
    login.connection.account = fields.account;
    // TLS whenever the server offers it; "Auth SSL" makes it a condition of the login.
    login.connection.tls = fields.authSsl ? platform::TransferOptions::Tls::Required
                                          : platform::TransferOptions::Tls::WhenOffered;
    login.connection.caFile = fields.caFile;
    login.connection.passive = fields.passiveMode;
    if (first > 0 && last >= first && last < 65536)
        login.activePorts = QStringLiteral("%1-%2").arg(first).arg(last);
    login.timeoutSeconds = 15;
    session.setLogin(login);
    session.setBinary(fields.binaryMode);
    return platform::Status::success();
}

void requestDone(FtpCommand command, const FtpResult &result, const FtpSession &session,
                 const LogLine &log)
{
    log(QStringLiteral("Request %1 Done.").arg(static_cast<int>(command)));
    log(QStringLiteral("StatusCode = %1").arg(result.reply.code));
    const QString last = result.reply.code
                             ? QStringLiteral("%1 %2").arg(result.reply.code).arg(result.reply.text)
                             : QString();
    log(QStringLiteral("LastResponse was : '") + last + QLatin1Char('\''));
    if (!result.ok) {
        log(QStringLiteral("Error = %1 (%2)").arg(errorCode(result)).arg(result.error));
        return;
    }
    log(QStringLiteral("No error"));
    switch (command) {
    case FtpCommand::Cwd:
    case FtpCommand::Mkd:
    case FtpCommand::Pwd:
    case FtpCommand::CDup:
        log(QStringLiteral("Directory is \"") + session.directory() + QLatin1Char('"'));
        break;
    case FtpCommand::Size:
    case FtpCommand::FileSize:
        log(QStringLiteral("File size is %1 bytes").arg(result.size));
        break;
    default:
        break;
    }
}

CommandOutcome executeFtpCommand(FtpSession &session, FtpCommand command,
                                 const ConnectionFields &given, const QString &folder,
                                 const LogLine &log, platform::Feedback *feedback)
{
    CommandOutcome outcome;
    ConnectionFields fields = given;
    log(QStringLiteral("Executing Requested Command"));
    if (command == FtpCommand::Auth) {
        outcome.ticksAuthSsl = true;
        fields.authSsl = true;
        session.abort();
    }
    if (const platform::Status st = applyFields(session, fields); !st) {
        log(st.message);
        outcome.result.error = st.message;
        if (fields.syncMode)
            log(QStringLiteral("Command Failure"));
        return outcome;
    }
    qint64 resumeAt = 0;
    wholeNumber(fields.resumeAt, resumeAt);
    const QString hostFile = fields.hostFile.trimmed();
    const QString local = localPath(folder, fields.localFile);
    const QString listing = QDir(folder).filePath(QString::fromLatin1(ListingFileName));
    const bool isListing = command == FtpCommand::Dir || command == FtpCommand::Ls ||
                           command == FtpCommand::Directory || command == FtpCommand::List;
    if (isListing)
        QFile::remove(listing);
    platform::FtpSession::LineHook dataLines;
    if (fields.displayData)
        dataLines = [&log](const QString &line) {
            log(QStringLiteral("DATA: \"") + line + QLatin1Char('"'));
        };
    // Without "NoAutoResumeAt" a resume from 0 continues after what is already there.
    auto downloadFrom = [&]() -> qint64 {
        if (resumeAt > 0 || fields.noAutoResumeAt)
            return resumeAt;
        return QFileInfo(local).isFile() ? QFileInfo(local).size() : 0;
    };
    auto uploadFrom = [&]() -> qint64 {
        if (resumeAt > 0 || fields.noAutoResumeAt)
            return resumeAt;
        const FtpResult s = session.size(hostFile);
        return s.ok && s.size > 0 ? s.size : 0;
    };
    auto whole = [&](const std::function<FtpResult()> &work) {
        return wholeSession(session, fields, feedback, work);
    };
    const bool wasConnected = session.isConnected();
    FtpResult &r = outcome.result;
    using Mode = FtpSession::PutMode;
    switch (command) {
    case FtpCommand::Open:
    case FtpCommand::User:
    case FtpCommand::Pass:
    case FtpCommand::Acct:
    case FtpCommand::Connect:
    case FtpCommand::Auth:
        r = session.connect(feedback);
        break;
    case FtpCommand::Cwd:
        r = session.changeDirectory(fields.hostDir.trimmed());
        break;
    case FtpCommand::TypeSet:
        r = session.typeSet();
        break;
    case FtpCommand::Syst:
        r = session.system();
        break;
    case FtpCommand::Quit:
        r = session.quit();
        break;
    case FtpCommand::Abort:
        session.abort();
        r.ok = true;
        break;
    case FtpCommand::AbortXfer:
        session.cancel();
        r.ok = true;
        break;
    case FtpCommand::Pwd:
        r = session.printDirectory();
        break;
    case FtpCommand::CDup:
        r = session.parentDirectory();
        break;
    case FtpCommand::System:
        r = whole([&] { return session.system(); });
        break;
    case FtpCommand::Get:
        r = session.get(hostFile, local, 0, feedback);
        break;
    case FtpCommand::Put:
        r = session.put(local, hostFile, Mode::Store, 0, feedback);
        break;
    case FtpCommand::RestGet:
        r = session.get(hostFile, local, downloadFrom(), feedback);
        break;
    case FtpCommand::Append:
        r = session.put(local, hostFile, Mode::Append, 0, feedback);
        break;
    case FtpCommand::Size:
        r = session.size(hostFile);
        break;
    case FtpCommand::Mkd:
        r = session.makeDirectory(hostFile);
        break;
    case FtpCommand::Receive:
        r = whole([&] { return session.get(hostFile, local, 0, feedback); });
        break;
    case FtpCommand::Transmit:
        r = whole([&] { return session.put(local, hostFile, Mode::Store, 0, feedback); });
        break;
    case FtpCommand::RestartGet:
        r = whole([&] { return session.get(hostFile, local, downloadFrom(), feedback); });
        break;
    case FtpCommand::AppendFile:
        r = whole([&] { return session.put(local, hostFile, Mode::Append, 0, feedback); });
        break;
    case FtpCommand::FileSize:
        r = whole([&] { return session.size(hostFile); });
        break;
    case FtpCommand::MkDir:
        r = whole([&] { return session.makeDirectory(hostFile); });
        break;
    case FtpCommand::Ren:
        r = session.rename(hostFile, fields.localFile.trimmed());
        break;
    case FtpCommand::Dele:
        r = session.deleteFile(hostFile);
        break;
    case FtpCommand::Dir:
        r = session.list(listing, false, feedback, dataLines);
        break;
    case FtpCommand::Ls:
        r = session.list(listing, true, feedback, dataLines);
        break;
    case FtpCommand::Quote:
        r = session.command(fields.localFile.trimmed());
        break;
    case FtpCommand::Rmd:
        r = session.removeDirectory(hostFile);
        break;
    case FtpCommand::Rename:
        r = whole([&] { return session.rename(hostFile, fields.localFile.trimmed()); });
        break;
    case FtpCommand::Delete:
        r = whole([&] { return session.deleteFile(hostFile); });
        break;
    case FtpCommand::Directory:
        r = whole([&] { return session.list(listing, false, feedback, dataLines); });
        break;
    case FtpCommand::List:
        r = whole([&] { return session.list(listing, true, feedback, dataLines); });
        break;
    case FtpCommand::DoQuote:
        r = whole([&] { return session.command(fields.localFile.trimmed()); });
        break;
    case FtpCommand::RmDir:
        r = whole([&] { return session.removeDirectory(hostFile); });
        break;
    case FtpCommand::RestPut:
        r = session.put(local, hostFile, Mode::Resume, uploadFrom(), feedback);
        break;
    case FtpCommand::TransmitStream:
        r = whole([&] { return session.put(local, hostFile, Mode::Store, 0, feedback); });
        break;
    case FtpCommand::RestartPut:
        r = whole(
            [&] { return session.put(local, hostFile, Mode::Resume, uploadFrom(), feedback); });
        break;
    case FtpCommand::ReceiveStream:
        r = whole([&] { return session.get(hostFile, local, resumeAt, feedback); });
        break;
    }
    if (!wasConnected && session.isConnected())
        log(QStringLiteral("Session Connected, error = 0"));
    if (wasConnected && !session.isConnected())
        log(QStringLiteral("Session Closed, error = 0"));
    requestDone(command, r, session, log);
    outcome.listing = isListing && r.ok && !fields.displayData;
    outcome.listingFile = listing;
    if (fields.syncMode)
        log(r.ok ? QStringLiteral("Command Success") : QStringLiteral("Command Failure"));
    return outcome;
}

int repeatedUpload(FtpSession &session, ConnectionFields fields, const QString &folder,
                   const LogLine &log, const std::function<void()> &clearLog,
                   const std::function<bool()> &keepGoing)
{
    fields.syncMode = true;
    if (!session.isConnected()) {
        const CommandOutcome c =
            executeFtpCommand(session, FtpCommand::Connect, fields, folder, log);
        if (c.result.reply.code != 230)
            return 0;
    }
    int count = 0;
    while (keepGoing()) {
        ++count;
        clearLog();
        log(QStringLiteral("Count=%1").arg(count));
        const CommandOutcome put = executeFtpCommand(session, FtpCommand::Put, fields, folder, log);
        if (put.result.reply.code != 226)
            break;
    }
    return count;
}

bool stressPutOnce(FtpSession &session, const ConnectionFields &fields, const QString &folder,
                   const LogLine &log)
{
    auto fail = [&log](const QString &text) {
        log(QStringLiteral("Exception FtpException: ") + text);
        return false;
    };
    session.abort();
    if (const platform::Status st = applyFields(session, fields); !st)
        return fail(st.message);
    platform::FtpLogin login = session.login();
    login.timeoutSeconds = 30;
    session.setLogin(login);
    const QString local = localPath(folder, fields.localFile);
    const QString hostFile = fields.hostFile.trimmed();
    FtpResult r = session.connect();
    if (!r.ok)
        return fail(QStringLiteral("FtpClient1.Connect failed: ") + r.error);
    if (!fields.hostDir.trimmed().isEmpty()) {
        r = session.changeDirectory(fields.hostDir.trimmed());
        if (!r.ok)
            return fail(QStringLiteral("FtpClient1.Cwd failed: ") + r.error);
    }
    r = session.typeSet();
    if (!r.ok)
        return fail(QStringLiteral("FtpClient1.TypeSet failed: ") + r.error);
    r = session.put(local, hostFile);
    if (!r.ok)
        return fail(QStringLiteral("FtpClient1.Put failed: ") + r.error);
    if (r.reply.code != 226)
        return fail(
            QStringLiteral("FtpClient1.Put failed: %1 %2").arg(r.reply.code).arg(r.reply.text));
    r = session.size(hostFile);
    if (!r.ok)
        return fail(QStringLiteral("FtpClient1.Size failed: ") + r.error);
    const QFileInfo info(local);
    const qint64 localSize = info.isFile() ? info.size() : -1;
    if (r.size != localSize)
        log(QStringLiteral("Incorrect file size on server (S=%1 L=%2)").arg(r.size).arg(localSize));
    const qint64 serverSize = r.size;
    r = session.quit();
    if (!r.ok)
        return fail(QStringLiteral("FtpClient1.Quit failed: ") + r.error);
    return serverSize == localSize;
}

int stressPut(FtpSession &session, const ConnectionFields &fields, const QString &folder,
              const LogLine &log, const std::function<bool()> &keepGoing)
{
    log(QStringLiteral("Stress Put started."));
    int count = 0;
    while (keepGoing()) {
        ++count;
        log(QStringLiteral("STRESS COUNT = %1").arg(count));
        if (!stressPutOnce(session, fields, folder, log))
            break;
    }
    log(QStringLiteral("Stress Put finished."));
    return count;
}

} // namespace selvak
