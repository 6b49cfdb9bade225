// Supplier cheques of the invoice fixture's team, written straight into Transactions.
#pragma once

#include "accounting/tests/invoice_fixture.h"

namespace quorvane::testing
{

// One cheque row; a negative amount stores a null total.
struct Cheque {
    const char* tn;
    const char* number;
    const char* status;
    int cents = 0;
    const char* cashed = "";
    const char* bank = "1000";
    const char* printed = "";
    const char* team = "ACME";
    const char* type = "Fournisseur";
    const char* dated = "2024-01-10";
};

// Tests that need a user without the cheque right log in again with the plain rights(); the others
// keep the login made here.
class ChequeFixture : public InvoiceFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the login follows it, so the cheque right is in force
        // when the test body starts.
        InvoiceFixture::SetUp();
        logIn(chequeRights());
    }
    // The fixture's rights and the accounting right to write and print cheques.
    static QString chequeRights()
    {
        return core::WithRightsChar(rights(), core::kAccountingPosition, core::kAccountingCheques);
    }
    // ASSERT_TRUE leaves only this helper when the insert fails; the calling test goes on, with
    // the failure recorded.
    void add(const Cheque& c)
    {
        // Cents become a decimal amount: 1050 is stored as 10.5, 0 as a real zero, and -1 as null.
        const core::FieldValue total =
            c.cents < 0 ? core::FieldValue() : core::FieldValue(c.cents / 100.0);
        // The values are listed in the order of the question marks, which is not the order of the
        // struct's fields: number comes after status, and dated stands between cashed and printed.
        // A new column needs its mark and its value at the same place in both lists.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                           "Status, Obsolete, Trx_Number, Trx_Cashed_Date, Trx_Date, "
                           "Trx_Printed_Date, Invoice_Total, Trx_Amount, ContactType, "
                           "ContactNumber, ContactName, BankAccountGL) VALUES (?, ?, 'AP', ?, 0, "
                           "?, ?, ?, ?, ?, 0, ?, ?, 'Papier inc', ?)"),
            {QString::fromUtf8(c.team), QString::fromUtf8(c.tn), QString::fromUtf8(c.status),
             QString::fromUtf8(c.number), QString::fromUtf8(c.cashed), QString::fromUtf8(c.dated),
             QString::fromUtf8(c.printed), total, QString::fromUtf8(c.type),
             contactNumber(c.type, "0044", c.team), QString::fromUtf8(c.bank)}))
            << db->probe().lastError().toStdString();
    }
    // One stored expense line of a cheque, dated as add() dates the cheque.
    void addLineRow(const char* tn, int line, const char* amount, const char* invoice = "N/A")
    {
        // Team and date are constants here, so the line matches only a cheque added with the
        // default team and the default dated value. The amount is bound as text, which lets a test
        // store exactly the digits it wants.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                           "Line_Number, InvoiceNumber, DebitGLAccount, GLaccountName, "
                           "DebitAmount, Tax1Amount, Tax2Amount, Qty_Paid, Deleted, "
                           "EffectiveDate, LastUpdatedBy) VALUES ('ACME', ?, 'AP', ?, ?, '5100', "
                           "'Fournitures', ?, 0, 0, 1, 0, '2024-01-10', 'ANNE')"),
            {QString::fromUtf8(tn), line, QString::fromUtf8(invoice), QString::fromUtf8(amount)}))
            << db->probe().lastError().toStdString();
    }
    QString column(const char* tn, const char* col) { return header(QString::fromUtf8(tn), col); }
};

} // namespace quorvane::testing
