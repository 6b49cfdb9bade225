#pragma once

#include "core/data/data_server.h"
#include "core/data/data_server_identity.h"
#include "core/data/engine_connection.h"
#include "core/data/schema.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace quorvane::core
{

// The record of the writing calls a database has applied (AppliedBatches): each call's
// identity, a digest of what it ran and its outcome, written in the call's own transaction, so
// that a repeat of a call whose answer was lost answers the same outcome and runs nothing.
// Records are kept for a bounded time, then cleared a slice of identities at a time.
namespace applied_batches
{

inline constexpr char kTable[] = "AppliedBatches";
// The error code of a call refused because its identity was applied to another call: five
// letters and digits not beginning with a digit, which no attempt can mend.
inline constexpr char kIdentityTakenCode[] = "QI409";

// The error code of a writing call that waited past the lock wait while another sending may
// have held the locks: a class 40 code, which a retry can mend.
inline constexpr char kEarlierSendingCode[] = "40Q01";
// Whether an engine's code says a lock was waited on past its limit (PostgreSQL's lock wait,
// SQLite's busy or locked file).
bool IsLockWait(const QString& code);

void Declare(Schema& schema);

// What a call ran, reduced to 64 bits; kind tells the operations apart.
qint64 DigestOf(char kind, const SqlBatch& batch);

struct Record {
    qint64 digest = 0;
    qint64 outcome = 0;
    QString outcomeText;
};

// The record of an identity; false with the connection's error when the read failed.
bool Find(EngineConnection& conn, const BatchIdentity& identity, std::optional<Record>& out);
SqlStatement Insert(const BatchIdentity& identity, qint64 digest, qint64 outcome,
                    const QString& outcomeText = QString());

// Whether this database's records are due for a clearing pass: at most every few minutes per
// database in a process. A true answer counts as the pass begun.
bool ClearingDue(const std::string& databaseKey);
// Clears the records older than the lifetime on this database, in short transactions of their
// own. Called outside any transaction.
void ClearOld(EngineConnection& conn);
// Runs a clearing pass on the process's one clearing thread, after the call that asked for it
// has answered: the person's call does not wait for it. The thread starts with the first pass
// and is stopped, between two slices, when the program ends.
void ClearLater(std::function<void()> pass);
// Waits until the passes asked for so far have run, at most timeoutMs; false on timeout (tests).
bool WaitForClearing(int timeoutMs);
// How long a record is kept (two days unless set; tests shorten it), in seconds, by the
// database server's clock; the next call clears at once after a change.
int LifetimeSeconds();
void SetLifetime(int seconds);

} // namespace applied_batches

} // namespace quorvane::core
