#include "core/data/engine_availability.h"

#include <QSqlDatabase>

namespace quorvane::core
{

bool LocalEngineAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}

} // namespace quorvane::core
