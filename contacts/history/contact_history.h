#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class RowReader;
} // namespace quorvane::core

namespace quorvane::contacts
{

// The document kinds of the line history, as its option buttons choose them.
enum class LineKind { Cheques, Invoices, Orders, Other };

// Whose documents a history list reads: the team and the contact always, the session branch
// only for a user tied to it in a team with branches.
struct HistoryScope {
    QString team;
    QString contactNumber;
    bool branches = false; // the team has branches: the branch column is shown
    QString limitToBranch; // empty: every branch
    static HistoryScope of(const core::SessionState& session, const QString& contactNumber);
    // The blank and the branch after a branch heading, when the list is limited to it.
    QString branchSuffix() const;
};

// The statements of the four lists. Every value is bound; the team is named beside the contact.
core::SqlStatement InvoiceHistoryStatement(const HistoryScope& scope);
core::SqlStatement ChequeHistoryStatement(const HistoryScope& scope);
core::SqlStatement OrderHistoryStatement(const HistoryScope& scope);
// The bounds are whole "yyyy-mm-dd" dates or empty; the upper one takes in its whole day.
core::SqlStatement LineHistoryStatement(const HistoryScope& scope, LineKind kind,
                                        const QString& filter, const QString& from,
                                        const QString& to);

// Days from the invoice date to today; an empty date counts from 1899-12-30.
int AgeInDays(const QDate& invoiceDate, const QDate& today);
// The ageing box of an age: 0 current … 4 for 120 days and more; -1 for a future date.
int AgeingBucket(int ageDays);

struct InvoiceFigures {
    core::Money toBeIssued, current, previous, earlier;
    std::array<core::Money, 5> buckets{};
    core::Money totalDue() const;
};

struct ChequeFigures {
    core::Money toBeIssued, cancelled, current, previous, earlier, inCirculation, cashed;
};

// One pass over the rows just read, from the stored values.
InvoiceFigures SumInvoices(const core::Recordset& rs, const QDate& today);
ChequeFigures SumCheques(const core::Recordset& rs, int currentYear);

// The balance an invoice row still shows as due.
core::Money BalanceDue(const core::RowReader& row);

// The English word of a stored status in each list (the French word stays in French).
enum class StatusList { Invoices, Cheques, InvoiceLines, ChequeLines };
QString EnglishStatus(const QString& stored, StatusList list);

// A typed bound of the line history: empty, or a whole date (digits typed are completed);
// nullopt when it is not a date.
std::optional<QString> CheckedBound(const QString& typed, const QDate& today);

// How a list read ended.
enum class HistoryRead { Read, Failed, BadDate };

// The commercial history's data: the invoice, cheque and order lists share FactureData, the
// lines have LignesData; each read replaces its recordset, and a failed read leaves it empty.
class ContactHistory
{
public:
    explicit ContactHistory(core::SessionState& session) : s_(session) {}

    HistoryRead ShowFactures(const QString& contactNumber);
    HistoryRead ShowCheques(const QString& contactNumber);
    HistoryRead ShowCommandes(const QString& contactNumber);
    // The dates are checked before anything is sent; a bad one leaves LignesData as it was.
    HistoryRead ShowLignes(const QString& contactNumber, LineKind kind, const QString& filter,
                           const QString& from, const QString& to);

    core::Recordset FactureData;
    core::Recordset LignesData;
    // The figures of the last list, absent after a failed read (the boxes show blank).
    std::optional<InvoiceFigures> invoiceFigures;
    std::optional<ChequeFigures> chequeFigures;
    int currentYear = 0;
    // The bounds the last line read used, as completed.
    QString fromBound, toBound;
    // Which of the two dates a BadDate read refused: 0 the start, 1 the end.
    int badBound = 0;

private:
    std::optional<core::Recordset> read(const core::SqlStatement& st, const QString& step);
    QDate today() const;

    core::SessionState& s_;
};

} // namespace quorvane::contacts
