#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <string_view>

namespace quorvane::core
{

// A comma-separated file for another program: Windows single-byte text (a character the code
// page lacks becomes "?"), CR LF after every line, each value quoted or bare as its column
// wants. A double quote inside a quoted value is doubled, so that a value holding a quote, a
// comma or a line break reads back intact.
class CsvWriter
{
public:
    // One value of the current line.
    void add(const QString& value, bool quoted = true);
    // A whole line of quoted values (a line of column names).
    void addLine(const QStringList& values);
    // Ends the current line (CR LF), even an empty one.
    void endLine();

    // One value given as UTF-8 bytes (a stored text), converted straight into the file, with
    // no QString between. False, writing nothing, for bytes that hold a surrogate in its own
    // three-byte form: the caller then adds the decoded text, which pairs such halves.
    bool addUtf8(const char* bytes, std::size_t size, bool quoted = true);
    // One value known to be ASCII without a double quote (a number, a date): copied as it is.
    void addAscii(std::string_view text, bool quoted = true);
    // Room for that many more bytes, taken at once.
    void reserve(qsizetype bytes);

    const QByteArray& bytes() const;
    bool isEmpty() const { return size_ == 0; }

    // Writes the file whole: a temporary file beside the target, renamed over it once complete.
    // On failure the earlier file stays as it was and error (when given) says why.
    bool save(const QString& path, QString* error = nullptr) const;

    // The text in the Windows Western code page, one byte per character.
    static QByteArray WindowsText(const QString& text);

private:
    // Room for `room` more bytes after those written; where they go.
    char* room(qsizetype room);
    // Opens a value: the comma before it and, when quoted, its opening quote; returns where
    // the value's bytes go after room for at most `room` more bytes was made.
    char* open(qsizetype room, bool quoted);
    // Closes the value begun by open(), whose bytes end at `end`.
    void close(char* end, bool quoted);

    // The bytes written, then room not yet used: values are written in place, and the array is
    // resized only when the room runs out (and cut to size when it is read), not per value.
    mutable QByteArray bytes_;
    qsizetype size_ = 0;
    bool lineStarted_ = false;
};

} // namespace quorvane::core
