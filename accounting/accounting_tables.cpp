#include "accounting/accounting_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::accounting
{

using core::Amount;
using core::ColumnDecl;
using core::Flag;
using core::Index;
using core::Num;
using core::TableDecl;
using core::TeamTable;
using core::Txt;

namespace
{

ColumnDecl Text50(const char* name)
{
    return Txt(QString::fromLatin1(name), 50);
}

TableDecl postesGL()
{
    TeamTable t("PostesGL");
    // The initial balance is left unset by an insert; readers take a missing value as 0.
    ColumnDecl initialBalance = Amount("SoldeInitial");
    initialBalance.defaultValue.clear();
    t.columns({
        Text50("PosteGL"),
        Txt("Description", 100),
        Text50("Type"),
        Text50("Code"),
        // The payable control account, or the rate in percent of a tax account.
        Text50("GL_CAP"),
        Text50("GL_CAR"),
        Text50("PosteGLancien"),
        Text50("NoAccumulateur"),
        Txt("Commentaire", 250),
        Flag("Obsolete"),
        initialBalance,
        Num("NoLigneExcel"),
        Text50("GLsubsequent"),
    });
    t.indexes({
        core::Unique("UX_PostesGL_TeamAccount", {"NoOrganisme", "PosteGL"}),
        Index("IX_PostesGL_TeamCode", {"NoOrganisme", "Code"}),
    });
    return t;
}

} // namespace

void RegisterAccountingTables(core::Schema& schema)
{
    schema.add(postesGL());
}

} // namespace quorvane::accounting
