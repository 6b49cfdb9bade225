#pragma once

#include "core/data/big_block.h"
#include "core/values/field_value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::core
{

// A disconnected copy of a query's rows, owned by whoever asked for it. Columns are found
// by name without regard to case, as PostgreSQL folds unquoted names to lower case.
//
// Values are packed: four bytes and a kind byte each, texts stored once as UTF-8 in one buffer
// (a length, then the bytes), so that a large list costs little more than its own text; what
// four bytes cannot hold (a real, a larger integer, an offset beyond 4 GB) goes to a side table
// of eight-byte values. A value is handed out as a FieldValue made on request.
class Recordset
{
public:
    Recordset() = default;
    explicit Recordset(QStringList columns);

    const QStringList& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return columnCount() == 0 ? 0 : int(kinds_.size() / columns_.size()); }
    bool isEmpty() const { return rowCount() == 0; }

    // -1 when no column has that name.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Null for an unknown column or a row out of range.
    FieldValue value(int row, int column) const;
    FieldValue value(int row, const QString& column) const;

    // The stored UTF-8 bytes of a text value, without making a QString (writers that send the
    // rows on); false, leaving bytes and size alone, for any other value.
    bool textBytesAt(int row, int column, const char*& bytes, size_t& size) const;
    // A whole or real number as a double, without making a FieldValue (readers of many rows);
    // false, leaving out alone, for any other value.
    bool numberAt(int row, int column, double& out) const;
    // Puts v in place of a real already held (a value a reader works out from the row's others
    // after the read); false, leaving the value alone, where it is not a real.
    bool replaceReal(int row, int column, double v);

    void reserveRows(int rows);
    // What a result holds: an engine keeps the last one of a statement, so that the next result,
    // likely alike, takes all its room at once instead of growing into it.
    struct Room {
        size_t values = 0;
        size_t wide = 0;
        size_t textBytes = 0;
    };
    Room room() const { return {kinds_.size(), wide_.size(), text_.size()}; }
    // Room for that many values, eight-byte values and bytes of text, taken at once.
    void reserve(const Room& room);
    // Gives back room taken and not used.
    void shrinkToFit();
    size_t valueCount() const { return kinds_.size(); }
    size_t textBytes() const { return text_.size(); }
    // Appends one value of the current row; the values must come in column order.
    void appendValue(const FieldValue& v);
    void appendRow(std::vector<FieldValue> row);
    // Rows of a recordset with the same number of columns, copied as they are stored.
    void appendRowsFrom(const Recordset& source, int firstRow, int rows);
    // Keeps the first rows only.
    void truncateRows(int rows);
    // The engines' own forms, decoded once.
    void appendNull() { push(Kind::Null, 0); }
    void appendInteger(qint64 v)
    {
        if (v >= INT32_MIN && v <= INT32_MAX)
            push(Kind::Integer, std::uint32_t(std::int32_t(v)));
        else
            pushWide(Kind::WideInteger, std::uint64_t(v));
    }
    void appendReal(double v);
    // UTF-8 bytes (a lone surrogate in its three-byte form): a length of seven bits a byte,
    // then the bytes.
    void appendUtf8(const char* bytes, size_t size)
    {
        pushText(text_.size());
        if (size < 0x80) {
            text_.push_back(char(size));
        } else {
            size_t n = size;
            do {
                unsigned char b = n & 0x7F;
                n >>= 7;
                if (n)
                    b |= 0x80;
                text_.push_back(char(b));
            } while (n);
        }
        text_.append(bytes, size);
    }

    // Bytes held by the values (cells, kinds and texts), for the benchmarks.
    size_t valueBytes() const;

    // The store as it stands, for the remote wire, which sends a recordset on in this form
    // instead of value by value: a kind byte and a four-byte cell a value, the eight-byte side
    // table, the texts' buffer and the date-times and booleans.
    struct Packed {
        const std::uint8_t* kinds = nullptr;
        const std::uint32_t* cells = nullptr;
        size_t values = 0;
        const std::uint64_t* wide = nullptr;
        size_t wideCount = 0;
        const char* text = nullptr;
        size_t textBytes = 0;
        const std::vector<FieldValue>* others = nullptr;
    };
    Packed packed() const;
    // The kind byte of a value whose cell is the integer itself. Every other kind's cell
    // follows from the kinds alone (the next text's offset, the next side-table or other
    // value), so the wire carries only these cells.
    static constexpr std::uint8_t kPackedInteger = 2;
    // Appends rows from the parts of another recordset's packed(), as they came from elsewhere,
    // a piece of its rows at a time (the pieces in their order, from its first row): the kinds,
    // the cells of the integers alone and the side-table values (little-endian), the texts'
    // bytes and the others of those rows. The other cells are rebuilt from the kinds, and every
    // part is checked to hold together with what came before (known kinds, as many integers,
    // side-table values, texts and others as the kinds use, text lengths within the texts,
    // dates and booleans only among the others); std::invalid_argument says what does not, and
    // the recordset is then unusable. A text's bytes are taken as they are and read as any
    // stored text is (a byte that is not UTF-8 as U+FFFD), so the copy reads exactly as the
    // original.
    void appendPacked(size_t rows, const char* kinds, const char* integers, size_t integerCount,
                      const char* wide, size_t wideCount, const char* text, size_t textBytes,
                      std::vector<FieldValue> others);

private:
    enum class Kind : std::uint8_t {
        Empty,
        Null,
        Integer = kPackedInteger, // the cell holds it
        Real,                     // the cell indexes wide_
        Text,                     // the cell is the offset in text_
        Other,                    // the cell indexes others_
        WideInteger,
        WideText // wide_ holds the offset
    };

    // Where value i's text starts in text_.
    std::uint64_t textOffset(size_t i) const
    {
        return kinds_[i] == Kind::WideText ? wide_[cells_[i]] : cells_[i];
    }
    void storedText(std::uint64_t offset, const char*& bytes, size_t& size) const;
    // The end of the stored text at offset, its length and bytes checked against the buffer.
    std::uint64_t checkedTextEnd(std::uint64_t offset) const;
    // The cells of kinds_ from value `from` on, as packed() had them, from the integers' cells
    // and the other parts; wide, text and other are where those values' own parts begin.
    void unpackCells(size_t from, size_t wide, std::uint64_t text, size_t other,
                     const char* integers, size_t integerCount);
    void push(Kind k, std::uint32_t cell)
    {
        kinds_.push_back(k);
        cells_.push_back(cell);
    }
    void pushWide(Kind k, std::uint64_t v)
    {
        push(k, std::uint32_t(wide_.size()));
        wide_.push_back(v);
    }
    void pushText(size_t offset)
    {
        if (offset <= UINT32_MAX)
            push(Kind::Text, std::uint32_t(offset));
        else
            pushWide(Kind::WideText, offset);
    }

    QStringList columns_;
    QHash<QString, int> index_;
    // The same indexes by the names exactly as given.
    QHash<QString, int> exact_;
    BigVector<Kind> kinds_;
    BigVector<std::uint32_t> cells_;
    // Reals (their bits), integers beyond 32 bits, text offsets beyond 4 GB.
    BigVector<std::uint64_t> wide_;
    BigText text_;
    // Date-times and booleans, which the engines never hand back but callers may append.
    std::vector<FieldValue> others_;
};

} // namespace quorvane::core
