#pragma once

#include <QString>
#include <string>

namespace quorvane::core
{

// Text between the program (UTF-16) and the engines (UTF-8 bytes), exact both ways: a lone
// surrogate travels as its own three-byte form (as WTF-8 does) instead of becoming "?", and
// no byte-order mark is added, dropped or interpreted.
class Utf8Text
{
public:
    // Appends the bytes of s to out.
    static void append(std::string& out, const QString& s);
    // Appends the bytes of n UTF-16 units to out.
    static void append(std::string& out, const char16_t* p, size_t n);
    static std::string encode(const QString& s)
    {
        std::string out;
        append(out, s);
        return out;
    }
    static QString decode(const char* p, size_t n);
    // Whether the text holds a lone surrogate (which strict UTF-8 engines refuse).
    static bool hasLoneSurrogate(const QString& s);
};

} // namespace quorvane::core
