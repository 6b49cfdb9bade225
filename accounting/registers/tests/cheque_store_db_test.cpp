// The cheque document's store on a real engine: a new cheque saved under its reserved number
// and shown again, the invoice filter, a failed save that keeps its marks, erased and zero
// lines, a manual number refused inside the batch, cancel and erase from the status shown
// only, the note, and the payee search.
#include "accounting/cheques/cheque_payee.h"
#include "accounting/registers/cheque_store.h"
#include "accounting/tests/failing_batches.h"
#include "accounting/tests/invoice_fixture.h"
#include "core/data/row_reader.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::FieldValue;
using core::Money;
using core::Session;

namespace
{

using quorvane::testing::FailingBatches;

// Tests share one store, one supplier and one stored row. A usual test builds lines with line(),
// wraps them in newCheque(), calls save(), then checks the database through header() or count(),
// or calls the store again.
class ChequeStoreTest : public quorvane::testing::InvoiceFixture
{
protected:
    // The base set-up has to run first: it provides the session, the database and supplier 0044,
    // which payee() looks up here. Tests that later change the session still affect this store, so
    // its checks read the session when called.
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // The store writes cheques for a user who holds the cheque right.
        Session().UserPermissions = core::WithRightsChar(
            Session().UserPermissions, core::kAccountingPosition, core::kAccountingCheques);
        store = std::make_unique<ChequeStore>(Session());
        payee = *store->payee(contactNumber("Fournisseur", "0044"));
    }
    // Builds a line as the screen would hand it over before a first save. LineState 2 marks a line
    // not stored yet; a successful save turns it to 0, and tests set 1 for a stored line that has
    // been changed.
    ChequeLine line(int number, int cents, const char* date = "2026-12-01")
    {
        ChequeLine l;
        l.Line_Number = number;
        l.EffectiveDate = QString::fromLatin1(date);
        l.DebitGLAccount = QStringLiteral("5100");
        l.GLaccountName = QStringLiteral("Fournitures");
        l.DebitAmount = Money::fromCents(cents);
        // Tax is a twentieth of the amount in whole cents, so 10000 gives 500 and a line total of
        // 10500. The division drops any remainder, and an amount under 20 cents carries no tax.
        l.Tax1Amount = Money::fromCents(cents / 20);
        l.TAX1applies = 1;
        l.LineTotal = l.DebitAmount + l.Tax1Amount;
        l.LineState = 2;
        return l;
    }
    // A new balanced cheque to the supplier with these lines.
    ChequeHeader newCheque(const QList<ChequeLine>& ls)
    {
        ChequeHeader h;
        Money total;
        for (const ChequeLine& l : ls)
            total += l.LineTotal;
        // The total has to equal the sum of the line totals for the cheque to balance. Lines of
        // 10000 and 2000 cents add up to 10500 + 2100 = 12600 cents. A test that changes its lines
        // afterwards must set both totals again.
        h.total = total.toText();
        h.grandTotal = h.total;
        // The leading space belongs to the caption: show() gives it back the same way, while the
        // table holds the French status.
        h.statusCaption = QStringLiteral(" ToBeIssued");
        h.contactNumber = contactNumber("Fournisseur", "0044");
        // Not a date on purpose: a cheque still to be issued has none, and the save must leave
        // Trx_Date empty. Manual cheques replace this with a real date.
        h.trxDate = QStringLiteral("print date");
        h.reason = QStringLiteral("Facture d'octobre");
        h.bankAccountGL = QStringLiteral("1000");
        return h;
    }
    // Changes its arguments as well as the database: h receives the reserved number, the lines get
    // their new LineState, and the member stored is refreshed. Saving the same h again therefore
    // updates that cheque instead of making another.
    ChequeOutcome save(ChequeHeader& h, QList<ChequeLine>& ls)
    {
        return store->save(h, payee, ls, QStringLiteral("2310"), QStringLiteral("2320"), stored);
    }
    // Returns the first value of the query as a number, so it serves for a single column such as
    // Deleted as well as for COUNT(*).
    int count(const QString& sql, const QList<FieldValue>& params = {})
    {
        return int(db->probe().value(sql, params).toInteger());
    }

    std::unique_ptr<ChequeStore> store;
    PayeeSnapshot payee;
    // Row of the cheque last saved, passed back in on the next save. Tests take the ID from row 0
    // right after saving, because saving another cheque replaces it.
    core::Recordset stored;
};

TEST_F(ChequeStoreTest, NewChequeIsStoredUnderItsNumberAndShownAgain)
{
    // One line has a date and the other an empty one, so both forms must survive being stored and
    // read back.
    QList<ChequeLine> ls{line(1, 10000, "2026-11-15"), line(2, 2000, "")};
    ChequeHeader h = newCheque(ls);
    ASSERT_EQ(save(h, ls), ChequeOutcome::Done);
    EXPECT_EQ(h.transactionNumber, QStringLiteral("C0000000001"));
    // Back to 0 means the line now matches the database and the next save need not treat it as
    // new.
    EXPECT_EQ(ls[0].LineState, 0);
    EXPECT_EQ(header(h.transactionNumber, "Status"), QStringLiteral("À Émettre"));
    // newCheque() sets only the contact's number, so the name has to be filled in while saving.
    EXPECT_EQ(header(h.transactionNumber, "ContactName"), QStringLiteral("Papier inc"));
    EXPECT_EQ(header(h.transactionNumber, "Reason"), QStringLiteral("Facture d'octobre"));
    EXPECT_EQ(header(h.transactionNumber, "PaymentTerms"), QStringLiteral("NET"));
    EXPECT_TRUE(header(h.transactionNumber, "Trx_Date").isEmpty());
    EXPECT_FALSE(stored.isEmpty());
    // Captions and dates have a different form in the table than on screen, yet a cheque just
    // saved must not count as changed.
    EXPECT_FALSE(ChequeHeaderChanged(h, payee, stored));

    // The filter goes both ways: it enters null, and show() sets it to N/A because this cheque has
    // no invoice.
    FieldValue filter = FieldValue::null();
    ShownCheque shown;
    ASSERT_EQ(store->show(h.transactionNumber, filter, shown), ChequeOutcome::Done);
    EXPECT_EQ(filter, FieldValue(QStringLiteral("N/A")));
    EXPECT_EQ(shown.status.caption, QStringLiteral(" ToBeIssued"));
    EXPECT_FALSE(shown.status.locked);
    ASSERT_EQ(shown.lines.size(), 2);
    EXPECT_EQ(shown.lines[0].EffectiveDate, QStringLiteral("2026-11-15"));
    EXPECT_TRUE(shown.lines[1].EffectiveDate.isEmpty());
    EXPECT_EQ(shown.lines[0].LineTotal, Money::fromCents(10500));
    EXPECT_EQ(shown.lastLineNumber, 2);

    // A second cheque never shares the number.
    QList<ChequeLine> more{line(1, 500)};
    // This header has no number yet, so save() must reserve the next one even though stored still
    // holds the first cheque's row.
    ChequeHeader second = newCheque(more);
    ASSERT_EQ(save(second, more), ChequeOutcome::Done);
    EXPECT_EQ(second.transactionNumber, QStringLiteral("C0000000002"));
}

TEST_F(ChequeStoreTest, FilterAndDestroyedRowsDecideWhatIsShown)
{
    QList<ChequeLine> ls{line(1, 1000)};
    ChequeHeader h = newCheque(ls);
    ASSERT_EQ(save(h, ls), ChequeOutcome::Done);
    ShownCheque shown;
    // The cheque exists, but under no such invoice, so the number alone is not enough to show it.
    FieldValue other(QStringLiteral("F-12"));
    EXPECT_EQ(store->show(h.transactionNumber, other, shown), ChequeOutcome::NotFound);
    // Written straight into the table to get a row with this status. It must give its own outcome,
    // not NotFound, so that a caller can tell the two apart.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                       "Status, Trx_Number) VALUES ('ACME', 'C', 'AP', 'Destroyed', '0101')")));
    FieldValue none;
    EXPECT_EQ(store->show(QStringLiteral("C"), none, shown), ChequeOutcome::Destroyed);
}

// An order's cheques share its number and are told apart by their invoice; one without an
// invoice number is found by its row and shows its own lines, not the other cheques'.
TEST_F(ChequeStoreTest, AnOrdersChequesAreShownEachWithItsOwnLines)
{
    // Inserts one header and its lines directly and returns the header's ID, read as the highest
    // one since nothing else inserts meanwhile. A "-" in lineInvoices stands for a line without an
    // invoice value. Each description names its cheque and line, such as 0103/2, which lets the
    // test see whose lines came back.
    const auto cheque = [&](const char* order, const char* number, const FieldValue& invoice,
                            QStringList lineInvoices) {
        EXPECT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                           "Trx_Number, RecordType, Status, Invoice_Number, Invoice_Total) "
                           "VALUES ('ACME', ?, ?, 'AP', 'En Circulation', ?, 4)"),
            {QString::fromUtf8(order), QString::fromUtf8(number), invoice}))
            << db->probe().lastError().toStdString();
        // Line numbers restart at 1 for each cheque, so lines of one order can't be told apart by
        // order and line number alone.
        for (int i = 0; i < lineInvoices.size(); ++i)
            EXPECT_TRUE(db->probe().exec(
                QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, "
                               "RecordType, Line_Number, InvoiceNumber, DebitAmount, Deleted, "
                               "Description1) VALUES ('ACME', ?, 'AP', ?, ?, 4, 0, ?)"),
                {QString::fromUtf8(order), i + 1,
                 lineInvoices[i] == QLatin1String("-") ? FieldValue() : FieldValue(lineInvoices[i]),
                 QStringLiteral("%1/%2").arg(QString::fromUtf8(number)).arg(i + 1)}))
                << db->probe().lastError().toStdString();
        return qint64(
            db->probe().value(QStringLiteral("SELECT MAX(ID) FROM Transactions")).toInteger());
    };
    // Stored first, so that a read by number alone meets it first.
    const qint64 bare = cheque("PP-000040", "0103", FieldValue::null(), {"N/A", "-"});
    cheque("PP-000040", "0101", QStringLiteral("F-1"), {"F-1"});
    const qint64 second = cheque("PP-000040", "0102", QStringLiteral("F-2"), {"F-2"});
    // A number with one cheque and no invoice shows every line of the number.
    cheque("PP-000050", "0201", FieldValue::null(), {"N/A", "X-9"});

    // An id of 0 means no particular row is asked for. In "a row of another number" the id is real
    // but belongs to PP-000040, so asking for it under PP-000050 must find nothing: the row and
    // the number have to agree.
    const struct {
        const char* name;
        const char* number;
        FieldValue filter;
        qint64 id;
        ChequeOutcome outcome;
        const char* trxNumber;
        QStringList lines;
    } cases[] = {
        {"by number alone",
         "PP-000040",
         FieldValue::null(),
         0,
         ChequeOutcome::Done,
         "0103",
         {"0103/1", "0103/2"}},
        {"by its row",
         "PP-000040",
         FieldValue(QStringLiteral("N/A")),
         bare,
         ChequeOutcome::Done,
         "0103",
         {"0103/1", "0103/2"}},
        {"an invoice's by its row",
         "PP-000040",
         FieldValue(QStringLiteral("F-2")),
         second,
         ChequeOutcome::Done,
         "0102",
         {"0102/1"}},
        {"by its invoice",
         "PP-000040",
         FieldValue(QStringLiteral("F-1")),
         0,
         ChequeOutcome::Done,
         "0101",
         {"0101/1"}},
        {"a row of another number",
         "PP-000050",
         FieldValue::null(),
         second,
         ChequeOutcome::NotFound,
         "",
         {}},
        {"the one cheque of a number",
         "PP-000050",
         FieldValue::null(),
         0,
         ChequeOutcome::Done,
         "0201",
         {"0201/1", "0201/2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because show() may write to its filter and the cases are const.
        FieldValue filter = c.filter;
        ShownCheque shown;
        ASSERT_EQ(store->show(QString::fromUtf8(c.number), filter, shown, c.id), c.outcome);
        // When nothing was found there is no row or line to read, so the checks below would have
        // no data.
        if (c.outcome != ChequeOutcome::Done)
            continue;
        EXPECT_EQ(core::RowReader(shown.row, 0).text("Trx_Number"), QString::fromUtf8(c.trxNumber));
        QStringList lines;
        for (const ChequeLine& l : shown.lines)
            lines << l.Description1;
        // Compares the order too, so lines must come back by line number as well as belong to the
        // right cheque.
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(ChequeStoreTest, FailedSaveKeepsItsMarksAndWritesNothing)
{
    // Wraps the session's real server after the store was built; the store picks it up on its next
    // call. Only batches fail, so the number is still reserved and h receives it before the save
    // gives up.
    auto failing = std::make_shared<FailingBatches>(Session().dataServer);
    Session().dataServer = failing;
    failing->failing = true;
    QList<ChequeLine> ls{line(1, 1000)};
    ChequeHeader h = newCheque(ls);
    EXPECT_EQ(save(h, ls), ChequeOutcome::Failed);
    // The line must stay marked as new. If it were 0 here, the retry below would have no reason to
    // write it.
    EXPECT_EQ(ls[0].LineState, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TrxDetail")), 0);
    // The reservation stays an erased row that no list shows; the retry uses it.
    EXPECT_EQ(header(h.transactionNumber, "Status"), QStringLiteral("Deleted"));
    failing->failing = false;
    ASSERT_EQ(save(h, ls), ChequeOutcome::Done);
    EXPECT_EQ(header(h.transactionNumber, "Status"), QStringLiteral("À Émettre"));
    // One row in all shows that the retry took over the reserved row instead of reserving a second
    // number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 1);
}

TEST_F(ChequeStoreTest, ErasedAndZeroLinesAreStoredButNeverReadAgain)
{
    QList<ChequeLine> ls{line(1, 1000), line(2, 3000)};
    ChequeHeader h = newCheque(ls);
    ASSERT_EQ(save(h, ls), ChequeOutcome::Done);
    // Line 2 erased, line 3 added and erased before any save, quantity left at 0.
    ls[1].DebitAmount = ls[1].Tax1Amount = Money();
    // The screen erases a stored line by setting its amounts to zero and marking it changed; the
    // save turns that into Deleted = 1.
    ls[1].LineTotal = Money();
    ls[1].LineState = 1;
    ChequeLine zero = line(3, 0);
    zero.Qty_Paid = LineDecimal::fromInt(0);
    ls << zero;
    h.total = h.grandTotal = QStringLiteral("10.50");
    ASSERT_EQ(save(h, ls), ChequeOutcome::Done);
    // Reads the flag itself, so 1 means deleted and is not a count of rows.
    EXPECT_EQ(count(QStringLiteral("SELECT Deleted FROM TrxDetail WHERE Line_Number = 2")), 1);
    // A quantity of 0 is stored as 1.
    EXPECT_EQ(count(QStringLiteral("SELECT Qty_Paid FROM TrxDetail WHERE Line_Number = 3")), 1);
    FieldValue filter;
    const auto read = store->readLines(h.transactionNumber, filter);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1);
    EXPECT_EQ(read->first().Line_Number, 1);
}

TEST_F(ChequeStoreTest, ManualNumberAnotherChequeCarriesIsRefusedInsideTheBatch)
{
    // The first cheque takes number 555 and is stored as manual and in circulation, so the second
    // has something to collide with.
    QList<ChequeLine> first{line(1, 1000)};
    ChequeHeader a = newCheque(first);
    a.manual = true;
    a.trxNumber = QStringLiteral("555");
    a.trxDate = QStringLiteral("2026-12-01");
    a.statusCaption = QStringLiteral(" En Circulation");
    ASSERT_EQ(save(a, first), ChequeOutcome::Done);
    EXPECT_EQ(header(a.transactionNumber, "Trx_Type"), QStringLiteral("Manuel"));
    EXPECT_EQ(header(a.transactionNumber, "Status"), QStringLiteral("En Circulation"));

    QList<ChequeLine> ls{line(1, 2000)};
    ChequeHeader b = newCheque(ls);
    b.manual = true;
    // The spaces must not hide the duplicate: the number is compared without them.
    b.trxNumber = QStringLiteral(" 555 ");
    b.trxDate = QStringLiteral("2026-12-02");
    b.statusCaption = QStringLiteral(" NotCashed");
    EXPECT_EQ(save(b, ls), ChequeOutcome::DuplicateNumber);
    // The refusal undoes the whole batch: no line is stored and the mark stays 2, so the same
    // header and lines can be saved again once the number is changed to 556.
    EXPECT_EQ(ls[0].LineState, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TrxDetail WHERE Transaction_Number = ?"),
                    {b.transactionNumber}),
              0);
    b.trxNumber = QStringLiteral("556");
    EXPECT_EQ(save(b, ls), ChequeOutcome::Done);
}

TEST_F(ChequeStoreTest, CancelEraseAndSaveActOnlyFromTheStatusShown)
{
    QList<ChequeLine> ls{line(1, 1000)};
    ChequeHeader h = newCheque(ls);
    ASSERT_EQ(save(h, ls), ChequeOutcome::Done);
    const qint64 id = core::RowReader(stored, 0).integer("ID");
    // Cancelling a cheque to issue changes nothing: it is not in circulation.
    EXPECT_EQ(store->cancel(id, h.transactionNumber), ChequeOutcome::ChangedMeanwhile);
    // The number is right but the ID is not; both must match the same row before anything is
    // erased.
    EXPECT_EQ(store->erase(id + 1000, h.transactionNumber), ChequeOutcome::ChangedMeanwhile);
    ASSERT_EQ(store->erase(id, h.transactionNumber), ChequeOutcome::Done);
    EXPECT_EQ(header(h.transactionNumber, "Status"), QStringLiteral("Deleted"));
    EXPECT_EQ(header(h.transactionNumber, "LastUpdatedBy"), QStringLiteral("BOSS"));
    // A save from a screen that still shows it never revives it.
    h.reason = QStringLiteral("changed");
    // Marks the line as changed so that this save really has something to write when it meets the
    // erased row.
    ls[0].LineState = 1;
    EXPECT_EQ(save(h, ls), ChequeOutcome::ChangedMeanwhile);
    EXPECT_EQ(header(h.transactionNumber, "Status"), QStringLiteral("Deleted"));

    QList<ChequeLine> other{line(1, 1000)};
    ChequeHeader c = newCheque(other);
    ASSERT_EQ(save(c, other), ChequeOutcome::Done);
    const qint64 cid = core::RowReader(stored, 0).integer("ID");
    // Puts the cheque in circulation directly in the table. From there the two actions swap:
    // erase, allowed while it was to be issued, is now refused, and cancel is accepted.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Transactions SET Status = 'En Circulation' WHERE ID = ?"), {cid}));
    EXPECT_EQ(store->erase(cid, c.transactionNumber), ChequeOutcome::ChangedMeanwhile);
    EXPECT_EQ(store->cancel(cid, c.transactionNumber), ChequeOutcome::Done);
    EXPECT_EQ(header(c.transactionNumber, "Status"), QStringLiteral("Annulé"));

    // The cheque is already cancelled, so getting ReadOnly and not ChangedMeanwhile shows that the
    // user is checked before the status.
    Session().CurrentUserID = QStringLiteral("READONLY");
    EXPECT_EQ(store->cancel(cid, c.transactionNumber), ChequeOutcome::ReadOnly);
}

TEST_F(ChequeStoreTest, NoteIsCutToItsColumnAndKeepsItsApostrophe)
{
    QList<ChequeLine> ls{line(1, 1000)};
    ChequeHeader h = newCheque(ls);
    ASSERT_EQ(save(h, ls), ChequeOutcome::Done);
    const qint64 id = core::RowReader(stored, 0).integer("ID");
    // Two characters plus 598 make 600. The column keeps the first 500, that is l' and 498 times
    // x, and the apostrophe must arrive as a single one.
    const QString note = QStringLiteral("l'") + QString(598, QLatin1Char('x'));
    ASSERT_EQ(store->saveNote(id, h.transactionNumber, note), ChequeOutcome::Done);
    EXPECT_EQ(header(h.transactionNumber, "YellowSticker"), note.left(500));
    // The ID is right here and the number wrong, the reverse of the erase check in the test above;
    // it is refused just the same.
    EXPECT_EQ(store->saveNote(id, QStringLiteral("C0000000099"), note),
              ChequeOutcome::ChangedMeanwhile);
}

TEST_F(ChequeStoreTest, WritesNeedTheChequeRightWhoeverCallsTheStore)
{
    QList<ChequeLine> ls{line(1, 1000)};
    ChequeHeader h = newCheque(ls);
    ASSERT_EQ(save(h, ls), ChequeOutcome::Done);
    const qint64 id = core::RowReader(stored, 0).integer("ID");
    // Kept before the loop changes the session, so each case starts from the full rights. The
    // read-only user has them too, which shows that the user alone is enough to be refused.
    const QString rights = Session().UserPermissions;
    const struct {
        const char* name;
        QString user, permissions;
        ChequeOutcome outcome;
    } cases[] = {
        {"without the cheque right", "BOSS",
         core::WithRightsChar(rights, core::kAccountingPosition, core::kAccountingInvoices),
         ChequeOutcome::NoRight},
        {"the read-only user", "READONLY", rights, ChequeOutcome::ReadOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // User and permissions are both set on each pass, so no case inherits a value from the one
        // before.
        Session().CurrentUserID = c.user;
        Session().UserPermissions = c.permissions;
        EXPECT_EQ(store->saveNote(id, h.transactionNumber, "a note"), c.outcome);
        EXPECT_EQ(store->cancel(id, h.transactionNumber), c.outcome);
        EXPECT_EQ(store->erase(id, h.transactionNumber), c.outcome);
        h.reason = QStringLiteral("changed");
        // The first save left this at 0; with 1 the refused save has a pending change, as a real
        // one would.
        ls[0].LineState = 1;
        EXPECT_EQ(save(h, ls), c.outcome);
        // After four refused calls the note is still empty and the status unchanged, so none of
        // them wrote before refusing.
        EXPECT_EQ(header(h.transactionNumber, "YellowSticker"), QString());
        EXPECT_EQ(header(h.transactionNumber, "Status"), QString::fromUtf8("À Émettre"));
    }
}

TEST_F(ChequeStoreTest, PayeeSearchMatchesWhatIsTypedAsItself)
{
    addContact("Fournisseur", "0045", "100% Bio", "");
    addContact("Fournisseur", "0046", "Bio_Net", "");
    addContact("Fournisseur", "0047", "O'Hara", "");
    addContact("Fournisseur", "0048", "<script>", "");
    addContact("Fournisseur", "0049", "Papier plus", "", "OTHER");
    ChequePayeeSearch search(Session());
    // Returns the names found, in the search's order. The loop tests rs again because EXPECT_TRUE
    // lets the function go on after a failed search.
    const auto names = [&](const char* name, const char* number = "") {
        QStringList out;
        const auto rs = search.find(QStringLiteral("Fournisseur"), QString::fromUtf8(name),
                                    QString::fromUtf8(number));
        EXPECT_TRUE(rs);
        for (int r = 0; rs && r < rs->rowCount(); ++r)
            out << rs->value(r, QStringLiteral("ContactName")).toText();
        return out;
    };
    // Case is ignored, and Papier plus is left out because it belongs to another team.
    EXPECT_EQ(names("papier"), QStringList{QStringLiteral("Papier inc")});
    // As a wildcard, % would match each supplier; as typed text it is found only inside "100%
    // Bio". The same holds for _ and Bio_Net on the next line.
    EXPECT_EQ(names("%"), QStringList{QStringLiteral("100% Bio")});
    EXPECT_EQ(names("_"), QStringList{QStringLiteral("Bio_Net")});
    EXPECT_EQ(names("o'h"), QStringList{QStringLiteral("O'Hara")});
    EXPECT_EQ(names("<script>"), QStringList{QStringLiteral("<script>")});
    // Numbers 0044 to 0048 make five; 0049 matches as well but belongs to the other team.
    EXPECT_EQ(names("", "004").size(), 5);
    EXPECT_EQ(names("", "%").size(), 0);
    // Customers are not a type this user may write cheques to.
    EXPECT_FALSE(search.find(QStringLiteral("Client"), QString(), QString()));
}

TEST_F(ChequeStoreTest, ThePagedPayeeSearchGivesTheWholeSearchsRowsInItsOrder)
{
    // Numbers and names in mixed case, a wildcard typed as itself, another team's and an
    // inactive supplier.
    const char* names[][2] = {{"0045", "Bio_Net"}, {"A046", "bio plus"}, {"b047", "Bio%"},
                              {"0048", "Biome"},   {"0050", "Abio"},     {"B051", "BIO inc"},
                              {"0052", "Papier"}};
    // These seven join Papier inc from the fixture, which makes eight suppliers the search may
    // show. The two added below must stay out.
    for (const auto& n : names)
        addContact("Fournisseur", n[0], n[1], "");
    addContact("Fournisseur", "0053", "Bio autre", "", "OTHER");
    addContact("Fournisseur", "0054", "Bio inactif", "");
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Contacts SET Inactive = 1 WHERE ContactName = 'Bio inactif'")));
    ChequePayeeSearch search(Session());
    // One grid serves every search, so each findInto() has to replace the rows of the one before.
    core::RecordsetModel grid(Session());
    // ContactNumber is hidden but still has to be loaded, since the comparison below reads it from
    // the grid's rows.
    grid.setColumnSpecs({{.column = "Numero"},
                         {.column = "ContactName"},
                         {.column = "ContactNumber", .visible = false}});
    // The empty text comes last, so the grid still holds the full list when its rows are counted
    // after the loop.
    for (const char* typed : {"bio", "%", "_", ""}) {
        SCOPED_TRACE(typed);
        const auto whole =
            search.find(QStringLiteral("Fournisseur"), QString::fromUtf8(typed), QString());
        ASSERT_TRUE(whole);
        ASSERT_TRUE(
            search.findInto(grid, QStringLiteral("Fournisseur"), QString::fromUtf8(typed), {}, 2));
        // With pages of 2, the full list of eight needs several fetches. Reading to the end is
        // what shows whether a row is lost or repeated where two pages meet.
        while (grid.canFetchMore())
            grid.fetchMore();
        QStringList paged, expected;
        for (int r = 0; r < grid.rowCount(); ++r)
            paged << grid.row(r).text(QStringLiteral("ContactNumber"));
        for (int r = 0; r < whole->rowCount(); ++r)
            expected << whole->value(r, QStringLiteral("ContactNumber")).toText();
        EXPECT_EQ(paged, expected);
    }
    // Seven added here plus Papier inc; the other team's supplier and the inactive one are not
    // among them.
    EXPECT_EQ(grid.rowCount(), 8);
    ASSERT_TRUE(search.findInto(grid, QStringLiteral("Fournisseur"), QStringLiteral("%"), {}));
    // Only "Bio%" contains the sign, and the eight rows of the previous search are gone.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_FALSE(search.findInto(grid, QStringLiteral("Client"), QString(), QString()));
}

} // namespace
