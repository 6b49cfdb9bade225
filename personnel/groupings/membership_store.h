#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::personnel
{

// The groupings a contact belongs to, as the personnel file shows them: the live memberships of
// type "_Grouping_" of the team whose grouping is current and a grouping of contacts, with the
// membership's code (as MemberStatusCode: the grouping has a StatusCode of its own) and
// quantity, by grouping number as text.
class MembershipStore
{
public:
    explicit MembershipStore(core::SessionState& session) : session_(session) {}

    core::SqlStatement sectionQuery(const QString& contactNumber) const;
    std::optional<core::Recordset> load(const QString& contactNumber);

    // The code (trimmed, cut to 50) and the quantity (two decimals, see QuantityTwoDecimals) of
    // the contact's live membership of that grouping; an activity's row of the same number is
    // left alone. No audit column is written.
    core::SqlStatement saveStatement(const QString& contactNumber, const QString& groupNumber,
                                     const QString& statusCode, const QString& quantity) const;
    bool save(const QString& contactNumber, const QString& groupNumber, const QString& statusCode,
              const QString& quantity);

private:
    core::SessionState& session_;
};

} // namespace quorvane::personnel
