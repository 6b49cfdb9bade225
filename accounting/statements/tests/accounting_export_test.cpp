// The extracts' amounts, written without the value routines' strings, come out as those
// routines write them, for stored reals of every size and for the halves.
#include "accounting/statements/accounting_export.h"
#include "core/values/value_routines.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

using namespace quorvane;
using accounting::AccountingExport;
using core::FieldValue;

namespace
{

// Feeds documents through an in-memory recordset, without a database, and compares the amount
// column with what FormatFieldAmount gives for the same number. The two ways of formatting must
// agree, so a change to the rounding of one has to be made in the other.
TEST(AccountingExtractAmounts, ReadAsTheValueRoutinesWriteThem)
{
    const QStringList columns{"ID",
                              "Transaction_Number",
                              "Obsolete",
                              "RecordType",
                              "Status",
                              "Reason",
                              "ContactNumber",
                              "ContactType",
                              "Succursale",
                              "Currency",
                              "ExchangeRate",
                              "Trx_Amount",
                              "Trx_Date",
                              "Trx_Printed_Date",
                              "Trx_Cashed_Date",
                              "BankAccountGL",
                              "ContactName",
                              "AddressA",
                              "AddressB",
                              "AddressC",
                              "State",
                              "Postal_Code",
                              "Country"};
    // Half cents of both signs, values that vanish at two decimals, very large ones, and sums or
    // fractions that binary cannot hold exactly.
    std::vector<double> amounts{1.235,     -2.675,  1.005,           0.005,    -0.005,
                                0.0049999, 1234.5,  114.98,          0.125,    -0.125,
                                1e-9,      -1e-9,   99999999999.995, 2.5e12,   9.99e12,
                                1.2e13,    -3.7e14, 0.1 + 0.2,       1.0 / 3.0};
    // A fixed seed, so that a failure comes back with the same amounts on the next run.
    std::mt19937_64 random(20241231);
    // In cents, giving amounts up to 100,000.00 either way. Odd turns add half a cent: 12345.6
    // rounds to 12346, becomes 123.46 and then 123.465.
    std::uniform_real_distribution<double> cents(-1e7, 1e7);
    for (int i = 0; i < 2000; ++i)
        amounts.push_back(std::round(cents(random)) / 100.0 + (i % 2 ? 0.005 : 0.0));
    core::Recordset rs(columns);
    for (double a : amounts) {
        std::vector<FieldValue> row(std::size_t(columns.size()), FieldValue::null());
        // Index 11 is Trx_Amount in the list above, and the amount has the same index in the
        // written line. The other fields stay NULL, so no comma or line break can upset the
        // splitting below.
        row[11] = a;
        rs.appendRow(std::move(row));
    }
    accounting::AccountingExportScope scope;
    scope.team = QStringLiteral("ACME");
    const QList<QByteArray> lines =
        AccountingExport::TransactionsFile(rs, scope).bytes().split('\n');
    // The header and the empty piece after the last line break make the two extra: 2019 amounts
    // give 2021 pieces. The check must stop the test, as the loop indexes by amount.
    ASSERT_EQ(lines.size(), qsizetype(amounts.size()) + 2);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // One further on, to pass over the header.
        const QList<QByteArray> values = lines[qsizetype(i) + 1].split(',');
        ASSERT_EQ(values.size(), 23);
        EXPECT_EQ(values[11], '"' + core::FormatFieldAmount(amounts[i]).toLatin1() + '"')
            << amounts[i];
    }
}

// Matching heeds case and accents: "Annulé" becomes "Cancelled", while "annulé" and "Annule" pass
// unchanged, as does an empty status. Two stored words share "ToBeIssued", so the written word
// cannot be turned back into the stored one.
TEST(AccountingExtractStatuses, TheStoredWordsAreTranslatedExactlyAndOthersPass)
{
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {{"À Imprimer", "ToBeIssued"},
                 {"En Circulation", "NotCashed"},
                 {"Encaissé", "Cashed"},
                 {"Annulé", "Cancelled"},
                 {"À Émettre", "ToBeIssued"},
                 {"Payé", "Paid"},
                 {"À Recevoir", "UnPaid"},
                 {"Incomplet", "Incomplet"},
                 {"Deleted", "Deleted"},
                 {"Destroyed", "Destroyed"},
                 {"annulé", "annulé"},
                 {"Annule", "Annule"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(AccountingExport::StatusWord(QString::fromUtf8(c.stored)),
                  QString::fromUtf8(c.written))
            << c.stored;
}

} // namespace
