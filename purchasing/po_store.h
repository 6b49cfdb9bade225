#pragma once

#include "core/data/pending_save.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::purchasing
{

// The order series: "PP-" and at least six digits.
inline constexpr char kPOPrefix[] = "PP-";
// The placeholder number whose lines show an empty grid for a new order; no order carries it.
inline constexpr char kNoPONumber[] = "XX-000000";

// "PP-" and the value written with at least six digits, zero-padded.
QString FormatPONumber(qint64 value);

// What the header of a new order holds when its number is reserved.
struct NewPOHeader {
    QString supplier; // the supplier's ContactNumber
    QString status;   // the status the first line stores
};

// The find list's boxes, as typed; blank boxes filter nothing.
struct POFindFilters {
    bool showClosed = false;
    QString poNumber;          // orders whose number begins with it
    QString requisitionNumber; // orders whose requisition number begins with it
    QString requester;         // exactly that requester
    QString branch;            // exactly that branch; empty for every branch
};

// How a save batch of an order ended.
enum class POWriteOutcome {
    Written,
    ReadOnly, // the read-only user: nothing written
    Failed,   // the data road gave up: nothing written
    Stale,    // another window changed the order or the line first: nothing written
    Unknown,  // the outcome is unknown (told by the data road): the same save again finishes it
};

// Columns and their values, in the order they are set.
using POColumns = QList<QPair<QString, core::FieldValue>>;

// The order words of the records, stored in French whatever the interface language.
namespace po_status
{
inline const QString kStored = QString::fromUtf8("Mémorisé");
inline const QString kIssued = QString::fromUtf8("Engagé");
inline const QString kComplete = QStringLiteral("Complet");
inline const QString kClosed = QString::fromUtf8("Fermé");
inline const QString kNew = QStringLiteral("Incomplet");
// An abandoned "XX" reservation, retired like an erased document; no order carries it.
inline const QString kReclaimed = QStringLiteral("Deleted");
} // namespace po_status

// The statements on purchase-order headers and line versions. Every value is bound and every
// statement filters on the session's team.
class POStore
{
public:
    explicit POStore(core::SessionState& session) : session_(session) {}

    // The team's highest order number of the series by its numeric value, over every row that
    // owns its number under the team's unique key (a row of another kind too), so that the next
    // number is always free.
    core::SqlStatement highestNumberStatement() const;
    // Retires the "XX" headers of the series that a save left behind (killed between the
    // reservation and the first line: no line, and older than any save lasts) with the status
    // "Deleted"; the rows stay and keep their numbers out of the series.
    core::SqlStatement reclaimStatement() const;
    core::SqlStatement reserveStatement(const QString& number, const NewPOHeader& header) const;
    // Numbers the order by inserting its "XX" header under the next number: the unique key on
    // team and number refuses a number another session took meanwhile, and the next one is
    // tried. Empty when the reservation failed, and for the read-only user with nothing written.
    QString reserveNumber(const NewPOHeader& header);
    // Runs a save batch (saveBatch over a new line, a line rewritten in place or a revision):
    // Stale when a guard or the one-current-version key refused it, or, with `countMustBeOne`,
    // when its last statement did not change exactly one row. The read-only user is refused
    // whoever calls. As the order's save, under its pending save (core::ServerCallRetry).
    POWriteOutcome write(const core::SqlBatch& batch, bool countMustBeOne,
                         core::PendingSave& pending);
    POWriteOutcome write(const core::SqlBatch& batch, bool countMustBeOne)
    {
        core::PendingSave once;
        return write(batch, countMustBeOne, once);
    }

    // The team's orders that the find boxes select, by order number.
    core::SqlStatement findStatement(const POFindFilters& filters) const;
    std::optional<core::Recordset> find(const POFindFilters& filters);

    // Every header column of the team's order with the server's clock as ServerConnectTime.
    core::SqlStatement headerStatement(const QString& number) const;
    std::optional<core::Recordset> header(const QString& number);
    // The order's current line versions, ordered and received, by line number.
    core::SqlStatement currentLinesStatement(const QString& number) const;
    std::optional<core::Recordset> currentLines(const QString& number);

    // The header save: every column given, on the team's order as long as it still stands in the
    // status it was shown with, so that a stale window never moves another's status back.
    core::SqlStatement headerSaveStatement(const QString& number, const QString& shownStatus,
                                           const POColumns& columns) const;
    // One batch that writes all or nothing: the header held against other writers and refused
    // when it left the status it was shown with, then the line statements, then the header save.
    // A refusal comes back as a key violation of the header's number.
    core::SqlBatch saveBatch(const QString& number, const QString& shownStatus,
                             const core::SqlBatch& lineStatements,
                             const core::SqlStatement& headerSave) const;
    // Refuses its batch when the line version is no longer current (another window superseded
    // it since it was read); run after the version's update in place.
    core::SqlStatement lineStillCurrentGuard(const QString& number, qint64 id) const;

    // A new line of the order: its first version.
    core::SqlStatement newLineStatement(const QString& number, const QString& supplier,
                                        int lineNumber, const POColumns& columns) const;
    // The line's current version rewritten in place; no row when it is no longer current.
    core::SqlStatement lineUpdateStatement(qint64 id, const POColumns& columns) const;
    // A revision: the current version superseded, then copied column by column as the table
    // declares them into a new current version carrying the overrides. Run together: when
    // another window superseded the version first, the copy meets that window's current version
    // under the one-current-version key and the whole batch is refused.
    core::SqlBatch reviseStatements(qint64 id, const QString& stamp, int newRevision,
                                    const POColumns& columns) const;

    // Every version of one line of one kind ('PO' revisions, 'SH' receipts), as written.
    core::SqlStatement lineVersionsStatement(const QString& number, int lineNumber,
                                             const QString& recordType) const;
    // The distinct item lines ordered from the supplier on the team's orders.
    core::SqlStatement supplierItemsStatement(const QString& supplier) const;

    // The lists of the first activation: the team's branches of that contact type, the
    // requesters of its orders, its contacts' payment terms and carriers, its active accounts.
    core::SqlStatement branchesStatement(const QString& branchType) const;
    core::SqlStatement requestersStatement() const;
    core::SqlStatement paymentTermsStatement() const;
    core::SqlStatement carriersStatement() const;
    core::SqlStatement chartStatement() const;

    // Tries of the reservation against numbers taken by other sessions.
    static constexpr int kReserveTries = 20;
    // Age after which a reservation with no line is abandoned: far beyond a save's retries, and
    // a window that still holds such a number has its first line refused and numbers again.
    static constexpr int kAbandonedReservationSecs = 6 * 3600;

private:
    core::SessionState& session_;
};

} // namespace quorvane::purchasing
