#include "core/values/field_value.h"

namespace quorvane::core
{

namespace
{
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
    if (v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QDateTime: {
        FieldValue f;
        f.v_ = std::move(v);
        return f;
    }
    default:
        return fromVariant(static_cast<const QVariant&>(v));
    }
}

FieldValue FieldValue::fromVariant(const QVariant& v)
{
    if (v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::QDateTime: {
        FieldValue f;
        f.v_ = v;
        return f;
    }
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return FieldValue(v.toLongLong());
    case QMetaType::Float:
        return FieldValue(v.toDouble());
    case QMetaType::QDate:
        return FieldValue(v.toDate());
    case QMetaType::Nullptr:
        return null();
    default:
        return FieldValue(v.toString());
    }
}

const QString& FieldValue::text() const
{
    if (kind() != Kind::Text)
        return emptyText();
    return *static_cast<const QString*>(v_.constData());
}

const QDateTime& FieldValue::dateTime() const
{
    if (kind() != Kind::DateTime)
        return invalidDateTime();
    return *static_cast<const QDateTime*>(v_.constData());
}

QString FieldValue::toText() const
{
    switch (kind()) {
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
    switch (kind()) {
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
    switch (kind()) {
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
    if (kind() != other.kind())
        return false;
    switch (kind()) {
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
