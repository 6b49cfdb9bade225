#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::agenda
{

struct AgendaRow;

// The activity a schedule entry is on.
struct EntryActivity {
    QString type;
    QString number;
    QString name;
};

// One entry to write, as the editor holds it.
struct EntryToWrite {
    QString contactNumber;
    QDateTime start;
    QDateTime end;
    bool schedule = false;
    // A change without a new pick keeps the stored activity.
    std::optional<EntryActivity> activity;
    QString aboutNumber; // empty: about nobody
    QString description;
    bool overtime = false;
    double overtimeRate = 1.0;
};

// One person the agenda window may list.
struct AgendaPerson {
    QString userID;
    QString contactNumber;
    QString firstName;
    QString contactName;
    QString activityCategories;
    QString yellowSticker;
};

// The statements of the agenda window on TimeByDay and Employes. Every one names the team.
class AgendaStore
{
public:
    explicit AgendaStore(core::SessionState& session) : session_(session) {}

    core::SqlStatement searchQuery(const QString& contactNumber) const;
    core::SqlStatement personQuery(const QDate& today) const;
    core::SqlStatement insertStatement(const EntryToWrite& e, const QString& writtenAt) const;
    core::SqlStatement recordIDQuery(const EntryToWrite& e, const QString& writtenAt) const;
    core::SqlStatement updateStatement(qint64 recordID, const EntryToWrite& e,
                                       const QString& writtenAt) const;
    core::SqlStatement eraseStatement(qint64 recordID, const QString& writtenAt) const;
    core::SqlStatement activitiesQuery(const QString& contactNumber,
                                       const QString& categories) const;
    core::SqlStatement stickyNoteStatement(const QString& text) const;

    // The person's entries in start order; nullopt when the read failed.
    std::optional<QList<AgendaRow>> search(const QString& contactNumber);
    // The persons listed for the acting user, viewer lists applied.
    std::optional<QList<AgendaPerson>> persons(const QDate& today);
    // The new row's key; nullopt when the write failed or the key could not be read back.
    std::optional<qint64> insert(const EntryToWrite& e, const QString& writtenAt);
    bool update(qint64 recordID, const EntryToWrite& e, const QString& writtenAt);
    bool erase(qint64 recordID, const QString& writtenAt);

    static AgendaRow rowFrom(const core::Recordset& rs, int row, bool english);

private:
    core::SessionState& session_;
};

} // namespace quorvane::agenda
