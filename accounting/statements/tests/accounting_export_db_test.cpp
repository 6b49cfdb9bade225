// The accounting extracts on a real engine, byte for byte: the team's lines, documents and
// contacts as the desktop database reads them, what each leaves out, and a failed export.
#include "accounting/statements/accounting_export.h"
#include "contacts/contact_tables.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

using namespace quorvane;
using accounting::AccountingExport;
using core::FieldValue;
using core::Session;

namespace
{

// Binds a database NULL, which the extracts must tell apart from an empty text: a NULL remark is
// written as "0", an empty one as "".
const FieldValue kNull = FieldValue::null();

// The literals hold accents and an Ω as UTF-8, so they are decoded as such before binding; the
// expected files hold é as the single byte E9.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Gives each test its own database and a session of team ACME. Rows go in through the probe with
// plain SQL, exportAll() writes the three extracts, and file() reads them back raw for comparison
// with the constants below. The constants depend on the fixed values inside document(), line() and
// contact(), so a change to one of those must be carried into the expected text.
class AccountingExtracts : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        contacts::RegisterContactTables(core::Schema::instance());
        db = std::make_unique<quorvane::testing::TestDatabase>();
        quorvane::testing::SessionBuilder b(*db);
        // A failed login ends SetUp here; the test body is then skipped, but TearDown still runs.
        ASSERT_TRUE(b.team("ACME").user("BOSS").logIn()) << b.error().toStdString();
        Session().UiLanguage = QStringLiteral("FRENCH");
        // The contact rows store the type as "Client", the French name of slot 10, while the file
        // shows the other name of that slot, "Client privilégié". The two Agent names are equal,
        // so an agent's card shows the stored word.
        Session().ContactTypeNamesFr[10] = QStringLiteral("Client");
        Session().ContactTypeNames[10] = QStringLiteral("Client privilégié");
        Session().ContactTypeNamesFr[11] = QStringLiteral("Agent");
        Session().ContactTypeNames[11] = QStringLiteral("Agent");
        // The setting belongs to the process rather than the session, so it is emptied before and
        // after each test; a list left behind would drop agents from the next test's files.
        core::DeploymentSettings::instance().set(QStringLiteral("AgentExclusionTeams"), QString());
    }
    void TearDown() override
    {
        core::DeploymentSettings::instance().set(QStringLiteral("AgentExclusionTeams"), QString());
        // The thread's connections and the session's server are released before the database they
        // work on, and the base class is torn down last.
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }

    // Adds a document with a fixed branch, currency, dates and address. The printed date
    // 1900-01-01 and the NULL cashed date both come out empty, and the Ω of the address comes out
    // as "?". A failed insert leaves this helper but not the calling test, which goes on and is
    // reported as failed.
    void document(const char* team, const char* number, const char* type, const char* status,
                  const FieldValue& reason, const FieldValue& rate, const FieldValue& amount,
                  const char* contact, const char* contactType, const char* name)
    {
        // The values are bound in the order of the column list, not of the parameters: contact and
        // contact type come before rate and amount.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Obsolete, RecordType, "
            "Status, Reason, ContactNumber, ContactType, Succursale, Currency, ExchangeRate, "
            "Trx_Amount, Trx_Date, Trx_Printed_Date, Trx_Cashed_Date, BankAccountGL, "
            "ContactName, AddressA, State, Postal_Code, Country) VALUES (?, ?, 0, ?, ?, ?, ?, ?, "
            "'S1', 'CAD', ?, ?, '2024-03-01', '1900-01-01', NULL, '1000', ?, '12 rue Ω', 'QC', "
            "'H2X 1Y4', 'Canada')",
            {u(team), u(number), u(type), u(status), reason, u(contact), u(contactType), rate,
             amount, u(name)}));
    }
    // A detail line with defaults, so that a test sets just the fields it is about. It can be
    // changed and inserted again, each line() call adding one more row.
    struct Line {
        const char* team = "ACME";
        const char* number = "";
        const char* type = "AP";
        int line = 1;
        const char* effective = "2024-03-01";
        // Absent or zero, the rate is written as "1.00"; 1.2345 is written as "1.23".
        FieldValue rate = kNull;
        FieldValue debit = 0.0;
        FieldValue tax1 = kNull;
        FieldValue tax2 = kNull;
        const char* contact = "";
        const char* contactType = "Fournisseur";
        int deleted = 0;
        const char* by = "BOSS";
        // Shows in the file for a line without a document: journal line J-1 takes its transaction
        // date, 2024-02-20, from here, while F-1 takes 2024-03-01 from its document.
        const char* updated = "2024-02-20 10:11:12";
    };
    // Adds one row. The NULLs fixed here show two forms in the file: an amount such as the unit
    // price becomes "0.00", while an account, revision or asset number becomes an empty text.
    void line(const Line& l)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, Obsolete, RecordType, "
            "Line_Number, Revision, PORevNo, ContactNumber, ContactType, Succursale, Currency, "
            "ExchangeRate, DebitAmount, CreditAmount, UnitPrice, Tax1Amount, Tax2Amount, "
            "TAX1applies, TAX2applies, Tax1GLaccount, Tax2GLaccount, DebitGLAccount, "
            "CreditGLAccount, EffectiveDate, Reference, InvoiceNumber, AssetNumber, Deleted, "
            "LastUpdatedBy, LastUpdatedDate) VALUES (?, ?, 0, ?, ?, 0, NULL, ?, ?, 'S1', 'CAD', "
            "?, ?, 0, NULL, ?, ?, 1, 0, '2300', NULL, '5000', '2100', ?, 'Réf', 'N/A', NULL, ?, "
            "?, ?)",
            {u(l.team), u(l.number), u(l.type), qint64(l.line), u(l.contact), u(l.contactType),
             l.rate, l.debit, l.tax1, l.tax2, u(l.effective), qint64(l.deleted), u(l.by),
             u(l.updated)}));
    }
    // Adds an inactive contact. The group keeps its surrounding blanks in the file. Date1 and
    // Dollar1 feed DateA and DollarA, which every user gets; Date3, YesNo2 and Dollar3 feed DateC,
    // YesNoB and DollarC, which depend on the user's permission.
    void contact(const char* team, const char* number, const char* type, const char* first,
                 const char* name, const char* title)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Contacts (NoOrganisme, ContactNumber, ContactType, Numero, FirstName, "
            "ContactName, Sexe, Inactive, Groupe, Date1, Date3, YesNo1, YesNo2, YesNo3, Dollar1, "
            "Dollar3) VALUES (?, ?, ?, '7', ?, ?, ?, 1, ' VIP ', '2024-01-31', '2024-05-05', 0, "
            "1, 0, 1234.5, 7.5)",
            {u(team), u(number), u(type), u(first), u(name), u(title)}));
    }

    // A cancelled cheque without a remark, an agent's paid invoice with an empty one, a number
    // reservation, a journal entry and its reversal, and another team's rows under this team's
    // numbers.
    void fill()
    {
        document("ACME", "C-1", "AP", "Annulé", kNull, kNull, 1234.5, "ACME Fournisseur 1",
                 "Fournisseur", "Roy \"Le Grand\"\nInc");
        document("ACME", "F-1", "AR", "Payé", u(""), 0.0, 114.98, "ACME Agent 1", "Agent",
                 "Agence");
        // The reservation stays in the documents extract, its NULL amount written as "0.00", but
        // the detail line given to it below is left out of the lines extract.
        document("ACME", "F-2", "AR", "Deleted", u("Réservé"), 1.2345, kNull, "", "", "");
        document("OTHER", "X-9", "AP", "En Circulation", kNull, kNull, 5.0, "ACME Fournisseur 1",
                 "Fournisseur", "Ailleurs");
        Line l;
        l.number = "C-1";
        l.rate = 1.2345;
        l.debit = 1234.5;
        // Given as the decimals they are: PostgreSQL's two-decimal column rounds them as stored,
        // SQLite keeps them and the file rounds them, half away from zero both ways.
        l.tax1 = u("1.235");
        l.tax2 = u("-2.675");
        l.contact = "ACME Fournisseur 1";
        line(l);
        l.line = 2;
        // The same cheque with a second line marked deleted, which must not appear.
        l.deleted = 1;
        line(l);
        Line f;
        f.number = "F-1";
        f.type = "AR";
        // Differs from the document's 2024-03-01, so the expected line proves that transaction
        // date and effective date come from different tables.
        f.effective = "2024-03-05";
        f.rate = 0.0;
        f.debit = 114.98;
        f.contact = "ACME Agent 1";
        f.contactType = "Agent";
        line(f);
        f.number = "F-2";
        line(f);
        // A line whose document is another team's: it has no document of its own team.
        f.number = "X-9";
        line(f);
        // The same line under the team that owns the document: complete, but not the session's
        // team, so it stays out too.
        f.team = "OTHER";
        line(f);
        Line gl;
        gl.number = "J-1";
        gl.type = "GL";
        // Carries a time of day, of which the file shows nothing: "2024-02-15".
        gl.effective = "2024-02-15 00:00:00";
        gl.debit = 50.0;
        gl.contactType = "Agent";
        // The deleted mark does not keep a journal line out, unlike the cheque's second line; the
        // record type "GL reversed" does.
        gl.deleted = 1;
        line(gl);
        gl.type = "GL reversed";
        line(gl);

        contact("ACME", "ACME Client 1", "Client", "Anne", "Roy", "Madame");
        // Without a first name the full name is the contact name alone, with no leading blank.
        // This card is inserted after the client's but expected before it, so the file's order is
        // not that of insertion.
        contact("ACME", "ACME Agent 1", "Agent", "", "Roy \"Le Grand\"\nInc", "Monsieur");
        // Belongs to the team, yet contacts of this type are left out of the extract.
        contact("ACME", "ACME Documents 1", "Documents Légaux", "Acte", "Vente", "N/A");
        contact("OTHER", "OTHER Client 1", "Client", "Autre", "Équipe", "Madame");
    }

    // The closing slash is needed, as file names are appended directly.
    QString folder() const { return programFolder() + QStringLiteral("/ACCESS/"); }
    // As a standard string, so that a difference shows as text.
    std::string file(const char* name) const
    {
        // Opened without text mode, so that CR LF stays as written. A file that is missing reads
        // as empty and therefore fails against any expected header.
        QFile f(folder() + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // Writes the three extracts with a new export object, so a test changes the session or the
    // exclusion list first and calls this afterwards.
    void exportAll()
    {
        AccountingExport e(Session());
        QString error;
        ASSERT_TRUE(e.ExportTrxDetail(folder(), &error)) << error.toStdString();
        ASSERT_TRUE(e.ExportTransactions(folder(), &error)) << error.toStdString();
        ASSERT_TRUE(e.ExportContacts(folder(), &error)) << error.toStdString();
    }
    static void excludeAgentsOf(const char* teams)
    {
        core::DeploymentSettings::instance().set(QStringLiteral("AgentExclusionTeams"),
                                                 QString::fromLatin1(teams));
    }

    // Held by pointer so that TearDown can destroy it before the base class is torn down.
    std::unique_ptr<quorvane::testing::TestDatabase> db;
};

const char kLinesHeader[] =
    "\"NoOrganisme\",\"TransactionNumber\",\"Obsolete\",\"RecordType\",\"Status\","
    "\"LineNumber\",\"RevisionNo\",\"PORevisionNo\",\"ContactNumber\",\"ContactType\","
    "\"Succursale\",\"Currency\",\"ExchangeRate\",\"DebitAmount\",\"CreditAmount\",\"UnitPrice\","
    "\"Tax1Amount\",\"Tax2Amount\",\"Tax1Applies\",\"Tax2Applies\",\"Tax1GLaccount\","
    "\"Tax2GLaccount\",\"DebitGLaccount\",\"CreditGLaccount\",\"TransactionDate\","
    "\"EffectiveDate\",\"Reference\",\"InvoiceNumber\",\"AssetNumber\"\r\n";
// The journal line (its author kept out), the cheque's line with its rounded taxes, the agent's
// invoice line.
const char kGLLine[] =
    "\"ACME\",\"J-1\",\"0\",\"GL\",\"GL\",\"1\",\"0\",\"\",\"\",\"Agent\",\"S1\",\"CAD\","
    "\"1.00\",\"50.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"1\",\"0\",\"2300\",\"\",\"5000\","
    "\"2100\",\"2024-02-20\",\"2024-02-15\",\"R\xE9"
    "f\",\"N/A\",\"\"\r\n";
// The literal is split after \xE9 because a hexadecimal escape takes every hex digit that follows,
// and the "f" of "Réf" is one. Joined, the two would form a single escape too large for a
// character.
const char kChequeLine[] =
    "\"ACME\",\"C-1\",\"0\",\"AP\",\"Cancelled\",\"1\",\"0\",\"\",\"ACME Fournisseur 1\","
    "\"Fournisseur\",\"S1\",\"CAD\",\"1.23\",\"1234.50\",\"0.00\",\"0.00\",\"1.24\",\"-2.68\","
    "\"1\",\"0\",\"2300\",\"\",\"5000\",\"2100\",\"2024-03-01\",\"2024-03-01\",\"R\xE9"
    "f\",\"N/A\",\"\"\r\n";
// Transaction date from the document, effective date from the line; the stored rate of 0 reads
// "1.00".
const char kAgentLine[] =
    "\"ACME\",\"F-1\",\"0\",\"AR\",\"Paid\",\"1\",\"0\",\"\",\"ACME Agent 1\",\"Agent\",\"S1\","
    "\"CAD\",\"1.00\",\"114.98\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"1\",\"0\",\"2300\",\"\","
    "\"5000\",\"2100\",\"2024-03-01\",\"2024-03-05\",\"R\xE9"
    "f\",\"N/A\",\"\"\r\n";

const char kDocumentsHeader[] =
    "\"NoOrganisme\",\"TransactionNumber\",\"Obsolete\",\"RecordType\",\"Status\",\"Remark\","
    "\"ContactNumber\",\"ContactType\",\"Succursale\",\"Currency\",\"ExchangeRate\","
    "\"TrxAmount\",\"TrxDate\",\"PrintedDate\",\"CashedPaidDate\",\"BankAccountGL\","
    "\"ContactName\",\"AddressA\",\"AddressB\",\"AddressC\",\"State\",\"ZipPostalCode\","
    "\"Country\"\r\n";
// A remark absent is 0, an empty one empty; a quote doubled and a line break kept inside its
// quotes; a character the code page lacks as "?".
const char kCheque[] =
    "\"ACME\",\"C-1\",\"0\",\"AP\",\"Cancelled\",\"0\",\"ACME Fournisseur 1\",\"Fournisseur\","
    "\"S1\",\"CAD\",\"1.00\",\"1234.50\",\"2024-03-01\",\"\",\"\",\"1000\","
    "\"Roy \"\"Le Grand\"\"\nInc\",\"12 rue ?\",\"\",\"\",\"QC\",\"H2X 1Y4\",\"Canada\"\r\n";
const char kAgentInvoice[] =
    "\"ACME\",\"F-1\",\"0\",\"AR\",\"Paid\",\"\",\"ACME Agent 1\",\"Agent\",\"S1\",\"CAD\","
    "\"1.00\",\"114.98\",\"2024-03-01\",\"\",\"\",\"1000\",\"Agence\",\"12 rue ?\",\"\",\"\","
    "\"QC\",\"H2X 1Y4\",\"Canada\"\r\n";
// The rate 1.2345 is rounded to "1.23" and the blank contact gives empty texts.
const char kReservation[] =
    "\"ACME\",\"F-2\",\"0\",\"AR\",\"Deleted\",\"R\xE9serv\xE9\",\"\",\"\",\"S1\",\"CAD\","
    "\"1.23\",\"0.00\",\"2024-03-01\",\"\",\"\",\"1000\",\"\",\"12 rue ?\",\"\",\"\",\"QC\","
    "\"H2X 1Y4\",\"Canada\"\r\n";

// Names 36 columns. An expected row is put together from a head of 6, the title and two names, a
// middle of 17 and a tail of 10. The QuorNumber column holds the team's code.
const char kContactsHeader[] =
    "\"Inactive\",\"ContactNumber\",\"QuorNumber\",\"ContactType\",\"Number\","
    "\"FullContactName\",\"Title\",\"FirstName\",\"ContactName\",\"AddressA\",\"AddressB\","
    "\"AddressC\",\"State\",\"PostalCode\",\"Country\",\"Phone\",\"Fax\",\"ContactPerson\","
    "\"ContactReferenceNo\",\"Email\",\"Group\",\"DateA\",\"DateB\",\"YesNoA\",\"DollarA\","
    "\"DollarB\",\"DateC\",\"DateD\",\"YesNoB\",\"DollarC\",\"DollarD\",\"DateE\",\"DateF\","
    "\"YesNoC\",\"DollarE\",\"DollarF\"\r\n";
// The first column and the amounts bare; the administrator's columns last.
const char kAgentContactHead[] =
    "1,\"ACME Agent 1\",\"ACME\",\"Agent\",\"7\",\"Roy \"\"Le Grand\"\"\nInc\",";
const char kClientContactHead[] =
    "1,\"ACME Client 1\",\"ACME\",\"Client privil\xE9gi\xE9\",\"7\",\"Anne Roy\",";
// Eleven empty address and reference columns, then the group and the first set of dates, flag and
// amounts, the same for both kinds of user.
const char kContactMiddle[] = "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                              "\" VIP \",\"2024-01-31\",\"\",\"0\",1234.50,0.00,";
const char kAdministratorTail[] =
    "\"2024-05-05\",\"\",\"1\",7.50,0.00,\"\",\"\",\"0\",0.00,0.00\r\n";
// Constant values for a user without the permission, although the rows store 2024-05-05, 1 and
// 7.5.
const char kOthersTail[] = "\"\",\"\",\"0\",0.00,0.00,\"\",\"\",\"0\",0.00,0.00\r\n";

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view p : parts)
        out.append(p);
    return out;
}

// Sets the pieces in column order: head, title and names, middle, tail.
std::string contactLine(const char* head, const char* names, const char* tail)
{
    return joined({head, names, kContactMiddle, tail});
}

// No rows is a successful export: each file is still written, with its header and nothing after
// it.
TEST_F(AccountingExtracts, ATeamWithoutRowsGetsTheHeaderLinesAlone)
{
    // Only another team's rows and a document-file contact.
    contact("OTHER", "OTHER Client 1", "Client", "Autre", "Équipe", "Madame");
    contact("ACME", "ACME Documents 1", "Documents Légaux", "Acte", "Vente", "N/A");
    exportAll();
    EXPECT_EQ(file(AccountingExport::kTrxDetailFile), std::string(kLinesHeader));
    EXPECT_EQ(file(AccountingExport::kTransactionsFile), std::string(kDocumentsHeader));
    EXPECT_EQ(file(AccountingExport::kContactsFile), std::string(kContactsHeader));
}

TEST_F(AccountingExtracts, TheFilesHoldTheTeamsRowsInTheirOrderAndForms)
{
    fill();
    exportAll();
    // The journal line was inserted last but leads, having the earliest dates. Of the nine lines
    // inserted three remain: the deleted cheque line, the reservation's, both of X-9 and the
    // reversal are gone.
    EXPECT_EQ(file(AccountingExport::kTrxDetailFile),
              joined({kLinesHeader, kGLLine, kChequeLine, kAgentLine}));
    EXPECT_EQ(file(AccountingExport::kTransactionsFile),
              joined({kDocumentsHeader, kCheque, kAgentInvoice, kReservation}));
    // French titles as stored, the administrator's columns with their values.
    EXPECT_EQ(
        file(AccountingExport::kContactsFile),
        joined(
            {kContactsHeader,
             contactLine(kAgentContactHead, "\"Monsieur\",\"\",\"Roy \"\"Le Grand\"\"\nInc\",",
                         kAdministratorTail),
             contactLine(kClientContactHead, "\"Madame\",\"Anne\",\"Roy\",", kAdministratorTail)}));

    // Run again unchanged: the same bytes, replaced rather than appended to.
    const std::string before = file(AccountingExport::kTransactionsFile);
    exportAll();
    EXPECT_EQ(file(AccountingExport::kTransactionsFile), before);
}

TEST_F(AccountingExtracts, AUserWhoMayNotAdministerUsersGetsFixedValuesAndEnglishTitles)
{
    fill();
    Session().UiLanguage = QStringLiteral("ENGLISH");
    // Permissions are characters, so the right is withdrawn with '0', not the number 0. Taken
    // together with the English language this changes the tail and the titles, "Monsieur" to "Mr."
    // and "Madame" to "Ms.".
    Session().UserPermissions[4] = QLatin1Char('0');
    exportAll();
    EXPECT_EQ(file(AccountingExport::kContactsFile),
              joined({kContactsHeader,
                      contactLine(kAgentContactHead, "\"Mr.\",\"\",\"Roy \"\"Le Grand\"\"\nInc\",",
                                  kOthersTail),
                      contactLine(kClientContactHead, "\"Ms.\",\"Anne\",\"Roy\",", kOthersTail)}));
}

// The list must be compared code by code. Searching it as one text would find ACME inside ACMEX
// and wrongly drop the agents.
TEST_F(AccountingExtracts, AgentsStayOutOnlyForATeamListedByItsWholeCode)
{
    fill();
    // A code that only begins like the team's is another team.
    excludeAgentsOf("ACM, ACMEX");
    exportAll();
    EXPECT_NE(file(AccountingExport::kTrxDetailFile).find("\"F-1\""), std::string::npos);

    // A semicolon and a blank separate the codes here.
    excludeAgentsOf("OTHER; ACME");
    exportAll();
    // The journal line of an agent stays; the agent's invoice line, invoice and card go.
    EXPECT_EQ(file(AccountingExport::kTrxDetailFile), joined({kLinesHeader, kGLLine, kChequeLine}));
    EXPECT_EQ(file(AccountingExport::kTransactionsFile),
              joined({kDocumentsHeader, kCheque, kReservation}));
    EXPECT_EQ(
        file(AccountingExport::kContactsFile),
        joined({kContactsHeader, contactLine(kClientContactHead, "\"Madame\",\"Anne\",\"Roy\",",
                                             kAdministratorTail)}));
}

TEST_F(AccountingExtracts, LinesOfOneDayComeByContactWhateverItsLetterCase)
{
    // Both lines need this document, since a non-journal line without one of its own team is left
    // out.
    document("ACME", "C-1", "AP", "Encaissé", kNull, kNull, 10.0, "", "", "X");
    Line l;
    l.number = "C-1";
    l.contact = "ACME B 1";
    // Goes in first and with the lower line number, so neither insertion order nor line number can
    // give the expected result. Nor can plain character codes, where "B" (66) precedes "a" (97).
    line(l);
    l.line = 2;
    l.contact = "ACME a 2";
    line(l);
    exportAll();
    const std::string lines = file(AccountingExport::kTrxDetailFile);
    // Needed before the comparison: a text not found gives npos, the largest position, and the
    // next check would pass with this contact missing.
    ASSERT_NE(lines.find("ACME B 1"), std::string::npos);
    EXPECT_LT(lines.find("ACME a 2"), lines.find("ACME B 1"));
}

TEST_F(AccountingExtracts, AFailedExportKeepsTheEarlierFileAndSaysWhy)
{
    fill();
    exportAll();
    const std::string before = file(AccountingExport::kContactsFile);
    // A query the engine refuses is no empty extract.
    ASSERT_TRUE(db->probe().exec("DROP TABLE Contacts"));
    AccountingExport e(Session());
    QString error;
    EXPECT_FALSE(e.ExportContacts(folder(), &error));
    EXPECT_FALSE(error.isEmpty());
    // The earlier extract must survive a failed query byte for byte.
    EXPECT_EQ(file(AccountingExport::kContactsFile), before);

    // A file marked read-only is not replaced; a folder below a plain file cannot be made.
    QFile::setPermissions(folder() + QLatin1String(AccountingExport::kTrxDetailFile),
                          QFile::ReadOwner);
    EXPECT_FALSE(e.ExportTrxDetail(folder(), &error));
    EXPECT_EQ(error, "the file is read-only");
    // A plain file takes the place of a parent folder, so the path below it cannot be created.
    QFile plain(programFolder() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Called without an error text, which is optional; the result alone tells of the failure.
    EXPECT_FALSE(e.ExportTransactions(programFolder() + QStringLiteral("/plain/ACCESS/")));
    // After the three failures the folder holds just the three earlier extracts, with no partial
    // file beside them.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 3);
}

} // namespace
