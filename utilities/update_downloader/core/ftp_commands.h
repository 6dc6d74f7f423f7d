#pragma once
// The update downloader's ftp commands: one routine copies the connection fields into the
// session and runs a request; the end of every request is logged the same way (its number, the
// server's last reply, the error, and what the request found). The command panel's buttons,
// its two test loops ("Button 1" and "Stress Put") and the progress pacing live here, apart
// from the window, so they run headless against a local server.
#include "platform/feedback.h"
#include "platform/ftp_session.h"
#include "utilities/update_downloader/core/selvak_settings.h"

#include <QString>
#include <functional>
#include <vector>

namespace selvak
{

enum class FtpCommand {
    Open,
    User,
    Pass,
    Cwd,
    TypeSet,
    Syst,
    Quit,
    Connect,
    Abort,
    Pwd,
    CDup,
    System,
    Get,
    Put,
    RestGet,
    Append,
    Size,
    Mkd,
    Receive,
    Transmit,
    RestartGet,
    AppendFile,
    FileSize,
    MkDir,
    Ren,
    Dele,
    Dir,
    Ls,
    Quote,
    Rmd,
    Rename,
    Delete,
    Directory,
    List,
    DoQuote,
    RmDir,
    RestPut,
    Acct,
    AbortXfer,
    TransmitStream,
    RestartPut,
    Auth,
    ReceiveStream,
};

struct CommandButton {
    FtpCommand command;
    const char *caption;
    const char *hint;
};
// The panel's command buttons in their order.
const std::vector<CommandButton> &commandButtons();

inline constexpr const char *ListingFileName = "FTPDIR.TXT";

// Where the lines of a request go (the display log).
using LogLine = std::function<void(const QString &line)>;

struct CommandOutcome {
    platform::FtpResult result;
    bool listing = false;      // a listing ended well: FTPDIR.TXT is ready to show
    QString listingFile;       // its path
    bool ticksAuthSsl = false; // "Auth" ticks "Auth SSL"
};

// The login, transfer mode and secured transport of the fields; a port, port range or
// "Resume at" that is not a whole number fails naming the text.
platform::Status applyFields(platform::FtpSession &session, const ConnectionFields &fields);

// Runs one command with the fields (the local file and the listing file below folder), as the
// panel's buttons and the update steps do: logs "Executing Requested Command", runs the
// request, then logs its end (requestDone). With fields.syncMode also "Command Success" or
// "Command Failure". Called on a worker thread; log may be called from it.
CommandOutcome executeFtpCommand(platform::FtpSession &session, FtpCommand command,
                                 const ConnectionFields &fields, const QString &folder,
                                 const LogLine &log, platform::Feedback *feedback = nullptr);

// The lines logged at the end of a request.
void requestDone(FtpCommand command, const platform::FtpResult &result,
                 const platform::FtpSession &session, const LogLine &log);

// "Button 1": connects unless connected (stops when the login's reply is not 230), then puts
// the local file again and again while the server answers 226 and keepGoing() holds.
// clearLog empties the display log before each pass. Returns the number of passes.
int repeatedUpload(platform::FtpSession &session, ConnectionFields fields, const QString &folder,
                   const LogLine &log, const std::function<void()> &clearLog,
                   const std::function<bool()> &keepGoing);

// One pass of "Stress Put": a fresh connection, Cwd, TypeSet, Put, Size checked against the
// local file, Quit. True when the sizes agree.
bool stressPutOnce(platform::FtpSession &session, const ConnectionFields &fields,
                   const QString &folder, const LogLine &log);
// The stress test: passes while keepGoing() holds and each pass succeeds; logs its start, each
// count and its end. Returns the number of passes begun.
int stressPut(platform::FtpSession &session, const ConnectionFields &fields, const QString &folder,
              const LogLine &log, const std::function<bool()> &keepGoing);

// The progress display changes at most once a second.
class ProgressPacer
{
public:
    void reset() { m_next = 0; }
    // True when the display may show a count at nowMs (a monotonic clock, milliseconds).
    bool due(qint64 nowMs)
    {
        if (nowMs < m_next)
            return false;
        m_next = nowMs + 1000;
        return true;
    }

private:
    qint64 m_next = 0;
};

} // namespace selvak
