#include "core/values/local_zone.h"

#include <QFileInfo>
#include <QtGlobal>

namespace quorvane::core
{

void CacheLocalZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    if (QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace quorvane::core
