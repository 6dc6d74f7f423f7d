#include "experiment_builder/ui/strings.h"

// The resource lives in a static library: it must be registered before its first use.
static void registerResources()
{
    Q_INIT_RESOURCE(ostrel);
}

namespace ostrel::ui
{

const firstfamily::StringTable &strings()
{
    static const bool registered = (registerResources(), true);
    (void)registered;
    static const firstfamily::StringTable table =
        firstfamily::StringTable::fromFile(QStringLiteral(":/Ostrel.tsv"));
    return table;
}

QString text(int n, const QString &designText)
{
    return strings().text(n, designText);
}

} // namespace ostrel::ui
