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
class PendingSave;
} // namespace quorvane::core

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
    // the team has that ID. Through `pending`, a sending whose answer was lost is kept there to
    // be settled before the card's next write.
    bool update(int rowID, const ContactColumns& columns);
    virtual bool update(int rowID, const ContactColumns& columns, core::PendingSave& pending);
    // The new row and its re-read in one request (the re-read again on its own when it comes
    // back empty), under one identity for every try, so that a try repeated after an earlier
    // one had written is answered as that one. A number another user took meanwhile is
    // recognised from the engine's unique-key error and tried only once. When every try lost
    // its answer, the row of that number carrying this save's writer, computer and time is
    // read back: found, the save is known stored; otherwise the sending stays in `pending`,
    // to be settled before the card's next write.
    virtual InsertOutcome insert(const QString& contactNumber, const ContactColumns& columns,
                                 core::Recordset& row, core::PendingSave& pending);
    // Whether the last update or insert failed without an answer saying what became of it and
    // without a read that could tell: it may have been stored (the person was told).
    bool outcomeUnknown() const { return outcomeUnknown_; }
    // How many rows of the team carry this number; -1 when the call failed.
    int countNumber(const QString& contactNumber);
    // Every number of a type, so that the next one grows from the highest by value whatever
    // its width; nullopt when the call failed.
    std::optional<QStringList> highestNumbers(const QString& typeKey);
    // The distinct non-null values of a column over the team's contacts, in their order.
    std::optional<QStringList> distinctValues(const QString& column);

private:
    // The row of that number written by this session's writer and computer at the save's
    // stamp; nullopt when there is none or the read failed.
    std::optional<core::Recordset> ownRow(const QString& number, const ContactColumns& columns);
    // The number as an insert stores it (trimmed and cut).
    static QString storedNumber(const QString& contactNumber);

    core::SessionState& session_;
    bool outcomeUnknown_ = false;
};

} // namespace quorvane::contacts
