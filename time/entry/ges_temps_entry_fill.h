#pragma once

#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "time/sheets/sheet_rights.h"

#include <QColor>
#include <QString>
#include <optional>

namespace quorvane::timesheets
{

// What the day view knows when an entry is chosen: the editor's frame, the user's right on the
// person, whether each tax has a rate and the activity list shown.
struct EntryFillContext {
    bool french = true;
    bool frameEnabled = true;
    bool saveVisible = true;
    SheetRight right = SheetRight::View;
    bool tax1Rated = false;
    bool tax2Rated = false;
    const core::Recordset* activities = nullptr;
};

// Every value the entry editor takes from a chosen TimeByDay row, in the order the editor is
// filled: the rate after the overtime box (whose change resets the rate), the duration after
// the start (whose change moves the end).
struct EntryFill {
    qint64 recordID = 0;
    // Change mode for a time entry, add mode for a schedule row.
    bool changeMode = true;
    QString saveCaption;
    // Left as it is when the frame is disabled.
    std::optional<bool> eraseVisible;
    bool overtime = false;
    QColor highlightText;
    // OptionRealTime index: 0 for 1, 1 for 1½, 2 for 2.
    int rateOption = 0;
    bool tax1Checked = false;
    bool tax2Checked = false;
    QString amount;
    bool tax1Shown = false;
    bool tax2Shown = false;
    // List positions: 0 the blank item, k + 1 the value k. The end lists go blank.
    int startHourItem = 0;
    int startMinuteItem = 0;
    bool referenceOffered = false;
    QString reference;
    int descriptionHeightTwips = 1125;
    QString duration;
    QString description;
    // No expense account on the entry's activity: the amount is locked, grey and empty.
    bool amountLocked = false;
    QString amountTip;
    // The activity list's row of the entry's activity, -1 when it is not listed.
    int activityRow = -1;
    // Administrative entries take no overtime.
    bool overtimeEnabled = true;

    static EntryFill fromRow(const core::RowReader& row, const EntryFillContext& context);
};

} // namespace quorvane::timesheets
