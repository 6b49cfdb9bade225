#include "accounting/accounting_module.h"

#include "accounting/accounting_tables.h"
#include "accounting/postes_gl_form.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"

namespace quorvane::accounting
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterAccountingTables(registry.schema);
    // The main menu's "Gestion des Postes Comptables" opens it; the entry carries the right.
    registry.windows.add(QString::fromLatin1(PostesGLForm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new PostesGLForm(host); });
}

} // namespace quorvane::accounting
