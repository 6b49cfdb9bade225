#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quorvane::core {

// The value a database column or an edit control yields: Empty (never assigned), Null (the
// database null), a whole or real number, a date-time, a text or a boolean. Held in a
// QVariant so that a row read from the database is copied, not converted.
class FieldValue
{
public:
    enum class Kind : quint8 { Empty, Null, Integer, Real, DateTime, Text, Boolean };

    FieldValue() = default;
    FieldValue(int v) : kind_(Kind::Integer), v_(qint64(v)) {}
    FieldValue(qint64 v) : kind_(Kind::Integer), v_(v) {}
    FieldValue(double v) : kind_(Kind::Real), v_(v) {}
    FieldValue(bool v) : kind_(Kind::Boolean), v_(v) {}
    FieldValue(const QString& v) : kind_(Kind::Text), v_(v) {}
    FieldValue(const char* v) : kind_(Kind::Text), v_(QString::fromUtf8(v)) {}
    FieldValue(const QDateTime& v) : kind_(Kind::DateTime), v_(v) {}
    FieldValue(const QDate& v) : kind_(Kind::DateTime), v_(v.startOfDay()) {}

    static FieldValue null()
    {
        FieldValue v;
        v.kind_ = Kind::Null;
        return v;
    }
    // Converts what Qt SQL or a widget hands over; a null QVariant is Null.
    static FieldValue fromVariant(const QVariant& v);
    static FieldValue fromVariant(QVariant&& v);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isDateTime() const { return kind_ == Kind::DateTime; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }

    qint64 integer() const { return isNumber() || isBoolean() ? v_.toLongLong() : 0; }
    double real() const { return isNumber() ? v_.toDouble() : 0.0; }
    // The text of a Text value; the empty text for every other kind.
    const QString& text() const;
    // The date-time of a DateTime value; an invalid one for every other kind.
    const QDateTime& dateTime() const;
    bool boolean() const { return isBoolean() ? v_.toBool() : integer() != 0; }

    // Text form: numbers in their plain written form with "." as decimal mark, dates as
    // "yyyy-mm-dd hh:nn:ss" (or "yyyy-mm-dd" at midnight), booleans as "True"/"False",
    // Empty and Null as the empty text.
    QString toText() const;
    // A whole number where the value reads as one (text digits included), else 0.
    qint64 toInteger() const;
    // The value as Qt SQL binds it: Null and Empty become a null QVariant.
    QVariant toVariant() const;

    bool operator==(const FieldValue& other) const;

private:
    Kind kind_ = Kind::Empty;
    QVariant v_;
};

} // namespace quorvane::core
