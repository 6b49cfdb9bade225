#pragma once

#include "core/data/sql_statement.h"
#include "core/values/field_value.h"
#include "core/values/scramble_table.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <stdexcept>

namespace quorvane::core
{

struct SessionState;

// Raised when a text holds a byte that the scrambler cannot carry at its position.
class UncarriableText : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A request the data service turned down as it stands (too large, unreadable to it, or sent to
// a service of another release). As with an uncarriable text, trying again changes nothing;
// the user is told which of these it was rather than to correct a character.
class RequestRefused : public UncarriableText
{
public:
    // The last four: the data service's certificate is not trusted, and why.
    enum class Why {
        TooLarge,
        Unreadable,
        OtherRelease,
        CertificateUnknownAuthority,
        CertificateOtherHost,
        CertificateExpired,
        CertificateRefused
    };
    RequestRefused(Why why, const std::string& what) : UncarriableText(what), why_(why) {}
    Why why() const { return why_; }

private:
    Why why_;
};

// Throws UncarriableText for a text no engine can store: one holding NUL or a lone surrogate.
void CheckStorableText(const QString& text);

// Self-inverse: ScrambleText(ScrambleText(x)) == x. Texts are taken as their UTF-8 bytes.
// Throws UncarriableText for a NUL byte or a byte whose scrambled code would be 256.
QByteArray ScrambleText(const QByteArray& bytes, const ScrambleTable& table);
QString ScrambleToHex(const QString& text, const ScrambleTable& table);
// Throws UncarriableText when the hexadecimal text does not decode.
QString UnscrambleHex(const QString& hex, const ScrambleTable& table);
// Two upper-case hexadecimal digits per byte.
QString ToHexForm(const QByteArray& bytes);

// The body that carries statements and their bound values. Statements are joined by the
// batch separator; a statement's values follow its text behind the value marker.
inline constexpr char kBatchSeparator[] = ">%!%<";
inline constexpr char kValueMarker[] = "<%?%>";
QString EncodeBody(const SqlBatch& batch);
// Empty pieces are skipped. Throws std::invalid_argument for a malformed value list.
SqlBatch DecodeBody(const QString& body);

// The envelope of a request: RequestPrefix, then the body (scrambled in "NET" mode).
QString PackSQL(const SessionState& session, const SqlBatch& batch);
QString PackSQL(const SessionState& session, const SqlStatement& statement);

// A text value ready to bind: trimmed and cut to the column's width.
QString SqlText(const FieldValue& value, int maxLength);
// 0 for false (false, 0, an unchecked box), else 1 (true, checked or greyed, null).
int BoolToBit(const FieldValue& value);
int BoolToBit(Qt::CheckState state);

} // namespace quorvane::core
