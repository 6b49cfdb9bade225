/*
 * Adds a selection of contacts to a grouping, creating the grouping first when its number is free.
 * A run goes through fixed stages: the user confirms, a callback asks for number and name, the
 * number is looked up or inserted, the present members are read, and the missing contacts are
 * written in one batch. Any stage can end the run with an outcome, and the messages to the user
 * are shown along the way. The static entry point wires this to the active window and hands
 * outcome and count back as a map.
 */
#include "groupings/grouping_from_contacts.h"

#include "core/data/insert.h"
#include "core/data/server_call.h"
#include "core/ui/window_host.h"
#include "core/values/bilingual_text.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "groupings/grouping_store.h"
#include "groupings/new_grouping_form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

namespace quorvane::groupings
{

namespace
{
// The values index the table in say(), so their order must match the order of the texts there.
enum class Text { ChooseOne, ReallyAdd, NumberExists, NotRead, GroupNotWritten, MembersNotWritten };

QString say(Text which)
{
    static const core::BilingualText texts[] = {
        {"Veuillez choisir au moins un Contact, puis essayez à nouveau",
         "Please select at least one Contact, then try again"},
        {"Voulez-vous vraiment ajouter ces Contacts à un nouveau Groupe ?",
         "Do you really want to add these Contacts to a new Group?"},
        {"Ce numéro de Groupe existe déjà. Voulez-vous ajouter vos sélections à ce Groupe?",
         "This Group number already exists. Do you want to add your selections to this Group?"},
        {"Le Groupe n'a pas pu être lu. Rien n'a été ajouté.",
         "The Group could not be read. Nothing was added."},
        {"Le Groupe n'a pas pu être créé. Rien n'a été ajouté.",
         "The Group could not be created. Nothing was added."},
        {"Les Contacts n'ont pas pu être ajoutés au Groupe. Aucun d'eux n'a été ajouté.",
         "The Contacts could not be added to the Group. None of them was added."},
    };
    return texts[int(which)].text();
}

// These names leave the program part as strings in the map Entry returns, so renaming one changes
// what callers see. Stopped breaks out to the final return, which gives the function a result on
// every path.
const char* outcomeName(GroupingFromContacts::Outcome o)
{
    switch (o) {
    case GroupingFromContacts::Outcome::Added:
        return "Added";
    case GroupingFromContacts::Outcome::NothingNew:
        return "NothingNew";
    case GroupingFromContacts::Outcome::Failed:
        return "Failed";
    case GroupingFromContacts::Outcome::Stopped:
        break;
    }
    return "Stopped";
}

// Trims first and cuts to 50 characters afterwards, so leading blanks do not use up the length.
// run() uses the result for the look-up, the insert and the member rows alike; a longer number
// would otherwise differ between them.
QString number50(const QString& number)
{
    return core::TrimBlanks(number).left(50);
}
} // namespace

GroupingFromContacts::GroupingFromContacts(core::SessionState& session, GroupingStore& store,
                                           AskGrouping ask)
    : s_(session), store_(store), ask_(std::move(ask))
{
}

// Appends the contact numbers of the grouping's members to the list. It returns false, with the
// list untouched, when the call fails, so that a failed read is not taken for an empty grouping.
// Rows marked deleted are left out, and such a contact can therefore be added again.
bool GroupingFromContacts::readMembers(const QString& number, QStringList& members)
{
    core::ServerCallRetry call(s_, QStringLiteral("Add Group if absent, Select GroupMembers"));
    const auto rs = call.ReturnRs(core::SqlStatement(
        QStringLiteral("SELECT ContactNumber FROM GroupMembers WHERE NoOrganisme = ? AND "
                       "GroupNumber = ? AND GroupType = ? AND Deleted = 0"),
        {s_.CurrentTeam, number, QString::fromLatin1(kGroupingType)}));
    if (!call.ok() || !rs)
        return false;
    for (int r = 0; r < rs->rowCount(); ++r)
        members << rs->value(r, 0).toText();
    return true;
}

GroupingFromContacts::Outcome GroupingFromContacts::run(const QStringList& contactNumbers)
{
    // Cleared first, so that a run that stops early does not report the count of the one before.
    added_ = 0;
    if (s_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return Outcome::Stopped;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    if (contactNumbers.isEmpty()) {
        core::ShowMessage(say(Text::ChooseOne), core::MsgIcon::Critical);
        return Outcome::Stopped;
    }
    if (core::ShowMessage(say(Text::ReallyAdd), core::MsgIcon::Information,
                          core::MsgButtons::YesNo) != core::MsgAnswer::Yes)
        return Outcome::Stopped;
    QString number;
    QString name;
    // The window name is kept across the question and put back even when the user cancels, so that
    // the session names the calling window again.
    const QString caller = s_.CurrentWindowName;
    const bool chosen = ask_(number, name);
    s_.CurrentWindowName = caller;
    // A blank number counts as a cancel: it ends the run quietly, before anything is read or
    // written.
    if (!chosen || core::TrimBlanks(number).isEmpty())
        return Outcome::Stopped;
    const QString n = number50(number);

    // Three answers are possible: no value when the look-up failed, true when the number is taken,
    // and false when it is free. Treating a failure as free would lead to an insert on unknown
    // ground.
    const std::optional<bool> taken = store_.numberInUse(n);
    if (!taken) {
        core::ShowMessage(say(Text::NotRead), core::MsgIcon::Critical);
        return Outcome::Failed;
    }
    bool exists = *taken;
    if (!exists) {
        GroupingRecord record;
        record.number = n;
        record.name = core::TrimBlanks(name);
        const WriteOutcome written = store_.insert(record);
        if (written == WriteOutcome::Failed) {
            core::ShowMessage(say(Text::GroupNotWritten), core::MsgIcon::Critical);
            return Outcome::Failed;
        }
        // Another user took the number since the look-up: it is an existing grouping now.
        exists = written == WriteOutcome::Duplicate;
    }
    // Asked only for an existing grouping, whether the look-up found it or the insert met a
    // duplicate. A grouping created just now goes straight on, because the left side is false and
    // the message is not shown.
    if (exists && core::ShowMessage(
                      say(Text::NumberExists), core::MsgIcon::Information, core::MsgButtons::YesNo,
                      QString::fromLatin1(core::kSoundExclamation)) != core::MsgAnswer::Yes)
        return Outcome::Stopped;

    QStringList members;
    if (!readMembers(n, members)) {
        core::ShowMessage(say(Text::NotRead), core::MsgIcon::Critical);
        return Outcome::Failed;
    }
    // The set holds the present members and also takes in each contact as it is queued, so a
    // repeat in the selection is skipped too. With B already a member, the selection A, B, A
    // yields one insert, for A.
    QSet<QString> present(members.begin(), members.end());
    // Taken once, from the server's clock, so that all rows of the batch carry the same time.
    const QString stamp = core::ServerNow(s_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    core::SqlBatch batch;
    for (const QString& contact : contactNumbers) {
        if (present.contains(contact))
            continue;
        present.insert(contact);
        batch << core::Insert(QStringLiteral("GroupMembers"), s_.CurrentTeam)
                     .value(QStringLiteral("MachineID"), s_.SessionMachineID)
                     .value(QStringLiteral("LastUpdatedBy"), s_.CurrentUserID)
                     .value(QStringLiteral("LastUpdatedDate"), stamp)
                     .value(QStringLiteral("ContactNumber"), contact)
                     .value(QStringLiteral("GroupNumber"), n)
                     .value(QStringLiteral("GroupType"), QString::fromLatin1(kGroupingType))
                     .statement();
    }
    // An empty batch means that each chosen contact was already a member. It is reported as its
    // own outcome, without a message or a call to the server.
    if (batch.isEmpty())
        return Outcome::NothingNew;
    core::ServerCallRetry call(s_, QStringLiteral("Add Members in cmdCreateGroup"));
    // The inserts go out in a single call. The failure message says that none was added, which
    // would no longer hold if the batch were split.
    call.ExecuteSQL(batch);
    if (!call.ok()) {
        core::ShowMessage(say(Text::MembersNotWritten), core::MsgIcon::Critical);
        return Outcome::Failed;
    }
    added_ = int(batch.size());
    return Outcome::Added;
}

// The command, the store and the callback live only for this call. That is enough, because run()
// returns after the last question has been answered and the last write is done.
QVariant GroupingFromContacts::Entry(core::WindowHost& host, const QVariantMap& arguments)
{
    core::SessionState& s = core::Session();
    GroupingStore store(s);
    // May be null, when the host has no window area or no window is active; the dialog is then
    // given no parent.
    QWidget* over = host.mdiArea() ? host.mdiArea()->activeSubWindow() : nullptr;
    GroupingFromContacts command(s, store, [over](QString& number, QString& name) {
        return AskNewGrouping(over, number, name);
    });
    // A missing argument converts to an empty list, so run() asks the user to select a contact and
    // stops.
    const Outcome outcome =
        command.run(arguments.value(QStringLiteral("ContactNumbers")).toStringList());
    return QVariantMap{{QStringLiteral("Outcome"), QString::fromLatin1(outcomeName(outcome))},
                       {QStringLiteral("Added"), command.added()}};
}

} // namespace quorvane::groupings
