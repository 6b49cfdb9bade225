#pragma once

#include <QString>
#include <QStringList>

// The rules of account types and codes that every reader of the chart relies on: which type a
// text names, how a typed code is stored, how stored words are shown in English, and which of
// the payable, receivable and tax-rate values an account carries.
namespace quorvane::accounting
{

// Type recognition: a text is of a type when it occurs in that type's reference text (an empty
// text occurs in every one).
bool IsExpenseType(const QString& type);
bool IsRevenueType(const QString& type);
bool IsAssetType(const QString& type);
// "Passif", "Surplus" and "Capital", in either language.
bool IsLiabilityType(const QString& type);
// The type groups the ledgers balance by.
bool IsCreditSideType(const QString& type);
bool IsDebitSideType(const QString& type);

// The French word stored for a type text ("" when it names none; an empty text gives
// "Dépense").
QString StoredType(const QString& typeText);
// The type as the card's list shows it in English ("Actif" gives "Asset"); other texts unchanged.
QString EnglishCardType(const QString& storedType);

// A typed code as it is stored: trimmed, cut to 50 characters, "...AP" to "CAP", "...AR" to
// "CAR", "Bank" to "Banque"; letter case counts.
QString NormalizeCode(const QString& typed);
// A stored code as the English card shows it ("Banque" "Bank", "CAP" "AP", "CAR" "AR").
QString EnglishCode(const QString& storedCode);
bool IsTaxCode(const QString& code);

// The text the account list shows for a type or code cell in English (containment tests, in
// order, each on the text the previous one left); a blank text stays as it is.
QString EnglishListWord(const QString& stored);

// The codes offered for a type, the empty entry first.
QStringList CodeChoices(const QString& typeText, bool french);

// Which fields an account of that type and shown code carries.
struct CardFields {
    bool code = false;       // the code field (by type alone)
    bool payable = false;    // GL_CAP as the payable control account
    bool receivable = false; // GL_CAR
    bool rate = false;       // GL_CAP as the tax rate
};
// Fields of a type whatever the code (the code list reset): expense, revenue, asset, liability.
CardFields TypeFields(const QString& typeText);
// Fields of a type and the code shown (the first matching row of the rule table).
CardFields AccountFields(const QString& typeText, const QString& code);

// A rate as the card writes it: the number at the start of the text, read as every typed number
// is (core::ReadTypedNumber: either decimal mark, an exponent taken), with four decimals and a
// point, rounded half away from zero ("7,5" gives "7.5000", "abc" "0.0000").
QString RateText(const QString& typed);
// Whether a typed rate is one the invoice and cheque lines can hold (their quantities' and
// prices' bound); the rate field refuses any other when it is left.
bool RateHeld(const QString& typed);
// Whether two rate texts hold the same number.
bool SameRate(const QString& a, const QString& b);

} // namespace quorvane::accounting
