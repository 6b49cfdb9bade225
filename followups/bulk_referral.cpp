/*
 * Turns one request and a list of contacts into a batch of inserts, one new follow-up topic per
 * active contact, and sends the batch in a single call. Entry unpacks the caller's map, run turns
 * away the read-only user and bad boxes before it asks for the server's time, and statements
 * builds the batch without writing anything. The outcome goes back as a name with the number of
 * entries written.
 */
#include "followups/bulk_referral.h"

#include "core/data/server_call.h"
#include "core/ui/window_host.h"
#include "core/values/bilingual_text.h"
#include "core/values/field_value.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "followups/followup_form.h"
#include "followups/followup_store.h"

#include <QAbstractButton>
#include <QDate>

namespace quorvane::followups
{

namespace
{
// The order must match the array in say, which is indexed by the enumerator's value.
enum class Text { BadDate, NoMessage, NoSubject, NotWritten };

QString say(Text which)
{
    static const core::BilingualText texts[] = {
        {"La date du suivi n'est pas valide, veuillez la corriger puis essayez à nouveau.",
         "The follow up date is invalid, please correct it then try again."},
        {"Vous devez entrer un message pour pouvoir mémoriser un nouveau suivi.",
         "Please enter a follow up message, then try again."},
        {"Veuillez entrer un sujet de suivi, puis essayez à nouveau.",
         "Please enter a follow up topic, then try again."},
        {"Les suivis n'ont pas pu être référés. Aucun suivi n'a été mémorisé.",
         "The follow ups could not be referred. No follow up was saved."},
    };
    return texts[int(which)].text();
}

// No finer than a second, which is why the topics of one run need stamps at least a second apart.
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDate dueDate(const QString& typed)
{
    // Text that is not a real day in this form, such as the thirtieth of February, gives an
    // invalid date.
    return QDate::fromString(core::TrimBlanks(typed), QStringLiteral("yyyy-MM-dd"));
}

const char* outcomeName(BulkReferral::Outcome o)
{
    // The caller of Entry receives these names as text, so changing one changes what that caller
    // has to compare with.
    switch (o) {
    case BulkReferral::Outcome::Written:
        return "Written";
    case BulkReferral::Outcome::NothingToWrite:
        return "NothingToWrite";
    case BulkReferral::Outcome::Failed:
        return "Failed";
    case BulkReferral::Outcome::Refused:
        break;
    }
    return "Refused";
}
} // namespace

QString BulkReferral::Refusal(const ReferralRequest& r)
{
    if (!dueDate(r.dueDate).isValid())
        return say(Text::BadDate);
    if (core::TrimBlanks(r.text).isEmpty())
        return say(Text::NoMessage);
    if (core::TrimBlanks(r.subject).isEmpty())
        return say(Text::NoSubject);
    return QString();
}

core::SqlBatch BulkReferral::statements(const ReferralRequest& r, const QList<ReferralContact>& to,
                                        const QDateTime& start, const QDateTime& written) const
{
    core::SqlBatch batch;
    QDateTime created = start;
    // An invalid date would format to an empty string here, so Refusal has to pass first, as it
    // does in run.
    const QString due = dueDate(r.dueDate).toString(QStringLiteral("yyyy-MM-dd"));
    for (const ReferralContact& c : to) {
        if (c.inactive)
            continue;
        NewEntry e;
        // The whole key is trimmed and cut to its column by the insert.
        e.key = created.toString(kStamp) + QLatin1Char(' ') + r.subject;
        e.text = r.text;
        e.dueDate = due;
        e.status = r.status;
        const QString first = core::TrimBlanks(c.firstName);
        const QString name = core::TrimBlanks(c.contactName);
        // Without a first name the contact name stands alone, with no blank in front of it.
        e.referral = first.isEmpty() ? name : core::TrimBlanks(first + QLatin1Char(' ') + name);
        e.contactNumber = c.contactNumber;
        e.contactType = QStringLiteral("QuorMember");
        // Each entry opens a topic of its own: only the insert is taken, never the step that
        // moves the newest-entry mark of an existing topic.
        batch << FollowUpStore::AddEntry(s_.CurrentTeam, s_.SessionMachineID, s_.UserFullName,
                                         written.toString(kStamp), e)
                     .last();
        // Only a contact that gets an entry moves the stamp: with the second of three contacts
        // inactive, the first gets `start` and the third gets `start` plus one second.
        created = created.addSecs(1);
    }
    return batch;
}

BulkReferral::Outcome BulkReferral::run(const ReferralRequest& request,
                                        const QList<ReferralContact>& to)
{
    // Cleared first, so a refused or failed run reports 0 and not the count of an earlier run.
    written_ = 0;
    if (s_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return Outcome::Refused;
    }
    const QString refusal = Refusal(request);
    if (!refusal.isEmpty()) {
        core::ShowMessage(refusal, core::MsgIcon::Critical, core::MsgButtons::Ok,
                          QString::fromLatin1(core::kSoundExclamation));
        return Outcome::Refused;
    }
    // The clock is read once, so the first topic's key and the write time of all entries carry the
    // same second.
    const QDateTime now = core::ServerNow(s_);
    const core::SqlBatch batch = statements(request, to, now, now);
    // The list was empty or held only inactive contacts: nothing is sent and no message appears.
    if (batch.isEmpty())
        return Outcome::NothingToWrite;
    core::ServerCallRetry call(s_, QStringLiteral("Add FollowUps in cmdReferFollowUps"));
    call.ExecuteSQL(batch);
    if (!call.ok()) {
        core::ShowMessage(say(Text::NotWritten), core::MsgIcon::Critical);
        return Outcome::Failed;
    }
    // Each contact adds exactly one insert, so the batch size is the number of topics.
    written_ = int(batch.size());
    return Outcome::Written;
}

QVariant BulkReferral::Entry(core::WindowHost& host, const QVariantMap& arguments)
{
    // A key missing from the map reads as empty text, so a missing date, message or subject ends
    // in a refusal. A contact without "Inactive" counts as active.
    ReferralRequest request;
    request.dueDate = arguments.value(QStringLiteral("DueDate")).toString();
    request.status = arguments.value(QStringLiteral("Status")).toString();
    request.subject = arguments.value(QStringLiteral("Subject")).toString();
    request.text = arguments.value(QStringLiteral("Text")).toString();
    QList<ReferralContact> to;
    for (const QVariant& v : arguments.value(QStringLiteral("Contacts")).toList()) {
        const QVariantMap m = v.toMap();
        to << ReferralContact{m.value(QStringLiteral("ContactNumber")).toString(),
                              m.value(QStringLiteral("FirstName")).toString(),
                              m.value(QStringLiteral("ContactName")).toString(),
                              m.value(QStringLiteral("Inactive")).toBool()};
    }
    BulkReferral referral(core::Session());
    const Outcome outcome = referral.run(request, to);
    if (outcome == Outcome::Written) {
        // The follow-ups window shows the new topics when its list is in front.
        if (QWidget* w = host.FindChildWindow(QString::fromLatin1(FollowUpForm::kWindowName))) {
            QWidget* list = w->findChild<QWidget*>(QStringLiteral("frameListe"));
            auto* show = w->findChild<QAbstractButton*>(QStringLiteral("CmdShowAllFollowUps"));
            // A hidden list is left alone, so a topic open in its place is not replaced.
            if (list && list->isVisible() && show)
                show->click();
        }
    }
    return QVariantMap{{QStringLiteral("Outcome"), QString::fromLatin1(outcomeName(outcome))},
                       {QStringLiteral("Written"), referral.written()}};
}

} // namespace quorvane::followups
