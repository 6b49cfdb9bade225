#pragma once

#include "core/data/row_reader.h"
#include "core/ui/cell_style.h"
#include "core/values/bilingual_text.h"
#include "core/values/twips.h"

#include <QString>
#include <Qt>
#include <functional>

namespace quorvane::core
{

// How a grid column shows its stored value; each is one of the shared value routines.
enum class ColumnFormat {
    Text,       // as stored (Null blank)
    Trimmed,    // NullToEmptyTrim
    Integer,    // a whole number (Null blank)
    Money,      // two decimals, FormatFieldAmount (Null blank)
    Date,       // FormatDateSql: "yyyy-mm-dd", blank for the empty dates
    DateTime,   // FormatDateTimeSql: "yyyy-mm-dd hh:nn:ss"
    DateTimeHM, // FormatDateTimeHM: "yyyy-mm-dd - hh:nn"
    Hours,      // a count of minutes as MinutesToHours writes it ("02h30")
    YesNo,      // 0 "Non"/"No", 1 "Oui"/"Yes", Null blank, anything else as stored
    CheckBox,   // a check box ticked for a non-zero value, no text
};

// One column of a grid: the recordset column it shows, its caption in both languages, its width
// in twips and how its cells look. The column names of a grid's specs are its sort whitelist.
// Written with designated initialisers:
//   {.column = "Numero", .caption = {"Numéro", "Number"}, .widthTwips = 810,
//    .alignment = Qt::AlignCenter}
struct ColumnSpec {
    using CellText = std::function<QString(const RowReader& row)>;
    using CellStyler = std::function<CellStyle(const RowReader& row)>;

    // The recordset column (found without regard to case); a plain identifier when sortable.
    QString column{};
    BilingualText caption{};
    int widthTwips = 1050;
    ColumnFormat format = ColumnFormat::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    // Offered to the header-click sort and to stored sort texts.
    bool sortable = true;
    // When set, gives the cell's text in place of the format (a name with its first name, a
    // type's display name).
    CellText cellText{};
    // When set, the cell's look over its row's.
    CellStyler cellStyle{};

    // The text a cell of this column shows for the row, in the language given ("FRENCH" or
    // another); empty for a check box.
    QString displayText(const RowReader& row, const QString& uiLanguage) const;
    // Qt::Checked or Qt::Unchecked for a check box column.
    Qt::CheckState checkState(const RowReader& row) const;

    // Twips (a fifteenth of a logical pixel) to the view's pixels and back.
    int widthPixels() const { return twipsToPixels(widthTwips); }
    static int twipsToPixels(int twips);
    static int pixelsToTwips(int pixels) { return PixelsToTwips(pixels); }
    static constexpr int kTwipsPerPixel = core::kTwipsPerPixel;
};

} // namespace quorvane::core
