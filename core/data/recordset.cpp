#include "core/data/recordset.h"

#include "core/data/utf8_text.h"

#include <cstring>
#include <stdexcept>

namespace quorvane::core
{

Recordset::Recordset(QStringList columns) : columns_(std::move(columns))
{
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toCaseFolded();
        if (!index_.contains(key))
            index_.insert(key, i);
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
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return FieldValue::null();
    const size_t i = size_t(row) * columns_.size() + size_t(column);
    const std::uint32_t c = cells_[i];
    switch (kinds_[i]) {
    case Kind::Empty:
        return FieldValue();
    case Kind::Null:
        return FieldValue::null();
    case Kind::Integer:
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
        out = double(qint64(wide_[c]));
        return true;
    case Kind::Real:
        std::memcpy(&out, &wide_[c], sizeof out);
        return true;
    default:
        return false;
    }
}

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

void Recordset::reserveRows(int rows)
{
    const size_t n = size_t(rows) * columns_.size();
    kinds_.reserve(n);
    cells_.reserve(n);
}

void Recordset::reserve(size_t values, size_t textBytes)
{
    kinds_.reserve(values);
    cells_.reserve(values);
    text_.reserve(textBytes);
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
        push(Kind::Other, std::uint32_t(others_.size()));
        others_.push_back(v);
        return;
    }
}

void Recordset::appendRow(std::vector<FieldValue> row)
{
    row.resize(columns_.size());
    for (const auto& v : row)
        appendValue(v);
}

void Recordset::appendRowsFrom(const Recordset& source, int firstRow, int rows)
{
    if (source.columnCount() != columnCount())
        throw std::invalid_argument("rows copied between recordsets of different columns");
    if (firstRow < 0 || rows < 0 || firstRow + rows > source.rowCount())
        throw std::out_of_range("rows copied beyond the recordset");
    const size_t begin = size_t(firstRow) * columns_.size();
    const size_t end = begin + size_t(rows) * columns_.size();
    kinds_.reserve(kinds_.size() + (end - begin));
    cells_.reserve(cells_.size() + (end - begin));
    for (size_t i = begin; i < end; ++i) {
        const Kind k = source.kinds_[i];
        const std::uint32_t c = source.cells_[i];
        switch (k) {
        case Kind::Text:
        case Kind::WideText: {
            const char* bytes = nullptr;
            size_t n = 0;
            source.storedText(source.textOffset(i), bytes, n);
            appendUtf8(bytes, n);
            break;
        }
        case Kind::Real:
        case Kind::WideInteger:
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
            break;
        }
    }
}

void Recordset::truncateRows(int rows)
{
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

size_t Recordset::valueBytes() const
{
    return kinds_.capacity() * sizeof(Kind) + cells_.capacity() * sizeof(std::uint32_t) +
           wide_.capacity() * sizeof(std::uint64_t) + text_.capacity() +
           others_.capacity() * sizeof(FieldValue);
}

} // namespace quorvane::core
