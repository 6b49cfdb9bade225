/*
 * Runs the activity window: it loads the activity list, filters it into grid rows, fills the card
 * from a chosen row, and saves, creates or retires activities with their participants. Database
 * work goes through the store, and display goes through the screen, which also hands back the card
 * as typed. A reload replaces the full list first, and the grid rows are then rebuilt from it, so
 * the two steps run in that order. The record shown, the new-activity mode and the pending save
 * are shared state that decides whether a save inserts, updates or first settles an earlier one.
 */
#include "activities/card/activity_form_logic.h"

#include "activities/card/activity_form_texts.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/messages.h"
#include "core/values/money.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"

#include <cstdlib>

namespace quorvane::activities
{

using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::RowReader;

namespace
{
// Compared exactly with the current user ID before a save, a retirement or a participant change.
const QString kReadOnly = QStringLiteral("READONLY");

void critical(ActivityText id)
{
    core::ShowMessage(ActivityFormText(id), MsgIcon::Critical);
}

// The GL account type in the interface language. Types are stored in French: "Passif" stays as it
// is when the language is "FRENCH" and becomes "Liability" otherwise. A type absent from the table
// is returned unchanged.
QString typeShown(const QString& stored, const QString& uiLanguage)
{
    if (uiLanguage == QLatin1String("FRENCH"))
        return stored;
    static const QHash<QString, QString> english = {{"Actif", "Asset"},
                                                    {"Passif", "Liability"},
                                                    {"Revenu", "Revenue"},
                                                    {QString::fromUtf8("Dépense"), "Expense"}};
    return english.value(stored, stored);
}
} // namespace

// The three objects are held by reference, so they must outlive this one.
ActivityFormLogic::ActivityFormLogic(core::SessionState& session, ActivityStore& store,
                                     ActivityScreen& screen)
    : session_(session), store_(store), screen_(screen)
{
}

void ActivityFormLogic::firstActivation(const QDate& today)
{
    // The order matters: the grid rows are filtered from the list just read, and the first
    // activity is picked from those rows.
    refreshGroups();
    refreshTitleBarAndGrid();
    displayFirstActivity(today);
}

bool ActivityFormLogic::refreshGroups()
{
    std::optional<core::Recordset> accounts;
    // The accounts are requested only while none are held. After a load that kept no account, the
    // next refresh asks for them again.
    auto rs = store_.list(glNumbers_.isEmpty() ? &accounts : nullptr);
    // Leaving before anything is assigned keeps the former list and client filter usable after a
    // failed request.
    if (!rs)
        return false;
    list_.setRecordset(std::move(*rs));
    if (accounts)
        fillAccounts(*accounts);
    // The client filter goes back to all clients together with the new names. The grid rows are
    // not touched here, so the caller follows with refreshTitleBarAndGrid.
    client_.clear();
    screen_.showClientNames(list_.clientNames());
    return true;
}

// Appends to three parallel lists: one position gives an account's number, name and type, which
// checkAccount relies on. Whatever is added to one must be added to all three.
void ActivityFormLogic::fillAccounts(const core::Recordset& rs)
{
    for (int row = 0; row < rs.rowCount(); ++row) {
        const RowReader r(rs, row);
        const QString code = r.text(QStringLiteral("Code"));
        // A prefix test, so a code such as "AR2" is left out just like "AR". A skipped account is
        // then unknown to checkAccount.
        if (code.startsWith(QLatin1String("AP")) || code.startsWith(QLatin1String("AR")))
            continue;
        glNumbers_ << r.text(QStringLiteral("PosteGL"));
        glNames_ << r.text(QStringLiteral("Description"));
        glTypes_ << typeShown(r.text(QStringLiteral("Type")), session_.UiLanguage);
    }
}

void ActivityFormLogic::refreshTitleBarAndGrid()
{
    // A filter of blanks only would be on with nothing to search for. It is switched off in the
    // stored filter itself, so keywordFilter() reports it off too.
    if (keywords_.text.trimmed().isEmpty())
        keywords_.on = false;
    rows_ = list_.filtered(keywords_, client_);
    screen_.showList(rows_, ActivityList::caption(keywords_, session_.UiLanguage));
}

void ActivityFormLogic::displayFirstActivity(const QDate& today)
{
    // Year, month, day with leading zeros makes text order the same as date order: "2024-03-09"
    // sorts before "2024-03-10".
    const auto row =
        ActivityList::firstActivityRow(rows_, today.toString(QStringLiteral("yyyy-MM-dd")));
    // With no suitable row, the card and the grid selection stay as they were.
    if (!row)
        return;
    screen_.setCurrentRow(*row);
    showRecord(rows_[*row].recordID);
}

// The row is a position in the filtered rows, not in the recordset, so it must refer to the grid
// last shown. Going through the record ID finds the right recordset row even when a filter hides
// others.
void ActivityFormLogic::showRow(int row)
{
    if (row >= 0 && row < rows_.size())
        showRecord(rows_[row].recordID);
}

// Builds the card from one recordset row without touching the screen, and reports through look
// what depends on the values read.
ActivityCard ActivityFormLogic::cardFrom(int recordsetRow, CardLook& look) const
{
    const core::Recordset& rs = list_.recordset();
    const RowReader r(rs, recordsetRow);
    const ActivityRow listed = ActivityList::rowFrom(rs, recordsetRow);
    ActivityCard c;
    c.number = r.text(QStringLiteral("GroupNumber"));
    c.clientName = listed.clientName;
    c.clientNumber = listed.clientNumber;
    c.savedClientNumber = listed.clientNumber;
    c.type = r.text(QStringLiteral("GroupType"));
    look.noOvertime = IsWithoutOvertime(c.number, c.type);
    look.locked = IsLockedStandardActivity(c.number, c.type);
    const QString standard = StandardActivityName(c.number, session_.UiLanguage);
    // A standard activity shows its name in the interface language; the stored name serves only
    // when there is no standard one.
    c.name = standard.isEmpty() ? r.text(QStringLiteral("GroupName")) : standard;
    c.colour = r.integer(QStringLiteral("GroupColor"));
    // A colour of zero counts as none chosen and gets the default.
    if (c.colour == 0)
        c.colour = kDefaultActivityColour;
    c.code = r.trimmed(QStringLiteral("Code"));
    c.startDate = r.dateText(QStringLiteral("StartDate"));
    c.endDate = ShownEndDate(r.value(QStringLiteral("EndDate")));
    c.montant = ShownMoney(r.value(QStringLiteral("Montant")));
    c.pourCent = ShownPercent(r.value(QStringLiteral("PourCent")));
    // Flags are read by absolute value: a stored -1 counts as set.
    c.obsolete = std::llabs(r.integer(QStringLiteral("Obsolete"))) != 0;
    c.fixedPrice = std::llabs(r.integer(QStringLiteral("TimeAccounting"))) != 0;
    c.billable = std::llabs(r.integer(QStringLiteral("Billable"))) != 0;
    c.comment = r.trimmed(QStringLiteral("Comment"));
    // The three arrays go in step: index 0 is buy, 1 internal, 2 sell. For i = 1 the card gets
    // PriceInternal, GLaccountInternal and BudgetInternal. Reordering one array alone would mix
    // the columns.
    const char* rates[] = {"PriceBuy", "PriceInternal", "PriceSell"};
    const char* accounts[] = {"GLaccountBuy", "GLaccountInternal", "GLaccountSell"};
    const char* budgets[] = {"BudgetBuy", "BudgetInternal", "BudgetSell"};
    for (int i = 0; i < 3; ++i) {
        c.rates[i] = ShownMoney(r.value(QString::fromLatin1(rates[i])));
        c.accounts[i] = r.text(QString::fromLatin1(accounts[i]));
        c.budgets[i] = ShownBudget(r.value(QString::fromLatin1(budgets[i])));
    }
    // The fourth account, index 3, is the expense account. Without one, the note that expenses are
    // not allowed is shown.
    c.accounts[3] = r.trimmed(QStringLiteral("GLAccountExpense"));
    look.expenseNote = c.accounts[3].isEmpty();
    c.leader = r.trimmed(QStringLiteral("GroupLeader"));
    return c;
}

bool ActivityFormLogic::showRecord(qint64 recordID)
{
    // The search covers the whole list, so an activity hidden by the filters can still be shown.
    // When it is absent, the card and the record shown stay unchanged.
    const auto row = list_.rowOfRecord(recordID);
    if (!row)
        return false;
    CardLook look;
    const ActivityCard card = cardFrom(*row, look);
    shownRecordID_ = recordID;
    hasShown_ = true;
    // The card no longer holds the activity whose save went unanswered. The pending save itself is
    // kept, and the next save still settles it first.
    onPending_ = false;
    endNewMode();
    screen_.showCard(card, look);
    // This must follow showCard, because the participants are read for the number and type that
    // the screen's card then holds.
    refreshParticipants(card.leader);
    return true;
}

void ActivityFormLogic::endNewMode()
{
    newMode_ = false;
    screen_.setNewActivityMode(false);
}

// Rebuilds the lines from the store. If the request fails, the screen gets an empty list instead
// of the participants of another activity.
void ActivityFormLogic::refreshParticipants(const QString& leader, const QDate& today)
{
    const ActivityCard card = screen_.card();
    participants_.clear();
    participantsNumber_ = card.number;
    if (auto rs = store_.participants(card.number, card.type, today)) {
        // Blanks around both texts force a whole-word match: type "PRO" is not found in the
        // categories "ADM PROD", but "PROD" is. A user with empty categories is listed for every
        // type.
        const QString paddedType = QLatin1Char(' ') + card.type + QLatin1Char(' ');
        for (int row = 0; row < rs->rowCount(); ++row) {
            const RowReader r(*rs, row);
            const QString categories = r.text(QStringLiteral("ActivityCategories"));
            // The type must be a whole word of the user's categories.
            if (!categories.isEmpty() &&
                !(QLatin1Char(' ') + categories + QLatin1Char(' ')).contains(paddedType))
                continue;
            const QString contact = r.text(QStringLiteral("eContactNumber"));
            // A contact can come on several rows, one per group. Only the last line is compared,
            // so the rows of one contact must be adjacent to merge into one line.
            if (participants_.isEmpty() || participants_.last().contactNumber != contact)
                participants_.append({r.text(QStringLiteral("UserID")) + QStringLiteral(" - ") +
                                          r.text(QStringLiteral("eFirstName")) + QLatin1Char(' ') +
                                          r.text(QStringLiteral("eContactName")),
                                      contact, false});
            // One matching row is enough to tick the line, and later rows never untick it. With
            // card number "120", rows for "100" and "120" give one ticked line, provided the "120"
            // row is not marked deleted.
            if (r.text(QStringLiteral("GroupNumber")) == card.number &&
                r.integer(QStringLiteral("Deleted")) == 0 &&
                !r.isNull(QStringLiteral("GroupNumber")))
                participants_.last().ticked = true;
        }
    }
    screen_.showParticipants(participants_, leader);
}

// Writes the tick, then reads it back, so the box shows the stored state and not merely the click.
void ActivityFormLogic::participantChanged(int line, bool ticked)
{
    if (line < 0 || line >= participants_.size())
        return;
    ParticipantLine& p = participants_[line];
    // The read-only user and a card without its activity write nothing; the box goes back to
    // what is stored.
    if (session_.CurrentUserID == kReadOnly || !hasShown_ || newMode_) {
        screen_.setParticipantTick(line, p.ticked);
        return;
    }
    const ActivityCard card = screen_.card();
    const bool written = ticked ? store_.addParticipant(p.contactNumber, card.number, card.type)
                                : store_.removeParticipant(p.contactNumber, card.number);
    const std::optional<bool> stored = store_.isParticipant(p.contactNumber, card.number);
    // The value read back wins, even over a write that reported failure. If it can't be read, a
    // successful write is believed; if both fail, the old tick is put back.
    if (stored)
        p.ticked = *stored;
    else if (written)
        p.ticked = ticked;
    screen_.setParticipantTick(line, p.ticked);
}

// Checks the card, settles an earlier unanswered save, then writes. Refused means nothing was
// written; Failed means a save didn't succeed or its result isn't known.
SaveOutcome ActivityFormLogic::save()
{
    if (session_.CurrentUserID == kReadOnly) {
        core::ShowReadOnlyNotice();
        return SaveOutcome::Refused;
    }
    ActivityCard card = screen_.card();
    if (card.number.trimmed().isEmpty())
        return SaveOutcome::Refused;
    if (card.name.trimmed().isEmpty()) {
        critical(ActivityText::MsgNameMissing);
        return SaveOutcome::Refused;
    }
    card.type = card.type.trimmed();
    // The type was trimmed just before, so a type of blanks only is refused here, and the test for
    // inner blanks concerns only something like "PRO D".
    if (card.type.isEmpty()) {
        critical(ActivityText::MsgTypeMissing);
        return SaveOutcome::Refused;
    }
    // The type must be one word, since the participants are matched on it as a whole word in a
    // blank-separated list.
    if (card.type.contains(QLatin1Char(' '))) {
        critical(ActivityText::MsgTypeBlanks);
        return SaveOutcome::Refused;
    }
    // Outside new mode, a save is an update and needs the record ID of an activity shown.
    if (!newMode_ && !hasShown_)
        return SaveOutcome::Refused;
    // A number that is not one, or that no column holds, is never written as its leading
    // digits (the window has said so as its box was left).
    bool held =
        core::Money::fromTyped(card.montant).has_value() && core::DecimalTextHeld(card.pourCent);
    for (int i = 0; i < 3; ++i)
        held = held && core::Money::fromTyped(card.rates[i]) &&
               core::Money::fromTyped(card.budgets[i]);
    if (!held)
        return SaveOutcome::Refused;
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const QString number = card.number.trimmed();
    // An earlier save whose answer was lost is known before anything else is written: stored,
    // the new activity the card still holds is that row, and the edits go as its update; still
    // unknown, nothing new goes (the person was told).
    switch (pending_.settleFirst(session_)) {
    case core::PendingSave::Settled::StillUnknown:
        return SaveOutcome::Failed;
    case core::PendingSave::Settled::Stored:
        pendingStored_ = onPending_;
        break;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    // The flag is a member so that it survives a failed reload: the next save comes back here and
    // looks for the row again before writing anything.
    if (pendingStored_ && onPending_ && newMode_) {
        const auto row = refreshGroups() ? list_.rowOfNumber(number) : std::nullopt;
        if (!row) {
            // Stored, its row not read: a new insert now would be refused as a second copy.
            critical(ActivityText::MsgSaveFailed);
            return SaveOutcome::Failed;
        }
        // From here the card counts as an existing activity. An insert left unanswered but found
        // stored as record 57, say, leaves new mode, and the statement built below updates record
        // 57.
        shownRecordID_ = RowReader(list_.recordset(), *row).integer(QStringLiteral("RecordID"));
        hasShown_ = true;
        endNewMode();
    }
    // The earlier save is settled by now, so both flags are cleared before the outcome of this one
    // can set them again.
    onPending_ = false;
    pendingStored_ = false;
    const QDateTime now = core::ServerNow(session_);
    const ChangedColumns changed = screen_.changedColumns();
    const core::SqlStatement statement =
        newMode_ ? store_.insertStatement(card, changed, now)
                 : store_.updateStatement(shownRecordID_, card, changed, now);
    switch (store_.save(statement, pending_)) {
    case ActivityStore::Saved::Stored:
        break;
    case ActivityStore::Saved::Unknown:
        // The person was told it may have been stored; the edits stay on the card, still red.
        onPending_ = true;
        return SaveOutcome::Failed;
    case ActivityStore::Saved::Failed:
        // The edits stay on the card, still red, so that nothing typed is lost.
        critical(ActivityText::MsgSaveFailed);
        return SaveOutcome::Failed;
    }
    refreshGroups();
    refreshTitleBarAndGrid();
    // This searches the filtered rows: a keyword filter may hide the saved activity, and then no
    // grid row is selected. The card is still reloaded below, from the full list.
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_[row].number == number) {
            screen_.setCurrentRow(row);
            break;
        }
    if (const auto row = list_.rowOfNumber(number))
        showRecord(RowReader(list_.recordset(), *row).integer(QStringLiteral("RecordID")));
    endNewMode();
    screen_.resetToBlack();
    return SaveOutcome::Saved;
}

// Retires the activity shown, after a confirmation. The number is taken from the list, not from
// the card's box, which may have been edited.
bool ActivityFormLogic::retire(const QDate& today)
{
    if (session_.CurrentUserID == kReadOnly) {
        core::ShowReadOnlyNotice();
        return false;
    }
    const auto row = hasShown_ && !newMode_ ? list_.rowOfRecord(shownRecordID_) : std::nullopt;
    const QString number =
        row ? RowReader(list_.recordset(), *row).text(QStringLiteral("GroupNumber")) : QString();
    // The standard activities are never retired.
    if (!row || IsStandardActivity(number))
        return false;
    if (core::ShowMessage(ActivityFormText(ActivityText::MsgRetireQuestion), MsgIcon::Information,
                          MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    // Time charged since the time tab was listed keeps the activity.
    const int entries = store_.timeEntryCount(number);
    // Zero entries lets the retirement go on. A positive count, such as 3, refuses it because of
    // the time charged; a negative one is reported as a failure, so an unknown count never retires
    // anything.
    if (entries != 0) {
        critical(entries > 0 ? ActivityText::MsgRetireHasTime : ActivityText::MsgRetireFailed);
        return false;
    }
    const bool retired = store_.retire(shownRecordID_);
    if (!retired)
        critical(ActivityText::MsgRetireFailed);
    // The reload runs even when the retirement failed, so the window shows what the database
    // holds. It also clears the client filter.
    refreshGroups();
    refreshTitleBarAndGrid();
    displayFirstActivity(today);
    return retired;
}

// The empty text is tested first so that it gets its own message instead of the one for an invalid
// number.
QString ActivityFormLogic::numberRefusal(const QString& trimmed)
{
    if (trimmed.isEmpty())
        return ActivityFormText(ActivityText::MsgNumberMissing);
    if (!IsValidActivityNumber(trimmed))
        return ActivityFormText(ActivityText::MsgNumberInvalid);
    return {};
}

void ActivityFormLogic::newActivity()
{
    // A second request while a new activity is being entered is ignored, which keeps what was
    // typed.
    if (newMode_)
        return;
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    newMode_ = true;
    onPending_ = false;
    screen_.setNewActivityMode(true);
    const QString answer = screen_.askNewActivityNumber();
    session_.CurrentWindowName = QStringLiteral("Activity");
    // A cancelled dialog, or an empty list, ends new mode before the card is touched.
    if (answer.isEmpty() || list_.size() == 0) {
        endNewMode();
        return;
    }
    // The loaded list is searched first, and the store is asked only when the number isn't there.
    NumberUse use = list_.rowOfNumber(answer) ? NumberUse::Current : store_.numberUse(answer);
    if (use == NumberUse::Free) {
        // New mode stays on from here until a save or another activity ends it. Emptying the lines
        // keeps the previous activity's participants from being changed under the new number.
        participants_.clear();
        screen_.showNewCard(answer);
        return;
    }
    if (use == NumberUse::Current && hasShown_)
        showRecord(shownRecordID_);
    endNewMode();
    core::PlaySoundFile(QString::fromLatin1(core::kSoundExclamation));
    // Any result other than Current or Former ends in the "unchecked" message, so a number is
    // refused unless it is known to be free.
    critical(use == NumberUse::Current  ? ActivityText::MsgNumberExists
             : use == NumberUse::Former ? ActivityText::MsgNumberFormer
                                        : ActivityText::MsgNumberUnchecked);
}

// Boxes 0 to 2 accept any known account, while box 3 accepts only an expense account. An empty box
// is accepted and leaves expenseNote as the caller set it.
bool ActivityFormLogic::checkAccount(int index, const QString& trimmed, bool& expenseNote) const
{
    if (trimmed.isEmpty())
        return true;
    // The whole number must match exactly, and its position then gives the type in the parallel
    // list.
    const int match = glNumbers_.indexOf(trimmed);
    if (match >= 0 && index < 3)
        return true;
    if (match >= 0) {
        const QString type = glTypes_.at(match);
        // Both spellings are tested because the types were put into the interface language when
        // the accounts were loaded.
        if (type == QString::fromUtf8("Dépense") || type == QLatin1String("Expense")) {
            expenseNote = false;
            return true;
        }
        core::ShowMessage(
            core::BilingualMessage(
                QStringLiteral("Le PosteGL '") + trimmed +
                    QStringLiteral("' n'est pas un poste de type 'Dépense', veuillez faire la "
                                   "correction puis essayez à nouveau."),
                QStringLiteral("GL Account '") + trimmed +
                    QStringLiteral("' is not an 'Expense' account. Please enter another GL "
                                   "Account number, then try again.")),
            MsgIcon::Critical);
        return false;
    }
    // The rejected box is to be emptied, and without an expense account the note applies again.
    // The other three boxes have no effect on it.
    if (index == 3)
        expenseNote = true;
    core::ShowMessage(
        core::BilingualMessage(QStringLiteral("Le PosteGL '") + trimmed +
                                   QStringLiteral("' n'existe pas, veuillez le corriger puis "
                                                  "essayez à nouveau."),
                               QStringLiteral("GL Account '") + trimmed +
                                   QStringLiteral("' does not exist. Please enter a valid GL "
                                                  "Account number, then try again.")),
        MsgIcon::Critical);
    return false;
}

} // namespace quorvane::activities
