#include "core/values/csv_writer.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstring>

namespace quorvane::core
{

namespace
{

// The characters of bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char16_t kHighBlock[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every character the code page holds lies below this.
constexpr char32_t kTableSize = 0x2123;

char windowsByte(char32_t code)
{
    // One table for every character the code page holds: a look-up, not a search, per character.
    static const std::array<char, kTableSize> table = [] {
        std::array<char, kTableSize> t;
        t.fill('?');
        for (char32_t c = 0; c < 0x80; ++c)
            t[c] = char(c);
        for (char32_t c = 0xA0; c <= 0xFF; ++c)
            t[c] = char(c);
        for (int i = 0; i < 32; ++i) {
            if (kHighBlock[i] != 0)
                t[kHighBlock[i]] = char(0x80 + i);
        }
        return t;
    }();
    return code < kTableSize ? table[code] : '?';
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}
bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

const char16_t* utf16(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.constData());
}

// Writes the code-page bytes of UTF-16 text at out, doubling quotes when asked; returns the end.
char* windowsBytes(const char16_t* s, qsizetype n, char* out, bool doubleQuotes)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            *out++ = char(c);
            if (doubleQuotes && c == u'"')
                *out++ = '"';
        } else if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(s[i + 1])) {
            // One character beyond the code page, whose two halves make one "?".
            *out++ = '?';
            ++i;
        } else {
            // A lone half of a pair is no character either: "?" too.
            *out++ = windowsByte(c);
        }
    }
    return out;
}

} // namespace

QByteArray CsvWriter::WindowsText(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* end = windowsBytes(utf16(text), text.size(), out.data(), false);
    out.truncate(end - out.constData());
    return out;
}

char* CsvWriter::room(qsizetype room)
{
    const qsizetype need = size_ + room;
    if (need > bytes_.size())
        bytes_.resize(std::max(need, 2 * bytes_.size()));
    return bytes_.data() + size_;
}

void CsvWriter::reserve(qsizetype bytes)
{
    room(bytes);
}

const QByteArray& CsvWriter::bytes() const
{
    if (bytes_.size() != size_)
        bytes_.truncate(size_);
    return bytes_;
}

char* CsvWriter::open(qsizetype room, bool quoted)
{
    // The comma, two quotes and the value.
    char* p = this->room(room + 3);
    if (lineStarted_)
        *p++ = ',';
    lineStarted_ = true;
    if (quoted)
        *p++ = '"';
    return p;
}

void CsvWriter::close(char* end, bool quoted)
{
    if (quoted)
        *end++ = '"';
    size_ = end - bytes_.constData();
}

void CsvWriter::add(const QString& value, bool quoted)
{
    char* p = open(quoted ? 2 * value.size() : value.size(), quoted);
    close(windowsBytes(utf16(value), value.size(), p, quoted), quoted);
}

bool CsvWriter::addUtf8(const char* bytes, std::size_t size, bool quoted)
{
    const bool wasStarted = lineStarted_;
    char* out = open(qsizetype(quoted ? 2 * size : size), quoted);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    const auto cont = [&](std::size_t k) { return i + k < size && (b[i + k] & 0xC0) == 0x80; };
    // Read as the engines' texts are read into the program (Utf8Text), so that the bytes come
    // out as the decoded text would.
    while (i < size) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            *out++ = char(c);
            if (quoted && c == '"')
                *out++ = '"';
            ++i;
        } else if ((c & 0xE0) == 0xC0 && cont(1)) {
            *out++ = windowsByte(char32_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F)));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
            const char32_t u = ((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F);
            if (u >= 0xD800 && u < 0xE000) {
                // Nothing written counts: size_ still ends before this value.
                lineStarted_ = wasStarted;
                return false;
            }
            *out++ = windowsByte(u);
            i += 3;
        } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
            // Beyond the first plane (or no character at all): never in the code page.
            *out++ = '?';
            i += 4;
        } else {
            *out++ = '?';
            ++i;
        }
    }
    close(out, quoted);
    return true;
}

void CsvWriter::addAscii(std::string_view text, bool quoted)
{
    char* p = open(qsizetype(text.size()), quoted);
    std::memcpy(p, text.data(), text.size());
    close(p + text.size(), quoted);
}

void CsvWriter::addLine(const QStringList& values)
{
    for (const QString& v : values)
        add(v);
    endLine();
}

void CsvWriter::endLine()
{
    char* p = room(2);
    p[0] = '\r';
    p[1] = '\n';
    size_ += 2;
    lineStarted_ = false;
}

bool CsvWriter::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes()) != size_) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace quorvane::core
