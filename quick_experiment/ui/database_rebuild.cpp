/*
 * Rebuilds the database file behind a progress dialog and returns the status with the folders and
 * soil document the look-ups found. The work runs inside dialog.run() on its own connection, while
 * questions and notices go back to the window's thread through askDuringWork(). The callbacks
 * capture local variables by reference, so they are valid only until run() returns. A failure
 * message is shown after that, when the work has ended.
 */
#include "quick_experiment/ui/database_rebuild.h"

#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/lookups/lookups.h"

#include "tool_common/firstfamily/messages.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include "platform/db/database.h"

#include <QDir>

namespace halvo::ui
{

// Both No and a dismissed file dialog give an empty string, so the caller cannot tell them apart.
QString askForSoilFile(QWidget *parent, toolcommon::Desktop &desktop, const QString &unreadablePath)
{
    if (toolcommon::messageBox(parent, QMessageBox::Question,
                               QStringLiteral("Cannot open file ") +
                                   QDir::toNativeSeparators(unreadablePath) +
                                   QStringLiteral(" Do you want to find it yourself?"),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return {};
    return desktop
        .openFileName(parent, QStringLiteral("Select File"), QString(),
                      QStringLiteral("Soil files(*.SOL)"))
        .trimmed();
}

BuiltDatabase rebuildDatabase(QWidget *parent, toolcommon::Desktop &desktop, const QSqlDatabase &db,
                              const QString &suiteFolder, const QString &driveRoot)
{
    // Only the file name is taken from db; the work opens that file itself and never touches the
    // caller's connection.
    const QString path = db.databaseName();
    toolcommon::ProgressDialog dialog(QStringLiteral("Preparing the database. Please wait..."),
                                      parent);
    // The look-ups' questions and warnings are shown on the window's thread while the work
    // waits for the answer and the progress dialog steps aside.
    const auto onWindowThread = [](const std::function<void()> &show) {
        toolcommon::askDuringWork(show);
    };
    platform::FunctionSink sink([&](const platform::Notice &n) {
        onWindowThread([&] { firstfamily::showNotice(parent, n); });
    });
    BuiltDatabase built;
    built.status = dialog.run([&](platform::Feedback &feedback) {
        // The work's own connection: one belongs to the thread that opened it.
        platform::db::Connection connection;
        if (platform::Status opened =
                connection.open(path, platform::db::Connection::Mode::OpenExisting, true);
            !opened)
            return opened;
        lookups::Context context{
            suiteFolder, driveRoot,
            [&](const QString &unreadable) {
                QString chosen;
                // The answer is written to chosen by reference, which relies on askDuringWork()
                // returning only after the dialog has closed.
                onWindowThread([&] { chosen = askForSoilFile(parent, desktop, unreadable); });
                return chosen;
            },
            &feedback, &sink};
        lookups::Lookups builder(connection.database(), context);
        // One transaction: a failure or a cancel leaves the previous database as it was.
        const platform::Status status =
            db::CreateDataBaseX(connection.database(), builder, &feedback);
        // The results are copied only on success, so after a failure or cancel the folders stay
        // empty and status alone carries meaning. The builder ends with this lambda, hence the
        // move of its document.
        if (status) {
            built.genotypeFolder = builder.GenotypeFolder;
            built.soilFolder = builder.SoilFolder;
            built.soilDocument = std::move(builder.SoilDocument);
        }
        return status;
    });
    // A cancel is recognised by its message text, so kCancelled has to arrive here unaltered; with
    // any words added it would be reported as a failure.
    if (!built.status && built.status.message != QLatin1String(lookups::kCancelled))
        firstfamily::showMessage(parent, db::buildFailureMessage(built.status.message));
    return built;
}

} // namespace halvo::ui
