#pragma once

#include <QString>
#include <cstddef>

namespace quorvane::core
{

// The file of one of the program's plugins (the web engine, the sound player, the client
// libraries): in the plugins folder beside the program or above it, else in the build tree's;
// empty when there is none.
QString FindPluginFile(const QString& name);

// The function named entry of the plugin name, which is loaded on the first call and stays
// loaded until the program ends; nullptr, with the reason, when it cannot be had.
using PluginFunction = void (*)();
PluginFunction PluginEntry(const QString& name, const char* entry, QString& reason);

// A plugin that hands over a library's functions as a table: its entry returns the table, whose
// first member is the table's size in the plugin's build, so that a plugin left from another
// build is refused rather than called wrongly.
template <class Table>
const Table* PluginTable(const QString& name, const char* entry, QString& reason)
{
    const PluginFunction f = PluginEntry(name, entry, reason);
    if (!f)
        return nullptr;
    const Table* table = reinterpret_cast<const Table* (*)()>(f)();
    if (!table || table->size != sizeof(Table)) {
        reason = QStringLiteral("the plugin %1 does not match this program").arg(name);
        return nullptr;
    }
    return table;
}

} // namespace quorvane::core
