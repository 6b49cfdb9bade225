#pragma once

#include "core/data/recordset.h"

#include <QList>
#include <QString>
#include <array>

namespace quorvane::agenda
{

// One activity the agenda's picker offers for a schedule entry.
struct PickerActivity {
    QString number;
    QString type;
    QString name;   // as shown: the English name of a standard activity in English
    QString client; // as shown: the client's name, then ", " and its first name
    qint64 recordID = 0;
};

enum class SortColour { Black, Red, Blue };

// The rows of the activity picker, their heading sort and the widths of its four columns. The
// rows come from the person's memberships; sorting reorders them in memory.
class ActivityPicker
{
public:
    static constexpr int kColumns = 4; // number, type, name, client

    ActivityPicker();

    // The person's activities as read, in the picker's current order.
    void setRows(const core::Recordset& rs, bool english);
    const QList<PickerActivity>& rows() const { return rows_; }

    // A heading click: ascending, or descending when that column is red; ties keep RecordID
    // order. Answers the order text the next load uses.
    QString sortBy(int column);
    SortColour colour(int column) const { return colours_[size_t(column)]; }
    const QString& sortOrder() const { return sortOrder_; }

    // The first row of that activity number, or -1.
    int find(const QString& number) const;

    // Widths in twips; a stored layout text holding ";;" gives up to four of them, each
    // number followed by a blank.
    const std::array<int, kColumns>& widths() const { return widths_; }
    void setWidths(const std::array<int, kColumns>& w) { widths_ = w; }
    void applyLayoutText(const QString& layout);

private:
    void sortRows(int column, bool descending);

    QList<PickerActivity> rows_;
    std::array<int, kColumns> widths_{720, 750, 1590, 150};
    std::array<SortColour, kColumns> colours_{};
    QString sortOrder_;
    int sortColumn_ = 0;
    bool descending_ = false;
};

} // namespace quorvane::agenda
