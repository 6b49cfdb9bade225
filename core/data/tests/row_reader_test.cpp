// Reading a row by column name: each reader's forms, the blank dates and the loud unknown name.
#include "core/data/row_reader.h"
#include "core/data/unknown_column.h"

#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

// Row 0 is filled and row 1 is null in each column; the tests pick one by its index. The count of
// two matters as well: RowOutsideTheRecordsetIsRefused takes row 2 as the first index past the
// end, so a third row here would break it.
Recordset sample()
{
    // As the engines hand rows back: PostgreSQL folds the names, dates are stored texts.
    Recordset rs(QStringList{"id", "contactname", "Date1", "Dollar1", "YesNo1", "Stamp"});
    // The name is padded so that text() and trimmed() give different results. The amount ends on a
    // half cent: 1234.505 has to come out as 123451 cents, not 123450.
    rs.appendRow({qint64(7), QStringLiteral("  Dupré  "), QStringLiteral("2024-02-29"),
                  QStringLiteral("1234.505"), qint64(1), QStringLiteral("2024-02-29 13:45:10")});
    rs.appendRow({FieldValue::null(), FieldValue::null(), FieldValue::null(), FieldValue::null(),
                  FieldValue::null(), FieldValue::null()});
    return rs;
}

} // namespace

TEST(RowReader, ReadsByNameWithoutRegardToCase)
{
    const Recordset rs = sample();
    const RowReader r(rs, 0);
    EXPECT_EQ(r.integer("ID"), 7);
    EXPECT_EQ(r.text("ContactName"), QStringLiteral("  Dupré  "));
    EXPECT_EQ(r.trimmed("CONTACTNAME"), QStringLiteral("Dupré"));
    EXPECT_EQ(r.date("date1"), QDate(2024, 2, 29));
    EXPECT_EQ(r.dateText("Date1"), QStringLiteral("2024-02-29"));
    EXPECT_EQ(r.dateTime("stamp"), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(r.money("dollar1"), Money::fromCents(123451)) << "rounded to the cent";
    EXPECT_TRUE(r.flag("YesNo1"));
    EXPECT_FALSE(r.isNull("Stamp"));
}

TEST(RowReader, NullReadsAsTheBlankOfEachKind)
{
    // In the null row integer() gives 0, as a stored zero would, so isNull() is the call that
    // tells the two apart.
    const Recordset rs = sample();
    const RowReader r(rs, 1);
    EXPECT_TRUE(r.isNull("ContactName"));
    EXPECT_EQ(r.text("ContactName"), QString());
    EXPECT_EQ(r.trimmed("ContactName"), QString());
    EXPECT_EQ(r.integer("ID"), 0);
    EXPECT_EQ(r.money("Dollar1"), Money());
    EXPECT_FALSE(r.flag("YesNo1"));
    EXPECT_FALSE(r.date("Date1").isValid());
    EXPECT_EQ(r.dateText("Date1"), QString());
    EXPECT_FALSE(r.dateTime("Stamp").isValid());
}

// The date and the shown text are expected separately because they can disagree: "2023-13-45" has
// no month 13, so date() is invalid, yet dateText() still returns the text as it was stored.
struct DateCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
    // only letters, digits or underscores.
    const char* name;
    FieldValue stored;
    QDate date; // invalid: shows blank or is no date
    QString shown;
};

class RowReaderDates : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(RowReaderDates, StoredFormGivesDateAndShownText)
{
    Recordset rs(QStringList{"D"});
    rs.appendRow({GetParam().stored});
    const RowReader r(rs, 0);
    EXPECT_EQ(r.date("D"), GetParam().date);
    EXPECT_EQ(r.dateText("D"), GetParam().shown);
}

// Three stored forms stand for no date although they hold a value: 1900-01-01, 1899-12-30 and the
// number 0 give an invalid date and an empty text. A time part is dropped from both results.
INSTANTIATE_TEST_SUITE_P(
    Forms, RowReaderDates,
    ::testing::Values(DateCase{"Plain", QStringLiteral("2023-11-05"), QDate(2023, 11, 5),
                               "2023-11-05"},
                      DateCase{"TimeStamp", QStringLiteral("2023-11-05 08:30:00"),
                               QDate(2023, 11, 5), "2023-11-05"},
                      DateCase{"EmptyText", QString(), QDate(), ""},
                      DateCase{"Null", FieldValue::null(), QDate(), ""},
                      DateCase{"Blank1900", QStringLiteral("1900-01-01"), QDate(), ""},
                      DateCase{"Zero1899", QStringLiteral("1899-12-30"), QDate(), ""},
                      DateCase{"ZeroNumber", qint64(0), QDate(), ""},
                      DateCase{"EngineDateTime", QDateTime(QDate(2022, 1, 31), QTime(0, 0)),
                               QDate(2022, 1, 31), "2022-01-31"},
                      DateCase{"NotADate", QStringLiteral("2023-13-45"), QDate(), "2023-13-45"},
                      DateCase{"FreeText", QStringLiteral("soon"), QDate(), "soon"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stored numbers read at once must give the cent the written form gives, halves and the
// largest amounts included.
TEST(RowReader, StoredAmountsReadAsTheirWrittenForm)
{
    // Many of these decimals have no exact binary form. 1.005 * 100 comes to 100.49999999999999 in
    // a double, so rounding that product gives 100 cents, where the written 1.005 is a half cent.
    const QList<FieldValue> stored{0.0,
                                   -0.0,
                                   123.45,
                                   -123.45,
                                   0.1 + 0.2,
                                   0.125,
                                   -0.125,
                                   1.005,
                                   -1.005,
                                   2.675,
                                   1234.505,
                                   0.0049999,
                                   0.005,
                                   1e-7,
                                   99999999.99,
                                   999999999.995,
                                   1000000000.01,
                                   1e12 + 0.01,
                                   -1e15,
                                   1e300,
                                   qint64(250),
                                   qint64(-7),
                                   qint64(1) << 40,
                                   QStringLiteral("12,5"),
                                   QStringLiteral("1,234.56"),
                                   QStringLiteral("abc"),
                                   FieldValue::null(),
                                   FieldValue()};
    Recordset rs(QStringList{"Amount"});
    for (const FieldValue& v : stored)
        rs.appendRow({v});
    // r numbers both the row and the entry of stored, so the rows must go in one per value and in
    // list order. The check compares two ways of reading with each other, not with a fixed amount.
    for (int r = 0; r < rs.rowCount(); ++r)
        EXPECT_EQ(StoredMoney(rs, r, 0).cents(), Money::fromValue(stored[r]).cents())
            << stored[r].toText().toStdString();
}

TEST(RowReader, UnknownColumnFailsLoudly)
{
    const Recordset rs = sample();
    const RowReader r(rs, 0);
    // Caught by hand rather than with EXPECT_THROW, since the name carried by the exception is
    // checked too; without FAIL() a call that returned normally would pass unseen.
    try {
        r.text("ContactNam");
        FAIL() << "an unknown column must raise";
    } catch (const UnknownColumn& e) {
        EXPECT_EQ(e.column(), QStringLiteral("ContactNam"));
    }
    EXPECT_THROW(r.integer(""), UnknownColumn);
    EXPECT_THROW(r.money("Dollar2"), UnknownColumn);
    EXPECT_THROW(r.date("Date 1"), UnknownColumn);
}

TEST(RowReader, RowOutsideTheRecordsetIsRefused)
{
    const Recordset rs = sample();
    EXPECT_THROW(RowReader(rs, 2), std::out_of_range);
    EXPECT_THROW(RowReader(rs, -1), std::out_of_range);
    // A recordset with columns but no rows has no valid index, so even row 0 is refused by the
    // constructor.
    const Recordset empty(QStringList{"A"});
    EXPECT_THROW(RowReader(empty, 0), std::out_of_range);
}
