#include "field_value.h"

namespace quorvane::core {

namespace {
const QString& emptyText()
{
    static const QString s;
    return s;
}
const QDateTime& invalidDateTime()
{
    static const QDateTime d;
    return d;
}
} // namespace

FieldValue FieldValue::fromVariant(QVariant&& v)
{
    // Rows read from the database are moved in, not copied.
    FieldValue f;
    switch (v.isNull() ? QMetaType::Nullptr : v.typeId()) {
    case QMetaType::QString:
        f.kind_ = Kind::Text;
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
        f.kind_ = Kind::Integer;
        break;
    case QMetaType::Double:
        f.kind_ = Kind::Real;
        break;
    default:
        return fromVariant(static_cast<const QVariant&>(v));
    }
    f.v_ = std::move(v);
    return f;
}

FieldValue FieldValue::fromVariant(const QVariant& v)
{
    FieldValue f;
    if (v.isNull()) {
        f.kind_ = Kind::Null;
        return f;
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        f.kind_ = Kind::Text;
        f.v_ = v;
        return f;
    case QMetaType::Bool:
        f.kind_ = Kind::Boolean;
        f.v_ = v;
        return f;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        f.kind_ = Kind::Integer;
        f.v_ = v;
        return f;
    case QMetaType::Double:
    case QMetaType::Float:
        f.kind_ = Kind::Real;
        f.v_ = v;
        return f;
    case QMetaType::QDateTime:
        f.kind_ = Kind::DateTime;
        f.v_ = v;
        return f;
    case QMetaType::QDate:
        return FieldValue(v.toDate());
    case QMetaType::Nullptr:
        f.kind_ = Kind::Null;
        return f;
    default:
        return FieldValue(v.toString());
    }
}

const QString& FieldValue::text() const
{
    if (kind_ != Kind::Text)
        return emptyText();
    return *static_cast<const QString*>(v_.constData());
}

const QDateTime& FieldValue::dateTime() const
{
    if (kind_ != Kind::DateTime)
        return invalidDateTime();
    return *static_cast<const QDateTime*>(v_.constData());
}

QString FieldValue::toText() const
{
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        return QString();
    case Kind::Integer:
        return QString::number(v_.toLongLong());
    case Kind::Real:
        return QString::number(v_.toDouble(), 'g', 15);
    case Kind::Boolean:
        return v_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Text:
        return text();
    case Kind::DateTime: {
        const QDateTime& d = dateTime();
        if (d.time() == QTime(0, 0))
            return d.date().toString(QStringLiteral("yyyy-MM-dd"));
        return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    }
    return QString();
}

qint64 FieldValue::toInteger() const
{
    switch (kind_) {
    case Kind::Integer:
    case Kind::Boolean:
        return v_.toLongLong();
    case Kind::Real:
        return qint64(v_.toDouble());
    case Kind::Text: {
        bool ok = false;
        const QString t = text().trimmed();
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
        const double d = t.toDouble(&ok);
        return ok ? qint64(d) : 0;
    }
    default:
        return 0;
    }
}

QVariant FieldValue::toVariant() const
{
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Boolean:
        return QVariant(v_.toBool() ? 1 : 0);
    case Kind::DateTime:
        return QVariant(toText());
    default:
        return v_;
    }
}

bool FieldValue::operator==(const FieldValue& other) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        return true;
    case Kind::Integer:
        return v_.toLongLong() == other.v_.toLongLong();
    case Kind::Boolean:
        return v_.toBool() == other.v_.toBool();
    case Kind::Real:
        return v_.toDouble() == other.v_.toDouble();
    case Kind::Text:
        return text() == other.text();
    case Kind::DateTime:
        return dateTime() == other.dateTime();
    }
    return false;
}

} // namespace quorvane::core
