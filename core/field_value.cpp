#include "field_value.h"

#include <QLocale>

namespace quorvane::core {

FieldValue FieldValue::fromVariant(const QVariant& v)
{
    if (!v.isValid())
        return FieldValue::null();
    if (v.isNull())
        return FieldValue::null();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return FieldValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return FieldValue(v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return FieldValue(qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldValue(v.toDouble());
    case QMetaType::QDateTime:
        return FieldValue(v.toDateTime());
    case QMetaType::QDate:
        return FieldValue(v.toDate());
    case QMetaType::Nullptr:
        return FieldValue::null();
    default:
        return FieldValue(v.toString());
    }
}

QString FieldValue::toText() const
{
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        return QString();
    case Kind::Integer:
        return QString::number(integer_);
    case Kind::Real:
        return QString::number(real_, 'g', 15);
    case Kind::Boolean:
        return integer_ ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Text:
        return text_;
    case Kind::DateTime:
        if (dateTime_.time() == QTime(0, 0))
            return dateTime_.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dateTime_.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return QString();
}

qint64 FieldValue::toInteger() const
{
    switch (kind_) {
    case Kind::Integer:
    case Kind::Boolean:
        return integer_;
    case Kind::Real:
        return qint64(real_);
    case Kind::Text: {
        bool ok = false;
        const qint64 n = text_.trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = text_.trimmed().toDouble(&ok);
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
    case Kind::Integer:
        return QVariant(integer_);
    case Kind::Real:
        return QVariant(real_);
    case Kind::Boolean:
        return QVariant(integer_ != 0 ? 1 : 0);
    case Kind::Text:
        return QVariant(text_);
    case Kind::DateTime:
        return QVariant(toText());
    }
    return QVariant();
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
    case Kind::Boolean:
        return integer_ == other.integer_;
    case Kind::Real:
        return real_ == other.real_;
    case Kind::Text:
        return text_ == other.text_;
    case Kind::DateTime:
        return dateTime_ == other.dateTime_;
    }
    return false;
}

} // namespace quorvane::core
