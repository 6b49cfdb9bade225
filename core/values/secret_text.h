#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quorvane::core
{

// A secret a person typed, held in one buffer of its own that no other text shares, so that
// overwriting it leaves no copy behind; it is overwritten before it is let go or replaced.
class SecretText
{
public:
    SecretText() = default;
    ~SecretText();
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    // Copies the characters in (the former ones overwritten first).
    void assign(QStringView text);
    QStringView view() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }
    // Overwrites the characters; the buffer itself goes with the object or the next assign.
    void wipe();

private:
    QString text_;
};

// The text's UTF-8 bytes followed by `tail`, in one buffer sized once, for the caller to pass
// on and then overwrite with WipeBytes.
QByteArray SecretUtf8(QStringView text, QByteArrayView tail = {});
// Overwrites the bytes in a way the compiler keeps.
void WipeBytes(QByteArray& bytes);

} // namespace quorvane::core
