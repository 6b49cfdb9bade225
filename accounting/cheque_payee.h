#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

// The payee search of a new cheque: contacts of the team of one type the user may pay, found
// by part of their name or first name, or by the beginning of their number. What is typed
// matches as itself: a % or _ is no wildcard.
core::SqlStatement PayeeSearchStatement(const QString& team, const QString& frenchType,
                                        const QString& namePart, const QString& numberPart);

// The payee grid's own sort, apart from the register list's: a click on the sorted column
// turns its direction, a click on another sorts it ascending.
struct PayeeSort {
    QString column;
    bool descending = false;
    PayeeSort clicked(const QString& other) const
    {
        return {other, other == column && !descending};
    }
};

class ChequePayeeSearch
{
public:
    explicit ChequePayeeSearch(core::SessionState& session) : session_(session) {}
    // nullopt when the call failed or the type is not one the user may write cheques to.
    std::optional<core::Recordset> find(const QString& frenchType, const QString& namePart,
                                        const QString& numberPart);

private:
    core::SessionState& session_;
};

} // namespace quorvane::accounting
