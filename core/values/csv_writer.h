#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

    const QByteArray& bytes() const { return bytes_; }
    bool isEmpty() const { return bytes_.isEmpty(); }

    // Writes the file whole: a temporary file beside the target, renamed over it once complete.
    // On failure the earlier file stays as it was and error (when given) says why.
    bool save(const QString& path, QString* error = nullptr) const;

    // The text in the Windows Western code page, one byte per character.
    static QByteArray WindowsText(const QString& text);

private:
    QByteArray bytes_;
    bool lineStarted_ = false;
};

} // namespace quorvane::core
