#include "contacts/contacts_module.h"

#include "contacts/contact_tables.h"
#include "contacts/contacts_session.h"
#include "contacts/documents/form_ftp_log.h"
#include "contacts/window/contacts_form.h"
#include "core/ui/module_registry.h"
#include "core/values/session_state.h"

namespace quorvane::contacts
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterContactTables(registry.schema);
    registry.windows.add(QString::fromLatin1(ContactsForm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new ContactsForm(host); });
    registry.windows.add(QString::fromLatin1(FormFTPlog::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new FormFTPlog(host); });
    registry.onSession([](core::SessionState& s, core::SessionMoment moment) {
        if (moment == core::SessionMoment::NewSession) {
            ContactsSession& c = s.moduleState<ContactsSession>();
            c.LastContactName.clear();
            c.LastContactNumber.clear();
            c.LastContactSkills.clear();
            c.LastContactSkillsOwner.clear();
        }
    });
}

} // namespace quorvane::contacts
