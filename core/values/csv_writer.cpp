#include "core/values/csv_writer.h"

#include <QFileInfo>
#include <QSaveFile>

namespace quorvane::core
{

namespace
{

// The characters of bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char16_t kHighBlock[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char windowsByte(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return char(code);
    for (int i = 0; i < 32; ++i) {
        if (kHighBlock[i] != 0 && kHighBlock[i] == code)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray CsvWriter::WindowsText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t code : text.toUcs4())
        out.append(windowsByte(code));
    return out;
}

void CsvWriter::add(const QString& value, bool quoted)
{
    if (lineStarted_)
        bytes_.append(',');
    lineStarted_ = true;
    if (!quoted) {
        bytes_.append(WindowsText(value));
        return;
    }
    bytes_.append('"');
    QByteArray text = WindowsText(value);
    text.replace("\"", "\"\"");
    bytes_.append(text);
    bytes_.append('"');
}

void CsvWriter::addLine(const QStringList& values)
{
    for (const QString& v : values)
        add(v);
    endLine();
}

void CsvWriter::endLine()
{
    bytes_.append("\r\n");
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
    if (file.write(bytes_) != bytes_.size()) {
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
