#pragma once

#include <QDate>
#include <QString>

namespace quorvane::admin
{

// One of the three delegations a user's row holds: the delegate's user ID and the first and
// last day (inclusive) on which it is in force. No date means none was given.
struct DelegationSlot {
    QString delegate;
    QDate first;
    QDate last;

    // In force for that user on that day. A missing first day passes; a missing last day never
    // does, so a slot saved without days is never in force.
    bool inForceFor(const QString& userID, const QDate& today) const;
    bool isEmpty() const { return delegate.trimmed().isEmpty(); }
};

} // namespace quorvane::admin
