#pragma once

#include "core/data/recordset.h"
#include "core/values/field_value.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::contacts
{

// One column of a contact row as the card writes it. `exact` values keep their blanks (the
// padded keyword list); every other text is trimmed and cut to its column's width.
struct ContactColumn {
    QString column;
    core::FieldValue value;
    bool exact = false;
};
using ContactColumns = QList<ContactColumn>;

// Unknown: the call failed without an answer saying what became of the row, and no read could
// tell; it may have been stored.
enum class InsertOutcome { Inserted, Duplicate, Failed, Unknown };

// The statements on the team's Contacts rows. Every one is bound and filtered on the session's
// team, so another team's contact can be neither read nor changed.
class ContactStore
{
public:
    explicit ContactStore(core::SessionState& session) : session_(session) {}
    virtual ~ContactStore() = default;

    // The whole row with the server's time (ServerConnectTime), in one request. An empty
    // recordset when the team has no such contact; nullopt when the call failed.
    std::optional<core::Recordset> byNumber(const QString& contactNumber);
    // The changed columns of a stored row, by its ID; false when the call failed or no row of
    // the team has that ID.
    virtual bool update(int rowID, const ContactColumns& columns);
    // The new row and its re-read in one request (the re-read again on its own when it comes
    // back empty). A number another user took meanwhile is recognised from the engine's
    // unique-key error and tried only once.
    // A save whose tries all failed after its insert committed (the read that followed was
    // lost), or whose retry met its own number, takes the row it wrote: the one of that number
    // that carries the writer, computer and time of this save or of one of `earlierStamps` (the
    // times of this card's earlier inserts whose outcome was never seen). `earlier` tells that
    // the row was found so, and may lack the card's present edits.
    virtual InsertOutcome insert(const QString& contactNumber, const ContactColumns& columns,
                                 core::Recordset& row,
                                 const QList<core::FieldValue>& earlierStamps = {},
                                 bool* earlier = nullptr);
    // The row an earlier insert of this card wrote, whose outcome was never seen, read back by
    // its stamps: Inserted with the row, Failed when none was stored, Unknown when the read
    // failed.
    InsertOutcome earlierInsert(const QString& contactNumber, const ContactColumns& columns,
                                const QList<core::FieldValue>& stamps, core::Recordset& row);
    // Whether the last update or insert failed without an answer saying what became of it and
    // without a read that could tell: it may have been stored.
    bool outcomeUnknown() const { return outcomeUnknown_; }
    // How many rows of the team carry this number; -1 when the call failed.
    int countNumber(const QString& contactNumber);
    // Every number of a type, so that the next one grows from the highest by value whatever
    // its width; nullopt when the call failed.
    std::optional<QStringList> highestNumbers(const QString& typeKey);
    // The distinct non-null values of a column over the team's contacts, in their order.
    std::optional<QStringList> distinctValues(const QString& column);

private:
    // The row of that number written by this session's writer and computer at one of the
    // stamps; nullopt when there is none or the read failed (`readFailed` tells which).
    std::optional<core::Recordset> ownRow(const QString& number, const ContactColumns& columns,
                                          const QList<core::FieldValue>& stamps,
                                          bool* readFailed = nullptr);
    QString storedNumber(const QString& contactNumber) const;

    core::SessionState& session_;
    bool outcomeUnknown_ = false;
};

} // namespace quorvane::contacts
