#include "accounting/accounting_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::accounting
{

using core::Amount;
using core::ColumnDecl;
using core::DateCol;
using core::Flag;
using core::Index;
using core::Int;
using core::Num;
using core::Stamp;
using core::TableDecl;
using core::TeamTable;
using core::Txt;

namespace
{

// A text column without a width of its own, as wide as the header's texts.
ColumnDecl Text(const char* name)
{
    return Txt(QString::fromLatin1(name), 255);
}

ColumnDecl Text50(const char* name)
{
    return Txt(QString::fromLatin1(name), 50);
}

// Tax account columns are null on a line whose tax does not apply.
ColumnDecl OptionalText(const char* name)
{
    return Txt(QString::fromLatin1(name), 50);
}

TableDecl trxDetail()
{
    TeamTable t("TrxDetail");
    t.textWidths(255, 255);
    t.columns({
        Text50("Transaction_Number"),
        Text("RecordType"),
        Int("Line_Number"),
        Int("Revision"),
        Int("PORevNo"),
        Text("InvoiceNumber"),
        Amount("DebitAmount"),
        Amount("CreditAmount"),
        Amount("Tax1Amount"),
        Amount("Tax2Amount"),
        Amount("Tax3Amount"),
        Text50("DebitGLAccount"),
        Text50("CreditGLAccount"),
        Text50("GLaccountName"),
        OptionalText("Tax1GLaccount"),
        OptionalText("Tax2GLaccount"),
        OptionalText("Tax3GLaccount"),
        Flag("TAX1applies"),
        Flag("TAX2applies"),
        Flag("TAX3applies"),
        // Journal lines write a time stamp here, the other lines a date.
        Stamp("EffectiveDate"),
        DateCol("ReversedDate"),
        Text50("Reference"),
        Txt("Description1", 250),
        Txt("Comment", 250),
        Text50("AssetNumber"),
        Num("Qty_Paid"),
        Amount("UnitPrice"),
        Text50("Item_Number"),
        Text50("Vendor_Item_Number"),
        Text50("Measure"),
        Text50("WorkOrderNo"),
        DateCol("Date_Requise"),
        DateCol("Date_Promise"),
        DateCol("Date_Reception"),
        Num("Qty_Ordered"),
        Num("Qty_Received"),
        Num("Qty_Received_Today"),
        Num("Qty_ToBe_Received"),
        Num("Qty_Invoiced"),
        Num("Qty_Invoiced_Today"),
        Num("Qty_ToBe_Invoiced"),
        Num("Qty_Accepted"),
        Num("Qty_Accepted_Today"),
        Num("Qty_Rejected"),
        Num("Qty_Rejected_Today"),
        Text("Currency"),
        Num("ExchangeRate"),
        Text("Succursale"),
        Text("ContactNumber"),
        Text("ContactType"),
        // 0 current, -1 a superseded purchase-order line version.
        Int("Obsolete"),
        Flag("Deleted"),
    });
    t.indexes({
        Index("IX_TrxDetail_TeamNumber", {"NoOrganisme", "Transaction_Number", "RecordType"}),
        Index("IX_TrxDetail_TeamAccount", {"NoOrganisme", "DebitGLAccount"}),
        Index("IX_TrxDetail_TeamCredit", {"NoOrganisme", "CreditGLAccount"}),
        Index("IX_TrxDetail_TeamDate", {"NoOrganisme", "EffectiveDate"}),
        // The tax accounts' ledgers look for the account in the lines' tax columns.
        Index("IX_TrxDetail_TeamTax1", {"NoOrganisme", "Tax1GLaccount"}),
        Index("IX_TrxDetail_TeamTax2", {"NoOrganisme", "Tax2GLaccount"}),
        Index("IX_TrxDetail_TeamTax3", {"NoOrganisme", "Tax3GLaccount"}),
        Index("IX_TrxDetail_Contact", {"ContactNumber"}),
    });
    return t;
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
    schema.add(trxDetail());
}

} // namespace quorvane::accounting
