#include "quick_experiment/ui/database_rebuild.h"

#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/lookups/lookups.h"

#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/wait_window.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QDir>

namespace halvo::ui
{

QString askForSoilFile(QWidget *parent, const QString &unreadablePath)
{
    if (toolcommon::messageBox(parent, QMessageBox::Question,
                               QStringLiteral("Cannot open file ") +
                                   QDir::toNativeSeparators(unreadablePath) +
                                   QStringLiteral(" Do you want to find it yourself?"),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return {};
    return toolcommon::desktop()
        .openFileName(parent, QStringLiteral("Select File"), QString(),
                      QStringLiteral("Soil files(*.SOL)"))
        .trimmed();
}

BuiltDatabase rebuildDatabase(QWidget *parent, const QSqlDatabase &db, const QString &suiteFolder,
                              const QString &driveRoot)
{
    firstfamily::WaitWindow wait({QStringLiteral("Preparing the database. Please wait..."), 0},
                                 nullptr, {}, parent);
    wait.show();
    platform::FunctionSink sink(
        [parent](const platform::Notice &n) { firstfamily::showNotice(parent, n); });
    lookups::Context context{suiteFolder, driveRoot,
                             [parent](const QString &p) { return askForSoilFile(parent, p); },
                             &wait, &sink};
    lookups::Lookups builder(db, context);
    BuiltDatabase built;
    built.status = db::CreateDataBaseX(db, builder, &wait);
    wait.close();
    if (!built.status) {
        if (built.status.message != QLatin1String(lookups::kCancelled))
            firstfamily::showMessage(parent, db::buildFailureMessage(built.status.message));
        return built;
    }
    built.genotypeFolder = builder.GenotypeFolder;
    built.soilFolder = builder.SoilFolder;
    built.soilDocument = std::move(builder.SoilDocument);
    return built;
}

} // namespace halvo::ui
