// The invoice register's searches on a real engine: the paid month's bounds, the totals of the
// other lists under the list's own conditions, and the same rows in the same order on both
// engines; an invoice shown, and how the reads a person waits for are planned.
#include "accounting/invoices/form_factures_logic.h"
#include "accounting/journal/receipt_store.h"
#include "accounting/tests/invoice_fixture.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/data/statement_mark.h"
#include "core/testing/counting_data_server.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;
using core::Session;

namespace
{

class InvoiceRegister : public quorvane::testing::InvoiceFixture
{
protected:
    void add(const char* tn, const char* number, const char* status, const char* cashed,
             int totalCents, const char* type = "Client", const char* team = kTeam)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                           "Status, Obsolete, Trx_Number, Trx_Cashed_Date, Trx_Date, "
                           "Invoice_Total, Trx_Amount, ContactType, ContactNumber) VALUES (?, ?, "
                           "'AR', ?, 0, ?, ?, '2026-01-10', ?, 0, ?, ?)"),
            {QString::fromUtf8(team), QString::fromUtf8(tn), QString::fromUtf8(status),
             QString::fromUtf8(number), QString::fromUtf8(cashed), totalCents / 100.0,
             QString::fromUtf8(type), contactNumber(type, number, team)}))
            << db->probe().lastError().toStdString();
    }
    QStringList numbers(const RegisterView& v)
    {
        QStringList out;
        for (int r = 0; r < v.rows.rowCount(); ++r)
            out << v.rows.value(r, QStringLiteral("Trx_Number")).toText();
        return out;
    }
};

TEST_F(InvoiceRegister, PaidMonthAndTheOtherListsTotals)
{
    add("F1", "B2", "Encaissé", "2026-03-01", 1000);
    add("F2", "B1", "Encaissé", "2026-03-31", 2050);
    add("F3", "B3", "Encaissé", "2026-04-01", 4000);
    add("F4", "C1", "Annulé", "", 1234);
    add("F5", "C2", "Annulé", "", 1, "Fournisseur");
    add("F6", "C3", "Annulé", "", 1, "Client", "OTHER");
    add("F7", "D1", "Encaissé", "2025-12-31", 700);
    add("F8", "D2", "Encaissé", "2026-01-01", 800);
    FormFacturesLogic logic(Session());
    logic.firstActivation();
    const QDate today(2026, 12, 16);

    const auto march = logic.search(" Paid", "2026-03  March", -1, today);
    ASSERT_TRUE(march);
    EXPECT_EQ(numbers(*march), QStringList({"B1", "B2"}));
    EXPECT_EQ(march->count, 2);
    EXPECT_EQ(march->total, Money::fromCents(3050));
    EXPECT_FALSE(march->ageing);
    // December's month ends with the year.
    const auto december = logic.search(" Paid", "2025-12  December", -1, today);
    EXPECT_EQ(numbers(*december), QStringList({"D1"}));

    const auto cancelled = logic.search(QString::fromUtf8(" Annulé"), QString(), -1, today);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(numbers(*cancelled), QStringList({"C1"}));
    EXPECT_EQ(cancelled->count, 1);
    EXPECT_EQ(cancelled->total, Money::fromCents(1234));

    const auto unpaid = logic.search(" UnPaid", QString(), -1, today);
    ASSERT_TRUE(unpaid);
    EXPECT_EQ(unpaid->count, 0);
    ASSERT_TRUE(unpaid->ageing);
    EXPECT_TRUE(unpaid->total.isZero());
}

// The unpaid list holds the team's issued invoices whatever the case their kind, status and
// contact type were written in, those of the types allowed only, in the order of their numbers'
// keys, the same on both engines;
// a database made before the list had its index gets it, and the same list.
TEST_F(InvoiceRegister, TheUnpaidListIsInNumberOrderWhateverTheCase)
{
    add("F1", "b10", "À Recevoir", "", 100);
    add("F2", "B9", "à recevoir", "", 200);
    add("F3", "A2", "À RECEVOIR", "", 300);
    add("F4", "a1", "À Recevoir", "", 400);
    add("F5", "Z1", "À Recevoir", "", 500);
    add("F6", "A4", "À Recevoir", "", 600, "CLIENT");
    add("F7", "A0", "Encaissé", "2026-01-01", 700);
    add("F8", "A3", "À Recevoir", "", 800, "Client", "OTHER");
    add("F9", "A5", "À Recevoir", "", 900, "Fournisseur");
    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE Transactions SET RecordType = 'ar' WHERE "
                                                "Transaction_Number IN ('F3', 'F5')")));
    FormFacturesLogic logic(Session());
    logic.firstActivation();
    const auto unpaid = [&] {
        const auto v = logic.search(" UnPaid", QString(), -1, QDate(2026, 12, 16));
        return v ? numbers(*v) << QString::number(v->count) << v->total.toText() : QStringList();
    };
    const QStringList expected{"a1", "A2", "A4", "b10", "B9", "Z1", "6", "21.00"};
    EXPECT_EQ(unpaid(), expected);

    core::SqlDataServer::closeThreadConnections();
    ASSERT_EQ(db->upgradeFrom({"DROP INDEX IX_Transactions_TeamStatusKeyNumberKey",
                               "DELETE FROM SchemaSteps WHERE Number = 68"})
                  .toStdString(),
              "");
    EXPECT_TRUE(db->indexesOf("Transactions").contains("ix_transactions_teamstatuskeynumberkey"));
    EXPECT_EQ(db->probe().count("SchemaSteps", "Number = 68"), 1);
    EXPECT_EQ(unpaid(), expected);
}

// On PostgreSQL the unpaid list walks the index that holds the team's invoices of a status in the
// list's order, sorting nothing, where the team holds a tenth of the table: the planner
// otherwise gathers them from the team's index and sorts them, a plan whose price it puts near
// the other's the fewer the columns the rows travel with. The contact type allowed is a
// condition of that index, not a test of each entry's case-insensitive type.
TEST_F(InvoiceRegister, TheUnpaidListWalksItsIndexInOrder)
{
    if (db->engine() != quorvane::testing::TestEngine::Postgres)
        GTEST_SKIP() << "PostgreSQL's plans";
    constexpr int kPerTeam = 2000;
    for (int t = 0; t < 10; ++t) {
        const QString team = t == 0 ? QString::fromUtf8(kTeam) : QStringLiteral("TEAM%1").arg(t);
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral(
                "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
                "Obsolete, Trx_Number, Trx_Date, Invoice_Total, Trx_Amount, ContactType, "
                "ContactNumber, ContactName, Reason) SELECT ?, 'F' || CAST(1000000000 + n AS "
                "TEXT), 'AR', 'À Recevoir', 0, 'N' || CAST(100000 + n AS TEXT), '2025-06-15', "
                "100 + n % 1000, n % 7, 'Client', ? || ' Client ' || CAST(n % 500 AS TEXT), "
                "'Customer', 'Remark' FROM generate_series(1, ?) AS n"),
            {team, team, kPerTeam}))
            << db->probe().lastError().toStdString();
    }
    ASSERT_TRUE(db->probe().exec(QStringLiteral("VACUUM ANALYZE Transactions")));
    FormFacturesLogic logic(Session());
    logic.firstActivation();
    invoice_sql::ListParams p;
    p.team = QString::fromUtf8(kTeam);
    p.allowedFrench = logic.allowedFrench();
    p.status = QStringLiteral("À Recevoir");
    core::SqlStatement plan = invoice_sql::List(p);
    plan.text.insert(core::StatementMarksLength(plan.text), QStringLiteral("EXPLAIN (COSTS OFF) "));
    core::ServerCallRetry call(Session(), QStringLiteral("plan"));
    const auto rs = call.ReturnRs(plan);
    ASSERT_TRUE(rs);
    QString text;
    for (int r = 0; r < rs->rowCount(); ++r)
        text += rs->value(r, 0).toText() + QLatin1Char('\n');
    EXPECT_TRUE(text.contains(QLatin1String("ix_transactions_teamstatuskeynumberkey")))
        << qPrintable(text);
    EXPECT_FALSE(text.contains(QLatin1String("Sort"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Filter:[^\\n]*contacttype"))))
        << qPrintable(text);
    const auto unpaid = logic.search(" UnPaid", QString(), -1, QDate(2026, 12, 16));
    ASSERT_TRUE(unpaid);
    ASSERT_EQ(unpaid->rows.rowCount(), kPerTeam);
    EXPECT_EQ(unpaid->rows.value(0, QStringLiteral("Trx_Number")).toText(),
              QStringLiteral("N100001"));
    EXPECT_EQ(unpaid->rows.value(kPerTeam - 1, QStringLiteral("Trx_Number")).toText(),
              QStringLiteral("N102000"));
}

// An issued invoice comes with its lines and payments in one call, also when it is asked for in
// another case than its number was stored in. On PostgreSQL the invoice's two reads and a
// customer's unpaid invoices each keep the plan made once for the connection, run after run;
// the register's unpaid list, whose plan made without the team would sort the rows its index
// hands over in order, is planned for its values each time.
TEST_F(InvoiceRegister, AnIssuedInvoiceIsShownInOneCallAndTheWaitedReadsKeepTheirPlans)
{
    add("F9", "A9", "À Recevoir", "", 3150);
    add("F10", "A10", "À Recevoir", "", 500);
    struct Row {
        int revision, number, deleted;
        double credit, tax1, debit;
        const char* description;
    };
    // Two lines shown, a deleted one and one without an amount that are not, and a payment.
    const Row rows[] = {{0, 1, 0, 20, 1, 0, "Conseil"},
                        {0, 2, 1, 99, 0, 0, "Effacée"},
                        {0, 5, 0, 0, 0, 0, "Vide"},
                        {0, 3, 0, 10, 0.5, 0, "Rapport"},
                        {-1, 0, 0, 0, 0, 4, "Dépôt"}};
    for (const Row& r : rows)
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                           "Revision, Line_Number, Deleted, CreditAmount, Tax1Amount, Tax2Amount, "
                           "DebitAmount, Qty_Paid, Description1, CreditGLAccount) VALUES ('ACME', "
                           "'F9', 'AR', ?, ?, ?, ?, ?, 0, ?, 1, ?, '4000')"),
            {r.revision, r.number, r.deleted, r.credit, r.tax1, r.debit,
             QString::fromUtf8(r.description)}))
            << db->probe().lastError().toStdString();
    // Lines the invoice does not own: another invoice's, and a line of another kind under its
    // number (in another case).
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                       "Revision, Line_Number, Deleted, CreditAmount, Qty_Paid, Description1) "
                       "VALUES ('ACME', 'F10', 'AR', 0, 4, 0, 7, 1, 'Autre'), ('acme', 'f9', "
                       "'GL', 0, 6, 0, 8, 1, 'Écriture')")))
        << db->probe().lastError().toStdString();
    auto counting = std::make_shared<core::testing::CountingDataServer>(Session().dataServer);
    Session().dataServer = counting;
    FormFacturesLogic logic(Session());
    logic.firstActivation();
    ReceiptStore receipts(Session());
    for (int run = 0; run < 2; ++run) {
        counting->reset();
        ASSERT_EQ(logic.show(QStringLiteral("f9")), Outcome::Done);
        EXPECT_EQ(counting->calls(), 1);
        QStringList shown;
        for (const DetailLine& l : logic.lines.rows())
            shown << QStringLiteral("%1 %2 %3")
                         .arg(l.Line_Number)
                         .arg(l.Description1, l.LineTotal.toText());
        EXPECT_EQ(shown, QStringList({"1 Conseil 21.00", "3 Rapport 10.50"}));
        EXPECT_EQ(logic.header.transactionNumber, QStringLiteral("F9"));
        EXPECT_EQ(logic.header.paid, QStringLiteral("4.00"));
        ASSERT_EQ(logic.payments.size(), 1);
        EXPECT_EQ(logic.payments[0].amount.toText(), QStringLiteral("4.00"));
        const auto unpaid = logic.search(" UnPaid", QString(), -1, QDate(2026, 12, 16));
        ASSERT_TRUE(unpaid);
        EXPECT_EQ(numbers(*unpaid), QStringList({"A10", "A9"}));
        const auto owed = receipts.unpaidInvoices(contactNumber("Client", "A9"));
        ASSERT_TRUE(owed);
        ASSERT_EQ(owed->size(), 1);
        EXPECT_EQ(owed->at(0).transactionNo, QStringLiteral("F9"));
    }
    if (db->engine() != quorvane::testing::TestEngine::Postgres)
        return;
    // Each read's generic and custom runs on the road's connection.
    const auto runs = [&](const QString& like) {
        core::ServerCallRetry call(Session(), QStringLiteral("plans"));
        const auto rs = call.ReturnRs(
            core::SqlStatement(QStringLiteral("SELECT generic_plans || ' ' || custom_plans FROM "
                                              "pg_prepared_statements WHERE statement LIKE ?"),
                               {like}));
        return rs && rs->rowCount() == 1 ? rs->value(0, 0).toText() : QStringLiteral("none");
    };
    const struct {
        const char* read;
        const char* runs;
    } reads[] = {{"%Transactions.*, quor_now()%", "2 0"},
                 {"%FROM TrxDetail WHERE%", "2 0"},
                 {"%quor_key(Status) NOT IN%", "2 0"},
                 {"%quor_key(Status) = quor_key('À Recevoir')%ORDER BY%", "0 2"}};
    for (const auto& r : reads)
        EXPECT_EQ(runs(QString::fromUtf8(r.read)), QLatin1String(r.runs)) << r.read;
}

} // namespace
