#pragma once

#include "core/data/data_server_identity.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/bilingual_text.h"

#include <QString>
#include <optional>

namespace quorvane::core
{

struct SessionState;

// The texts every editor tells about a save whose outcome is not known.
namespace pending_save_texts
{
inline const BilingualText kMayHaveBeenStored{
    QStringLiteral("La sauvegarde a peut-être été mémorisée; appuyez à nouveau pour la terminer."),
    QStringLiteral("The save may have been stored; press again to finish it.")};
inline const BilingualText kStillUnknown{
    QStringLiteral("On ne sait toujours pas si la sauvegarde précédente a été mémorisée; rien de "
                   "nouveau n'a été envoyé. Appuyez à nouveau quand le serveur répondra."),
    QStringLiteral("Whether the earlier save was stored is still not known; nothing new was "
                   "sent. Press again when the server answers.")};
inline const BilingualText kTooOldToResend{
    QStringLiteral("Cette sauvegarde a été envoyée il y a trop longtemps pour que le serveur sache "
                   "encore si elle a été mémorisée. Vérifiez si le document est là avant de "
                   "l'entrer à nouveau."),
    QStringLiteral("This save was first sent too long ago for the server to tell whether it was "
                   "stored. Check whether the document is there before you enter it again.")};
} // namespace pending_save_texts

// A document's (or a record's) save whose answer was lost: the sending itself (its batch, or
// its command and the query read after it) and the identity it went under, kept by the editor
// until that save is known to have been stored or not. Before anything else writes that
// document (the same button, an edit and then the button, Print, Issue, a print run, a new
// document in the same window, the save offered on closing), the editor settles it: the kept
// sending goes again under its own identity, so that the database either answers the outcome
// it recorded for it, storing nothing twice, or applies it now. Whatever the edits since, the
// new batch only goes once the first sending is known.
//
//     // In the editor's save, before the batch is built:
//     switch (pending_.settleFirst(session, QStringLiteral("SaveInvoice"))) {
//     case core::PendingSave::Settled::StillUnknown:
//         return Outcome::Unknown;       // the person was told; nothing new was sent
//     case core::PendingSave::Settled::Stored:
//         markStored();                  // header written, lines stored, number taken
//         break;                         // so the edit below goes as an update
//     case core::PendingSave::Settled::NotStored:
//         break;                         // nothing of it stands: the new batch goes
//     }
//     core::ServerCallRetry call(session, QStringLiteral("SaveInvoice"));
//     call.ExecuteSQL(buildBatch(), pending_); // kept here when its answer is lost
//
// A pending save older than the database keeps its records cannot be told any more: the person
// is told to look whether it was stored, and it is given up.
class PendingSave
{
public:
    enum class Settled {
        // Nothing was pending, or the pending sending was refused: nothing of it stands.
        NotStored,
        // The pending sending is stored (it was, or it is now): the document is as it sent it.
        Stored,
        // The service or the database is still out of reach: the person was told, nothing new
        // may be sent, and the sending stays pending.
        StillUnknown,
    };

    // Whether a save was sent and its outcome is not known.
    bool isPending() const { return !identity_.isNull(); }

    // Settles the pending sending, if any, by sending it again under its own identity (step
    // names the call in its label). Tells the person when it stays unknown or can no longer be
    // told. After Stored, storedRows() holds what the query of a command's sending read.
    Settled settleFirst(SessionState& session, const QString& step = QString());
    // What the settling's query read, for a pending command with its query.
    const std::optional<Recordset>& storedRows() const { return storedRows_; }

    // Gives the pending save up without settling it: only for a document that is gone (erased
    // or cancelled through its own guarded statement) or once its outcome is known otherwise.
    void forget() { *this = PendingSave(); }

    // For ServerCallRetry: a new sending, kept while its outcome is unknown.
    BatchIdentity beginBatch(const SqlBatch& batch);
    BatchIdentity beginCommand(const SqlStatement& command, const SqlStatement& query);
    // For ServerCallRetry: the sending's outcome is known (stored, or refused).
    void known() { forget(); }

    // Whether the pending save was first sent longer ago than the database keeps its records,
    // so that a repeat could no longer be recognised.
    bool tooOldToResend() const;
    // A new identity is counted from when it was made on this computer's boot clock, which a
    // change of the desktop's time does not move; tests move it.
    static void setClockForTests(qint64 (*secondsNow)());

private:
    BatchIdentity begin();

    BatchIdentity identity_;
    bool isCommand_ = false;
    SqlBatch batch_;
    SqlStatement query_;
    qint64 sentAt_ = 0;
    std::optional<Recordset> storedRows_;
};

} // namespace quorvane::core
