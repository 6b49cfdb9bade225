#include "core/data/request_envelope.h"

#include "core/data/utf8_text.h"

#include "core/values/session_state.h"

#include <QRandomGenerator>
#include <QStringList>

namespace quorvane::core
{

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

QString UnscrambleHex(const QString& hex, const ScrambleTable& table)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        bool ok = false;
        const int code = hex.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            throw UncarriableText("the hexadecimal text does not decode");
        bytes.append(char(code));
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
        // No engine stores a NUL inside a text: one clear refusal instead of failed attempts.
        if (v.text().contains(QChar(0)))
            throw UncarriableText("a text value holds the character NUL");
        const std::string bytes = Utf8Text::encode(v.text());
        return QLatin1Char('T') +
               QString::fromLatin1(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))
                                       .toPercentEncoding());
    }
    }
    return QStringLiteral("N");
}

FieldValue decodeValue(const QString& s)
{
    if (s.isEmpty())
        throw std::invalid_argument("empty value in the request");
    const QChar tag = s[0];
    const QString rest = s.mid(1);
    bool ok = true;
    if (tag == QLatin1Char('N') && rest.isEmpty())
        return FieldValue::null();
    if (tag == QLatin1Char('I')) {
        const qint64 n = rest.toLongLong(&ok);
        if (ok)
            return FieldValue(n);
    } else if (tag == QLatin1Char('R')) {
        const double d = rest.toDouble(&ok);
        if (ok)
            return FieldValue(d);
    } else if (tag == QLatin1Char('B') &&
               (rest == QLatin1String("0") || rest == QLatin1String("1"))) {
        return FieldValue(rest == QLatin1String("1"));
    } else if (tag == QLatin1Char('D')) {
        const QDateTime dt = QDateTime::fromString(rest, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (dt.isValid())
            return FieldValue(dt);
    } else if (tag == QLatin1Char('T')) {
        const QByteArray bytes = QByteArray::fromPercentEncoding(rest.toLatin1());
        return FieldValue(Utf8Text::decode(bytes.constData(), size_t(bytes.size())));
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
