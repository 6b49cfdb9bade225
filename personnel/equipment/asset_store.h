#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class PendingSave;
} // namespace quorvane::core

namespace quorvane::personnel
{

// The boxes of one equipment item as the save writes them (cut to their columns by the store).
struct AssetValues {
    QString warrantyEndDate; // "yyyy-mm-dd" or empty
    QString name;
    QString serialNumber;
    QString assetNumber;
    QString url;
    QString description;
};

// A save's outcome: the row it wrote by the key the database gave it, and the person's items
// read in the same request.
struct AssetWrite {
    bool ok = false;
    qint64 id = 0;
    core::Recordset rows;
    // Sent, and no answer said what became of it: the save is pending (the person was told).
    bool outcomeUnknown = false;
    // The key the new item carries (SaveKey), by which it is found once its save is settled.
    QString saveKey;
};

// The statements on Assets: the items lent to one person of the team, latest warranty first,
// items without a date last, then by name; the insert of a new item and the rewrite of one.
// Every value is bound; every statement names the team and the person.
class AssetStore
{
public:
    explicit AssetStore(core::SessionState& session) : session_(session) {}

    core::SqlStatement listQuery(const QString& contactNumber) const;
    std::optional<core::Recordset> list(const QString& contactNumber,
                                        const QString& step = QStringLiteral("SELECT Assets"));

    // The row carries the save's identity as its key (SaveKey).
    core::SqlStatement insertStatement(const QString& contactNumber, const QString& contactType,
                                       const AssetValues& values, const QString& stamp,
                                       const QString& saveKey) const;
    core::SqlStatement updateStatement(qint64 id, const QString& contactNumber,
                                       const AssetValues& values, const QString& stamp) const;

    // The new item, and the person's items, in one request. Through `pending`, a sending whose
    // answer was lost is kept there to be settled before the item's next write.
    AssetWrite insert(const QString& contactNumber, const QString& contactType,
                      const AssetValues& values, const QString& stamp);
    AssetWrite insert(const QString& contactNumber, const QString& contactType,
                      const AssetValues& values, const QString& stamp, core::PendingSave& pending);
    // The item of that key, rewritten, and the person's items, in one request; fails when the
    // key names no item of the person in the team.
    AssetWrite update(qint64 id, const QString& contactNumber, const AssetValues& values,
                      const QString& stamp, core::PendingSave& pending);

private:
    core::SessionState& session_;
};

} // namespace quorvane::personnel
