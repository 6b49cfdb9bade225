#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quorvane::core
{

// The value a database column or an edit control yields: Empty (never assigned), Null (the
// database null), a whole or real number, a date-time, a text or a boolean. Held in a bare
// QVariant (its type tells the kind) so that a row read from the database is moved, not
// converted, and a recordset costs no more memory than Qt SQL's own values.
class FieldValue
{
public:
    enum class Kind : quint8 { Empty, Null, Integer, Real, DateTime, Text, Boolean };

    FieldValue() = default;
    FieldValue(int v) : v_(qint64(v)) {}
    FieldValue(qint64 v) : v_(v) {}
    FieldValue(double v) : v_(v) {}
    FieldValue(bool v) : v_(v) {}
    FieldValue(const QString& v) : v_(v) {}
    FieldValue(const char* v) : v_(QString::fromUtf8(v)) {}
    FieldValue(const QDateTime& v) : v_(v) {}
    FieldValue(const QDate& v) : v_(v.startOfDay()) {}

    static FieldValue null()
    {
        FieldValue v;
        v.v_ = QVariant::fromValue(nullptr);
        return v;
    }
    // Converts what Qt SQL or a widget hands over; a null QVariant is Null.
    static FieldValue fromVariant(const QVariant& v);
    static FieldValue fromVariant(QVariant&& v);

    Kind kind() const
    {
        if (!v_.isValid())
            return Kind::Empty;
        switch (v_.typeId()) {
        case QMetaType::Nullptr:
            return Kind::Null;
        case QMetaType::QString:
            return Kind::Text;
        case QMetaType::Bool:
            return Kind::Boolean;
        case QMetaType::Double:
            return Kind::Real;
        case QMetaType::QDateTime:
            return Kind::DateTime;
        default:
            return Kind::Integer; // only whole numbers are stored under other types
        }
    }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }
    bool isText() const { return kind() == Kind::Text; }
    bool isDateTime() const { return kind() == Kind::DateTime; }
    bool isBoolean() const { return kind() == Kind::Boolean; }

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
    QVariant v_;
};

} // namespace quorvane::core
