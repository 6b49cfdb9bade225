/*
 * Holds the state of the groupings window and carries it between a store and a screen. A read
 * fills list_, the words filter turns that into rows_, and the screen is told to draw; an edit
 * comes back through the screen's record and goes out through the store. Since rows_ is filtered
 * and sorted, it is tied to list_ by RecordID and not by position. The shown grouping's record ID
 * steers updates and its number steers member calls, while pending_ turns the next save into an
 * insert. After a successful write the list or the members are read again instead of being
 * patched.
 */
#include "groupings/groupings_form_logic.h"

#include "core/data/request_envelope.h"
#include "core/values/field_value.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "groupings/grouping_fields.h"
#include "groupings/groupings_form_texts.h"
#include "groupings/member_export.h"

#include <QThread>

#include <QLocale>

namespace quorvane::groupings
{

using core::FieldValue;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Recordset;

namespace
{
// True means the command must stop, and the notice has then already been shown, so callers return
// without a message of their own. The user ID has to match exactly, case included.
bool readOnly(const core::SessionState& s)
{
    if (s.CurrentUserID != QLatin1String("READONLY"))
        return false;
    core::ShowReadOnlyNotice();
    return true;
}

QChar systemDecimalMark()
{
    const QString mark = QLocale().decimalPoint();
    return mark.isEmpty() ? QLatin1Char('.') : mark.at(0);
}
} // namespace

GroupingsFormLogic::GroupingsFormLogic(core::SessionState& session, GroupingStore& store,
                                       GroupingsScreen& screen)
    : session_(session), store_(store), screen_(screen)
{
}

void GroupingsFormLogic::firstActivation(const QString& today)
{
    refreshGroups();
    displayFirstActivity(today);
}

bool GroupingsFormLogic::refreshGroups()
{
    std::optional<Recordset> rs = store_.list();
    if (!rs)
        return false; // the list read before stays
    list_ = std::move(*rs);
    displayGroupData();
    return true;
}

void GroupingsFormLogic::displayGroupData()
{
    // Rebuilds the visible rows from list_ without a new read. Rows that the filter drops stay in
    // list_ and can still be found there by record ID or number.
    rows_.clear();
    for (int r = 0; r < list_.rowCount(); ++r) {
        const QString name =
            core::NullToEmpty(list_.value(r, QStringLiteral("GroupName"))).toText();
        if (!PassesWords(name, words_))
            continue;
        GroupingRow row;
        row.recordID = list_.value(r, QStringLiteral("RecordID")).toInteger();
        row.number = core::NullToEmpty(list_.value(r, QStringLiteral("GroupNumber"))).toText();
        row.type = core::NullToEmpty(list_.value(r, QStringLiteral("GroupType"))).toText();
        row.name = name;
        row.endDate = core::FormatDateSql(list_.value(r, QStringLiteral("EndDate")));
        row.shownEndDate = row.endDate == QLatin1String(kNoEndDate) ? QString() : row.endDate;
        rows_.append(row);
    }
    // Nothing is sorted here. The rows keep the recordset's order and are labelled Date ascending,
    // so the store has to deliver them that way; a sort the user chose before is dropped.
    sortColumn_ = SortColumn::Date;
    descending_ = false;
    screen_.showList(rows_, sortColumn_, descending_);
}

// Needed because a row number in rows_ says nothing about list_: after a filter or sort, row 7 of
// list_ may stand first. Gives the first match, or -1 when there is none.
int GroupingsFormLogic::recordsetRowOf(qint64 recordID) const
{
    for (int r = 0; r < list_.rowCount(); ++r)
        if (list_.value(r, QStringLiteral("RecordID")).toInteger() == recordID)
            return r;
    return -1;
}

void GroupingsFormLogic::displayFirstActivity(const QString& today)
{
    if (rows_.isEmpty()) {
        newGrouping();
        return;
    }
    const int row = OpeningRow(rows_, today);
    screen_.setCurrentRow(row);
    const int rsRow = recordsetRowOf(rows_[row].recordID);
    if (rsRow >= 0)
        showRecordsetRow(rsRow);
}

void GroupingsFormLogic::showRow(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    const int rsRow = recordsetRowOf(rows_[row].recordID);
    if (rsRow >= 0)
        showRecordsetRow(rsRow);
}

// Expects a row of list_, not of rows_; callers translate through recordsetRowOf or search list_
// themselves. The shown state is set before refreshMembers at the end, which reads shownNumber_
// for its query and its caption.
void GroupingsFormLogic::showRecordsetRow(int r)
{
    // Showing a grouping drops a pending new one.
    pending_ = false;
    screen_.setAddPending(false);
    shownRecordID_ = list_.value(r, QStringLiteral("RecordID")).toInteger();
    hasShown_ = true;
    GroupingRecord rec;
    rec.number = core::NullToEmpty(list_.value(r, QStringLiteral("GroupNumber"))).toText();
    rec.name = core::NullToEmpty(list_.value(r, QStringLiteral("GroupName"))).toText();
    rec.comment = core::NullToEmptyTrim(list_.value(r, QStringLiteral("Comment")));
    rec.quantity = ShownQuantity(list_.value(r, QStringLiteral("Montant")), systemDecimalMark());
    rec.endDate = ShownEndDate(list_.value(r, QStringLiteral("EndDate")));
    shownNumber_ = rec.number;
    screen_.showRecord(rec);
    ActivityFields activity;
    activity.code = core::NullToEmptyTrim(list_.value(r, QStringLiteral("Code")));
    activity.startDate = core::FormatDateSql(list_.value(r, QStringLiteral("StartDate")));
    activity.percent = ShownPercent(list_.value(r, QStringLiteral("PourCent")));
    activity.finished = Flag(list_.value(r, QStringLiteral("Obsolete")));
    activity.fixedPrice = Flag(list_.value(r, QStringLiteral("TimeAccounting")));
    activity.billable = Flag(list_.value(r, QStringLiteral("Billable")));
    screen_.showActivityFields(activity);
    refreshMembers();
}

void GroupingsFormLogic::sortBy(SortColumn column, bool marked)
{
    if (marked) {
        // This has to come before sortColumn_ is overwritten, or a new column would look like a
        // repeated one. From Date ascending, a click on Date gives descending and another gives
        // ascending; a click on a different column starts ascending.
        descending_ = (column == sortColumn_ && !descending_);
        sortColumn_ = column;
    }
    // Unmarked clicks apply the current sort again, whatever header was clicked.
    qint64 current = 0;
    if (hasShown_)
        current = shownRecordID_;
    SortRows(rows_, sortColumn_, descending_);
    screen_.showList(rows_, sortColumn_, descending_);
    // Sorting moves the rows, so the highlight is found again by record ID: a grouping that went
    // from row 0 to row 5 keeps it. If the filter hides the shown grouping, -1 clears the
    // highlight.
    int at = -1;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].recordID == current)
            at = i;
    screen_.setCurrentRow(at);
}

void GroupingsFormLogic::newGrouping()
{
    if (pending_)
        return;
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    screen_.setAddPending(true);
    QString number;
    QString name;
    if (!screen_.askNewGrouping(number, name) || number.isEmpty()) {
        screen_.setAddPending(false);
        return;
    }
    // Any row of the team with the number counts: a retired grouping or an activity would hand
    // its members to the new grouping.
    const std::optional<bool> used = store_.numberInUse(number);
    // Three answers are possible: no value means the check failed, true means taken, false means
    // free. Only false goes on, and within this branch a value can only be true, which settles the
    // message.
    if (!used || *used) {
        core::ShowMessage(used ? texts::kDuplicateNumber.in(session_.UiLanguage)
                               : texts::kCheckFailed.in(session_.UiLanguage),
                          MsgIcon::Critical, MsgButtons::Ok,
                          QStringLiteral("Vovuvi exclamation.wav"));
        screen_.setAddPending(false);
        return;
    }
    // Nothing is in the store yet; save does the insert. shownRecordID_ and shownNumber_ still
    // belong to the grouping shown before, which is why addMember tests pending_.
    pending_ = true;
    screen_.showNewRecord(number, name);
}

bool GroupingsFormLogic::save()
{
    if (readOnly(session_))
        return false;
    const GroupingRecord rec = screen_.record();
    if (core::TrimBlanks(rec.number).isEmpty())
        return false;
    if (core::TrimBlanks(rec.name).isEmpty()) {
        core::ShowMessage(texts::kNameMissing.in(session_.UiLanguage), MsgIcon::Critical);
        return false;
    }
    if (!pending_ && !hasShown_)
        return false;
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const WriteOutcome out = pending_ ? store_.insert(rec) : store_.update(shownRecordID_, rec);
    if (out != WriteOutcome::Written) {
        // The edits stay red and a pending new grouping stays pending.
        core::ShowMessage(out == WriteOutcome::Duplicate
                              ? texts::kDuplicateNumber.in(session_.UiLanguage)
                              : texts::kSaveFailed.in(session_.UiLanguage),
                          MsgIcon::Critical);
        return false;
    }
    const QString savedNumber = core::SqlText(FieldValue(rec.number), 50);
    refreshGroups();
    screen_.resetToBlack();
    int rsRow = -1;
    for (int r = 0; r < list_.rowCount() && rsRow < 0; ++r)
        if (list_.value(r, QStringLiteral("GroupNumber"))
                .toText()
                .compare(savedNumber, Qt::CaseInsensitive) == 0)
            rsRow = r;
    // Used when no listed row has the number, for example because the filter hides it: the last
    // row is highlighted, row 4 of five, or -1 in an empty list.
    int listRow = rows_.isEmpty() ? -1 : int(rows_.size()) - 1;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].number == rec.number) {
            listRow = i;
            break;
        }
    screen_.setCurrentRow(listRow);
    pending_ = false;
    // Goes through list_, so a saved grouping that the filter keeps out of the rows is still
    // shown.
    if (rsRow >= 0)
        showRecordsetRow(rsRow);
    screen_.setAddPending(false);
    return true;
}

QString GroupingsFormLogic::QuantityTotal(const Recordset& members, QChar decimalMark)
{
    // No members gives an empty text, whereas members whose quantities add up to nothing give "0
    // ".
    if (members.rowCount() == 0)
        return QString();
    // Cents are added as whole numbers so that the total is exact.
    qint64 cents = 0;
    for (int r = 0; r < members.rowCount(); ++r) {
        // Taking the dot out turns a text with two decimals into cents: "12.50" becomes 1250. The
        // sum depends on FormatFieldAmount giving two decimals for a whole number too, since "12"
        // would count as 12 cents.
        QString amount =
            core::FormatFieldAmount(core::NullToZero(members.value(r, QStringLiteral("Quantity"))));
        cents += qint64(core::ParseNumber(FieldValue(amount.remove(QLatin1Char('.')))));
    }
    // The sign is put aside because the division would lose it: -5 / 100 is 0, yet -5 cents must
    // read "-0.05 ".
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    QString text = QString::number(a / 100);
    if (a % 100) {
        // The remainder is padded to two digits, then one closing zero is dropped: 1205 gives
        // 12.05, 1250 gives 12.5, and 1200 skips this and gives 12.
        QString frac = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
        if (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        text += decimalMark + frac;
    }
    return (negative ? QStringLiteral("-") : QString()) + text + QLatin1Char(' ');
}

void GroupingsFormLogic::refreshMembers()
{
    std::optional<Recordset> rs = store_.members(shownNumber_);
    if (rs)
        members_ = std::move(*rs);
    screen_.showMembers(members_, QuantityTotal(members_, systemDecimalMark()),
                        texts::kMemberFrame.in(session_.UiLanguage).arg(shownNumber_));
}

bool GroupingsFormLogic::addMember(const QString& contactNumber, const QString& contactName)
{
    if (readOnly(session_))
        return false;
    if (contactNumber.isEmpty()) {
        core::ShowMessage(texts::kShowCardFirst.in(session_.UiLanguage), MsgIcon::Critical);
        return false;
    }
    // While a new grouping is pending, shownNumber_ still names the former one, and the contact
    // would be added there.
    if (!hasShown_ || pending_)
        return false;
    if (core::ShowMessage(
            texts::kAddQuestion.in(session_.UiLanguage).arg(contactName, shownNumber_),
            MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    const WriteOutcome out = store_.addMember(contactNumber, shownNumber_);
    if (out == WriteOutcome::Duplicate) {
        core::ShowMessage(texts::kAlreadyMember.in(session_.UiLanguage), MsgIcon::Critical);
        return false;
    }
    if (out == WriteOutcome::Failed) {
        core::ShowMessage(texts::kAddFailed.in(session_.UiLanguage), MsgIcon::Critical);
        return false;
    }
    refreshMembers();
    return true;
}

// Asks no question, unlike addMember, so a confirmation is up to the caller. The removal goes by
// shownNumber_, and a failure in the store leaves members_ as it was.
bool GroupingsFormLogic::removeMembers(const QStringList& contactNumbers)
{
    if (readOnly(session_))
        return false;
    if (!store_.removeMembers(contactNumbers, shownNumber_)) {
        core::ShowMessage(texts::kRemoveFailed.in(session_.UiLanguage), MsgIcon::Critical);
        return false;
    }
    refreshMembers();
    return true;
}

bool GroupingsFormLogic::showSelections(const QStringList& numbers, bool all)
{
    if (numbers.isEmpty())
        return false;
    std::optional<Recordset> rs = store_.selection(numbers, all);
    if (!rs) {
        core::ShowMessage(texts::kSelectionFailed.in(session_.UiLanguage), MsgIcon::Critical);
        return false;
    }
    selection_ = std::move(*rs);
    screen_.showSelection(selection_, all, texts::kSelectionFrame.in(session_.UiLanguage));
    return true;
}

bool GroupingsFormLogic::createFromSelection(const QStringList& chosen, bool memberSelection)
{
    // creating_ covers the stretch from the closed name dialog to done, so a second call arriving
    // meanwhile is dropped.
    if (readOnly(session_) || creating_)
        return false;
    const QString lang = session_.UiLanguage;
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    if (memberSelection && chosen.isEmpty()) {
        core::ShowMessage(texts::kChooseMember.in(lang), MsgIcon::Critical);
        return false;
    }
    const QString question =
        memberSelection ? texts::kAddSelectionsQuestion.in(lang) : texts::kAddAllQuestion.in(lang);
    if (core::ShowMessage(question, MsgIcon::Information, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    QString number;
    QString name;
    const bool answered = screen_.askNewGrouping(number, name);
    creating_ = true;
    screen_.setCreateBusy(true);
    // Exits after the busy mark go through done, which takes the mark off and hands its argument
    // back; a plain return from there on would leave creating_ set and block later calls.
    const auto done = [this](bool written) {
        creating_ = false;
        screen_.setCreateBusy(false);
        return written;
    };
    if (!answered || number.isEmpty())
        return done(false);
    // Any row of the team with the number is refused, as for Add: an obsolete grouping would
    // hand its members on.
    const std::optional<bool> used = store_.numberInUse(number);
    if (!used || *used) {
        core::ShowMessage(used ? texts::kDuplicateNumber.in(lang) : texts::kCheckFailed.in(lang),
                          MsgIcon::Critical, MsgButtons::Ok,
                          QString::fromLatin1(core::kSoundExclamation));
        return done(false);
    }
    const WriteOutcome out = store_.createWithMembers(number, name, chosen);
    // The second look at the number separates the causes. An empty optional is not equal to true,
    // so a check that fails here ends in the general message.
    if (out != WriteOutcome::Written) {
        // A key refused may be the number, taken meanwhile, or a member row.
        const bool taken = out == WriteOutcome::Duplicate && store_.numberInUse(number) == true;
        core::ShowMessage(taken ? texts::kDuplicateNumber.in(lang) : texts::kCreateFailed.in(lang),
                          MsgIcon::Critical);
        return done(false);
    }
    // The multiple mode is left first: it ends with no grouping shown, which would undo the
    // display made further down.
    screen_.leaveMultipleMode();
    refreshGroups();
    const QString saved = core::SqlText(FieldValue(number), 50);
    for (int i = 0; i < rows_.size(); ++i) {
        // The search runs over rows_, so a new grouping whose name the filter rejects is created
        // but not highlighted or shown.
        if (rows_[i].number.compare(saved, Qt::CaseInsensitive) == 0) {
            screen_.setCurrentRow(i);
            showRow(i);
            break;
        }
    }
    return done(true);
}

bool GroupingsFormLogic::confirmMemberExport(bool memberSelection, int selectedRows)
{
    const QString lang = session_.UiLanguage;
    if (memberSelection && selectedRows == 0) {
        core::ShowMessage(texts::kChooseContact.in(lang), MsgIcon::Critical);
        return false;
    }
    const QString question = memberSelection ? texts::kExportSelectionsQuestion.in(lang)
                                             : texts::kExportAllQuestion.in(lang);
    return core::ShowMessage(question, MsgIcon::Information, MsgButtons::YesNo) == MsgAnswer::Yes;
}

bool GroupingsFormLogic::writeMembers(const QList<int>& rows, const QString& folder,
                                      const QDateTime& now)
{
    const QString lang = session_.UiLanguage;
    // The name is appended as it stands, so folder has to end with a separator: "C:/out/" gives
    // "C:/out/Members.csv". The row numbers passed in are indexes into members_ as it is now.
    const QString path = folder + QStringLiteral("Members.csv");
    const core::CsvWriter csv =
        MemberExport::MembersCsv(session_, members_, rows, shownNumber_, now);
    if (!csv.save(path)) {
        core::ShowMessage(texts::kFileInUse.in(lang).arg(path), MsgIcon::Critical);
        return false;
    }
    core::ShowMessage(texts::kExportDone.in(lang).arg(path), MsgIcon::Information);
    return true;
}

QString GroupingsFormLogic::exportGroups(const QString& folder)
{
    const QString lang = session_.UiLanguage;
    // Takes list_, not rows_, so groupings hidden by the filter are exported too. The clock and
    // the wait are handed in as functions, and the wait blocks the calling thread.
    const QString path = MemberExport::SaveTasks(
        MemberExport::TasksCsv(list_), folder, [] { return QDateTime::currentDateTime(); },
        [](int ms) { QThread::msleep(ulong(ms)); });
    if (path.isEmpty()) {
        // Not even a substitute file could be written: the user is told, not left to guess.
        core::ShowMessage(texts::kFileInUse.in(lang).arg(folder + QStringLiteral("Tasks.csv")),
                          MsgIcon::Critical);
    } else if (!path.endsWith(QLatin1String("/Tasks.csv"))) {
        // The file went elsewhere: the user learns where.
        core::ShowMessage(texts::kExportDone.in(lang).arg(path), MsgIcon::Information);
    }
    // The members are read again if the shown number is still in list_. The loop serves as that
    // test, and hasShown_ keeps an empty shownNumber_ from matching a row without a number.
    for (int r = 0; r < list_.rowCount(); ++r) {
        if (list_.value(r, QStringLiteral("GroupNumber")).toText() == shownNumber_ && hasShown_) {
            refreshMembers();
            break;
        }
    }
    return path;
}

} // namespace quorvane::groupings
