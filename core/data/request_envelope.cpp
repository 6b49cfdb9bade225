#include "core/data/request_envelope.h"

#include "core/data/utf8_text.h"

#include "core/values/session_state.h"

#include <QRandomGenerator>
#include <QStringList>

namespace quorvane::core
{

// No engine stores a NUL inside a text, and a half of a surrogate pair is no character at all
// (PostgreSQL refuses it, SQLite would keep bytes no reader decodes): one clear refusal
// instead of failed attempts.
void CheckStorableText(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isNull())
            throw UncarriableText("a text value holds the character NUL");
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            throw UncarriableText("a text value holds half of a character (a lone surrogate)");
    }
}

QByteArray ScrambleText(const QByteArray& bytes, const ScrambleTable& table)
{
    if (!table.isValid())
        throw UncarriableText("the scramble table is not set");
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int code = quint8(bytes[i]);
        const int p = int(i % 250) + 1;
        if (code == 0)
            throw UncarriableText("the text holds a NUL character");
        const int c = code - 1;
        const int scrambled = ((c ^ table.keyAt(p)) % 256) + 1;
        if (scrambled > 255)
            throw UncarriableText(
                QStringLiteral("the character of code %1 at position %2 cannot be carried")
                    .arg(code)
                    .arg(i + 1)
                    .toStdString());
        out[i] = char(scrambled);
    }
    return out;
}

QString ToHexForm(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString ScrambleToHex(const QString& text, const ScrambleTable& table)
{
    return ToHexForm(ScrambleText(text.toUtf8(), table));
}

namespace
{
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}
} // namespace

QString UnscrambleHex(const QString& hex, const ScrambleTable& table)
{
    // Only pairs of hexadecimal digits: a sign, a blank or a lone last digit would be read
    // as some other byte.
    if (hex.size() % 2 != 0)
        throw UncarriableText("the hexadecimal text has an odd number of digits");
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            throw UncarriableText("the hexadecimal text does not decode");
        bytes.append(char(high * 16 + low));
    }
    return QString::fromUtf8(ScrambleText(bytes, table));
}

namespace
{

QString encodeValue(const FieldValue& v)
{
    switch (v.kind()) {
    case FieldValue::Kind::Empty:
    case FieldValue::Kind::Null:
        return QStringLiteral("N");
    case FieldValue::Kind::Integer:
        return QLatin1Char('I') + QString::number(v.integer());
    case FieldValue::Kind::Real:
        return QLatin1Char('R') + QString::number(v.real(), 'g', 17);
    case FieldValue::Kind::Boolean:
        return v.boolean() ? QStringLiteral("B1") : QStringLiteral("B0");
    case FieldValue::Kind::DateTime:
        return QLatin1Char('D') + v.dateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case FieldValue::Kind::Text: {
        CheckStorableText(v.text());
        const std::string bytes = Utf8Text::encode(v.text());
        return QLatin1Char('T') +
               QString::fromLatin1(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))
                                       .toPercentEncoding());
    }
    }
    return QStringLiteral("N");
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The written forms encodeValue makes, and nothing else: no blanks, no "+", no hex.
bool isIntegerText(QStringView s)
{
    return allDigits(s.startsWith(QLatin1Char('-')) ? s.mid(1) : s);
}

bool isRealText(QStringView s)
{
    if (s == u"inf" || s == u"-inf" || s == u"nan")
        return true;
    if (s.startsWith(QLatin1Char('-')))
        s = s.mid(1);
    qsizetype e = s.indexOf(QLatin1Char('e'));
    QStringView mantissa = e < 0 ? s : s.left(e);
    if (e >= 0) {
        QStringView exponent = s.mid(e + 1);
        if (exponent.startsWith(QLatin1Char('+')) || exponent.startsWith(QLatin1Char('-')))
            exponent = exponent.mid(1);
        if (!allDigits(exponent))
            return false;
    }
    const qsizetype dot = mantissa.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return allDigits(mantissa);
    return allDigits(mantissa.left(dot)) && allDigits(mantissa.mid(dot + 1));
}

// Percent-encoded UTF-8 as toPercentEncoding writes it; nullopt for anything else.
std::optional<QString> percentDecoded(QStringView s)
{
    QByteArray bytes;
    bytes.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('%')) {
            if (i + 2 >= s.size())
                return std::nullopt;
            const int high = hexDigit(s[i + 1]);
            const int low = hexDigit(s[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.append(char(high * 16 + low));
            i += 2;
        } else if (c.isLetterOrNumber() && c.unicode() < 128) {
            bytes.append(char(c.unicode()));
        } else if (c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_') ||
                   c == QLatin1Char('~')) {
            bytes.append(char(c.unicode()));
        } else {
            return std::nullopt;
        }
    }
    // The texts' own form, lone surrogates included, as the encoder wrote it; bytes that
    // form no text (they would not come back the same) are refused.
    QString text = Utf8Text::decode(bytes.constData(), size_t(bytes.size()));
    const std::string again = Utf8Text::encode(text);
    if (again.size() != size_t(bytes.size()) ||
        again.compare(0, again.size(), bytes.constData(), size_t(bytes.size())) != 0)
        return std::nullopt;
    return text;
}

FieldValue decodeValue(const QString& s)
{
    if (s.isEmpty())
        throw std::invalid_argument("empty value in the request");
    const QChar tag = s[0];
    const QStringView rest = QStringView(s).mid(1);
    bool ok = true;
    if (tag == QLatin1Char('N') && rest.isEmpty())
        return FieldValue::null();
    if (tag == QLatin1Char('I') && isIntegerText(rest)) {
        const qint64 n = rest.toLongLong(&ok);
        if (ok)
            return FieldValue(n);
    } else if (tag == QLatin1Char('R') && isRealText(rest)) {
        const double d = rest.toDouble(&ok);
        if (ok || rest == u"inf" || rest == u"-inf" || rest == u"nan")
            return FieldValue(d);
    } else if (tag == QLatin1Char('B') && (rest == u"0" || rest == u"1")) {
        return FieldValue(rest == u"1");
    } else if (tag == QLatin1Char('D') && rest.size() == 19) {
        const QDateTime dt =
            QDateTime::fromString(rest.toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (dt.isValid())
            return FieldValue(dt);
    } else if (tag == QLatin1Char('T')) {
        if (const auto text = percentDecoded(rest))
            return FieldValue(*text);
    }
    throw std::invalid_argument("malformed value in the request");
}

} // namespace

QString EncodeBody(const SqlBatch& batch)
{
    QString body;
    for (int i = 0; i < batch.size(); ++i) {
        if (i > 0)
            body += QLatin1String(kBatchSeparator);
        const SqlStatement& s = batch[i];
        body += s.text;
        if (!s.params.isEmpty()) {
            body += QLatin1String(kValueMarker);
            for (int p = 0; p < s.params.size(); ++p) {
                if (p > 0)
                    body += QLatin1Char(',');
                body += encodeValue(s.params[p]);
            }
        }
    }
    return body;
}

SqlBatch DecodeBody(const QString& body)
{
    SqlBatch batch;
    const QStringList pieces = body.split(QLatin1String(kBatchSeparator));
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const qsizetype marker = piece.indexOf(QLatin1String(kValueMarker));
        if (marker < 0) {
            batch.append(SqlStatement(piece));
            continue;
        }
        SqlStatement s(piece.left(marker));
        const QString values = piece.mid(marker + qsizetype(qstrlen(kValueMarker)));
        for (const QString& v : values.split(QLatin1Char(',')))
            s.params.append(decodeValue(v));
        batch.append(std::move(s));
    }
    return batch;
}

QString PackSQL(const SessionState& session, const SqlBatch& batch)
{
    const QString body = EncodeBody(batch);
    if (session.ConnectionMode == QLatin1String("LAN"))
        return session.RequestPrefix + body;
    return session.RequestPrefix + ScrambleToHex(body, session.scrambleTable);
}

QString PackSQL(const SessionState& session, const SqlStatement& statement)
{
    return PackSQL(session, SqlBatch{statement});
}

QString SqlText(const FieldValue& value, int maxLength)
{
    QString s = value.toText();
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && s[start] == QLatin1Char(' '))
        ++start;
    while (end > start && s[end - 1] == QLatin1Char(' '))
        --end;
    return s.mid(start, std::min<qsizetype>(end - start, std::max(0, maxLength)));
}

int BoolToBit(const FieldValue& value)
{
    switch (value.kind()) {
    case FieldValue::Kind::Boolean:
    case FieldValue::Kind::Integer:
        return value.integer() == 0 ? 0 : 1;
    case FieldValue::Kind::Real:
        return value.real() == 0.0 ? 0 : 1;
    case FieldValue::Kind::Text: {
        const QString t = value.text().trimmed();
        return (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                t == QLatin1String("0"))
                   ? 0
                   : 1;
    }
    case FieldValue::Kind::Empty:
        return 0;
    default:
        return 1;
    }
}

int BoolToBit(Qt::CheckState state)
{
    return state == Qt::Unchecked ? 0 : 1;
}

} // namespace quorvane::core
