#pragma once

#include <QString>
#include <QStringList>

namespace quorvane::contacts
{

// The first block of the card as the envelope reads it.
struct EnvelopeValues {
    QString contactNumber;
    bool masculine = false;
    bool feminine = false;
    QString firstName;
    QString name;
    QString addressA;
    QString addressB;
    QString addressC;
    QString state;
    QString zip;
    QString country;
};

// The name of the envelope template in the program folder.
inline constexpr char kEnvelopeTemplate[] = "EnveloppeTemplate.txt";

// "M. " / "Mme " (English "Mr. " / "Ms. ") and the first name, a blank and the name, trimmed;
// the name alone when the title is neither.
QString EnvelopeAddressee(const EnvelopeValues& v, bool french);
// Every template line with its markers replaced, in the template's order; a blank result
// prints as ".".
QStringList FillEnvelope(const QStringList& templateLines, const EnvelopeValues& v, bool french);
// The template's lines, read in the single-byte form that print templates keep; empty when the
// file cannot be read.
QStringList ReadEnvelopeTemplate(const QString& path, bool* readable = nullptr);

} // namespace quorvane::contacts
