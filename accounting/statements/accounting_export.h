#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/csv_writer.h"

#include <QString>
#include <QStringList>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

// What the three extracts depend on, taken from the session once.
struct AccountingExportScope {
    QString team;
    // The team is one of AgentExclusionTeams: agents' contacts, documents and document lines
    // stay out (journal lines are all kept).
    bool excludeAgents = false;
    // The user may administer users: the contacts' restricted columns carry their values.
    bool administrator = false;

    static AccountingExportScope Of(const core::SessionState& session);
};

// The team's transaction lines, document headers and contacts as comma-separated files for the
// desktop accounting database, written after GLaccounts.csv into the same folder. Each export
// is the team's whole extract in one query; its file is written whole (a temporary file renamed
// over the earlier one), so a failed export leaves the earlier file as it was.
class AccountingExport
{
public:
    static constexpr char kTrxDetailFile[] = "TrxDetail.csv";
    static constexpr char kTransactionsFile[] = "Transactions.csv";
    static constexpr char kContactsFile[] = "AccountingContacts.csv";

    // The statements, every value bound.
    static core::SqlStatement TrxDetailQuery(const AccountingExportScope& scope);
    static core::SqlStatement TransactionsQuery(const AccountingExportScope& scope);
    static core::SqlStatement ContactsQuery(const AccountingExportScope& scope);

    // The files' bytes from the statements' rows.
    static core::CsvWriter TrxDetailFile(const core::Recordset& rs,
                                         const AccountingExportScope& scope);
    static core::CsvWriter TransactionsFile(const core::Recordset& rs,
                                            const AccountingExportScope& scope);
    // The contacts file also follows the session's team, language and contact-type names.
    static core::CsvWriter ContactsFile(const core::Recordset& rs,
                                        const AccountingExportScope& scope,
                                        const core::SessionState& session);

    // The stored status words as the files write them; any other word passes unchanged.
    static QString StatusWord(const QString& stored);

    // Writes a file of the desktop database whole into the folder (made when missing), replacing
    // an earlier one. False when the folder or the file cannot be written (a read-only file
    // included); the earlier file then stays as it was and error says why.
    static bool SaveFile(const core::CsvWriter& file, const QString& folder, const char* name,
                         QString* error = nullptr);

    explicit AccountingExport(core::SessionState& session);

    // ExportTrxDetail, ExportTransactions, ExportContacts: one query through the data road
    // (labelled with the export's name), then the file in the folder. False when the query
    // could not be read or the file not written; the earlier file then stays and error says
    // why.
    bool ExportTrxDetail(const QString& folder, QString* error = nullptr);
    bool ExportTransactions(const QString& folder, QString* error = nullptr);
    bool ExportContacts(const QString& folder, QString* error = nullptr);

private:
    core::SessionState& session_;
    AccountingExportScope scope_;
};

} // namespace quorvane::accounting
