/*
 * Fills the core registry with the module's table and its windows: the calendar, the report
 * viewer, one sticky note per StickyKind and one list-layout form for each ListLayoutKind named
 * here. A window is entered as a name with a factory, so nothing is built until that factory runs
 * for a given host.
 */
#include "shared_windows/shared_windows_module.h"

#include "core/ui/module_registry.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/list_layouts/form_list_layout.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/shared_windows_tables.h"
#include "shared_windows/sticky_notes/sticky_note.h"

namespace quorvane::shared_windows
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterSharedWindowsTables(registry.schema);
    registry.windows.add(QString::fromLatin1(FormCalendar::kWindowName),
                         [](core::WindowHost& host) { return new FormCalendar(host); });
    registry.windows.add(QString::fromLatin1(SavoirForm::kWindowName),
                         [](core::WindowHost& host) { return new SavoirForm(host); });
    for (StickyKind kind : {StickyKind::Cheque, StickyKind::Invoice, StickyKind::TimeSheet}) {
        // The factory can run after this loop has ended, so it holds its own copy of kind.
        registry.windows.add(StickyNoteLogic::WindowName(kind),
                             [kind](core::WindowHost& host) { return new StickyNote(kind, host); });
    }
    for (ListLayoutKind kind : {ListLayoutKind::Contacts, ListLayoutKind::GroupMembers,
                                ListLayoutKind::TimeSheets, ListLayoutKind::TimeWorked}) {
        registry.windows.add(ListLayoutFamily::of(kind).formName, [kind](core::WindowHost& host) {
            return new FormListLayout(kind, host);
        });
    }
}

} // namespace quorvane::shared_windows
