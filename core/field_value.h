#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quorvane::core {

// The value a database column or an edit control yields: Empty (never assigned), Null (the
// database null), a whole or real number, a date-time, a text or a boolean.
class FieldValue
{
public:
    enum class Kind { Empty, Null, Integer, Real, DateTime, Text, Boolean };

    FieldValue() = default;
    FieldValue(int v) : kind_(Kind::Integer), integer_(v) {}
    FieldValue(qint64 v) : kind_(Kind::Integer), integer_(v) {}
    FieldValue(double v) : kind_(Kind::Real), real_(v) {}
    FieldValue(bool v) : kind_(Kind::Boolean), integer_(v ? 1 : 0) {}
    FieldValue(const QString& v) : kind_(Kind::Text), text_(v) {}
    FieldValue(const char* v) : kind_(Kind::Text), text_(QString::fromUtf8(v)) {}
    FieldValue(const QDateTime& v) : kind_(Kind::DateTime), dateTime_(v) {}
    FieldValue(const QDate& v) : kind_(Kind::DateTime), dateTime_(v.startOfDay()) {}

    static FieldValue null()
    {
        FieldValue v;
        v.kind_ = Kind::Null;
        return v;
    }
    // Converts what Qt SQL or a widget hands over; a null QVariant of a known type is Null.
    static FieldValue fromVariant(const QVariant& v);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isDateTime() const { return kind_ == Kind::DateTime; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }

    qint64 integer() const { return integer_; }
    double real() const { return kind_ == Kind::Real ? real_ : double(integer_); }
    const QString& text() const { return text_; }
    const QDateTime& dateTime() const { return dateTime_; }
    bool boolean() const { return integer_ != 0; }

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
    qint64 integer_ = 0;
    double real_ = 0.0;
    QString text_;
    QDateTime dateTime_;
};

} // namespace quorvane::core
