#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::groupings
{

inline constexpr char kGroupingType[] = "_Grouping_";

// The grouping as its record shows it.
struct GroupingRecord {
    QString number;
    QString name;
    QString comment;
    QString quantity; // as typed
    QString endDate;  // the box: "yyyy-mm-dd" or blank
};

enum class WriteOutcome { Written, Duplicate, Failed };

// The statements on the team's groupings (Groups rows with IsGrouping 1) and their members
// (GroupMembers rows of type "_Grouping_"). Every value is bound and every statement filters
// on the session's team.
class GroupingStore
{
public:
    explicit GroupingStore(core::SessionState& session) : session_(session) {}

    // Every column of the team's current groupings and the server's time, by end date and
    // number; the server clock follows it. nullopt when the request failed.
    std::optional<core::Recordset> list();

    // Whether any Groups row of the team (obsolete groupings and activities included) carries
    // the number; nullopt when that could not be read.
    std::optional<bool> numberInUse(const QString& number);

    // The new grouping's row; the number is checked again inside the statement.
    WriteOutcome insert(const GroupingRecord& record);
    // Every grouping field of the grouping row with that RecordID.
    WriteOutcome update(qint64 recordID, const GroupingRecord& record);

    // The member list of a grouping: the contacts of the types the user may list (view and
    // mask 8 or more), by name and first name.
    std::optional<core::Recordset> members(const QString& number);
    core::SqlStatement membersStatement(const QString& number) const;
    // The contact types whose members the user may list: with the view right and a mask of at
    // least `threshold`.
    QStringList listableTypes(int threshold = 8) const;

    // The contacts that are active members of the chosen groupings: of all of them (`all`, each
    // grouping counted once however many rows a contact has in it) or of any; the types the
    // user has any right on, by name and first name.
    std::optional<core::Recordset> selection(const QStringList& numbers, bool all);
    // The statement of a non-empty choice.
    core::SqlStatement selectionStatement(const QStringList& numbers, bool all) const;
    // A new grouping with these members, in one transaction: all of it is written or nothing.
    WriteOutcome createWithMembers(const QString& number, const QString& name,
                                   const QStringList& contactNumbers);

    // A new active member row; Duplicate when the contact already has one in that grouping,
    // Failed when the contact is no longer in the team.
    WriteOutcome addMember(const QString& contactNumber, const QString& number);
    // Retires every active row of those contacts in the grouping.
    bool removeMembers(const QStringList& contactNumbers, const QString& number);

private:
    QString stamp() const;
    // "Contacts.ContactType IN (?, ...)" with the types bound, or a condition no row meets.
    QString typeCondition(const QStringList& types, QList<core::FieldValue>& params) const;
    WriteOutcome insertUnlessTaken(const core::SqlStatement& st, const QString& step);
    core::SessionState& session_;
};

} // namespace quorvane::groupings
