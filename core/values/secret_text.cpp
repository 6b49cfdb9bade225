#include "core/values/secret_text.h"

#include <QStringEncoder>
#include <cstring>

namespace quorvane::core
{

namespace
{
void wipeMemory(void* data, size_t size)
{
    if (size > 0)
        explicit_bzero(data, size);
}
} // namespace

SecretText::~SecretText()
{
    wipe();
}

void SecretText::assign(QStringView text)
{
    wipe();
    // A buffer of its own, large enough from the start: growing it would leave the former one
    // behind unwiped.
    if (text_.capacity() < text.size()) {
        text_ = QString();
        text_.reserve(text.size());
    }
    text_.append(text);
}

void SecretText::wipe()
{
    // Never shared (nothing copies text_ out), so data() writes the one buffer there is; the
    // characters past its size were overwritten before it last shrank.
    if (!text_.isEmpty())
        wipeMemory(text_.data(), size_t(text_.size()) * sizeof(QChar));
    text_.truncate(0);
}

QByteArray SecretUtf8(QStringView text, QByteArrayView tail)
{
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray out(encoder.requiredSpace(text.size()) + tail.size(), Qt::Uninitialized);
    char* end = encoder.appendToBuffer(out.data(), text);
    if (!tail.isEmpty())
        std::memcpy(end, tail.data(), size_t(tail.size()));
    end += tail.size();
    // Shrinking keeps the buffer where it is.
    out.truncate(end - out.constData());
    return out;
}

void WipeBytes(QByteArray& bytes)
{
    // A shared array would be copied by data(), and only the copy overwritten.
    if (!bytes.isEmpty() && bytes.isDetached())
        wipeMemory(bytes.data(), size_t(bytes.size()));
    bytes.truncate(0);
}

} // namespace quorvane::core
