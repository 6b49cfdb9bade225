#pragma once

#include "core/ui/column_spec.h"

#include <QList>
#include <QString>
#include <array>

namespace quorvane::timesheets
{

// The activity picker of the time-sheet window: its four shown columns with their texts, the
// person's saved layout of their widths (kept in Contacts.FAB) and the sort a heading click
// asks for. Pure rules, so that the window and a test see the same grid.
class GesTempsActivityGrid
{
public:
    // The shown columns in order: number, type, name and client.
    static inline const std::array<const char*, 4> kColumns{"GroupNumber", "GroupType", "GroupName",
                                                            "ContactName"};
    // In twips, until a saved layout or the user's dragging says otherwise.
    static constexpr std::array<int, 4> kDefaultWidths{720, 750, 1590, 150};

    // The four columns with those widths, then a hidden RecordID that breaks sort ties. In
    // English the standard activities show their English names.
    static QList<core::ColumnSpec> columns(const std::array<int, 4>& widths, bool english);

    // The widths a saved layout gives: a text without ";;" keeps every present width; else
    // each number followed by a blank is one width, and the first piece without a blank after
    // it keeps that width and the ones after it.
    static std::array<int, 4> readLayout(const QString& layoutText, std::array<int, 4> present);
    // The layout text of the present widths: each whole number of twips and a blank, 0 for a
    // column hidden or narrower than 50 twips, then ";;".
    static QString layoutText(const std::array<int, 4>& widths, const std::array<bool, 4>& shown);

    // The statement's name of a shown column, for the list's ORDER BY; empty for any other.
    static QString orderColumn(const QString& listColumn);
    // The client as the grid shows it: the name, and ", " and the first name when there is one.
    static QString clientText(const QString& name, const QString& firstName);
};

} // namespace quorvane::timesheets
