#pragma once

#include "core/data/data_server_identity.h"

#include <QDateTime>
#include <QString>

namespace quorvane::core
{

// A document's save whose outcome is not known yet: the identity it was sent under, what it
// ran and the time it was stamped with, kept with the document on screen until its save is
// known to have been stored or refused. Pressing save again with the same edits then sends the
// same batch under the same identity, and the database answers the recorded outcome of a
// sending that was stored instead of storing it a second time. A batch that differs (the edits
// changed) is a new save under a new identity.
class PendingSave
{
public:
    // Whether a save was sent and its outcome is not known.
    bool isPending() const { return !identity_.isNull(); }
    // The document about to be saved (its number, say): a pending save of another document is
    // given up, as the window has moved on from it.
    void forDocument(const QString& key)
    {
        if (key != document_)
            settle();
        document_ = key;
    }
    // The time to stamp the save with: that of the pending save, so that the same edits build
    // the same batch again; otherwise now, kept for the save about to be sent.
    QDateTime stampTime(const QDateTime& now)
    {
        if (!isPending())
            stamp_ = now;
        return stamp_;
    }

    // For ServerCallRetry: the identity to send a batch of this digest under, a new one unless
    // the batch is the pending one.
    BatchIdentity identityFor(qint64 digest);
    // Whether a batch of this digest is the pending one, already sent under its identity.
    bool holds(qint64 digest) const { return isPending() && digest == digest_; }
    // Whether the pending save was first sent longer ago than the database keeps its records,
    // so that a repeat could no longer be recognised.
    bool tooOldToResend() const;
    // The outcome is known (stored, or refused): the next save is a new one.
    void settle() { *this = PendingSave(); }
    // A new identity is counted from when it was made on this computer's boot clock, which a
    // change of the desktop's time does not move; tests move it.
    static void setClockForTests(qint64 (*secondsNow)());

private:
    BatchIdentity identity_;
    qint64 digest_ = 0;
    QDateTime stamp_;
    qint64 sentAt_ = 0;
    QString document_;
};

} // namespace quorvane::core
