#pragma once

#include "core/data/sql_statement.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace quorvane::core
{
struct SessionState;
class WindowHost;
} // namespace quorvane::core

namespace quorvane::followups
{

// One contact of the list the referral goes to.
struct ReferralContact {
    QString contactNumber;
    QString firstName;
    QString contactName;
    bool inactive = false;
};

// What the referral panel of the contact window holds.
struct ReferralRequest {
    QString dueDate; // the box as typed
    QString status;
    QString subject;
    QString text;
};

// The contact window's bulk referral: a topic of its own for each active member listed, with
// the same subject, message, code and due date, referred to that member, in one transaction.
class BulkReferral
{
public:
    static constexpr char kEntryName[] = "ReferFollowUpsToContacts";

    enum class Outcome { Refused, Written, NothingToWrite, Failed };

    explicit BulkReferral(core::SessionState& session) : s_(session) {}

    // The message that refuses the panel's boxes (date, message, subject, in that order), or
    // "" when they are accepted.
    static QString Refusal(const ReferralRequest& request);

    // The inserts of one run: every active contact in order, the creation stamps of their topic
    // keys one second apart from `start`, all entries written at `written`. No earlier entry of
    // any topic is touched.
    core::SqlBatch statements(const ReferralRequest& request, const QList<ReferralContact>& to,
                              const QDateTime& start, const QDateTime& written) const;

    // Checks, writes and tells the user about a failure; both stamps come from the server's
    // clock.
    Outcome run(const ReferralRequest& request, const QList<ReferralContact>& to);
    int written() const { return written_; }

    // The entry function. In: "Contacts" (maps with ContactNumber, FirstName, ContactName and
    // Inactive), "DueDate", "Status", "Subject", "Text". Out: "Outcome" and "Written". After a
    // write the follow-ups window, when it shows its list, reloads it.
    static QVariant Entry(core::WindowHost& host, const QVariantMap& arguments);

private:
    core::SessionState& s_;
    int written_ = 0;
};

} // namespace quorvane::followups
