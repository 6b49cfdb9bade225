#pragma once

#include "core/data/row_reader.h"
#include "core/ui/cell_style.h"
#include "core/ui/column_spec.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>

namespace quorvane::timesheets
{

// What the entry grid's layout depends on: the view shown, the comment switch, whether the
// database server shows activity numbers, the language and the five resizable widths.
struct EntryGridLayout {
    // The positions of the resizable columns in widths.
    enum Resizable { Hours, Overtime, Expenses, Activity, ActivityName };
    static constexpr int kHiddenAtOrBelow = 150;

    bool dayView = true;
    bool comments = false;
    bool activityNumber = false;
    bool french = true;
    // In twips: hours, overtime, expenses, activity type or number, activity name.
    std::array<int, 5> widths{690, 810, 810, 1200, 1800};
};

// The entry grid of the time-sheet window: its columns for the day, week and month views, the
// texts of its computed cells and the colours of its rows. Pure rules over a row, so that the
// window and a test see the same cells.
class GesTempsEntryGrid
{
public:
    static inline const QColor kDarkBlue{0, 0, 192};
    static inline const QColor kScheduleBack{224, 255, 255};
    static inline const QColor kCommentBack{224, 224, 224};
    static inline const QColor kAscending{255, 0, 0};
    static inline const QColor kDescending{0, 0, 255};

    // The shown columns in display order, then a hidden RecordID that breaks sort ties. A
    // resizable column of 150 twips or less is left out.
    static QList<core::ColumnSpec> columns(const EntryGridLayout& layout);
    // The resizable slot a grid column stands for, -1 for the date, comment and RecordID.
    static int resizableSlot(const QString& column, bool activityNumber);

    // Dark blue text on overtime rows, light cyan background on schedule rows.
    static core::CellStyle rowStyle(const core::RowReader& row);

    static bool isSchedule(const core::RowReader& row);
    static bool isOvertime(const core::RowReader& row);

    // The computed cells.
    static QString hoursText(const core::RowReader& row);
    static QString overtimeText(const core::RowReader& row, bool french);
    static QString amountText(const core::RowReader& row, bool french);
    static QString weeklyDateText(const core::RowReader& row, bool french);
    static QString activityNameText(const core::RowReader& row, bool french);
    static QString commentText(const core::RowReader& row);
};

} // namespace quorvane::timesheets
