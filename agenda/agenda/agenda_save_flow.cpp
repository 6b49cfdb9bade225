/*
 * Carries out a save from the editor: it checks the fields, works out the occurrences, writes each
 * through the store and then mirrors it in the in-memory list. The list is touched only after the
 * store reports success, so a failed write leaves its entry there as it was. The values put in the
 * list are cut and trimmed like the stored columns, so that the list agrees with what a new search
 * would read. Adding may write several occurrences; changing handles exactly one.
 */
#include "agenda/agenda/agenda_save_flow.h"

#include "agenda/agenda/agenda_list.h"
#include "agenda/agenda/form_agenda_cedule_texts.h"
#include "agenda/agenda_rules.h"
#include "core/data/server_call.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::agenda
{

namespace
{
using Texts = FormAgendaCeduleTexts;

// A null answer means there is nothing to refuse; refuse relies on it to let the save go on.
const core::BilingualText* refusalText(SaveRefusal r)
{
    switch (r) {
    case SaveRefusal::NoComment:
        return &Texts::kNoComment;
    case SaveRefusal::BadStart:
        return &Texts::kBadStart;
    case SaveRefusal::BadEnd:
        return &Texts::kBadEnd;
    case SaveRefusal::EndBeforeStart:
        return &Texts::kEndBeforeStart;
    case SaveRefusal::NoActivity:
        return &Texts::kNoActivity;
    case SaveRefusal::None:
        break;
    }
    return nullptr;
}
} // namespace

bool AgendaSaveFlow::refuse(const SaveRequest& request)
{
    EditorFields fields = request.fields;
    // The flag is derived here from the request's activity, so whatever value the caller left in
    // the fields does not count.
    fields.activityPicked = request.activity.has_value();
    const SaveRefusal r = CheckSave(fields);
    if (const core::BilingualText* t = refusalText(r)) {
        const QString sound =
            r == SaveRefusal::NoActivity ? QStringLiteral("Vovuvi exclamation.wav") : QString();
        core::ShowMessage(t->in(session_.UiLanguage), core::MsgIcon::Critical, core::MsgButtons::Ok,
                          sound);
        return true;
    }
    return false;
}

EntryToWrite AgendaSaveFlow::entryFor(const SaveRequest& request, const Occurrence& at) const
{
    EntryToWrite e;
    e.contactNumber = request.contactNumber;
    e.start = at.start;
    e.end = at.end;
    e.schedule = request.fields.pickerShown;
    e.activity = request.activity;
    // A number left behind after the name was cleared is dropped, which unlinks the entry from
    // that contact.
    e.aboutNumber = request.aboutName.trimmed().isEmpty() ? QString() : request.aboutNumber;
    e.description = request.fields.comment;
    // Overtime applies to schedule entries only; on an agenda entry the request's flag is ignored.
    e.overtime = e.schedule && request.overtime;
    e.overtimeRate = request.overtimeRate;
    return e;
}

std::optional<qint64> AgendaSaveFlow::add(const SaveRequest& request, const Occurrence& at)
{
    const EntryToWrite e = entryFor(request, at);
    // Taken once and used for both the insert and the list row. The store also finds the new key
    // by this exact text, so it must not be computed a second time.
    const QString writtenAt = core::FormatDateTimeSql(core::FieldValue(core::ServerNow(session_)));
    const std::optional<qint64> id = store_.insert(e, writtenAt);
    if (!id)
        return std::nullopt;
    AgendaRow row;
    row.recordID = *id;
    row.start = e.start;
    row.end = e.end;
    row.minutes = double(e.start.secsTo(e.end)) / 60.0;
    row.lastUpdatedDate = writtenAt;
    row.lastUpdatedBy = session_.CurrentUserID;
    // An agenda entry carries no activity, even if the picker still has a marked row.
    const EntryActivity a = e.schedule ? e.activity.value_or(EntryActivity{}) : EntryActivity{};
    row.activityType = a.type;
    row.activityNumber = a.number;
    row.activityName = a.name;
    const EntryTexts t = MakeEntryTexts(a.type, a.name, e.description.trimmed().left(250));
    row.listText = t.listText;
    row.description = t.description;
    // The list uses 0 for "not overtime", while the database column gets 1 in that case.
    row.overtimeRate = e.overtime ? e.overtimeRate : 0.0;
    row.aboutNumber = e.aboutNumber.left(50);
    row.aboutName = e.aboutNumber.isEmpty() ? QString() : request.aboutName.left(50);
    row.agendaItem = !e.schedule;
    list_.insertInOrder(row);
    return id;
}

bool AgendaSaveFlow::change(const SaveRequest& request, const Occurrence& at)
{
    // The entry must still be in the list; if it is gone, nothing is written and the save counts
    // as failed.
    const int i = list_.indexOfRecord(request.editedRecordID);
    if (i < 0)
        return false;
    EntryToWrite e = entryFor(request, at);
    // Refers to the entry inside the list, so it holds only until reorder takes that entry out;
    // every field must be set before that call.
    AgendaRow& row = list_.rows()[i];
    // A schedule entry changed without a new pick keeps the activity it has.
    const EntryActivity a =
        !e.schedule ? EntryActivity{}
                    : e.activity.value_or(
                          EntryActivity{row.activityType, row.activityNumber, row.activityName});
    const EntryTexts t = MakeEntryTexts(a.type, a.name, e.description.trimmed().left(250));
    const double rate = e.overtime ? e.overtimeRate : 0.0;
    // An unchanged entry is not written, so its last-updated date and user stay as they were, yet
    // the save still succeeds. Number and description are compared in their cut form, otherwise a
    // long text would look changed each time.
    const bool same = row.start == e.start && row.end == e.end && row.listText == t.listText &&
                      row.description == t.description && row.overtimeRate == rate &&
                      row.aboutNumber == e.aboutNumber.left(50);
    if (same)
        return true;
    const QString writtenAt = core::FormatDateTimeSql(core::FieldValue(core::ServerNow(session_)));
    // The store gets e without the activity fallback: with no new pick it leaves the activity
    // columns alone, which matches the values kept in the row.
    if (!store_.update(request.editedRecordID, e, writtenAt))
        return false;
    row.start = e.start;
    row.end = e.end;
    row.minutes = double(e.start.secsTo(e.end)) / 60.0;
    row.activityType = a.type;
    row.activityNumber = a.number;
    row.activityName = a.name;
    row.listText = t.listText;
    row.description = t.description;
    row.overtimeRate = rate;
    row.aboutNumber = e.aboutNumber.left(50);
    row.aboutName = e.aboutNumber.isEmpty() ? QString() : request.aboutName;
    row.lastUpdatedDate = writtenAt;
    row.lastUpdatedBy = session_.CurrentUserID;
    // The start may have moved, so the entry is placed again; with equal starts it ends up behind
    // the others.
    list_.reorder(i);
    return true;
}

SaveOutcome AgendaSaveFlow::save(const SaveRequest& request)
{
    // Starts out as Refused, which the early returns for a failed check and for too many repeats
    // rely on.
    SaveOutcome out;
    if (refuse(request))
        return out;
    const EditorFields& f = request.fields;
    const Occurrence first{EntryMoment(EntryMomentText(f.startDate, f.startHour, f.startMinutes)),
                           EntryMoment(EntryMomentText(f.endDate, f.endHour, f.endMinutes))};
    QList<Occurrence> occurrences{first};
    if (f.addMode && request.reuse) {
        const int count = RepeatCountOf(request.countText);
        // The count is checked before the question is asked, so the user never confirms a number
        // that would then be turned down; 366 passes and 367 does not.
        if (count > kMaxRepeatCount) {
            core::ShowMessage(Texts::kRepeatTooMany.in(session_.UiLanguage),
                              core::MsgIcon::Critical);
            return out;
        }
        const QString question =
            Texts::repeatQuestion(request.countText, request.unitText, session_.isFrench());
        if (core::ShowMessage(question, core::MsgIcon::Information, core::MsgButtons::YesNo) !=
            core::MsgAnswer::Yes) {
            out.result = SaveResult::Cancelled;
            return out;
        }
        occurrences =
            RepeatOccurrences(first.start, first.end, count, RepeatUnitOf(request.unitText));
    }
    out.result = SaveResult::Written;
    // In change mode the editor keeps its entry; in add mode the first successful addition
    // replaces this value.
    out.heldRecordID = request.editedRecordID;
    // Occurrences are written one by one with no rollback. If the third of five fails, the first
    // two stay in the database and in the list, writtenCount is 2 and the remaining ones are not
    // tried.
    for (const Occurrence& at : occurrences) {
        if (session_.CurrentUserID == QLatin1String("READONLY")) {
            core::ShowReadOnlyNotice();
            continue;
        }
        bool ok = true;
        if (f.addMode) {
            const std::optional<qint64> id = add(request, at);
            ok = id.has_value();
            // After a repeated addition the editor holds the first occurrence, whose days
            // the date boxes show again.
            if (ok && out.writtenCount == 0)
                out.heldRecordID = *id;
        } else {
            ok = change(request, at);
        }
        if (!ok) {
            core::ShowMessage(Texts::kSaveFailed.in(session_.UiLanguage), core::MsgIcon::Critical);
            out.result = SaveResult::Failed;
            return out;
        }
        ++out.writtenCount;
    }
    return out;
}

} // namespace quorvane::agenda
