#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::purchasing
{

// The payment-request window's reads, each bound and on the session's team (the accepted GL
// accounts are shared by every team). Nothing here writes: a payment request is prepared on
// screen only.
class PayRequestStore
{
public:
    explicit PayRequestStore(core::SessionState& session) : session_(session) {}

    // With an empty find box: one row per current line of the team's issued orders that has a
    // quantity received and not invoiced. With a typed number: one row per current line of that
    // order, whatever its status but "Mémorisé". By order number, then line.
    core::SqlStatement listStatement(const QString& typed) const;
    std::optional<core::Recordset> list(const QString& typed);

    // The team's distinct payment terms, in order.
    core::SqlStatement paymentTermsStatement() const;
    std::optional<core::Recordset> paymentTerms();

    // The supplier's contact row, within the team: both address blocks, the language and the
    // two tax numbers.
    core::SqlStatement contactStatement(const QString& contactNumber) const;
    std::optional<core::Recordset> contact(const QString& contactNumber);

    // How many accepted accounts equal the trimmed text.
    core::SqlStatement glAccountStatement(const QString& account) const;
    // nullopt when the read failed.
    std::optional<bool> glAccountExists(const QString& account);

    // The team's cheques ('AP') carrying the order's number, newest first.
    core::SqlStatement chequesStatement(const QString& orderNumber) const;
    std::optional<core::Recordset> cheques(const QString& orderNumber);

private:
    core::SessionState& session_;
};

} // namespace quorvane::purchasing
