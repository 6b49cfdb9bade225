#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/ui/paged_query.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class RecordsetModel;
} // namespace quorvane::core

namespace quorvane::accounting
{

// The payee search of a new cheque: contacts of the team of one type the user may pay, found
// by part of their name or first name, or by the beginning of their number. What is typed
// matches as itself: a % or _ is no wildcard.
core::SqlStatement PayeeSearchStatement(const QString& team, const QString& frenchType,
                                        const QString& namePart, const QString& numberPart);

// Rows of the payee grid's first page: more than a screen holds.
inline constexpr int kPayeePageRows = 100;
// The same search read by the payee grid a page at a time, in ContactNumber order (the
// contact's unique key, so pages neither skip nor repeat a row): the engine walks the contacts
// in that order and stops once a page is found, instead of matching and sorting them all before
// the first screen shows.
core::PagedQuery PayeeSearchQuery(const QString& team, const QString& frenchType,
                                  const QString& namePart, const QString& numberPart,
                                  int pageRows = kPayeePageRows);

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
    // The search into the payee grid's model, its first page read, further pages as the grid
    // scrolls. The grid's columns must offer ContactNumber to the sort. False when the call failed
    // or the type is not one the user may write cheques to.
    bool findInto(core::RecordsetModel& grid, const QString& frenchType, const QString& namePart,
                  const QString& numberPart, int pageRows = kPayeePageRows);

private:
    bool allowed(const QString& frenchType) const;

    core::SessionState& session_;
};

} // namespace quorvane::accounting
