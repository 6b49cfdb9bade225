#pragma once

#include <QByteArray>
#include <QString>

namespace quorvane::core
{

// A comma-separated file for desktop programs that read the Windows single-byte form: text in
// Windows-1252 (a character it lacks becomes "?"), every line ending with CR LF, a double quote
// doubled inside a quoted value. The file is written whole to a temporary file beside it and
// then renamed, so a failed export never leaves a half-written file under the final name.
class WindowsCsvFile
{
public:
    // A value between double quotes, its own quotes doubled.
    void addQuoted(const QString& value);
    // A value as it stands (numbers, dates, flags).
    void addPlain(const QString& value);
    // Ends the line (CR LF).
    void endLine();

    const QByteArray& bytes() const { return bytes_; }
    // Creates or replaces the file; false with the reason when it cannot be written.
    bool writeTo(const QString& path, QString* error = nullptr) const;

    static QByteArray toWindows1252(const QString& text);

private:
    void separate();

    QByteArray bytes_;
    bool lineStarted_ = false;
};

} // namespace quorvane::core
