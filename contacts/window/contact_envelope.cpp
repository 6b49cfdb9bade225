/*
 * Turns a text template and the first block of a contact card into the lines printed on an
 * envelope. ReadEnvelopeTemplate loads the lines, and FillEnvelope puts the card's values in place
 * of the markers, with the name line built by EnvelopeAddressee. Drawing is left to the caller.
 */
#include "contacts/window/contact_envelope.h"

#include "core/values/value_routines.h"

#include <QFile>
#include <QStringDecoder>

namespace quorvane::contacts
{

QString EnvelopeAddressee(const EnvelopeValues& v, bool french)
{
    QString title;
    if (v.masculine)
        title = french ? QStringLiteral("M. ") : QStringLiteral("Mr. ");
    else if (v.feminine)
        title = french ? QStringLiteral("Mme ") : QStringLiteral("Ms. ");
    // The first name goes only with a title; should both flags be set, masculine wins.
    const QString head = title.isEmpty() ? QString() : title + v.firstName;
    return core::TrimBlanks(head + QLatin1Char(' ') + v.name);
}

QStringList FillEnvelope(const QStringList& templateLines, const EnvelopeValues& v, bool french)
{
    const QString addressee = EnvelopeAddressee(v, french);
    // Pointers into v and addressee, valid only during this call.
    const std::pair<const char*, const QString*> markers[] = {
        {"=ContactNo=", &v.contactNumber},
        {"=ContactName=", &addressee},
        {"=AddressA=", &v.addressA},
        {"=AddressB=", &v.addressB},
        {"=AddressC=", &v.addressC},
        {"=State=", &v.state},
        {"=Zip=", &v.zip},
        {"=Country=", &v.country},
    };
    QStringList printed;
    for (QString line : templateLines) {
        for (const auto& [marker, value] : markers)
            line = core::ReplaceAll(line, QString::fromLatin1(marker), *value);
        printed << (line.trimmed().isEmpty() ? QStringLiteral(".") : line);
    }
    return printed;
}

QStringList ReadEnvelopeTemplate(const QString& path, bool* readable)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // Lets the caller tell an unreadable file from an empty one, as both return no lines.
        if (readable)
            *readable = false;
        return {};
    }
    if (readable)
        *readable = true;
    const QByteArray bytes = f.readAll();
    QStringDecoder decoder("windows-1252");
    // Where Qt lacks the code page, Latin-1 is used; it differs only in bytes 0x80 to 0x9F.
    QString text = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The last line end closes the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace quorvane::contacts
