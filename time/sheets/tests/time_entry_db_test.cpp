// Saving, erasing and referencing time entries on a real engine: the columns an add and a
// change write, and a signed week that refuses them.
#include "core/data/recordset.h"
#include "time/sheets/time_entry_store.h"
#include "time/tests/time_database_fixture.h"

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;

namespace
{

// The helpers return a fresh, valid set of values on each call, so a test changes just the field
// it is about and passes the rest as they come. Rows are read back through the probe rather than
// through the store, so a wrong write cannot be hidden by a matching wrong read.
class TimeEntries : public test_support::TimeDatabase
{
protected:
    // The values differ from one another so that two swapped columns would show. The apostrophe
    // and accents check that text reaches the table unchanged, and the null budgetBuy checks that
    // a missing amount is stored as 0.
    ActivityValues activity()
    {
        ActivityValues a;
        a.type = QStringLiteral("Projet");
        a.number = QStringLiteral("GP00012");
        a.name = QStringLiteral("Rénovation d'été");
        a.client = QStringLiteral("ACME Client CL001");
        a.glBuy = QStringLiteral("5100");
        a.glInternal = QStringLiteral("5200");
        a.glSell = QStringLiteral("4100");
        a.glExpense = QStringLiteral("5300");
        a.timeAccounting = FieldValue(1);
        a.billable = FieldValue(0);
        a.priceBuy = FieldValue(40.5);
        a.priceInternal = FieldValue(55.0);
        a.priceSell = FieldValue(90.25);
        a.budgetBuy = FieldValue::null();
        a.budgetInternal = FieldValue(1000.0);
        a.budgetSell = FieldValue(2000.0);
        return a;
    }
    // The six dollars run from 10 to 60, so each column has its own value. The three yesNo values
    // are the cases the store's bit routine tells apart: false, true and null.
    PersonValues owner()
    {
        PersonValues p;
        p.contactNumber = person("ANN");
        for (int i = 0; i < 6; ++i)
            p.dollars[size_t(i)] = FieldValue(10.0 * (i + 1));
        p.yesNo = {FieldValue(0), FieldValue(1), FieldValue::null()};
        return p;
    }
    // A comma amount, a start time off the hour, 150 minutes and both taxes ticked, so that the
    // parsing, the conversion to hours and the tax columns are all exercised by the plain entry.
    EntryValues entry()
    {
        EntryValues e;
        e.day = QDate(2026, 6, 17); // a Wednesday
        e.start = QTime(9, 15);
        e.minutes = 150;
        e.overtime = true;
        e.overtimeRate = 1.5;
        e.amount = QStringLiteral("12,5");
        e.description = QStringLiteral("Visite chez l'client");
        e.tax1 = true;
        e.tax2 = true;
        return e;
    }
    // The highest RecordID is the entry just added. After a refused add it is still the earlier
    // one, which is how a test sees that no row was made.
    qint64 onlyRecordID()
    {
        return value(QStringLiteral("SELECT MAX(RecordID) FROM TimeByDay")).toInteger();
    }
    core::Recordset row(qint64 id)
    {
        return db->probe().rows(QStringLiteral("SELECT * FROM TimeByDay WHERE RecordID = ?"),
                                {FieldValue(id)});
    }
    // Writes the sheet row straight into the table with Adjustment 0, the value the store's
    // signed-week condition looks for. The week must be the Sunday as yyyy-MM-dd, the form entries
    // keep in PeriodStart. A failed ASSERT leaves this helper but does not stop the calling test.
    void signWeek(const QString& week, int isSigned = 1)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, "
                           "Adjustment, Signed) VALUES ('ACME', ?, ?, 0, ?)"),
            {FieldValue(person("ANN")), FieldValue(week), FieldValue(isSigned)}))
            << db->probe().lastError().toStdString();
    }
};

double real(const core::Recordset& rs, const char* column)
{
    return rs.value(0, QString::fromLatin1(column)).toText().toDouble();
}
QString text(const core::Recordset& rs, const char* column)
{
    return rs.value(0, QString::fromLatin1(column)).toText();
}

TEST_F(TimeEntries, AnAddWritesEveryColumnOfTheEntry)
{
    // The store writes the Succursale column only when BranchContactType is not empty, so the
    // branch has to be set up for the check on that column to mean anything.
    core::Session().BranchContactType = QStringLiteral("Succursale");
    core::Session().SessionBranch = QStringLiteral("Montréal");
    TimeEntryStore store(core::Session());
    ASSERT_EQ(store.save(std::nullopt, owner(), activity(), entry(), "2310", "2320", std::nullopt),
              WriteResult::Stored);
    const core::Recordset rs = row(onlyRecordID());
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(text(rs, "ScheduledTime"), "0");
    EXPECT_EQ(text(rs, "NoOrganisme"), "ACME");
    EXPECT_EQ(text(rs, "MachineID"), "[ann\\desk] 0042");
    EXPECT_EQ(text(rs, "LastUpdatedDate").left(16), "2026-06-15 09:30");
    EXPECT_EQ(text(rs, "LastUpdatedBy"), "ANN");
    EXPECT_EQ(text(rs, "ActivityType"), "Projet");
    EXPECT_EQ(text(rs, "ActivityNumber"), "GP00012");
    EXPECT_EQ(text(rs, "ActivityName"), QString::fromUtf8("Rénovation d'été"));
    EXPECT_EQ(text(rs, "ContactNumber"), person("ANN"));
    EXPECT_EQ(text(rs, "Description"), "Visite chez l'client");
    // The entry's day is Wednesday 17 June, and the week it belongs to is named by its Sunday, 14
    // June.
    EXPECT_EQ(text(rs, "PeriodStart"), "2026-06-14");
    EXPECT_EQ(text(rs, "ActivityDate"), "2026-06-17");
    EXPECT_EQ(text(rs, "ActivityDateTime"), "2026-06-17 09:15:00");
    EXPECT_EQ(text(rs, "ClientNumber"), "ACME Client CL001");
    EXPECT_EQ(text(rs, "Succursale"), QString::fromUtf8("Montréal"));
    EXPECT_EQ(text(rs, "Tax1GLaccount"), "2310");
    EXPECT_EQ(text(rs, "Tax2GLaccount"), "2320");
    EXPECT_EQ(text(rs, "TaskGLaccountBuy"), "5100");
    EXPECT_EQ(text(rs, "TaskGLaccountInternal"), "5200");
    EXPECT_EQ(text(rs, "TaskGLaccountSell"), "4100");
    EXPECT_EQ(text(rs, "TaskGLAccountExpense"), "5300");
    EXPECT_DOUBLE_EQ(real(rs, "Amount"), 12.5);
    // Days count from Sunday as 1, so Wednesday is 4.
    EXPECT_EQ(text(rs, "ActivityWeekDay"), "4");
    // Hours are worked out from the minutes: 150 / 60 = 2.5.
    EXPECT_DOUBLE_EQ(real(rs, "ActivityDuration"), 2.5);
    EXPECT_DOUBLE_EQ(real(rs, "ActivityMinutes"), 150);
    EXPECT_DOUBLE_EQ(real(rs, "OvertimeRate"), 1.5);
    EXPECT_EQ(text(rs, "Overtime"), "1");
    for (int i = 1; i <= 6; ++i)
        EXPECT_DOUBLE_EQ(rs.value(0, core::SqlName("ContactDollar", i)).toText().toDouble(),
                         10.0 * i);
    EXPECT_EQ(text(rs, "ContactYesNo1"), "0");
    EXPECT_EQ(text(rs, "ContactYesNo2"), "1");
    // A card without the flag (null) copies 1, as the bit routine reads a null.
    EXPECT_EQ(text(rs, "ContactYesNo3"), "1");
    EXPECT_EQ(text(rs, "TaskBillable"), "0");
    // This column takes the activity's timeAccounting value, which is 1 here, and not a price.
    EXPECT_DOUBLE_EQ(real(rs, "TaskFixedPrice"), 1);
    EXPECT_DOUBLE_EQ(real(rs, "TaskPriceBuy"), 40.5);
    EXPECT_DOUBLE_EQ(real(rs, "TaskPriceInternal"), 55);
    EXPECT_DOUBLE_EQ(real(rs, "TaskPriceSell"), 90.25);
    // budgetBuy was null in the activity and is stored as 0.
    EXPECT_DOUBLE_EQ(real(rs, "TaskBudgetBuy"), 0);
    EXPECT_DOUBLE_EQ(real(rs, "TaskBudgetInternal"), 1000);
    EXPECT_DOUBLE_EQ(real(rs, "TaskBudgetSell"), 2000);
    // The table's defaults make it a time entry that every view lists.
    EXPECT_EQ(text(rs, "AgendaItem"), "0");
    EXPECT_EQ(text(rs, "Deleted"), "0");
    EXPECT_EQ(text(rs, "Billed"), "0");
}

TEST_F(TimeEntries, AChangeRewritesTheEntryAndClearsAnUntickedTax)
{
    TimeEntryStore store(core::Session());
    ASSERT_EQ(store.save(std::nullopt, owner(), activity(), entry(), "2310", "2320", std::nullopt),
              WriteResult::Stored);
    const qint64 id = onlyRecordID();
    EntryValues changed = entry();
    // Without a start time the entry is placed at midnight of its day, so ActivityDateTime is
    // expected to end in 00:00:00.
    changed.start.reset();
    changed.minutes = 1440;
    changed.overtime = false;
    changed.overtimeRate = 1;
    // A null amount is accepted and stored as 0, unlike the malformed texts of the next test,
    // which refuse the save.
    changed.amount = QString();
    changed.tax2 = false;
    ActivityValues newer = activity();
    // A change copies the activity's prices again, so the stored 90.25 has to give way to 99.
    newer.priceSell = FieldValue(99.0);
    ASSERT_EQ(store.save(id, owner(), newer, changed, "2310", "2320", std::nullopt),
              WriteResult::Stored);
    const core::Recordset rs = row(id);
    EXPECT_EQ(text(rs, "ActivityDateTime"), "2026-06-17 00:00:00");
    EXPECT_DOUBLE_EQ(real(rs, "ActivityMinutes"), 1440);
    EXPECT_DOUBLE_EQ(real(rs, "ActivityDuration"), 24);
    EXPECT_DOUBLE_EQ(real(rs, "Amount"), 0);
    EXPECT_EQ(text(rs, "Overtime"), "0");
    EXPECT_EQ(text(rs, "Tax1GLaccount"), "2310");
    EXPECT_TRUE(rs.value(0, "Tax2GLaccount").isNull());
    EXPECT_DOUBLE_EQ(real(rs, "TaskPriceSell"), 99);
    // Still one row: the change updated the entry instead of adding another.
    EXPECT_EQ(db->probe().count("TimeByDay"), 1);
}

// Covers letters that look like digits, a comma together with a period, a lone dash and a 20-digit
// number. Each is tried as an add and as a change, since both pass through the same check before
// any SQL is built. The row count seen through the highest id and the stored amount must both stay
// as they were.
TEST_F(TimeEntries, AnAmountThatIsNotANumberHeldIsNeverWritten)
{
    TimeEntryStore store(core::Session());
    ASSERT_EQ(store.save(std::nullopt, owner(), activity(), entry(), "", "", std::nullopt),
              WriteResult::Stored);
    const qint64 id = onlyRecordID();
    const double stored = real(row(id), "Amount");
    for (const char* typed : {"8S.00", "1O0.00", "12,50.3", "-", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        EntryValues e = entry();
        e.amount = QString::fromLatin1(typed);
        EXPECT_EQ(store.save(std::nullopt, owner(), activity(), e, "", "", std::nullopt),
                  WriteResult::Refused);
        EXPECT_EQ(store.save(id, owner(), activity(), e, "", "", std::nullopt),
                  WriteResult::Refused);
        EXPECT_EQ(onlyRecordID(), id);
        EXPECT_DOUBLE_EQ(real(row(id), "Amount"), stored);
    }
}

TEST_F(TimeEntries, ASignedWeekRefusesAnAddAChangeAndAnErase)
{
    TimeEntryStore store(core::Session());
    ASSERT_EQ(store.save(std::nullopt, owner(), activity(), entry(), "", "", std::nullopt),
              WriteResult::Stored);
    const qint64 id = onlyRecordID();
    signWeek(QStringLiteral("2026-06-14"));

    EntryValues changed = entry();
    changed.minutes = 60;
    // The entry is its owner's and the id is right, so the signed week alone can be what refuses
    // this change.
    EXPECT_EQ(store.save(id, owner(), activity(), changed, "", "", std::nullopt),
              WriteResult::Refused);
    EXPECT_EQ(store.save(std::nullopt, owner(), activity(), entry(), "", "", std::nullopt),
              WriteResult::Refused);
    EXPECT_EQ(store.erase(person("ANN"), id), WriteResult::Refused);
    // Moving the entry to an unsigned week does not take it out of its signed one.
    changed.day = QDate(2026, 6, 24);
    // 24 June belongs to the week of 21 June, which has no sheet row. The refusal therefore comes
    // from the part of the condition that compares the sheet with the PeriodStart already stored
    // in the row, 14 June.
    EXPECT_EQ(store.save(id, owner(), activity(), changed, "", "", std::nullopt),
              WriteResult::Refused);

    const core::Recordset rs = row(id);
    EXPECT_DOUBLE_EQ(real(rs, "ActivityMinutes"), 150);
    EXPECT_EQ(text(rs, "Deleted"), "0");
    EXPECT_EQ(db->probe().count("TimeByDay"), 1);
}

TEST_F(TimeEntries, AnUnsignedSheetRowDoesNotLock)
{
    // The sheet row exists for the entry's own week but has Signed 0. The condition looks for
    // Signed = 1, so the mere presence of a row must not block the add.
    signWeek(QStringLiteral("2026-06-14"), 0);
    TimeEntryStore store(core::Session());
    EXPECT_EQ(store.save(std::nullopt, owner(), activity(), entry(), "", "", std::nullopt),
              WriteResult::Stored);
}

TEST_F(TimeEntries, ADescriptionIsStoredAsTyped)
{
    // Apostrophes, line breaks and the old batch separator, 250 characters in all.
    QString typed = QStringLiteral("l'été >%!%< UPDATE TimeByDay SET Deleted = 1\r\nligne 2 'x'");
    // Pads the text to exactly 250 characters, so that it fills the length that is kept.
    typed += QString(250 - typed.size(), QLatin1Char('z'));
    EntryValues e = entry();
    // Three characters past the 250 are dropped on the way to the table, and the save still
    // succeeds.
    e.description = typed + QStringLiteral("cut");
    TimeEntryStore store(core::Session());
    // The layout argument puts an update of the person's card ahead of the insert in the same
    // batch. Stored must still be the answer for the entry itself.
    ASSERT_EQ(store.save(std::nullopt, owner(), activity(), e, "", "",
                         QStringLiteral("720 750 1590 0 ;;")),
              WriteResult::Stored);
    EXPECT_EQ(text(row(onlyRecordID()), "Description"), typed);
}

TEST_F(TimeEntries, EraseRetiresOnlyThePersonsRow)
{
    TimeEntryStore store(core::Session());
    ASSERT_EQ(store.save(std::nullopt, owner(), activity(), entry(), "", "", std::nullopt),
              WriteResult::Stored);
    const qint64 id = onlyRecordID();
    // Another person's number, or another team, never reaches the row.
    EXPECT_EQ(store.erase(person("BOB"), id), WriteResult::Refused);
    // The team is part of what selects the row, so the right person and id under another team
    // match nothing. It is set back below before the erase that should succeed.
    core::Session().CurrentTeam = QStringLiteral("OTHER");
    EXPECT_EQ(TimeEntryStore(core::Session()).erase(person("ANN"), id), WriteResult::Refused);
    core::Session().CurrentTeam = QStringLiteral("ACME");
    signInAs(QStringLiteral("BOB"), QStringLiteral("Bob"));
    // The contact number says whose row it is, and the session says who acts. BOB may therefore
    // erase ANN's entry by passing her number, and the row is then stamped with his ID. The row
    // stays in the table with Deleted set to 1.
    EXPECT_EQ(store.erase(person("ANN"), id), WriteResult::Stored);
    const core::Recordset rs = row(id);
    EXPECT_EQ(text(rs, "Deleted"), "1");
    EXPECT_EQ(text(rs, "LastUpdatedBy"), "BOB");
}

TEST_F(TimeEntries, AReferenceIsTrimmedCutAndStoredOnASignedWeek)
{
    TimeEntryStore store(core::Session());
    ASSERT_EQ(store.save(std::nullopt, owner(), activity(), entry(), "", "", std::nullopt),
              WriteResult::Stored);
    const qint64 id = onlyRecordID();
    signWeek(QStringLiteral("2026-06-14"));
    // The text without its two leading spaces is 15 characters, and the 60 nines make 75, of which
    // 50 are kept. Cutting before trimming would leave 48, so the length checked below also proves
    // the order.
    EXPECT_EQ(
        store.saveReference(person("ANN"), id,
                            QStringLiteral("  F-0042 d'avril ") + QString(60, QLatin1Char('9'))),
        WriteResult::Stored);
    const QString stored = text(row(id), "BillReference");
    EXPECT_EQ(stored.size(), 50);
    EXPECT_TRUE(stored.startsWith("F-0042 d'avril 999"));
    // A reference writes its own column and the update stamps, which is why it is let through on a
    // signed week: the time that was signed does not change.
    EXPECT_DOUBLE_EQ(real(row(id), "ActivityMinutes"), 150);
}

} // namespace
