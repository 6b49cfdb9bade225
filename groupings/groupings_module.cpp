/*
 * Makes the groupings windows and the entry for building a grouping from contacts reachable by
 * name through the registries.
 */
#include "groupings/groupings_module.h"

#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "groupings/grouping_from_contacts.h"
#include "groupings/groupings_form.h"
#include "groupings/new_grouping_form.h"

namespace quorvane::groupings
{

void RegisterModule(core::ModuleRegistry& registry)
{
    // The tables are the activity catalogue's (Groups and GroupMembers).
    registry.windows.add(QStringLiteral("GroupingsForm"), [](core::WindowHost& host) -> QWidget* {
        // The window keeps its link to the host it is given; the dialog below needs none and
        // ignores the argument.
        return new GroupingsForm(host);
    });
    registry.windows.add(QStringLiteral("NewGroupingForm"),
                         [](core::WindowHost&) -> QWidget* { return new NewGroupingForm; });
    registry.entries.add(QString::fromLatin1(GroupingFromContacts::kEntryName),
                         &GroupingFromContacts::Entry);
}

} // namespace quorvane::groupings
