#pragma once

#include "core/data/schema.h"
#include "core/ui/entry_functions.h"
#include "core/ui/window_registry.h"
#include "core/values/session_events.h"

namespace quorvane::core
{

// What a module hands to the program at set-up, through its RegisterModule function: its
// tables, its windows, the entry functions other modules call and the hooks that reset what it
// keeps for a session.
struct ModuleRegistry {
    Schema& schema;
    WindowRegistry& windows;
    EntryFunctions& entries = Entries();

    void onSession(SessionHook hook) { AddSessionHook(std::move(hook)); }
};

} // namespace quorvane::core
