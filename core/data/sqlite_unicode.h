#pragma once

struct sqlite3;

namespace quorvane::core::sqlite_unicode
{

// Registers on an SQLite connection what makes its text behave as the program expects: the
// collation QCI (Unicode case-folded order), the collation quor_bytes (by bytes), upper(), lower(),
// like() with case-folded letters, quor_key() (a text's case-folded form, for indexes and
// comparisons by key), quor_now() and quor_server_name(). Call right after opening, before any
// statement runs.
bool registerFunctions(sqlite3* db);

// The collation's comparison of two UTF-8 texts: <0, 0 or >0 as their case-folded UTF-16 forms
// compare. Allocates nothing.
int compare(const char* a, int na, const char* b, int nb);

// LIKE with % and _ (and an optional escape character, 0 for none) over texts already
// case-folded, in time proportional to text x pattern and without recursion.
bool likeMatch(const char16_t* pattern, long np, const char16_t* text, long nt, char16_t escape);

} // namespace quorvane::core::sqlite_unicode
