/*
 * Reads, inserts and updates the saved layouts, building each statement with bound values and
 * running it through a ServerCallRetry made for that one call. The session supplies the team, user
 * and machine written to or matched against each row. Failure is reported by the return value,
 * nullopt or false, and the caller decides what to show.
 */
#include "shared_windows/list_layouts/list_format_store.h"

#include "core/data/insert.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/session_state.h"

namespace quorvane::shared_windows
{

using namespace core;

// For team T1 and user ANNA this gives "T1 QuorMember ANNA". The same text is stored by add and
// compared by layouts, so a changed spelling would hide users' existing private layouts from them.
QString ListFormatStore::authorNumber(const SessionState& session)
{
    return session.CurrentTeam + QStringLiteral(" QuorMember ") + session.CurrentUserID;
}

// Taken from the server's clock, so rows saved from different machines compare on one time. The
// zero-padded, 24-hour form also sorts as text in time order.
QString ListFormatStore::stamp() const
{
    return ServerNow(session_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The three bound values must follow the order of the question marks: list type, team, author. The
// parentheses around the OR keep the Deleted, type and team conditions in force for private rows
// too, and ID settles the order of layouts with equal names.
std::optional<Recordset> ListFormatStore::layouts(const QString& listType)
{
    const SqlStatement query(
        QStringLiteral("SELECT ID, NoOrganisme, ListType, ContactNumber, ListName, ListComment, "
                       "ListChecked, ListWidths, ListOrders, ListSortSequence, IsPrivate, "
                       "Deleted, MachineID, LastUpdatedBy, LastUpdatedDate, "
                       "quor_now() AS ServerConnectTime FROM ListFormats "
                       "WHERE Deleted = 0 AND ListType = ? AND NoOrganisme = ? "
                       "AND (IsPrivate = 0 OR ContactNumber = ?) ORDER BY ListName ASC, ID ASC"),
        {listType, session_.CurrentTeam, authorNumber(session_)});
    ServerCallRetry call(session_);
    std::optional<Recordset> rs = call.ReturnRs(query);
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

// The column lists keep their leading blank: other readers of the format split on it.
bool ListFormatStore::add(const QString& listType, const ListFormatRecord& layout)
{
    // ContactNumber fixes the author, who alone sees the row while IsPrivate is 1. Deleted is
    // written as 0 because layouts lists only such rows.
    const SqlStatement insert = Insert(QStringLiteral("ListFormats"), session_.CurrentTeam)
                                    .value("MachineID", session_.SessionMachineID)
                                    .value("LastUpdatedBy", session_.CurrentUserID)
                                    .value("LastUpdatedDate", stamp())
                                    .value("ListType", listType)
                                    .value("ContactNumber", authorNumber(session_))
                                    .valueAsTyped("ListChecked", layout.checked)
                                    .valueAsTyped("ListWidths", layout.widths)
                                    .valueAsTyped("ListOrders", layout.orders)
                                    .value("ListSortSequence", layout.sortSequence)
                                    .value("ListName", layout.name)
                                    .value("ListComment", layout.comment)
                                    .value("IsPrivate", layout.isPrivate ? 1 : 0)
                                    .value("Deleted", 0);
    ServerCallRetry call(session_);
    call.ExecuteSQL(insert);
    return call.ok();
}

bool ListFormatStore::modify(qint64 id, const ListFormatRecord& layout)
{
    // ContactNumber is not set, so a public layout changed by a colleague keeps its first author,
    // while LastUpdatedBy records who saved it. The ID comes from a row that layouts returned.
    const SqlStatement update = Update(QStringLiteral("ListFormats"), session_.CurrentTeam)
                                    .set("MachineID", session_.SessionMachineID)
                                    .set("LastUpdatedDate", stamp())
                                    .set("LastUpdatedBy", session_.CurrentUserID)
                                    .setAsTyped("ListChecked", layout.checked)
                                    .setAsTyped("ListWidths", layout.widths)
                                    .setAsTyped("ListOrders", layout.orders)
                                    .set("ListSortSequence", layout.sortSequence)
                                    .set("ListName", layout.name)
                                    .set("ListComment", layout.comment)
                                    .set("IsPrivate", layout.isPrivate ? 1 : 0)
                                    .where("ID", id);
    ServerCallRetry call(session_);
    call.ExecuteSQL(update);
    return call.ok();
}

} // namespace quorvane::shared_windows
