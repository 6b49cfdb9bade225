// The packed store of a recordset: every kind of value reads back as it went in, whether it fits
// the four-byte cell or goes to the side table, and copied or cut rows keep their values.
#include "core/data/recordset.h"
#include "core/testing/case_rows.h"

#include <QDateTime>
#include <chrono>
#include <gtest/gtest.h>
#include <limits>

using namespace quorvane::core;

namespace
{

struct StoredRow {
    const char* name;
    FieldValue value;
    friend void PrintTo(const StoredRow& row, std::ostream* os) { *os << row.name; }
};

const StoredRow kStoredRows[] = {
    {"Empty", FieldValue()},
    {"Null", FieldValue::null()},
    {"SmallInteger", FieldValue(qint64(42))},
    {"NegativeInteger", FieldValue(qint64(-7))},
    {"LargestCellInteger", FieldValue(qint64(std::numeric_limits<qint32>::max()))},
    {"SmallestCellInteger", FieldValue(qint64(std::numeric_limits<qint32>::min()))},
    {"BeyondTheCellInteger", FieldValue(qint64(std::numeric_limits<qint32>::max()) + 1)},
    {"LargeNegativeInteger", FieldValue(std::numeric_limits<qint64>::min())},
    {"Real", FieldValue(12.345)},
    {"NegativeReal", FieldValue(-0.1)},
    {"EmptyText", FieldValue(QString(""))},
    {"AccentedText", FieldValue(QStringLiteral("Île-Bizard, d'Arcy"))},
    {"LongText", FieldValue(QString(300, QLatin1Char('x')))},
    {"DateTime", FieldValue(QDateTime(QDate(2024, 5, 1), QTime(9, 30)))},
    {"Boolean", FieldValue(true)},
};

class RecordsetStore : public ::testing::TestWithParam<StoredRow>
{
};

// The value between two others, so that a side-table index or text offset that is off shows.
TEST_P(RecordsetStore, ReadsBackAsStoredAlsoWhenCopiedOrCut)
{
    Recordset rs(QStringList{"A", "B", "C"});
    rs.appendRow({FieldValue(2.5), GetParam().value, FieldValue(QStringLiteral("after"))});
    rs.appendRow({FieldValue(qint64(1) << 40), FieldValue(QStringLiteral("second")), 1.5});
    EXPECT_EQ(rs.value(0, 1), GetParam().value);
    EXPECT_EQ(rs.value(0, 2), FieldValue(QStringLiteral("after")));
    // Numbers read straight as doubles; any other value leaves the double alone.
    double number = -99;
    EXPECT_EQ(rs.numberAt(0, 1, number), GetParam().value.isNumber());
    EXPECT_EQ(number, GetParam().value.isNumber() ? GetParam().value.real() : -99.0);
    EXPECT_EQ(rs.value(1, 0), FieldValue(qint64(1) << 40));

    Recordset copy(rs.columns());
    copy.appendRow({FieldValue(-3.0), FieldValue(QStringLiteral("first")), FieldValue::null()});
    copy.appendRowsFrom(rs, 0, 2);
    ASSERT_EQ(copy.rowCount(), 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(copy.value(r + 1, c), rs.value(r, c)) << r << "," << c;

    copy.truncateRows(2);
    ASSERT_EQ(copy.rowCount(), 2);
    EXPECT_EQ(copy.value(1, 1), GetParam().value);
    // What the cut freed is used again by the next row.
    copy.appendRow({FieldValue(7.5), FieldValue(QStringLiteral("new")), FieldValue(qint64(9))});
    EXPECT_EQ(copy.value(2, 0), FieldValue(7.5));
    EXPECT_EQ(copy.value(2, 1), FieldValue(QStringLiteral("new")));
    EXPECT_EQ(copy.value(1, 2), FieldValue(QStringLiteral("after")));
}

QUORVANE_CASE_ROWS(RecordsetStore, kStoredRows);

TEST(RecordsetStoreSize, AListCostsFiveBytesAValueBesidesItsTextAndWideValues)
{
    Recordset rs(QStringList{"N", "T", "Z"});
    for (int r = 0; r < 1000; ++r)
        rs.appendRow(
            {FieldValue(qint64(r)), FieldValue(QStringLiteral("abc")), FieldValue::null()});
    rs.shrinkToFit();
    EXPECT_EQ(rs.valueBytes(), 3000u * 5 + 1000u * 4);
    EXPECT_THROW(rs.appendRowsFrom(Recordset(QStringList{"N"}), 0, 0), std::invalid_argument);
    EXPECT_THROW(rs.appendRowsFrom(rs, 999, 2), std::out_of_range);
}

} // namespace

// A grid reads a long list page after page into one recordset: a million rows in pages of 200
// must cost in proportion to the rows, not to the rows times the pages (an exact reservation at
// each page copied every value held, some 40 GB of copying here).
TEST(RecordsetStoreSize, AMillionRowsAppendedPageByPageReadBackInOrder)
{
    constexpr int kRows = 1000000;
    constexpr int kPage = 200;
    Recordset page(QStringList{"ID", "Numero", "Amount"});
    Recordset all(page.columns());
    const auto start = std::chrono::steady_clock::now();
    for (int first = 0; first < kRows; first += kPage) {
        page = Recordset(all.columns());
        for (int r = first; r < first + kPage; ++r)
            page.appendRow({FieldValue(qint64(r)), FieldValue(QStringLiteral("C%1").arg(r)),
                            FieldValue(r * 0.5)});
        all.appendRowsFrom(page, 0, kPage);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(all.rowCount(), kRows);
    for (const int r : {0, kPage - 1, kPage, kRows / 2 + 7, kRows - 1}) {
        EXPECT_EQ(all.value(r, 0), FieldValue(qint64(r))) << r;
        EXPECT_EQ(all.value(r, 1), FieldValue(QStringLiteral("C%1").arg(r))) << r;
        EXPECT_EQ(all.value(r, 2), FieldValue(r * 0.5)) << r;
    }
    // Well under a second when linear, even on a loaded machine; tens of seconds otherwise.
    EXPECT_LT(seconds, 8.0);
    // Arrays of that size are mapped apart: a copy, cut and given back its spare room, reads as
    // the original, and the original is untouched.
    Recordset cut = all;
    cut.truncateRows(kRows / 3);
    cut.shrinkToFit();
    ASSERT_EQ(cut.rowCount(), kRows / 3);
    for (const int r : {0, kRows / 3 - 1})
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(cut.value(r, c), all.value(r, c)) << r << ',' << c;
    EXPECT_EQ(all.value(kRows - 1, 1), FieldValue(QStringLiteral("C%1").arg(kRows - 1)));
}

// An engine reserves a statement's next result from its last one: every array, the side table
// of reals included, takes its room at once, so the rows go in without one copy of what is held.
TEST(RecordsetStoreSize, ARoomTakenFromALikeResultHoldsItWithoutGrowing)
{
    const auto fill = [](Recordset& rs) {
        for (int r = 0; r < 10000; ++r)
            rs.appendRow({FieldValue(qint64(r)), FieldValue(r * 0.5),
                          FieldValue(QStringLiteral("L%1").arg(r % 50)),
                          FieldValue(qint64(1) << 40)});
    };
    Recordset last(QStringList{"ID", "Qty", "Location", "Big"});
    fill(last);
    const Recordset::Room room = last.room();
    EXPECT_EQ(room.values, 40000u);
    EXPECT_EQ(room.wide, 20000u);
    EXPECT_EQ(room.textBytes, last.textBytes());

    Recordset next(last.columns());
    next.reserve(room);
    const size_t reserved = next.valueBytes();
    EXPECT_EQ(reserved, 40000u * 5 + 20000u * 8 + room.textBytes);
    fill(next);
    EXPECT_EQ(next.valueBytes(), reserved);
    for (int r : {0, 4999, 9999})
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(next.value(r, c), last.value(r, c)) << r << ',' << c;
}
