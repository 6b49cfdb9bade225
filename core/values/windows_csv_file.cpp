/*
 * Gathers rows in memory as encoded bytes: each add call has separate() place any comma, then
 * appends its value, and endLine() clears the line state. Only writeTo() touches the disk.
 */
#include "core/values/windows_csv_file.h"

#include <QSaveFile>

namespace quorvane::core
{

namespace
{
// The characters that Windows-1252 places in 0x80..0x9F; 0 where it has none.
constexpr char16_t kHighRow[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char windows1252(char32_t c)
{
    // These code points equal their bytes; U+0080 to U+009F do not and become "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // The index gives the byte: U+20AC at 0 becomes 0x80, U+2122 at 25 becomes 0x99.
    for (int i = 0; i < 32; ++i) {
        if (kHighRow[i] != 0 && kHighRow[i] == c)
            return char(0x80 + i);
    }
    return '?';
}
} // namespace

QByteArray WindowsCsvFile::toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Whole code points, so a surrogate pair gives one "?", not two.
    for (const char32_t c : text.toUcs4())
        out.append(windows1252(c));
    return out;
}

void WindowsCsvFile::separate()
{
    // A flag rather than a length test, so an empty first value still gets its comma.
    if (lineStarted_)
        bytes_.append(',');
    lineStarted_ = true;
}

void WindowsCsvFile::addQuoted(const QString& value)
{
    separate();
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    bytes_.append('"').append(toWindows1252(doubled)).append('"');
}

void WindowsCsvFile::addPlain(const QString& value)
{
    separate();
    bytes_.append(toWindows1252(value));
}

void WindowsCsvFile::endLine()
{
    bytes_.append("\r\n");
    lineStarted_ = false;
}

bool WindowsCsvFile::writeTo(const QString& path, QString* error) const
{
    QSaveFile file(path);
    // The tests stop at the first failure, so commit() renames only after a complete write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes_) != bytes_.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace quorvane::core
