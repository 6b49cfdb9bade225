/*
 * Values lie row after row, each with a kind byte in kinds_ and a four-byte cell at the same index
 * in cells_. The cell holds a small integer itself or points into wide_, text_ or others_, and the
 * append methods write to the ends of these stores. Parts lie in the order of the values that use
 * them, so appendPacked can take in another recordset's parts and have unpackCells rebuild the
 * cells from the kinds. That pass checks kinds, counts and text lengths, because the readers check
 * no more than row and column.
 */
#include "core/data/recordset.h"

#include "core/data/utf8_text.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quorvane::core
{

namespace
{

[[noreturn]] void malformed(const char* what)
{
    throw std::invalid_argument(what);
}

} // namespace

Recordset::Recordset(QStringList columns) : columns_(std::move(columns))
{
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toCaseFolded();
        if (!index_.contains(key))
            index_.insert(key, i);
        // The index comes from the folded map, so both lookups in columnIndex agree: with columns
        // Id and ID, either spelling gives 0, the first of them.
        if (!exact_.contains(columns_[i]))
            exact_.insert(columns_[i], index_.value(key));
    }
}

int Recordset::columnIndex(const QString& name) const
{
    // Callers nearly always name a column as it was selected: that lookup needs no folding.
    const auto it = exact_.constFind(name);
    if (it != exact_.constEnd())
        return it.value();
    return index_.value(name.toCaseFolded(), -1);
}

FieldValue Recordset::value(int row, int column) const
{
    // rowCount() rounds down, so the values of a row still being appended cannot be read until its
    // last column is in.
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return FieldValue::null();
    // With 4 columns, row 2 and column 1 give value 9.
    const size_t i = size_t(row) * columns_.size() + size_t(column);
    const std::uint32_t c = cells_[i];
    switch (kinds_[i]) {
    case Kind::Empty:
        return FieldValue();
    case Kind::Null:
        return FieldValue::null();
    case Kind::Integer:
        // The signed cast brings back the sign: a cell of 0xFFFFFFFF is -1, where widening it
        // directly would give 4294967295.
        return FieldValue(qint64(std::int32_t(c)));
    case Kind::WideInteger:
        return FieldValue(qint64(wide_[c]));
    case Kind::Real: {
        double d;
        std::memcpy(&d, &wide_[c], sizeof d);
        return FieldValue(d);
    }
    case Kind::Text:
    case Kind::WideText: {
        const char* bytes = nullptr;
        size_t n = 0;
        storedText(textOffset(i), bytes, n);
        return FieldValue(Utf8Text::decode(bytes, n));
    }
    case Kind::Other:
        return others_[size_t(c)];
    }
    return FieldValue::null();
}

// The bytes are not copied: they point into text_, are not ended by a NUL of their own, and hold
// only until the recordset is next changed or destroyed.
bool Recordset::textBytesAt(int row, int column, const char*& bytes, size_t& size) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return false;
    const size_t i = size_t(row) * columns_.size() + size_t(column);
    if (kinds_[i] != Kind::Text && kinds_[i] != Kind::WideText)
        return false;
    storedText(textOffset(i), bytes, size);
    return true;
}

bool Recordset::numberAt(int row, int column, double& out) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return false;
    const size_t i = size_t(row) * columns_.size() + size_t(column);
    const std::uint32_t c = cells_[i];
    switch (kinds_[i]) {
    case Kind::Integer:
        out = double(qint64(std::int32_t(c)));
        return true;
    case Kind::WideInteger:
        // Beyond 2^53 a double cannot hold every integer, so the number may come out rounded;
        // value() gives it exactly.
        out = double(qint64(wide_[c]));
        return true;
    case Kind::Real:
        std::memcpy(&out, &wide_[c], sizeof out);
        return true;
    default:
        return false;
    }
}

bool Recordset::replaceReal(int row, int column, double v)
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return false;
    const size_t i = size_t(row) * columns_.size() + size_t(column);
    // wide_ also holds large integers and text offsets, so the kind must be checked before a slot
    // is overwritten. The cell stays as it is, since the real keeps its slot.
    if (kinds_[i] != Kind::Real)
        return false;
    std::memcpy(&wide_[cells_[i]], &v, sizeof v);
    return true;
}

// Reads the length seven bits at a time, lowest first, until a byte without its high bit: 0xC8
// 0x01 is 72 + 128 = 200. Nothing is checked against the buffer here, so the offset must come from
// appendUtf8 or have passed unpackCells.
void Recordset::storedText(std::uint64_t offset, const char*& bytes, size_t& size) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(text_.data() + offset);
    size_t n = 0;
    int shift = 0;
    size_t k = 0;
    for (;;) {
        const unsigned char b = p[k++];
        n |= size_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
        shift += 7;
    }
    bytes = reinterpret_cast<const char*>(p + k);
    size = n;
}

FieldValue Recordset::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

// Makes room for kinds and cells alone; texts and wide values still grow as they arrive.
void Recordset::reserveRows(int rows)
{
    const size_t n = size_t(rows) * columns_.size();
    kinds_.reserve(n);
    cells_.reserve(n);
}

void Recordset::reserve(const Room& room)
{
    kinds_.reserve(room.values);
    cells_.reserve(room.values);
    wide_.reserve(room.wide);
    text_.reserve(room.textBytes);
}

void Recordset::shrinkToFit()
{
    kinds_.shrink_to_fit();
    cells_.shrink_to_fit();
    wide_.shrink_to_fit();
    text_.shrink_to_fit();
}

void Recordset::appendReal(double v)
{
    std::uint64_t c;
    // The bits are copied rather than the number converted, so value() returns the same double, a
    // negative zero or a NaN included.
    std::memcpy(&c, &v, sizeof c);
    pushWide(Kind::Real, c);
}

void Recordset::appendValue(const FieldValue& v)
{
    switch (v.kind()) {
    case FieldValue::Kind::Empty:
        push(Kind::Empty, 0);
        return;
    case FieldValue::Kind::Null:
        appendNull();
        return;
    case FieldValue::Kind::Integer:
        appendInteger(v.integer());
        return;
    case FieldValue::Kind::Real:
        appendReal(v.real());
        return;
    case FieldValue::Kind::Text: {
        const std::string b = Utf8Text::encode(v.text());
        appendUtf8(b.data(), b.size());
        return;
    }
    case FieldValue::Kind::DateTime:
    case FieldValue::Kind::Boolean:
        // The cell takes the size before the push below, which is the index the new value will
        // have.
        push(Kind::Other, std::uint32_t(others_.size()));
        others_.push_back(v);
        return;
    }
}

void Recordset::appendRow(std::vector<FieldValue> row)
{
    // A short row is filled up with default FieldValues and a long one loses its surplus; without
    // this every later value would fall in the wrong column.
    row.resize(columns_.size());
    for (const auto& v : row)
        appendValue(v);
}

void Recordset::appendRowsFrom(const Recordset& source, int firstRow, int rows)
{
    // Both checks come before the first append, so a refused copy leaves this recordset as it was.
    if (source.columnCount() != columnCount())
        throw std::invalid_argument("rows copied between recordsets of different columns");
    if (firstRow < 0 || rows < 0 || firstRow + rows > source.rowCount())
        throw std::out_of_range("rows copied beyond the recordset");
    const size_t begin = size_t(firstRow) * columns_.size();
    const size_t end = begin + size_t(rows) * columns_.size();
    // Room grows by doubling, never to the exact new size: a grid reads a long list page after
    // page into one recordset, and a reservation of the exact size would copy every value held
    // at each page.
    const auto grow = [needed = kinds_.size() + (end - begin)](auto& values) {
        // With room for 1000 values and 1100 needed, 2000 are reserved; with 5000 needed, exactly
        // 5000.
        if (needed > values.capacity())
            values.reserve(std::max(needed, 2 * values.capacity()));
    };
    grow(kinds_);
    grow(cells_);
    for (size_t i = begin; i < end; ++i) {
        const Kind k = source.kinds_[i];
        const std::uint32_t c = source.cells_[i];
        switch (k) {
        case Kind::Text:
        case Kind::WideText: {
            const char* bytes = nullptr;
            size_t n = 0;
            source.storedText(source.textOffset(i), bytes, n);
            // The source's offset means nothing in this buffer. Appending writes the text at the
            // end of text_ and chooses Text or WideText anew from where it lands.
            appendUtf8(bytes, n);
            break;
        }
        case Kind::Real:
        case Kind::WideInteger:
            // The number is copied as raw bits, but its cell must be a new index into this
            // recordset's own side table.
            pushWide(k, source.wide_[c]);
            break;
        case Kind::Other:
            push(Kind::Other, std::uint32_t(others_.size()));
            others_.push_back(source.others_[c]);
            break;
        case Kind::Empty:
        case Kind::Null:
        case Kind::Integer:
            push(k, c);
            // These cells refer to no other store, so they can be copied as they are.
            break;
        }
    }
}

void Recordset::truncateRows(int rows)
{
    // A count not below the rows held changes nothing, so an unfinished last row stays too.
    if (rows < 0 || rows >= rowCount())
        return;
    const size_t keep = size_t(rows) * columns_.size();
    // Texts, wide and other values are stored in row order: the first one dropped marks the end.
    bool textCut = false;
    bool wideCut = false;
    bool otherCut = false;
    for (size_t i = keep; i < kinds_.size(); ++i) {
        const Kind k = kinds_[i];
        if ((k == Kind::Text || k == Kind::WideText) && !textCut) {
            text_.resize(size_t(textOffset(i)));
            textCut = true;
        }
        if ((k == Kind::Real || k == Kind::WideInteger || k == Kind::WideText) && !wideCut) {
            wide_.resize(cells_[i]);
            wideCut = true;
        }
        if (k == Kind::Other && !otherCut) {
            others_.resize(cells_[i]);
            otherCut = true;
        }
    }
    kinds_.resize(keep);
    cells_.resize(keep);
}

// Counts room taken, not room used, so shrinkToFit can lower it. Memory that a FieldValue in
// others_ holds outside itself is not included.
size_t Recordset::valueBytes() const
{
    return kinds_.capacity() * sizeof(Kind) + cells_.capacity() * sizeof(std::uint32_t) +
           wide_.capacity() * sizeof(std::uint64_t) + text_.capacity() +
           others_.capacity() * sizeof(FieldValue);
}

// The pointers are borrowed from this recordset: appending, truncating or shrinking may leave them
// dangling.
Recordset::Packed Recordset::packed() const
{
    Packed p;
    p.kinds = reinterpret_cast<const std::uint8_t*>(kinds_.data());
    p.cells = cells_.data();
    p.values = kinds_.size();
    p.wide = wide_.data();
    p.wideCount = wide_.size();
    p.text = text_.data();
    p.textBytes = text_.size();
    p.others = &others_;
    return p;
}

std::uint64_t Recordset::checkedTextEnd(std::uint64_t offset) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(text_.data());
    const std::uint64_t size = text_.size();
    std::uint64_t n = 0;
    std::uint64_t at = offset;
    // Nine bytes of seven bits hold any length this buffer can have; storedText reads the same
    // bytes the same way.
    for (int k = 0;; ++k) {
        // The limit also keeps the shift at 56 or less, within the 64 bits of n.
        if (k == 9 || at >= size)
            malformed("a text's length runs past the texts");
        const unsigned char b = p[at++];
        n |= std::uint64_t(b & 0x7F) << (7 * k);
        if (!(b & 0x80))
            break;
    }
    // Compared by subtraction because at + n could wrap round for a huge length; at never exceeds
    // size here.
    if (n > size - at)
        malformed("a text runs past the texts");
    return at + n;
}

// Walks the new values once, moving a position forward in each part as a kind uses it. Each part
// is checked before it is read, and a failure throws with some cells already written.
void Recordset::unpackCells(size_t from, size_t wide, std::uint64_t text, size_t other,
                            const char* integers, size_t integerCount)
{
    size_t integer = 0;
    const size_t values = kinds_.size();
    const auto* textBytes = reinterpret_cast<const unsigned char*>(text_.data());
    const std::uint64_t textSize = text_.size();
    // Held here, not reloaded through this after each call below.
    const auto* kinds = reinterpret_cast<const std::uint8_t*>(kinds_.data());
    std::uint32_t* cells = cells_.data();
    const size_t wideCount = wide_.size();
    for (size_t i = from; i < values; ++i) {
        // Read as a byte: a kind out of range must not be taken for one of the enumerators.
        const std::uint8_t kind = kinds[i];
        // Short texts and small integers make up most of a large list: they come first, every
        // other kind below.
        if (kind == std::uint8_t(Kind::Text)) {
            if (text > UINT32_MAX)
                malformed("a text beyond 4 GB is not marked as such");
            cells[i] = std::uint32_t(text);
            // A length below 128 takes one byte, so a text of 5 bytes at offset 10 puts the next
            // at 16. Longer ones, and an offset already at the end, go to checkedTextEnd.
            if (text < textSize && textBytes[text] < 0x80) {
                const std::uint64_t n = textBytes[text];
                if (n > textSize - text - 1)
                    malformed("a text runs past the texts");
                text += 1 + n;
            } else {
                text = checkedTextEnd(text);
            }
            continue;
        }
        if (kind == std::uint8_t(Kind::Integer)) {
            if (integer == integerCount)
                malformed("the integers are fewer than their values");
            // The cells arrive as plain bytes, so they are read without regard to alignment and
            // turned to the machine's byte order.
            cells[i] = qFromLittleEndian<std::uint32_t>(integers + 4 * integer++);
            continue;
        }
        switch (kind) {
        case std::uint8_t(Kind::Empty):
        case std::uint8_t(Kind::Null):
            cells[i] = 0;
            break;
        case std::uint8_t(Kind::Real):
        case std::uint8_t(Kind::WideInteger):
            if (wide >= wideCount)
                malformed("the wide values are fewer than their values");
            cells[i] = std::uint32_t(wide++);
            break;
        case std::uint8_t(Kind::WideText):
            // The offset in the side table counts from the start of the whole buffer, so it must
            // equal the position reached by walking the texts before it.
            if (wide >= wideCount || wide_[wide] != text)
                malformed("a text is out of its order");
            cells[i] = std::uint32_t(wide++);
            text = checkedTextEnd(text);
            break;
        case std::uint8_t(Kind::Other): {
            if (other >= others_.size())
                malformed("the dates and booleans are fewer than their values");
            // Only the kinds that appendValue itself puts in others_ are accepted.
            const FieldValue::Kind k = others_[other].kind();
            if (k != FieldValue::Kind::DateTime && k != FieldValue::Kind::Boolean)
                malformed("a date or boolean value is of another kind");
            cells[i] = std::uint32_t(other++);
            break;
        }
        default:
            malformed("a value has an unknown kind");
        }
    }
    // Leftovers are refused too: the next piece starts at the ends of these stores, so an unused
    // entry would separate the parts from the order of their values.
    if (integer != integerCount || wide != wideCount || text != textSize || other != others_.size())
        malformed("the parts hold more than the values use");
}

void Recordset::appendPacked(size_t rows, const char* kinds, const char* integers,
                             size_t integerCount, const char* wide, size_t wideCount,
                             const char* text, size_t textBytes, std::vector<FieldValue> others)
{
    const size_t width = size_t(columnCount());
    const size_t had = kinds_.size();
    // Keeps the total number of values within an int, and rows * width below from overflowing.
    // With no columns only zero rows pass, and the division is not reached.
    if (width == 0 ? rows != 0 : rows > size_t(INT32_MAX) / width - had / width)
        malformed("the recordset's size does not fit its columns");
    const size_t values = rows * width;
    // Each value uses at most one integer or one wide entry, so larger counts are refused before
    // any room is taken for them.
    if (integerCount > values || wideCount > values)
        malformed("the recordset holds more parts than values");
    // The old ends are noted before anything grows, as unpackCells must start at the new parts and
    // not at those of earlier rows.
    const size_t wideAt = wide_.size();
    const std::uint64_t textAt = text_.size();
    const size_t otherAt = others_.size();
    // Taken in one copy each, without first clearing the room.
    const auto* kindBytes = reinterpret_cast<const Kind*>(kinds);
    kinds_.insert(kinds_.end(), kindBytes, kindBytes + values);
    cells_.resize(had + values);
    wide_.resize(wideAt + wideCount);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // An empty part may come with a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (wideCount)
            std::memcpy(wide_.data() + wideAt, wide, wideCount * 8);
    } else {
        for (size_t i = 0; i < wideCount; ++i)
            wide_[wideAt + i] = qFromLittleEndian<std::uint64_t>(wide + 8 * i);
    }
    text_.append(text, textBytes);
    if (others_.empty())
        others_ = std::move(others);
    else
        others_.insert(others_.end(), std::make_move_iterator(others.begin()),
                       std::make_move_iterator(others.end()));
    // Comes last because it reads the kinds, wide values, texts and others where they now stand;
    // until it returns, the new cells are only zeros.
    unpackCells(had, wideAt, textAt, otherAt, integers, integerCount);
}

} // namespace quorvane::core
