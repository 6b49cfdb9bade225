#pragma once

#include "core/data/recordset.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::shared_windows
{

// What a save of a layout window writes: the name and comment as typed, the three column
// lists, the owner's sort and the private flag.
struct ListFormatRecord {
    QString name;
    QString comment;
    QString checked;
    QString widths;
    QString orders;
    QString sortSequence;
    bool isPrivate = false;
};

// The statements on the team's saved grid layouts (ListFormats). Every statement is bound and
// filtered on the session's team; a layout is never deleted.
class ListFormatStore
{
public:
    explicit ListFormatStore(core::SessionState& session) : session_(session) {}

    // The author number of the session's user: team code, " QuorMember " and user ID.
    static QString authorNumber(const core::SessionState& session);

    // The layouts of one list type that are public or the user's own, by name, each row with
    // the server's clock (ServerConnectTime); nullopt when every attempt failed.
    std::optional<core::Recordset> layouts(const QString& listType);
    // A new row written by the session's user; false when the call failed.
    bool add(const QString& listType, const ListFormatRecord& layout);
    // The row of that ID in the team; its list type, author and Deleted stay as they are.
    bool modify(qint64 id, const ListFormatRecord& layout);

private:
    QString stamp() const;
    core::SessionState& session_;
};

} // namespace quorvane::shared_windows
