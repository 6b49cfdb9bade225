/*
 * Works out what the entry editor shows for one stored time entry, from its row and the window's
 * context, without touching a widget. The order matters: values are first read as stored, then the
 * missing expense account and the Administration type override some of them near the end.
 */
#include "time/entry/ges_temps_entry_fill.h"

#include "core/values/value_routines.h"
#include "time/entry/ges_temps_activity_pick.h"

namespace quorvane::timesheets
{

using core::RowReader;

EntryFill EntryFill::fromRow(const RowReader& row, const EntryFillContext& context)
{
    const bool fr = context.french;
    EntryFill f;
    // A row flagged ScheduledTime is offered for adding; any other is an entry to modify.
    f.changeMode = !row.flag(QStringLiteral("ScheduledTime"));
    if (f.changeMode)
        f.saveCaption = fr ? QStringLiteral("&Modifier") : QStringLiteral("&Modify");
    else
        f.saveCaption = fr ? QStringLiteral("&Ajouter") : QStringLiteral("&Add");
    if (context.frameEnabled)
        f.eraseVisible = f.changeMode;
    f.recordID = row.integer(QStringLiteral("RecordID"));

    f.overtime = row.flag(QStringLiteral("Overtime"));
    f.highlightText = f.overtime ? QColor(0, 0, 255) : QColor(Qt::black);
    const double rate = core::ParseNumber(row.value(QStringLiteral("OvertimeRate")));
    // Both rates are exact in binary, so comparing with == works; any other rate selects option 0.
    f.rateOption = rate == 1.5 ? 1 : rate == 2.0 ? 2 : 0;

    f.tax1Checked = !row.trimmed(QStringLiteral("Tax1GLaccount")).isEmpty();
    f.tax2Checked = !row.trimmed(QStringLiteral("Tax2GLaccount")).isEmpty();
    f.amount = core::FormatFieldAmount(row.value(QStringLiteral("Amount")));
    // A zero amount is shown as empty. This must precede the tax lines, which test for an empty
    // text.
    if (core::ParseNumber(core::FieldValue(f.amount)) == 0)
        f.amount.clear();
    f.tax1Shown = !f.amount.isEmpty() && context.tax1Rated;
    f.tax2Shown = !f.amount.isEmpty() && context.tax2Rated;

    const QDateTime start = row.dateTime(QStringLiteral("ActivityDateTime"));
    const int h = start.isValid() ? start.time().hour() : 0;
    const int m = start.isValid() ? start.time().minute() : 0;
    // Midnight is the form of an entry without a start time.
    if (h != 0 || m != 0) {
        // Items are one past the value: 9:30 gives 10 and 31, and 0:15 gives 1 and 16.
        f.startHourItem = h + 1;
        f.startMinuteItem = m + 1;
    }

    const bool reviewer =
        context.right == SheetRight::Approve || context.right == SheetRight::Authorize;
    // A reviewer gets the reference only while saving is not offered, and the description is then
    // lower.
    f.referenceOffered = reviewer && !context.saveVisible;
    f.descriptionHeightTwips = f.referenceOffered ? 780 : 1125;
    if (f.referenceOffered)
        f.reference = row.text(QStringLiteral("BillReference"));

    f.duration = core::MinutesToHours(row.value(QStringLiteral("ActivityMinutes")));
    f.description = row.text(QStringLiteral("Description"));

    f.amountLocked = row.trimmed(QStringLiteral("TaskGLAccountExpense")).isEmpty();
    if (f.amountLocked)
        f.amount.clear();
    f.amountTip = ActivityPick::amountTipFor(f.amountLocked, fr);

    const QString activity = row.trimmed(QStringLiteral("ActivityNumber"));
    // Without a list, or without a match, activityRow keeps its initial value; among duplicates
    // the first row wins.
    if (context.activities) {
        for (int i = 0; i < context.activities->rowCount(); ++i) {
            if (RowReader(*context.activities, i).trimmed(QStringLiteral("GroupNumber")) ==
                activity) {
                f.activityRow = i;
                break;
            }
        }
    }
    // Comes after the stored overtime and rate are read, so that it can override them: an
    // Administration entry stored at 1.5 ends with overtime off and option 0.
    f.overtimeEnabled =
        row.trimmed(QStringLiteral("ActivityType")) != QLatin1String("Administration");
    // Clearing the box sets the rate back to 1.
    if (!f.overtimeEnabled) {
        f.overtime = false;
        f.rateOption = 0;
    }
    return f;
}

} // namespace quorvane::timesheets
