#pragma once

#include <QString>

namespace quorvane::core
{

// The file of one of the program's plugins (the web engine, the sound player): in the plugins
// folder beside the program or above it, else in the build tree's; empty when there is none.
QString FindPluginFile(const QString& name);

} // namespace quorvane::core
