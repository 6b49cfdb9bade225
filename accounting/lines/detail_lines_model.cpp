/*
 * Shows the line table to a Qt view as read-only cells and keeps each column's look (heading,
 * alignment, format, colour) apart from the data. Cell text is made on request: data() takes the
 * row from the table, element() picks the value by number, and formatted() turns it into text in
 * the column's format. Nothing here watches the table, so a change to it reaches the view only
 * through refresh(), while setLook() and clearLooks() announce their own changes.
 */
#include "accounting/lines/detail_lines_model.h"

#include "accounting/lines/line_taxes.h"

#include <QLocale>

namespace quorvane::accounting
{

using core::Money;

// The table is held by reference and must outlive the model. looks_ gets all its entries here,
// which lets data() and headerData() index it by column without testing its size.
DetailLinesModel::DetailLinesModel(const DetailLines& lines, QObject* parent)
    : QAbstractTableModel(parent), lines_(lines), looks_(kElements)
{
}

void DetailLinesModel::refresh()
{
    // A full reset, since the change may have added or removed rows: views drop their current cell
    // and selection and read everything again. The looks stay as they are.
    beginResetModel();
    endResetModel();
}

void DetailLinesModel::clearLooks()
{
    looks_ = QVector<LineColumnLook>(kElements);
    emit headerDataChanged(Qt::Horizontal, 0, kElements - 1);
    // Without rows the last index would be built from row -1, so only the headings are announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, kElements - 1));
}

void DetailLinesModel::setLook(int column, const LineColumnLook& look)
{
    if (column < 0 || column >= kElements)
        return;
    looks_[column] = look;
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

QVariant DetailLinesModel::element(const DetailLine& l, int e)
{
    // Wrapped under their own types, not as double or text, so that formatted() can recognise them
    // and keep their exact digits.
    auto money = [](Money m) { return QVariant::fromValue(m); };
    auto decimal = [](LineDecimal d) { return QVariant::fromValue(d); };
    switch (e) {
    case 1:
        return l.RowNumber;
    case 2:
        return l.Line_Number;
    case 3:
        return l.Revision;
    case 4:
        return l.EffectiveDate;
    case 5:
        return l.CreditGLAccount;
    case 6:
        return l.GLaccountName;
    case 7:
        return money(l.CreditAmount);
    case 8:
        return l.Reference;
    case 9:
        return l.Description1;
    case 10:
        return l.AssetNumber;
    case 11:
        return l.Comment;
    case 12:
        return money(l.Tax1Amount);
    case 13:
        return money(l.Tax2Amount);
    case 14:
        return money(l.TAX3amount);
    case 15:
        return l.TAX1applies;
    case 16:
        return l.TAX2applies;
    case 17:
        return l.TAX3applies;
    case 18:
        return decimal(l.Qty_Paid);
    case 19:
        return l.LineState;
    case 20:
        return l.LastUpdatedBy;
    case 21:
        return decimal(l.UnitPrice);
    case 22:
        return money(l.LineTotal);
    default:
        // Elements 23 to 25 have no field; the invalid value becomes an empty text in every
        // format.
        return {};
    }
}

// The value's type is tested before the format, so numbers without a format still pass through
// GeneralText(): 10.00 shows as "10" under None and "10.00" under Amount. A text is left alone
// under None but read as a number under the other formats.
QString DetailLinesModel::formatted(const QVariant& value, LineFormat format)
{
    const QChar mark = QLocale().decimalPoint().front();
    LineDecimal d;
    // Numbers come as their exact decimal, never as a double.
    if (value.metaType() == QMetaType::fromType<LineDecimal>())
        d = value.value<LineDecimal>();
    else if (value.metaType() == QMetaType::fromType<Money>())
        d = LineDecimal::fromMoney(value.value<Money>());
    else if (value.metaType().id() == QMetaType::Int ||
             value.metaType().id() == QMetaType::LongLong)
        d = LineDecimal::fromInt(value.toLongLong());
    else if (format == LineFormat::None || !value.isValid())
        return value.toString();
    else
        d = LineDecimal::fromText(value.toString());
    QString text;
    switch (format) {
    case LineFormat::None:
        return GeneralText(d, mark);
    case LineFormat::Decimals:
    case LineFormat::DecimalsPad:
        text = d.toText4();
        break;
    case LineFormat::Amount:
    case LineFormat::AmountPad:
        text = d.toText2();
        break;
    }
    // The fixed-decimal texts come with a point, so the regional mark is put in afterwards;
    // GeneralText() has already placed its own.
    text.replace(QLatin1Char('.'), mark);
    if (format == LineFormat::DecimalsPad || format == LineFormat::AmountPad)
        text += QLatin1Char(' ');
    return text;
}

int DetailLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : lines_.count();
}

int DetailLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kElements;
}

QVariant DetailLinesModel::data(const QModelIndex& index, int role) const
{
    // A view may still hold an index to a row that the table has since lost.
    if (!index.isValid() || index.row() >= lines_.count())
        return {};
    const LineColumnLook& look = looks_[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // Columns count from 0 and elements from 1: column 6 shows element 7, the credit amount.
        return formatted(element(lines_.rows()[index.row()], index.column() + 1), look.format);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(look.alignment);
    case Qt::BackgroundRole:
        // An invalid variant leaves the view its own background.
        return look.background ? QVariant(*look.background) : QVariant();
    default:
        return {};
    }
}

QVariant DetailLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headings fall to the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= kElements)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return looks_[section].heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags DetailLinesModel::flags(const QModelIndex& index) const
{
    // Lines change only through the line editor.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace quorvane::accounting
