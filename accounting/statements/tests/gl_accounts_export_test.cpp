// GLaccounts.csv byte for byte, and the folder or file it cannot write.
#include "accounting/statements/gl_accounts_export.h"
#include "core/testing/window_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::GLAccountsExport;
using accounting::StatementAccount;
using accounting::StatementAccounts;
using core::Money;

namespace
{

// Checks the accounts export as exact bytes, so that encoding, quoting, decimals and line ends are
// all held fixed. chart() supplies two accounts, one with awkward text and amounts and one left
// almost empty, and kExpected holds the file they must give. The fixture's exportTo() and
// written() go through a real folder on disk, and the failure test checks that the earlier file
// survives.
StatementAccounts chart()
{
    StatementAccounts t;
    StatementAccount a;
    a.GLaccount = QStringLiteral("1000");
    a.GLaccountType = QStringLiteral("Asset");
    a.GLCode = QStringLiteral("Banque");
    a.APaccount = QStringLiteral("2100");
    a.GLDescription = QStringLiteral("Caisse, \"petite\" & Cie é");
    a.InitialBalance = Money::fromText(QStringLiteral("1234.5"));
    a.TotalDebits = Money::fromText(QStringLiteral("10"));
    a.TotalCredits = Money::fromText(QStringLiteral("0"));
    a.FinalBalance = Money::fromText(QStringLiteral("-250"));
    t.append(a);
    StatementAccount b;
    b.GLaccount = QStringLiteral("5000");
    b.GLaccountType = QStringLiteral("Expense");
    t.append(b);
    return t;
}

// Quotes inside a field are doubled, é is the single byte E9, and amounts get two decimals after a
// dot: 1234.5 becomes 1234.50. The second account shows the defaults, empty quoted text and 0.00.
const char kExpected[] =
    "\"NoOrganisme\",\"GLaccount\",\"GLaccountType\",\"GLCode\",\"APaccount\",\"ARaccount\","
    "\"GLDescription\",\"StartDate\",\"InitialBalance\",\"TotalDebits\",\"TotalCredits\","
    "\"FinalBalance\",\"EndDate\"\r\n"
    "\"ACME\",\"1000\",\"Asset\",\"Banque\",\"2100\",\"\",\"Caisse, \"\"petite\"\" & Cie \xE9\","
    "\"\",\"1234.50\",\"10.00\",\"0.00\",\"-250.00\",\"2024-12-31\"\r\n"
    "\"ACME\",\"5000\",\"Expense\",\"\",\"\",\"\",\"\",\"\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
    "\"2024-12-31\"\r\n";

class GLAccountsFile : public quorvane::testing::WindowFixture
{
protected:
    QString folder() const { return programFolder() + QStringLiteral("/ACCESS/"); }
    QByteArray written() const
    {
        QFile f(folder() + QStringLiteral("GLaccounts.csv"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An empty start date is passed, so the StartDate column stays empty. Callers that do not need
    // the reason of a failure leave error null.
    bool exportTo(const StatementAccounts& t, const QString& into, QString* error = nullptr)
    {
        return GLAccountsExport::ExportTrialBalance(t, QStringLiteral("ACME"), QString(),
                                                    QStringLiteral("2024-12-31"), into, error);
    }
};

TEST_F(GLAccountsFile, WritesThirteenQuotedColumnsInTheWindowsForm)
{
    EXPECT_EQ(GLAccountsExport::AccessFolder(), folder());
    ASSERT_TRUE(exportTo(chart(), folder()));
    EXPECT_EQ(written(), QByteArray(kExpected));
    // A second export with fewer accounts replaces the whole file.
    StatementAccounts one = chart();
    one.rows().removeLast();
    ASSERT_TRUE(exportTo(one, folder()));
    // The column names and one account, hence two line ends.
    EXPECT_EQ(written().count("\r\n"), 2);
}

TEST_F(GLAccountsFile, AFileOrFolderThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    ASSERT_TRUE(exportTo(chart(), folder()));
    QFile::setPermissions(folder() + QStringLiteral("GLaccounts.csv"),
                          QFile::ReadOwner | QFile::ReadUser);
    StatementAccounts none;
    QString error;
    // The list differs from chart(), so a file that had been overwritten could not pass for the
    // old one below.
    EXPECT_FALSE(exportTo(none, folder(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(written(), QByteArray(kExpected));

    // A folder below a plain file cannot be made.
    QFile plain(programFolder() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // No error pointer is given here, so the failure shows in the return value alone.
    EXPECT_FALSE(exportTo(chart(), programFolder() + QStringLiteral("/plain/ACCESS/")));
}

} // namespace
