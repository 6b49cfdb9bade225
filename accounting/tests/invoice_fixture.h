// A logged-in team with a customer, a chart with two taxes and the invoice window's tables,
// on a real engine.
#pragma once

#include "accounting/accounting_module.h"
#include "contacts/contacts_module.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_module.h"

#include <QCoreApplication>
#include <QLabel>
#include <memory>

namespace quorvane::testing
{

// Gives a test a database, a logged-in session and starting rows, so that it can go straight to a
// document. SetUp registers the modules, creates the database, logs in, then inserts the chart and
// the contacts. The helpers that are not static work on db, the inserts and header through its
// probe, so they can be called only between SetUp and TearDown. A derived fixture that overrides
// either calls this one too: first in its SetUp, last in its TearDown.
class InvoiceFixture : public WindowFixture
{
protected:
    static constexpr char kTeam[] = "ACME";

    void SetUp() override
    {
        WindowFixture::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        accounting::RegisterModule(registry);
        contacts::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        db = std::make_unique<TestDatabase>();
        logIn(rights());
        addAccount("4000", "Ventes", "Revenu", "", "");
        addAccount("4100", "Services", "Revenu", "", "");
        // Of these accounts only the two coded TAX1 and TAX2 carry a rate. Rates are bound as
        // text, the second with a decimal comma.
        addAccount("2310", "TPS", "Passif", "TAX1", "5");
        addAccount("2320", "TVQ", "Passif", "TAX2", "9,975");
        addAccount("1000", "Banque", "Actif", "Banque", "");
        addContact("Client", "0042", "Roy", "Anne");
        addContact("Client", "0043", "O'Neil", "");
        // A supplier the user may not invoice.
        addContact("Fournisseur", "0044", "Papier inc", "");
    }
    void TearDown() override
    {
        // Widgets left to deleteLater are destroyed here, while the session and the database still
        // exist. The connections and the session's data server then go before the database they
        // use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    // May invoice customers (slot 10), may pay suppliers (slot 11) only.
    static QString rights()
    {
        QString r = core::WithRightsChar(QStringLiteral("11111"), 10,
                                         core::kContactView | core::kContactInvoices);
        return core::WithRightsChar(r, 11, core::kContactView | core::kContactCheques);
    }
    // Needs db. A failed assertion returns from this helper only: SetUp goes on to its inserts,
    // and the test is marked failed.
    void logIn(const QString& permissions, const QString& user = QStringLiteral("BOSS"))
    {
        SessionBuilder b(*db);
        ASSERT_TRUE(b.team(kTeam).user(user).rights(permissions).logIn())
            << b.error().toStdString();
    }
    void addAccount(const char* number, const char* name, const char* type, const char* code,
                    const char* rate, const char* team = kTeam)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, "
                           "GL_CAP, Obsolete) VALUES (?, ?, ?, ?, ?, ?, 0)"),
            {QString::fromUtf8(team), QString::fromUtf8(number), QString::fromUtf8(name),
             QString::fromUtf8(type), QString::fromUtf8(code), QString::fromUtf8(rate)}))
            << db->probe().lastError().toStdString();
    }
    // The captions of the four totals under a document's lines, each seen by the person.
    static QStringList totalsCaptions(QWidget* w)
    {
        QStringList out;
        for (const char* name : {"Label10", "LabelTax1", "LabelTax2", "Label17"}) {
            auto* caption = find<QLabel>(w, QString::fromLatin1(name));
            // isVisibleTo asks whether the caption would show if w were shown, so w itself may be
            // hidden. A missing or hidden caption still takes its place in the list, which keeps
            // four entries in a fixed order.
            out << (caption && caption->isVisibleTo(w) ? caption->text()
                                                       : QStringLiteral("(not seen)"));
        }
        return out;
    }
    // Builds the key that addContact stores in ContactNumber: "Client" and "0042" give "ACME
    // Client 0042". Tests look a contact up by this same text, so the two must stay in step.
    static QString contactNumber(const char* type, const char* numero, const char* team = kTeam)
    {
        return QString::fromUtf8(team) + QLatin1Char(' ') + QString::fromUtf8(type) +
               QLatin1Char(' ') + QString::fromUtf8(numero);
    }
    // Names are bound, not written into the SQL, which is why O'Neil needs no escaping.
    void addContact(const char* type, const char* numero, const char* name, const char* first,
                    const char* team = kTeam)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, FirstName, AddressA, State, Postal_Code, Inactive, "
                           "Obsolete) VALUES (?, ?, ?, ?, ?, ?, '12 rue Principale', 'QC', "
                           "'H1A 1A1', 0, 0)"),
            {QString::fromUtf8(team), QString::fromUtf8(type), QString::fromUtf8(numero),
             contactNumber(type, numero, team), QString::fromUtf8(name), QString::fromUtf8(first)}))
            << db->probe().lastError().toStdString();
    }
    // The column name is spliced into the statement, since a placeholder cannot stand for a name;
    // pass a literal column of Transactions. The row is looked for in kTeam only.
    QString header(const QString& transactionNumber, const char* column)
    {
        return db->probe()
            .value(QStringLiteral("SELECT %1 FROM Transactions WHERE NoOrganisme = ? AND "
                                  "Transaction_Number = ?")
                       .arg(QLatin1String(column)),
                   {QString::fromUtf8(kTeam), transactionNumber})
            .toText();
    }

    std::unique_ptr<TestDatabase> db;
};

} // namespace quorvane::testing
