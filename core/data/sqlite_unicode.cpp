#include "core/data/sqlite_unicode.h"

#include "core/data/utf8_text.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QSysInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace quorvane::core::sqlite_unicode
{

namespace
{

// Case folding of every unit of the Basic Multilingual Plane, made once: Qt's folding maps
// each code point to one code point, so a table gives the same order without a string.
const std::array<char16_t, 0x10000>& foldTable()
{
    static const std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> t{};
        for (char32_t c = 0; c < 0x10000; ++c)
            t[c] = (c >= 0xD800 && c < 0xE000) ? char16_t(c) : char16_t(QChar::toCaseFolded(c));
        return t;
    }();
    return table;
}

// Reads UTF-8 as folded UTF-16 units, one at a time.
class FoldedUnits
{
public:
    FoldedUnits(const char* p, int n)
        : p_(reinterpret_cast<const unsigned char*>(p)), n_(n), fold_(foldTable())
    {
    }

    // False at the end.
    bool next(char16_t& u)
    {
        if (pendingLow_) {
            u = pendingLow_;
            pendingLow_ = 0;
            return true;
        }
        if (i_ >= n_)
            return false;
        const unsigned char c = p_[i_];
        if (c < 0x80) {
            ++i_;
            u = (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : char16_t(c);
            return true;
        }
        char32_t cp = 0xFFFD;
        const auto cont = [&](int k) { return i_ + k < n_ && (p_[i_ + k] & 0xC0) == 0x80; };
        if ((c & 0xE0) == 0xC0 && cont(1)) {
            cp = ((c & 0x1F) << 6) | (p_[i_ + 1] & 0x3F);
            i_ += 2;
        } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
            cp = ((c & 0x0F) << 12) | ((p_[i_ + 1] & 0x3F) << 6) | (p_[i_ + 2] & 0x3F);
            i_ += 3;
        } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
            cp = ((c & 0x07) << 18) | ((p_[i_ + 1] & 0x3F) << 12) | ((p_[i_ + 2] & 0x3F) << 6) |
                 (p_[i_ + 3] & 0x3F);
            i_ += 4;
        } else {
            ++i_;
        }
        if (cp < 0x10000) {
            u = fold_[cp];
            return true;
        }
        if (cp >= 0x110000) {
            u = 0xFFFD;
            return true;
        }
        const char32_t f = QChar::toCaseFolded(cp);
        u = char16_t(0xD800 + ((f - 0x10000) >> 10));
        pendingLow_ = char16_t(0xDC00 + ((f - 0x10000) & 0x3FF));
        return true;
    }

private:
    const unsigned char* p_;
    int n_;
    int i_ = 0;
    char16_t pendingLow_ = 0;
    const std::array<char16_t, 0x10000>& fold_;
};

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    return compare(static_cast<const char*>(s1), n1, static_cast<const char*>(s2), n2);
}

// Texts by their bytes, for keys that are already folded (as PostgreSQL's collation "C").
int collateBytes(void*, int n1, const void* s1, int n2, const void* s2)
{
    const int c = std::memcmp(s1, s2, size_t(std::min(n1, n2)));
    return c != 0 ? c : n1 - n2;
}

// The folded units of a value, in a buffer that keeps its room from row to row.
void foldInto(std::vector<char16_t>& out, const char* p, int n)
{
    out.clear();
    FoldedUnits f(p, n);
    char16_t u;
    while (f.next(u))
        out.push_back(u);
}

QString textOf(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? Utf8Text::decode(p, size_t(sqlite3_value_bytes(v))) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const std::string b = Utf8Text::encode(s);
    sqlite3_result_text64(ctx, b.data(), b.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void nowFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void serverNameFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, QSysInfo::machineHostName().toUpper());
}

void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textOf(argv[0]).toUpper());
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textOf(argv[0]).toLower());
}

// A text's case-folded form, the key under which the collation compares it: an index on it
// serves the program's case-insensitive comparisons on PostgreSQL too, where the same function
// folds with lower().
void keyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    thread_local std::vector<char16_t> units;
    thread_local std::string out;
    foldInto(units, reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
             sqlite3_value_bytes(argv[0]));
    out.clear();
    Utf8Text::append(out, units.data(), units.size());
    sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The words of a text that stand between blanks, as a JSON array for json_each(): the pieces
// between single blanks, the first and the last left out (nothing stands before or after
// them), and the empty ones too. A word is thus one that LIKE '% word %' finds.
void wordsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    thread_local std::string out;
    out.assign(1, '[');
    const char* first = static_cast<const char*>(std::memchr(text, ' ', size_t(n)));
    while (first) {
        const char* from = first + 1;
        const char* end = static_cast<const char*>(std::memchr(from, ' ', size_t(text + n - from)));
        if (!end)
            break;
        if (end > from) {
            if (out.size() > 1)
                out += ',';
            out += '"';
            for (const char* c = from; c < end; ++c) {
                const auto u = static_cast<unsigned char>(*c);
                if (u == '"' || u == '\\') {
                    out += '\\';
                    out += char(u);
                } else if (u < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[u >> 4];
                    out += hex[u & 15];
                } else {
                    out += char(u);
                }
            }
            out += '"';
        }
        first = end;
    }
    out += ']';
    sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The same bound as SQLite's own LIKE, with its own message.
    const int limit =
        sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int np = sqlite3_value_bytes(argv[0]);
    if (np > limit) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int nt = sqlite3_value_bytes(argv[1]);
    char16_t escape = 0;
    if (argc == 3) {
        const QString e = textOf(argv[2]);
        if (e.size() == 1)
            escape = e[0].unicode();
    }
    thread_local std::vector<char16_t> pattern;
    thread_local std::vector<char16_t> text;
    foldInto(pattern, p, np);
    foldInto(text, t, nt);
    sqlite3_result_int(
        ctx, likeMatch(pattern.data(), long(pattern.size()), text.data(), long(text.size()), escape)
                 ? 1
                 : 0);
}

} // namespace

int compare(const char* a, int na, const char* b, int nb)
{
    // ASCII letters fold to their small forms and every other ASCII unit to itself, so while both
    // texts are ASCII their bytes are their folded units; the first unit that is not ASCII, and
    // what follows it, goes the whole way (a sign such as KELVIN folds into ASCII).
    const auto* p = reinterpret_cast<const unsigned char*>(a);
    const auto* q = reinterpret_cast<const unsigned char*>(b);
    const int n = na < nb ? na : nb;
    int i = 0;
    for (; i < n; ++i) {
        const unsigned char c = p[i];
        const unsigned char d = q[i];
        if ((c | d) & 0x80)
            break;
        if (c != d) {
            const unsigned char fc = (c >= 'A' && c <= 'Z') ? c + 32 : c;
            const unsigned char fd = (d >= 'A' && d <= 'Z') ? d + 32 : d;
            if (fc != fd)
                return fc < fd ? -1 : 1;
        }
    }
    if (i == n)
        return na == nb ? 0 : (na > nb ? 1 : -1);
    FoldedUnits x(a + i, na - i);
    FoldedUnits y(b + i, nb - i);
    for (;;) {
        char16_t u;
        char16_t v;
        const bool hu = x.next(u);
        const bool hv = y.next(v);
        if (!hu || !hv)
            return hu ? 1 : (hv ? -1 : 0);
        if (u != v)
            return u < v ? -1 : 1;
    }
}

bool likeMatch(const char16_t* pattern, long np, const char16_t* text, long nt, char16_t escape)
{
    long pi = 0;
    long ti = 0;
    // Where to resume after the last "%": the pattern just after it, and the next text start.
    long starP = -1;
    long starT = 0;
    while (ti < nt) {
        if (pi < np) {
            const char16_t p = pattern[pi];
            if (escape && p == escape && pi + 1 < np) {
                if (text[ti] == pattern[pi + 1]) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (p == u'%') {
                while (pi < np && pattern[pi] == u'%')
                    ++pi;
                if (pi == np)
                    return true;
                starP = pi;
                starT = ti;
                continue;
            } else if (p == u'_' || p == text[ti]) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        ti = ++starT;
    }
    while (pi < np && pattern[pi] == u'%')
        ++pi;
    return pi == np;
}

bool registerFunctions(sqlite3* h)
{
    if (!h)
        return false;
    foldTable();
    const int flags = SQLITE_UTF8;
    bool ok =
        sqlite3_create_collation_v2(h, "QCI", SQLITE_UTF8, nullptr, collate, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation_v2(h, "quor_bytes", SQLITE_UTF8, nullptr, collateBytes,
                                           nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "quor_now", 0, flags, nullptr, nowFunction, nullptr,
                                          nullptr, nullptr) == SQLITE_OK;
    ok = ok &&
         sqlite3_create_function_v2(h, "quor_server_name", 0, flags | SQLITE_DETERMINISTIC, nullptr,
                                    serverNameFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "upper", 1, flags | SQLITE_DETERMINISTIC, nullptr,
                                          upperFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "lower", 1, flags | SQLITE_DETERMINISTIC, nullptr,
                                          lowerFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Deterministic and innocuous, so that indexes may be built on it.
    ok = ok && sqlite3_create_function_v2(h, "quor_key", 1,
                                          flags | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                          keyFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "quor_words", 1,
                                          flags | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                          wordsFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "like", 2, flags | SQLITE_DETERMINISTIC, nullptr,
                                          likeFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(h, "like", 3, flags | SQLITE_DETERMINISTIC, nullptr,
                                          likeFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

} // namespace quorvane::core::sqlite_unicode
