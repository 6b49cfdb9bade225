/*
 * Keeps functions in a hash under their exact, case-sensitive names.
 */
#include "core/ui/entry_functions.h"

namespace quorvane::core
{

void EntryFunctions::add(const QString& name, Function function)
{
    // A second function added under the same name replaces the first.
    if (function)
        functions_.insert(name, std::move(function));
    else
        functions_.remove(name);
}

QVariant EntryFunctions::call(const QString& name, WindowHost& host,
                              const QVariantMap& arguments) const
{
    const auto it = functions_.constFind(name);
    if (it == functions_.constEnd())
        return {};
    return it.value()(host, arguments);
}

EntryFunctions& Entries()
{
    // Built on the first call, then shared by every caller.
    static EntryFunctions list;
    return list;
}

} // namespace quorvane::core
