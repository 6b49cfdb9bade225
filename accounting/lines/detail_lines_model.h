#pragma once

#include "accounting/lines/detail_lines.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>
#include <optional>

namespace quorvane::accounting
{

// How a line grid shows the numbers of one column.
enum class LineFormat {
    None,        // as held: texts whole, numbers in their shortest form
    Decimals,    // "#0.00##": two to four decimals
    DecimalsPad, // "#0.00## ": the same followed by one blank
    Amount,      // "#0.00"
    AmountPad,   // "#0.00 ": two decimals followed by one blank
};

// What a grid layout sets on one column of the model.
struct LineColumnLook {
    QString heading;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    LineFormat format = LineFormat::None;
    std::optional<QColor> background;
};

// The line table as a grid shows it: 25 columns a row, column c holding element c + 1, row r
// holding row r + 1. The model never changes the table; a caller that changed it calls
// refresh(), then lays the grid out again.
class DetailLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kElements = 25;

    explicit DetailLinesModel(const DetailLines& lines, QObject* parent = nullptr);

    void refresh();
    // Every column back to its plain form, without heading.
    void clearLooks();
    void setLook(int column, const LineColumnLook& look);
    const LineColumnLook& look(int column) const { return looks_[column]; }

    // Element e (1 to 25) of a row, as the document's other readers see it.
    static QVariant element(const DetailLine& line, int e);
    // The text of a value in a format, with the regional decimal mark.
    static QString formatted(const QVariant& value, LineFormat format);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const DetailLines& lines_;
    QVector<LineColumnLook> looks_;
};

} // namespace quorvane::accounting
