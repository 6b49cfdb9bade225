// Signing and reviewing a week on a real engine, and the refund cheque its review makes:
// one sheet row per week, one cheque per week whatever is retried.
#include "core/data/recordset.h"
#include "time/sheets/time_entry_store.h"
#include "time/sheets/time_sheet_store.h"
#include "time/tests/time_database_fixture.h"

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;
using core::Money;

namespace
{

// The middle of the week of Sunday 14 June 2026. The store is given this day and has to find the
// Sunday itself.
const QDate kWednesday(2026, 6, 17);

class TimeSheets : public test_support::TimeDatabase
{
protected:
    // The day arrays are indexed by weekday number with Sunday as 1, so index 4 ends up in
    // Minutes_Wednesday. The amount, 214.98, equals the two expense rows of cheque() together,
    // 114.98 and 100.00.
    SheetTotals totals()
    {
        SheetTotals t;
        t.regular = 450;
        t.overtime = 90;
        t.dayRegular[4] = 450;
        t.dayOvertime[4] = 90;
        t.adminKind[1] = 60;
        t.amount = Money::fromCents(21498);
        return t;
    }
    // Signs ANN's week for the first time, which the 0 passed as record id stands for, and returns
    // the id of the row made. The check inside is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    qint64 signedSheet()
    {
        const SignOutcome out =
            TimeSheetStore(core::Session()).sign(person("ANN"), kWednesday, 0, totals());
        EXPECT_EQ(out.result, WriteResult::Stored);
        return out.recordID;
    }
    // Two expenses on the same account. The first carries both tax accounts, the second has a null
    // Tax1GLaccount and so must be planned with the second tax alone. The apostrophes in the
    // names, the description and the address check that text reaches the cheque as it is.
    ChequeOrder cheque()
    {
        core::Recordset rows(QStringList{
            "ScheduledTime", "Amount", "Tax1GLaccount", "Tax2GLaccount", "TaskGLAccountExpense",
            "ClientNumber", "ActivityNumber", "ActivityName", "Description", "PeriodStart"});
        rows.appendRow({FieldValue(0), FieldValue(114.98), FieldValue("2310"), FieldValue("2320"),
                        FieldValue("5300"), FieldValue("ACME Client C1"), FieldValue("GP00012"),
                        FieldValue("Chantier d'été"), FieldValue("Hôtel 'Le Roi'"),
                        FieldValue("2026-06-14")});
        rows.appendRow({FieldValue(0), FieldValue(100.0), FieldValue::null(), FieldValue("2320"),
                        FieldValue("5300"), FieldValue(""), FieldValue("GP00012"),
                        FieldValue("Chantier d'été"), FieldValue("Repas"),
                        FieldValue("2026-06-14")});
        ChequeOrder c;
        c.plan = PlanCheque(rows, TaxRate::fromPercentText("5"), TaxRate::fromPercentText("7.5"),
                            {{QStringLiteral("5300"), QStringLiteral("Frais")}});
        c.payee.contactNumber = person("ANN");
        c.payee.firstName = "Ann";
        c.payee.familyName = "O'Neil";
        c.payee.langue = "Anglais";
        c.payee.addressA = "1 rue d'Orléans";
        c.bankAccount = "1010";
        return c;
    }
    qint64 chequeLines(const QString& number)
    {
        return db->probe().count("TrxDetail", "Transaction_Number = ?", {FieldValue(number)});
    }
    // Counts by status, so a number that was reserved but not used, whose row has the status
    // Deleted, is left out.
    qint64 issuedCheques()
    {
        return db->probe().count("Transactions", "Status = ?",
                                 {FieldValue(QString::fromUtf8("À Émettre"))});
    }
};

TEST_F(TimeSheets, TheFirstSigningMakesTheWeeksRowAndASecondOneIsRefused)
{
    const qint64 id = signedSheet();
    // 0 is what a caller passes when the week has no row yet, so a real row must come back with
    // another id.
    ASSERT_NE(id, 0);
    EXPECT_EQ(
        value("SELECT PeriodStart FROM TimeSheets WHERE RecordID = ?", {FieldValue(id)}).toText(),
        "2026-06-14");
    EXPECT_EQ(
        value("SELECT ReviewedBy FROM TimeSheets WHERE RecordID = ?", {FieldValue(id)}).toText(),
        QString::fromUtf8("signé seulement"));
    EXPECT_EQ(value("SELECT Minutes_Wednesday FROM TimeSheets").toInteger(), 450);
    EXPECT_EQ(value("SELECT Minutes_Admin FROM TimeSheets").toInteger(), 60);

    // A second first signing (a stale screen) finds the row and makes no other.
    TimeSheetStore store(core::Session());
    // The id is 0 again, as from a screen loaded before the first signing. The next call passes
    // the right id and is refused as well, because the row is still signed.
    EXPECT_EQ(store.sign(person("ANN"), kWednesday, 0, totals()).result, WriteResult::Refused);
    // A standing signature is not signed over.
    EXPECT_EQ(store.sign(person("ANN"), kWednesday, id, totals()).result, WriteResult::Refused);
    EXPECT_EQ(db->probe().count("TimeSheets"), 1);
}

TEST_F(TimeSheets, TheUniqueKeyHoldsOneSheetRowPerWeek)
{
    signedSheet();
    // Goes past the store and inserts directly, so the table's own key on team, person, week and
    // Adjustment is what must reject the second row. The store's checks alone would not prove
    // that.
    EXPECT_FALSE(db->probe().exec(
        "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment) "
        "VALUES ('ACME', ?, '2026-06-14', 0)",
        {FieldValue(person("ANN"))}));
}

TEST_F(TimeSheets, AWeekSentBackIsSignedAgainOnTheSameRow)
{
    const qint64 id = signedSheet();
    signInAs("BOB", "Bob Lé'Vesque");
    TimeSheetStore store(core::Session());
    // Sending back sets Signed to 0, which is what opens the row for a new signature. The
    // reviewer's name carries an accent and an apostrophe to check that it is stored unchanged.
    ASSERT_EQ(store.review(ReviewAction::SendBack, id, person("ANN"), std::nullopt).result,
              WriteResult::Stored);
    EXPECT_EQ(value("SELECT Signed FROM TimeSheets").toInteger(), 0);
    EXPECT_EQ(value("SELECT ReviewedBy FROM TimeSheets").toText(), "Bob Lé'Vesque");
    signInAs("ANN", "Ann O'Neil");
    // The existing id is passed this time, so the signature goes onto the row that was sent back.
    // The same id must come back.
    const SignOutcome again = store.sign(person("ANN"), kWednesday, id, totals());
    EXPECT_EQ(again.result, WriteResult::Stored);
    EXPECT_EQ(again.recordID, id);
    EXPECT_EQ(value("SELECT Signed FROM TimeSheets").toInteger(), 1);
}

TEST_F(TimeSheets, ApprovingMakesTheChequeInTheSameBatch)
{
    const qint64 id = signedSheet();
    signInAs("BOB", "Bob Lévesque");
    TimeSheetStore store(core::Session());
    const ReviewOutcome out = store.review(ReviewAction::Approve, id, person("ANN"), cheque());
    ASSERT_EQ(out.result, WriteResult::Stored);
    // The database starts without cheques, so the first number is C followed by a ten-digit 1. The
    // sheet row must carry the same number, which is what ties the week to its cheque.
    ASSERT_EQ(out.chequeNumber, "C0000000001");
    EXPECT_EQ(value("SELECT CheckTransaction_Number FROM TimeSheets").toText(), "C0000000001");
    EXPECT_EQ(value("SELECT Approved FROM TimeSheets").toInteger(), 1);

    const core::Recordset lines = db->probe().rows(
        "SELECT * FROM TrxDetail WHERE NoOrganisme = 'ACME' AND Transaction_Number = ? "
        "ORDER BY Line_Number",
        {FieldValue(out.chequeNumber)});
    ASSERT_EQ(lines.rowCount(), 2);
    const auto cents = [&](int row, const char* column) {
        return Money::fromValue(lines.value(row, QString::fromLatin1(column))).cents();
    };
    // The amounts include their taxes. Taking 7.5 percent out of 114.98 leaves 106.96 and a tax of
    // 8.02, and taking 5 percent out of 106.96 leaves 101.87 and a tax of 5.09. The three parts
    // add up to 114.98 again.
    EXPECT_EQ(cents(0, "Tax2Amount"), 802);
    EXPECT_EQ(cents(0, "Tax1Amount"), 509);
    EXPECT_EQ(cents(0, "DebitAmount"), 10187);
    EXPECT_EQ(lines.value(0, "TAX1applies").toInteger(), 1);
    EXPECT_EQ(lines.value(0, "Tax1GLaccount").toText(), "2310");
    EXPECT_EQ(lines.value(0, "Comment").toText(), QString::fromUtf8("Hôtel 'Le Roi'"));
    // The expense row holds just the account number; the name comes from the account list given to
    // PlanCheque.
    EXPECT_EQ(lines.value(0, "GLaccountName").toText(), "Frais");
    // The lines take the day of the approval, 15 June in this database, while the invoice date of
    // the header is the Sunday of the week, 14 June.
    EXPECT_EQ(lines.value(0, "EffectiveDate").toText().left(10), "2026-06-15");
    // With one tax, 100.00 / 1.075 = 93.02 and the tax is 6.98. The first tax is 0, its flag is 0
    // and its account stays null.
    EXPECT_EQ(cents(1, "Tax2Amount"), 698);
    EXPECT_EQ(cents(1, "Tax1Amount"), 0);
    EXPECT_EQ(cents(1, "DebitAmount"), 9302);
    EXPECT_EQ(lines.value(1, "TAX1applies").toInteger(), 0);
    EXPECT_TRUE(lines.value(1, "Tax1GLaccount").isNull());
    EXPECT_EQ(lines.value(1, "Line_Number").toInteger(), 2);

    const core::Recordset header = db->probe().rows(
        "SELECT * FROM Transactions WHERE NoOrganisme = 'ACME' AND Transaction_Number = ?",
        {FieldValue(out.chequeNumber)});
    ASSERT_EQ(header.rowCount(), 1);
    EXPECT_EQ(header.value(0, "Status").toText(), QString::fromUtf8("À Émettre"));
    // The header total equals both lines with their taxes: 114.98 + 100.00 = 214.98.
    EXPECT_EQ(Money::fromValue(header.value(0, "Invoice_Total")).cents(), 21498);
    EXPECT_EQ(header.value(0, "Invoice_Date").toText().left(10), "2026-06-14");
    EXPECT_EQ(header.value(0, "Reason").toText(), "Expenses - Week of 2026-06-14");
    EXPECT_EQ(header.value(0, "ContactName").toText(), "Ann O'Neil");
    EXPECT_EQ(header.value(0, "AddressA").toText(), "1 rue d'Orléans");
    EXPECT_EQ(header.value(0, "BankAccountGL").toText(), "1010");
    EXPECT_EQ(header.value(0, "RecordType").toText(), "AP");
}

TEST_F(TimeSheets, ARepeatedApprovalMakesNoSecondCheque)
{
    const qint64 id = signedSheet();
    signInAs("BOB", "Bob");
    TimeSheetStore first(core::Session());
    ASSERT_EQ(first.review(ReviewAction::Approve, id, person("ANN"), cheque()).result,
              WriteResult::Stored);
    // The same call again (a retry, or a second reviewer on a stale screen).
    const ReviewOutcome again = first.review(ReviewAction::Approve, id, person("ANN"), cheque());
    // The week already has its cheque, so the whole approval is refused and no number is handed
    // back that a caller could take for a real cheque.
    EXPECT_EQ(again.result, WriteResult::Refused);
    EXPECT_TRUE(again.chequeNumber.isEmpty());
    // Both repayment bits: the authorisation would make a cheque too, but the week has one.
    signInAs("CAROL", "Carol");
    const ReviewOutcome authorised =
        TimeSheetStore(core::Session())
            .review(ReviewAction::Authorize, id, person("ANN"), cheque());
    EXPECT_EQ(authorised.result, WriteResult::Refused);
    // Three attempts carried a cheque and one was issued. The two detail lines counted next are
    // those of that first cheque, so the refused attempts left no lines behind.
    EXPECT_EQ(issuedCheques(), 1);
    EXPECT_EQ(db->probe().count("TrxDetail"), 2);
    EXPECT_EQ(value("SELECT CheckTransaction_Number FROM TimeSheets").toText(), "C0000000001");
    // The numbers reserved for the refused attempts stay unused reservations.
    EXPECT_EQ(chequeLines("C0000000002"), 0);
    EXPECT_EQ(
        value("SELECT Status FROM Transactions WHERE Transaction_Number = 'C0000000002'").toText(),
        "Deleted");
    // Authorising without a cheque still works.
    EXPECT_EQ(TimeSheetStore(core::Session())
                  .review(ReviewAction::Authorize, id, person("ANN"), std::nullopt)
                  .result,
              WriteResult::Stored);
    // The same authorisation that was refused with a cheque goes through without one, so it was
    // the second cheque that blocked it and not the state of the week.
    EXPECT_EQ(value("SELECT Authorized FROM TimeSheets").toInteger(), 1);
    EXPECT_EQ(value("SELECT AuthorizedBy FROM TimeSheets").toText(), "Carol");
}

TEST_F(TimeSheets, ARefusedWeekStaysSignedAndKeepsItsCheque)
{
    const qint64 id = signedSheet();
    TimeSheetStore store(core::Session());
    ASSERT_EQ(store.review(ReviewAction::Approve, id, person("ANN"), cheque()).result,
              WriteResult::Stored);
    ASSERT_EQ(store.review(ReviewAction::Refuse, id, person("ANN"), std::nullopt).result,
              WriteResult::Stored);
    // Refusing differs from sending back: Signed stays 1 and Refused is set. The cheque made by
    // the earlier approval also stays.
    EXPECT_EQ(value("SELECT Signed FROM TimeSheets").toInteger(), 1);
    EXPECT_EQ(value("SELECT Refused FROM TimeSheets").toInteger(), 1);
    // Signed again and approved again: no second cheque for the week.
    ASSERT_EQ(store.sign(person("ANN"), kWednesday, id, totals()).result, WriteResult::Stored);
    // Signing again went through although Signed was still 1, since the week had been refused. The
    // cheque number is still on the row, however, so an approval that brings a cheque is refused
    // and one without it is stored.
    EXPECT_EQ(store.review(ReviewAction::Approve, id, person("ANN"), cheque()).result,
              WriteResult::Refused);
    EXPECT_EQ(store.review(ReviewAction::Approve, id, person("ANN"), std::nullopt).result,
              WriteResult::Stored);
    EXPECT_EQ(issuedCheques(), 1);
}

TEST_F(TimeSheets, ANoteIsStoredAsTypedOnTheOwnersRowOnly)
{
    const qint64 id = signedSheet();
    TimeSheetStore store(core::Session());
    // Both the id and the owner must match: BOB's number does not fit ANN's row, and 0 is no row's
    // id.
    EXPECT_EQ(store.saveNote(id, person("BOB"), "x"), WriteResult::Refused);
    EXPECT_EQ(store.saveNote(0, person("ANN"), "x"), WriteResult::Refused);
    // The opening text is 12 characters and the padding 488, which makes a note of 500. It must
    // come back whole, without the two spaces added on each side when it is saved.
    const QString note = QStringLiteral("l'été >%!%< ") + QString(488, QLatin1Char('n'));
    EXPECT_EQ(store.saveNote(id, person("ANN"), "  " + note + "  "), WriteResult::Stored);
    EXPECT_EQ(value("SELECT YellowSticker FROM TimeSheets").toText(), note);
}

} // namespace
