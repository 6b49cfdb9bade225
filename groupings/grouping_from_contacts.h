#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace quorvane::core
{
struct SessionState;
class WindowHost;
} // namespace quorvane::core

namespace quorvane::groupings
{

class GroupingStore;

// The contact window's create-group command: the contacts chosen in its list become current
// members of a grouping, new or existing, whose number and name the new-grouping dialog asks.
class GroupingFromContacts
{
public:
    // The name the contact window calls it by, through the program's entry functions.
    static constexpr char kEntryName[] = "AddContactsToGrouping";

    enum class Outcome {
        // Stopped by the user or refused before anything was written.
        Stopped,
        // Every chosen contact is now a current member (some may have been already).
        Added,
        NothingNew,
        // A read or a write failed; the user was told what stands.
        Failed,
    };

    // Asks the dialog; false when it was cancelled.
    using AskGrouping = std::function<bool(QString& number, QString& name)>;

    GroupingFromContacts(core::SessionState& session, GroupingStore& store, AskGrouping ask);

    // The contact numbers in the order they were chosen.
    Outcome run(const QStringList& contactNumbers);
    // The members added by the last run.
    int added() const { return added_; }

    // The entry function: "ContactNumbers" (a list of texts) in, "Outcome" (the enumerator's
    // name) and "Added" out.
    static QVariant Entry(core::WindowHost& host, const QVariantMap& arguments);

private:
    // The team's current members of the grouping; false when they could not be read.
    bool readMembers(const QString& number, QStringList& members);

    core::SessionState& s_;
    GroupingStore& store_;
    AskGrouping ask_;
    int added_ = 0;
};

} // namespace quorvane::groupings
