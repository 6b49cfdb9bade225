#include "accounting/statements/accounting_export.h"

#include "contacts/search/contact_csv_row.h"
#include "core/data/csv_row.h"
#include "core/data/document_tables.h"
#include "core/data/server_call.h"
#include "core/values/deployment_settings.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <vector>

namespace quorvane::accounting
{

using core::CsvWriter;
using core::FieldValue;
using core::Recordset;
using core::SqlStatement;

namespace
{

// Agents leave the extract by their stored type; a row without a type is no agent's.
constexpr char kNotAgent[] = " AND COALESCE(%1ContactType, '') <> 'Agent'";

QString agentCondition(const AccountingExportScope& scope, const char* alias)
{
    return scope.excludeAgents ? QString::fromLatin1(kNotAgent).arg(QLatin1String(alias))
                               : QString();
}

// The line columns both halves of the lines' union select, in one order and of one type. The
// extract is sorted on plain bytes: the day's text, and the contact's case-insensitive key in
// place of the contact itself, give the columns' own order without a case-insensitive
// comparison at each step of the sort.
constexpr char kLineColumns[] =
    "d.ID, d.Transaction_Number, d.Obsolete, d.RecordType, d.Line_Number, d.Revision, "
    "d.PORevNo, d.ContactNumber, d.ContactType, d.Succursale, d.Currency, d.ExchangeRate, "
    "d.DebitAmount, d.CreditAmount, d.UnitPrice, d.Tax1Amount, d.Tax2Amount, d.TAX1applies, "
    "d.TAX2applies, d.Tax1GLaccount, d.Tax2GLaccount, d.DebitGLAccount, d.CreditGLAccount, "
    "d.EffectiveDate COLLATE quor_bytes AS EffectiveDate, d.Reference, d.InvoiceNumber, "
    "d.AssetNumber, quor_key(d.ContactNumber) COLLATE quor_bytes AS ContactKey";

struct StatusEntry {
    const char* stored; // UTF-8
    const char* written;
};
constexpr std::array<StatusEntry, 7> kStatusWords{{{"À Imprimer", "ToBeIssued"},
                                                   {"En Circulation", "NotCashed"},
                                                   {"Encaissé", "Cashed"},
                                                   {"Annulé", "Cancelled"},
                                                   {"À Émettre", "ToBeIssued"},
                                                   {"Payé", "Paid"},
                                                   {"À Recevoir", "UnPaid"}}};

// The written word of a stored status given as UTF-8; null when the word passes unchanged.
const char* writtenStatus(const char* bytes, std::size_t size)
{
    for (const StatusEntry& e : kStatusWords) {
        if (std::strlen(e.stored) == size && std::memcmp(e.stored, bytes, size) == 0)
            return e.written;
    }
    return nullptr;
}

// What a file's values depend on beyond their row.
struct ExtractContext {
    QString team;
};

// The extract's own forms on top of the shared by-position row writer.
class ExtractRow : public core::CsvRow
{
public:
    using CsvRow::CsvRow;

    // Reason: Null is written 0, an empty text empty.
    void remark(int c)
    {
        if (value(c).isNull())
            ascii("0");
        else
            text(c);
    }
    // The first two characters of the record type; whether they are "GL".
    bool recordKind(int c)
    {
        const char* p = nullptr;
        std::size_t n = 0;
        if (bytes(c, p, n) && (n < 2 || (static_cast<unsigned char>(p[0]) < 0x80 &&
                                         static_cast<unsigned char>(p[1]) < 0x80))) {
            file().addUtf8(p, std::min<std::size_t>(n, 2));
            return n >= 2 && p[0] == 'G' && p[1] == 'L';
        }
        const QString kind = value(c).toText().left(2);
        file().add(kind);
        return kind == QLatin1String("GL");
    }
    // The status word translated.
    void status(int c)
    {
        const char* p = nullptr;
        std::size_t n = 0;
        if (bytes(c, p, n)) {
            if (const char* w = writtenStatus(p, n))
                ascii(w);
            else if (!file().addUtf8(p, n))
                file().add(value(c).toText());
            return;
        }
        file().add(AccountingExport::StatusWord(value(c).toText()));
    }
};

// How a column's stored value is written.
enum class Form {
    Team,       // the session's team
    Text,       // as stored
    Whole,      // a whole number, Null 0
    Amount,     // two decimals
    Rate,       // two decimals, Null and 0 as 1.00
    Date,       // FormatDateSql
    Status,     // translated
    RecordKind, // its first two characters
    LineStatus, // translated, "GL" on a journal line
    Remark      // as stored, Null 0
};

// One column of a file: its name in the header line, the selected column it comes from, its
// form; bare values stand without quotes.
struct FileColumn {
    const char* title;
    const char* column;
    Form form;
    bool bare = false;
};

// The header line, then one line per row in the recordset's order.
CsvWriter extractFile(const Recordset& rs, const ExtractContext& context,
                      std::initializer_list<FileColumn> columns)
{
    CsvWriter f;
    // Room for the whole file at once, at about ten bytes a value.
    f.reserve(qsizetype(rs.rowCount() + 1) * qsizetype(columns.size()) * 10 + 1024);
    for (const FileColumn& c : columns)
        f.addAscii(c.title);
    f.endLine();
    ExtractRow row(rs, f);
    struct Step {
        int column;
        Form form;
        bool quoted;
    };
    std::vector<Step> plan;
    for (const FileColumn& c : columns) {
        const int column = c.column ? row.column(c.column) : -1;
        plan.push_back({column, c.form, !c.bare});
    }
    for (int r = 0; r < rs.rowCount(); ++r) {
        row.setRow(r);
        bool journal = false;
        for (const Step& s : plan) {
            const int c = s.column;
            switch (s.form) {
            case Form::Team:
                f.add(context.team);
                break;
            case Form::Text:
                row.text(c, s.quoted);
                break;
            case Form::Whole:
                row.whole(c);
                break;
            case Form::Amount:
                row.amount(c, s.quoted);
                break;
            case Form::Rate:
                row.rate(c);
                break;
            case Form::Date:
                row.date(c);
                break;
            case Form::Status:
                row.status(c);
                break;
            case Form::RecordKind:
                journal = row.recordKind(c);
                break;
            case Form::LineStatus:
                // No user ID of a journal line's author reaches the file.
                if (journal)
                    row.ascii("GL");
                else
                    row.status(c);
                break;
            case Form::Remark:
                row.remark(c);
                break;
            }
        }
        f.endLine();
    }
    return f;
}

ExtractContext contextOf(const AccountingExportScope& scope)
{
    ExtractContext c;
    c.team = scope.team;
    return c;
}

} // namespace

AccountingExportScope AccountingExportScope::Of(const core::SessionState& session)
{
    AccountingExportScope s;
    s.team = session.CurrentTeam;
    s.excludeAgents = core::DeploymentSettings::instance().contains(
        QStringLiteral("AgentExclusionTeams"), session.CurrentTeam);
    s.administrator = core::DecodeRights(session.UserPermissions, session.UserActivityCategories,
                                         session.BranchContactType)
                          .userAdministration;
    return s;
}

bool AccountingExport::SaveFile(const CsvWriter& file, const QString& folder, const char* name,
                                QString* error)
{
    const auto fail = [&](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        return false;
    };
    if (!QDir().mkpath(folder))
        return fail("cannot create the folder");
    // A file marked read-only is not replaced behind the user's back, whoever runs the program.
    const QFileInfo existing(folder + QLatin1String(name));
    if (existing.exists() && !(existing.permissions() & QFile::WriteOwner))
        return fail("the file is read-only");
    return file.save(existing.filePath(), error);
}

QString AccountingExport::StatusWord(const QString& stored)
{
    const QByteArray bytes = stored.toUtf8();
    const char* w = writtenStatus(bytes.constData(), std::size_t(bytes.size()));
    return w ? QString::fromLatin1(w) : stored;
}

SqlStatement AccountingExport::TrxDetailQuery(const AccountingExportScope& scope)
{
    // Journal lines have no document: they come from the second half alone, with the line's
    // author in the status's place and its last update as the transaction date. The line's own
    // ID breaks ties, so both engines give one order. The conditions on Null stand apart from the
    // comparisons: PostgreSQL cannot estimate a comparison of a COALESCE, takes most lines for
    // deleted and would then look each document up one line at a time.
    const QString columns = QString::fromLatin1(kLineColumns);
    return SqlStatement(
        QStringLiteral("SELECT %1, t.Status AS LineStatus, t.Trx_Date AS LineDate "
                       "FROM TrxDetail d INNER JOIN Transactions t ON %3 "
                       "WHERE quor_key(d.NoOrganisme) = quor_key(?) "
                       "AND (d.Deleted = 0 OR d.Deleted IS NULL) "
                       "AND (t.Status <> 'Deleted' OR t.Status IS NULL)%2 "
                       "UNION ALL "
                       "SELECT %1, d.LastUpdatedBy AS LineStatus, d.LastUpdatedDate AS LineDate "
                       "FROM TrxDetail d WHERE quor_key(d.NoOrganisme) = quor_key(?) AND "
                       "d.RecordType = 'GL' "
                       "ORDER BY EffectiveDate, ContactKey, ID")
            .arg(columns, agentCondition(scope, "d."),
                 core::HeaderOfLinesCondition(QStringLiteral("t"), QStringLiteral("d"))),
        {scope.team, scope.team, scope.team});
}

SqlStatement AccountingExport::TransactionsQuery(const AccountingExportScope& scope)
{
    // The team's documents in their numbers' order, the team found by its key in the index that
    // leads with it.
    return SqlStatement(
        QStringLiteral("SELECT ID, Transaction_Number, Obsolete, RecordType, Status, Reason, "
                       "ContactNumber, ContactType, Succursale, Currency, ExchangeRate, "
                       "Trx_Amount, Trx_Date, Trx_Printed_Date, Trx_Cashed_Date, BankAccountGL, "
                       "ContactName, AddressA, AddressB, AddressC, State, Postal_Code, Country "
                       "FROM Transactions WHERE quor_key(NoOrganisme) = quor_key(?)%1 "
                       "ORDER BY Transaction_Number, ID")
            .arg(agentCondition(scope, "")),
        {scope.team});
}

SqlStatement AccountingExport::ContactsQuery(const AccountingExportScope& scope)
{
    return SqlStatement(
        QStringLiteral(
            "SELECT Inactive, ContactNumber, ContactType, Numero, FirstName, ContactName, Sexe, "
            "AddressA, AddressB, AddressC, State, Postal_Code, Country, Phone, Fax, "
            "ContactPerson, ContactReferenceNo, Email, Groupe, Date1, Date2, YesNo1, Dollar1, "
            "Dollar2, Date3, Date4, YesNo2, Dollar3, Dollar4, Date5, Date6, YesNo3, Dollar5, "
            "Dollar6 FROM Contacts WHERE NoOrganisme = ? "
            "AND COALESCE(ContactType, '') NOT LIKE 'Documents%'%1 "
            "ORDER BY ContactNumber, ID")
            .arg(agentCondition(scope, "")),
        {scope.team});
}

CsvWriter AccountingExport::TrxDetailFile(const Recordset& rs, const AccountingExportScope& scope)
{
    return extractFile(rs, contextOf(scope),
                       {{"NoOrganisme", nullptr, Form::Team},
                        {"TransactionNumber", "Transaction_Number", Form::Text},
                        {"Obsolete", "Obsolete", Form::Whole},
                        {"RecordType", "RecordType", Form::RecordKind},
                        {"Status", "LineStatus", Form::LineStatus},
                        {"LineNumber", "Line_Number", Form::Whole},
                        {"RevisionNo", "Revision", Form::Text},
                        {"PORevisionNo", "PORevNo", Form::Text},
                        {"ContactNumber", "ContactNumber", Form::Text},
                        {"ContactType", "ContactType", Form::Text},
                        {"Succursale", "Succursale", Form::Text},
                        {"Currency", "Currency", Form::Text},
                        {"ExchangeRate", "ExchangeRate", Form::Rate},
                        {"DebitAmount", "DebitAmount", Form::Amount},
                        {"CreditAmount", "CreditAmount", Form::Amount},
                        {"UnitPrice", "UnitPrice", Form::Amount},
                        {"Tax1Amount", "Tax1Amount", Form::Amount},
                        {"Tax2Amount", "Tax2Amount", Form::Amount},
                        {"Tax1Applies", "TAX1applies", Form::Whole},
                        {"Tax2Applies", "TAX2applies", Form::Whole},
                        {"Tax1GLaccount", "Tax1GLaccount", Form::Text},
                        {"Tax2GLaccount", "Tax2GLaccount", Form::Text},
                        {"DebitGLaccount", "DebitGLAccount", Form::Text},
                        {"CreditGLaccount", "CreditGLAccount", Form::Text},
                        {"TransactionDate", "LineDate", Form::Date},
                        {"EffectiveDate", "EffectiveDate", Form::Date},
                        {"Reference", "Reference", Form::Text},
                        {"InvoiceNumber", "InvoiceNumber", Form::Text},
                        {"AssetNumber", "AssetNumber", Form::Text}});
}

CsvWriter AccountingExport::TransactionsFile(const Recordset& rs,
                                             const AccountingExportScope& scope)
{
    return extractFile(rs, contextOf(scope),
                       {{"NoOrganisme", nullptr, Form::Team},
                        {"TransactionNumber", "Transaction_Number", Form::Text},
                        {"Obsolete", "Obsolete", Form::Whole},
                        {"RecordType", "RecordType", Form::Text},
                        {"Status", "Status", Form::Status},
                        {"Remark", "Reason", Form::Remark},
                        {"ContactNumber", "ContactNumber", Form::Text},
                        {"ContactType", "ContactType", Form::Text},
                        {"Succursale", "Succursale", Form::Text},
                        {"Currency", "Currency", Form::Text},
                        {"ExchangeRate", "ExchangeRate", Form::Rate},
                        {"TrxAmount", "Trx_Amount", Form::Amount},
                        {"TrxDate", "Trx_Date", Form::Date},
                        {"PrintedDate", "Trx_Printed_Date", Form::Date},
                        {"CashedPaidDate", "Trx_Cashed_Date", Form::Date},
                        {"BankAccountGL", "BankAccountGL", Form::Text},
                        {"ContactName", "ContactName", Form::Text},
                        {"AddressA", "AddressA", Form::Text},
                        {"AddressB", "AddressB", Form::Text},
                        {"AddressC", "AddressC", Form::Text},
                        {"State", "State", Form::Text},
                        {"ZipPostalCode", "Postal_Code", Form::Text},
                        {"Country", "Country", Form::Text}});
}

CsvWriter AccountingExport::ContactsFile(const Recordset& rs, const AccountingExportScope& scope,
                                         const core::SessionState& session)
{
    CsvWriter f;
    f.reserve(qsizetype(rs.rowCount() + 1) * 360 + 1024);
    f.addLine(contacts::ContactCsvRow::header());
    contacts::ContactCsvRow(session, scope.administrator).addRows(rs, f);
    return f;
}

AccountingExport::AccountingExport(core::SessionState& session)
    : session_(session), scope_(AccountingExportScope::Of(session))
{
}

namespace
{
template <typename Query, typename File>
bool runExport(core::SessionState& session, const char* step, const QString& folder,
               const char* name, QString* error, Query&& query, File&& file)
{
    core::ServerCallRetry call(session, QString::fromLatin1(step));
    const std::optional<Recordset> rs = call.ReturnRs(query());
    if (!call.ok() || !rs) {
        // Nothing read is not an empty extract: the earlier file stays.
        if (error)
            *error = call.status().debugInfo;
        return false;
    }
    return AccountingExport::SaveFile(file(*rs), folder, name, error);
}
} // namespace

bool AccountingExport::ExportTrxDetail(const QString& folder, QString* error)
{
    return runExport(
        session_, "ExportTrxDetail", folder, kTrxDetailFile, error,
        [&] { return TrxDetailQuery(scope_); },
        [&](const Recordset& rs) { return TrxDetailFile(rs, scope_); });
}

bool AccountingExport::ExportTransactions(const QString& folder, QString* error)
{
    return runExport(
        session_, "ExportTransactions", folder, kTransactionsFile, error,
        [&] { return TransactionsQuery(scope_); },
        [&](const Recordset& rs) { return TransactionsFile(rs, scope_); });
}

bool AccountingExport::ExportContacts(const QString& folder, QString* error)
{
    return runExport(
        session_, "ExportContacts", folder, kContactsFile, error,
        [&] { return ContactsQuery(scope_); },
        [&](const Recordset& rs) { return ContactsFile(rs, scope_, session_); });
}

} // namespace quorvane::accounting
