#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "personnel/sections/hr_sections.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class PendingSave;
} // namespace quorvane::core

namespace quorvane::personnel
{

// The editor's columns as the save writes them, in the section's order.
using RecordValues = QList<QPair<QString, QString>>;

// What a save came back with: the row it wrote by its key, and the section's rows read in
// the same request.
struct RecordWrite {
    bool ok = false;
    qint64 id = 0;
    core::Recordset rows;
    // Sent, and no answer said what became of it: the save is pending (the person was told).
    bool outcomeUnknown = false;
    // The key the new row carries (SaveKey), by which it is found once its save is settled.
    QString saveKey;
};

// The row of a recordset whose ID is that key; -1 when none is.
int RowOfID(const core::Recordset& rows, qint64 id);
// The ID of the row a save wrote, found by the save's key among rows read with it; 0 when none.
qint64 IdOfSaveKey(const core::Recordset& rows, const QString& saveKey);

// The statements on one kind of personnel record (a programme of study, a job, a person of
// the entourage, an address, a reference): the section's rows of one person, and the write of
// one record. Every statement is bound and names the team, the person and, on Emergency, the
// kind of row, so that no other team's, person's or kind's row is read or changed.
class HrRecordStore
{
public:
    HrRecordStore(core::SessionState& session, HrSection section);

    const SectionSpec& spec() const { return spec_; }

    // Every column of the person's rows, in the section's order.
    core::SqlStatement sectionQuery(const QString& contactNumber) const;
    std::optional<core::Recordset> load(const QString& contactNumber);

    // A new row with the key the database gave it, and the section's rows, in one request,
    // under one identity for every try: a try repeated after an earlier one had already written
    // is answered as that one and writes nothing, and the row is the one carrying its save key.
    // Through `pending`, a sending whose answer was lost is kept there to be settled before the
    // record's next write.
    RecordWrite insert(const QString& contactNumber, const QString& contactType,
                       const RecordValues& values, const QString& stamp);
    RecordWrite insert(const QString& contactNumber, const QString& contactType,
                       const RecordValues& values, const QString& stamp,
                       core::PendingSave& pending);
    // The row of that key, rewritten, and the section's rows, in one request; fails when the
    // key names no row of the person and kind.
    RecordWrite update(qint64 id, const QString& contactNumber, const RecordValues& values,
                       const QString& stamp);
    RecordWrite update(qint64 id, const QString& contactNumber, const RecordValues& values,
                       const QString& stamp, core::PendingSave& pending);

    // The row carries the save's identity as its key (SaveKey), by which the save finds it.
    core::SqlStatement insertStatement(const QString& contactNumber, const QString& contactType,
                                       const RecordValues& values, const QString& stamp,
                                       const QString& saveKey) const;
    core::SqlStatement updateStatement(qint64 id, const QString& contactNumber,
                                       const RecordValues& values, const QString& stamp) const;

private:
    QString label(const QString& step) const;
    // "NoOrganisme = ? AND ContactNumber = ?" and the kind, with their values.
    QString personCondition(const QString& contactNumber, QList<core::FieldValue>& params) const;

    core::SessionState& session_;
    const SectionSpec& spec_;
};

} // namespace quorvane::personnel
