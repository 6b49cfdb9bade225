/*
 * Keeps one person's statement for a chosen time bank, with its totals, captions and dated
 * adjustments, apart from the widgets that show them. A caller sets the person and the bank, then
 * ShowTimeSummary reads the rows and sums the two totals from which the footers and the balance
 * are worked out. Columns and captions follow the bank set at the time of the call, so after
 * setBank the rows must be read again before they match. CmdSaveAdjust checks an entry, stores it
 * through TimeBankStore and rereads the statement.
 */
#include "time/summary/form_releve_temps_logic.h"

#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "time/summary/form_releve_temps_texts.h"
#include "time/summary/form_time_sheet_summary_texts.h"

#include <cmath>

namespace quorvane::timesheets
{

using core::ColumnFormat;
using core::ColumnSpec;
using core::FieldValue;
using T = ReleveText;

namespace
{

QString text(T id)
{
    return ReleveTextOf(id);
}

qint64 minutesOf(const FieldValue& v)
{
    return qint64(std::llround(core::ParseNumber(core::NullToZero(v))));
}

// Positions count from 1, so position 3 reads index 2; a position below 1 must not be passed. A
// string too short to reach the position means the right is not given.
bool positionIsOne(const QString& permissions, int position)
{
    return permissions.size() >= position && permissions.at(position - 1) == QLatin1Char('1');
}

} // namespace

// The right starts from the session's permissions; an opener that decides otherwise calls
// setMayAdjust afterwards. The session is held by reference and must outlive this object.
FormReleveTempsLogic::FormReleveTempsLogic(core::SessionState& session)
    : session_(session), mayAdjust_(DefaultMayAdjust(session))
{
}

bool FormReleveTempsLogic::DefaultMayAdjust(const core::SessionState& session)
{
    return positionIsOne(session.UserPermissions, core::kTimeSheetViewingPosition) ||
           positionIsOne(session.UserPermissions, core::kUserAdministrationPosition);
}

// Trimming matters for the number: one made only of spaces becomes empty, and CmdSaveAdjust
// refuses an empty contact.
void FormReleveTempsLogic::setEmployee(const QString& contactNumber, const QString& fullName)
{
    contact_ = contactNumber.trimmed();
    name_ = fullName.trimmed();
}

bool FormReleveTempsLogic::ShowTimeSummary()
{
    // Starting from zero keeps a second read from adding to the first.
    credit_ = taken_ = 0;
    const TimeBankStore store(session_);
    const core::SqlStatement st = store.statement(contact_, bank_);
    core::ServerCallRetry call(session_, QStringLiteral("ShowTimeSummary"));
    const auto answer = call.ReturnRs(st);
    if (!call.ok() || !answer) {
        rows_ = core::Recordset();
        return false;
    }
    rows_ = *answer;
    // The column names must come from the same bank as the statement above, or the sums would look
    // for columns the answer does not hold.
    const TimeBankColumns c = ColumnsOf(bank_);
    for (int i = 0; i < rows_.rowCount(); ++i) {
        const core::RowReader r(rows_, i);
        // Each row is rounded before it is added, so two rows of 10.4 minutes total 20, not 21.
        credit_ += minutesOf(r.value(c.credit));
        taken_ += minutesOf(r.value(c.taken));
    }
    return true;
}

QList<ColumnSpec> FormReleveTempsLogic::columnSpecs() const
{
    const TimeBankColumns c = ColumnsOf(bank_);
    const bool overtime = bank_ == TimeBank::OverTime;
    // For OverTime the credit column is headed as time taken back and the taken column as overtime
    // worked. Training and the other banks differ only in the credit heading.
    const core::BilingualText credit = ReleveBilingual(
        overtime ? T::TimeTakenBack
                 : (bank_ == TimeBank::Training ? T::PlannedTime : T::AllottedTime));
    const core::BilingualText taken = ReleveBilingual(overtime ? T::OverTimeWorked : T::HoursTaken);
    // The inner lambda outlives this call, so it copies the pointer. That works because the names
    // passed are string literals, which last as long as the program.
    const auto signedOnly = [](const char* column) {
        return [column](const core::RowReader& r) {
            return SignedOnlyText(r.text(QString::fromLatin1(column)));
        };
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        {.column = QStringLiteral("PeriodStart"),
         .caption = ReleveBilingual(T::WeekOf),
         .widthTwips = 960,
         .format = ColumnFormat::Date,
         .alignment = centre},
        {.column = c.credit,
         .caption = credit,
         .widthTwips = 990,
         .format = ColumnFormat::Hours,
         .alignment = centre},
        {.column = c.taken,
         .caption = taken,
         .widthTwips = 1110,
         .format = ColumnFormat::Hours,
         .alignment = centre},
        {.column = QStringLiteral("ReviewedBy"),
         .caption = ReleveBilingual(T::ApprovedBy),
         .widthTwips = 1710,
         .alignment = centre,
         .cellText = signedOnly("ReviewedBy")},
        {.column = QStringLiteral("Date_Reviewed"),
         .caption = ReleveBilingual(T::ApprovedOn),
         .widthTwips = 1020,
         .format = ColumnFormat::Date,
         .alignment = centre},
        {.column = QStringLiteral("AuthorizedBy"),
         .caption = ReleveBilingual(T::AuthorizedBy),
         .widthTwips = 1710,
         .alignment = centre,
         .cellText = signedOnly("AuthorizedBy")},
        {.column = QStringLiteral("Date_Authorized"),
         .caption = ReleveBilingual(T::AuthorizedOn),
         .widthTwips = 1020,
         .format = ColumnFormat::Date,
         .alignment = centre},
    };
}

QString FormReleveTempsLogic::creditFooter() const
{
    return core::MinutesToHours(FieldValue(credit_)) + QLatin1Char(' ');
}

QString FormReleveTempsLogic::takenFooter() const
{
    return core::MinutesToHours(FieldValue(taken_)) + QLatin1Char(' ');
}

// The wording carries the sign: -90 is shown as the over-plan text followed by the hours for 90
// minutes, without a minus. A balance of exactly 0 counts as available.
QString FormReleveTempsLogic::balanceFooter() const
{
    const qint64 b = balance();
    if (b < 0)
        return text(T::OverPlan) + core::MinutesToHours(FieldValue(-b));
    return text(T::Available) + core::MinutesToHours(FieldValue(b));
}

QString FormReleveTempsLogic::adjustCaption() const
{
    const T words = bank_ == TimeBank::OverTime   ? T::TakenBackWords
                    : bank_ == TimeBank::Training ? T::PlannedWords
                                                  : T::AllottedWords;
    return text(T::ApproveThis) + text(words);
}

QString FormReleveTempsLogic::bankCaption(TimeBank bank)
{
    // There is no default case, so a compiler that checks enum switches can point out a bank added
    // later. OverTime leaves the switch for the final return, which also gives every path a value.
    switch (bank) {
    case TimeBank::Vacation:
        return text(T::Vacation);
    case TimeBank::SickTime:
        return text(T::SickTime);
    case TimeBank::Training:
        return text(T::Training);
    case TimeBank::OverTime:
        break;
    }
    return text(T::OverTime);
}

// The opening text is empty in English, so the title starts with the bank there ("Sick time for
// ...") and with "Relevé de" in French.
QString FormReleveTempsLogic::reportTitle() const
{
    return text(T::ReportOf) + bankCaption(bank_) + text(T::ReportFor) + name_;
}

std::optional<QString> FormReleveTempsLogic::DateOnLeaving(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QString();
    const QString normal = core::NormalizeDate(FieldValue(t));
    // The length check alone is not enough: 2024-02-30 has ten characters, but QDate knows no such
    // day, so the result is nullopt.
    if (normal.size() != 10 || !QDate::fromString(normal, QStringLiteral("yyyy-MM-dd")).isValid())
        return std::nullopt;
    return normal;
}

QString FormReleveTempsLogic::HoursOnLeaving(const QString& typed)
{
    return core::MinutesToHours(FieldValue(core::HoursToMinutes(typed)));
}

// The checks run in a fixed order: read-only user, right, date, hours. The first that fails shows
// its message and returns its own outcome, so nothing is stored until all four have passed.
AdjustOutcome FormReleveTempsLogic::CmdSaveAdjust(const QString& dateText, const QString& hoursText)
{
    if (session_.CurrentUserID.compare(QLatin1String("READONLY"), Qt::CaseInsensitive) == 0) {
        core::ShowReadOnlyNotice();
        return AdjustOutcome::ReadOnly;
    }
    // The right the opener gave, whatever the window shows.
    if (!mayAdjust_ || contact_.isEmpty()) {
        core::ShowMessage(text(T::AdjustmentNotAllowed), core::MsgIcon::Critical);
        return AdjustOutcome::NotAllowed;
    }
    const std::optional<QString> date = DateOnLeaving(dateText);
    // An empty box and a text that is no date are refused alike. The test for a missing value must
    // stay first, because reading through an empty optional is undefined.
    if (!date || date->isEmpty()) {
        core::ShowMessage(text(T::EnterEffectiveDate), core::MsgIcon::Critical,
                          core::MsgButtons::Ok, QString::fromLatin1(core::kSoundExclamation));
        return AdjustOutcome::NoDate;
    }
    // Rounding comes before the zero test, so an entry worth under half a minute is refused as no
    // hours. Only zero is refused; a negative amount goes on to the store.
    const qint64 minutes = qint64(std::llround(core::HoursToMinutes(hoursText)));
    if (minutes == 0) {
        core::ShowMessage(text(T::EnterAdjustment), core::MsgIcon::Critical, core::MsgButtons::Ok,
                          QString::fromLatin1(core::kSoundExclamation));
        return AdjustOutcome::NoHours;
    }
    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    TimeBankStore store(session_);
    if (store.addAdjustment(contact_, *date, bank_, minutes) != WriteResult::Stored) {
        core::ShowMessage(text(T::AdjustmentFailed), core::MsgIcon::Critical);
        return AdjustOutcome::Failed;
    }
    // The adjustment is already stored here, so the outcome stays Saved even when this reread
    // fails and leaves the statement empty.
    ShowTimeSummary();
    return AdjustOutcome::Saved;
}

} // namespace quorvane::timesheets
