#include "core/data/utf8_text.h"

namespace quorvane::core
{

void Utf8Text::append(std::string& out, const QString& s)
{
    append(out, reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

void Utf8Text::append(std::string& out, const char16_t* p, size_t n)
{
    out.reserve(out.size() + n);
    for (size_t i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00);
            ++i;
        }
        if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
}

QString Utf8Text::decode(const char* p, size_t n)
{
    QString s(qsizetype(n), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    size_t i = 0;
    qsizetype o = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            d[o++] = c;
            ++i;
            continue;
        }
        const auto cont = [&](size_t k) { return i + k < n && (b[i + k] & 0xC0) == 0x80; };
        if ((c & 0xE0) == 0xC0 && cont(1)) {
            d[o++] = char16_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
            d[o++] = char16_t(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F));
            i += 3;
        } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
            const char32_t u = ((c & 0x07) << 18) | ((b[i + 1] & 0x3F) << 12) |
                               ((b[i + 2] & 0x3F) << 6) | (b[i + 3] & 0x3F);
            if (u >= 0x10000 && u < 0x110000) {
                d[o++] = char16_t(0xD800 + ((u - 0x10000) >> 10));
                d[o++] = char16_t(0xDC00 + ((u - 0x10000) & 0x3FF));
            } else {
                d[o++] = 0xFFFD;
            }
            i += 4;
        } else {
            d[o++] = 0xFFFD; // a byte no UTF-8 writer makes
            ++i;
        }
    }
    s.truncate(o);
    return s;
}

bool Utf8Text::hasLoneSurrogate(const QString& s)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0xD800 || c >= 0xE000)
            continue;
        if (c < 0xDC00 && i + 1 < n && s[i + 1].unicode() >= 0xDC00 &&
            s[i + 1].unicode() < 0xE000) {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}

} // namespace quorvane::core
