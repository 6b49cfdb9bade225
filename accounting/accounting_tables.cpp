#include "accounting/accounting_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"
#include "core/data/upgrade_context.h"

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
    // A receipt added its amount to the invoice's received amount inside the statement, and the
    // data file's binary numbers then held sums off the cent (0.30000000000000004), which no
    // longer compared equal to the invoice's total. Each is brought back to its cent, which is
    // the value it stood for; PostgreSQL's amounts always held their cents.
    schema.addStep(
        {25,
         QStringLiteral("Received amounts of invoices are held to the cent"),
         {},
         [](core::UpgradeContext& c) {
             return c.engine() == core::Engine::Postgres ||
                    c.exec(core::SqlStatement(QStringLiteral(
                        "UPDATE Transactions SET Trx_Amount = ROUND(Trx_Amount, 2) WHERE "
                        "Trx_Amount IS NOT NULL AND Trx_Amount <> ROUND(Trx_Amount, 2)")));
         }});
    // An older PostgreSQL database gains the journal's index on the lines' kind from its
    // declaration; its statistics, which tell the planner how many lines are the journal's, come
    // with the next analysis, run here at once rather than whenever the server gets to it.
    schema.addStep({26,
                    QStringLiteral("The document lines are analysed for their new index"),
                    {},
                    [](core::UpgradeContext& c) {
                        return c.engine() != core::Engine::Postgres ||
                               c.exec(core::SqlStatement(QStringLiteral("ANALYZE TrxDetail")));
                    }});
}

} // namespace quorvane::accounting
