/*
 * Holds the conversions and tests that give stored follow-up rows their meaning, so that the list,
 * the store and the window read them alike. A topic key carries its creation time and name in one
 * text: TopicKey builds it, and the subject functions take it apart by position. Due dates are
 * judged as "yyyy-MM-dd" text, and referrals to everyone are translated on the way in and out. The
 * functions keep no state of their own; some read the session or the deployment settings passed in
 * or shared.
 */
#include "followups/followup_rules.h"

#include "core/data/server_call.h"
#include "core/values/deployment_settings.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::followups::rules
{

QString TransferLogSubject()
{
    return QStringLiteral("2002-01-01 12:00:00 Téléchargements");
}

QStringList TicketStatusCodes()
{
    return {QStringLiteral("Assigned"), QStringLiteral("Open"),     QStringLiteral("Monitoring"),
            QStringLiteral("TempFix"),  QStringLiteral("Resolved"), QStringLiteral("Closed")};
}

bool TicketMode(const QString& team)
{
    // An empty team is never in ticket mode, whatever the setting holds.
    return !team.isEmpty() &&
           core::DeploymentSettings::instance().contains(QStringLiteral("TicketModeTeams"), team);
}

QDateTime Now(const core::SessionState& session)
{
    if (session.ServerClockBase.isValid())
        return core::ServerNow(session);
    return QDateTime::currentDateTime();
}

QDate Today(const core::SessionState& session)
{
    return Now(session).date();
}

QString TopicKey(const QDateTime& created, const QString& subjectName)
{
    const QString key =
        created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + subjectName;
    // The stamp and its blank take 20 of the 50 characters, which leaves 30 for the name. The
    // second trim removes a blank that the cut may leave at the end.
    return core::TrimBlanks(core::TrimBlanks(key).left(kKeyWidth));
}

QString SubjectName(const QString& key, int length)
{
    // "2024-03-15 09:30:00 Budget" has a valid stamp in its first 19 characters, so the name
    // starts at index 20 and "Budget" is returned. A key shorter than the stamp fails the parse
    // and comes back whole.
    const QDateTime stamp =
        QDateTime::fromString(key.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!stamp.isValid())
        return key;
    return key.mid(20, length);
}

QString ShownSubjectName(const QString& key, const QString& contactType, bool english, int length)
{
    QString name = SubjectName(key, length);
    // Both the name and the contact type must match, so a user's topic of that name about another
    // kind of contact keeps its own wording.
    if (english && name == QStringLiteral("Téléchargements") &&
        contactType.startsWith(QStringLiteral("Document")))
        name = QStringLiteral("Uploads and Downloads");
    return name;
}

QString DueDay(const QString& stored)
{
    return core::TrimBlanks(stored).left(10);
}

bool IsClosed(const QString& storedDueDate)
{
    const QString day = DueDay(storedDueDate);
    // Text in this form sorts in date order, so a plain string comparison is enough: "2049-12-31"
    // is open and "2050-01-01" is closed.
    return day.isEmpty() || day >= QLatin1String(kClosedFrom);
}

QString ClosedWord(bool french)
{
    return french ? QStringLiteral("Terminé") : QStringLiteral("Closed");
}

QString DueDateText(const QString& storedDueDate, bool french)
{
    if (IsClosed(storedDueDate))
        return ClosedWord(french);
    return DueDay(storedDueDate);
}

QString StoredReferral(const QString& shown)
{
    const QString name = core::TrimBlanks(shown);
    // The match is exact as to case: "All" becomes "Tous", while "all" is stored as typed.
    if (name == QLatin1String(kEveryoneEnglish))
        return QString::fromLatin1(kEveryone);
    return name.left(kReferralWidth);
}

QString ShownReferral(const QString& stored, bool english)
{
    if (english && stored == QLatin1String(kEveryone))
        return QString::fromLatin1(kEveryoneEnglish);
    return stored;
}

std::optional<QDateTime> ParseDueDate(const QString& typed)
{
    const QString text = core::TrimBlanks(typed);
    if (text.isEmpty())
        return std::nullopt;
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    // A format must fit the whole text and name a real day, so "31/02/2024" fails every one. A day
    // typed without a time is due at midnight.
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "yyyy/MM/dd"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(format));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    // Bare digits ("0315", "20240315") as the value routines expand them.
    bool digits = true;
    // The text is known to be non-empty here, so the flag cannot stay true for want of characters.
    for (const QChar c : text)
        digits = digits && c.isDigit();
    if (digits) {
        const QDate d = QDate::fromString(core::NormalizeDate(text), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

ContactKeyParts ExtractContactType(const QString& contactNumber)
{
    const int blank = contactNumber.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    // For "TEAM Client 000123" the rest is "Client 000123", split into "Client" and "000123". With
    // "TEAM Client" there is no second blank, so the number stays empty.
    const QString rest = core::TrimBlanks(contactNumber.mid(blank).left(99));
    const int second = rest.indexOf(QLatin1Char(' '));
    if (second < 0)
        return {rest, QString()};
    return {rest.left(second), rest.mid(second + 1)};
}

int ContactTypeSlot(const core::SessionState& session, const QString& typeWord)
{
    // Unused slots have empty names; without this test an empty word would match the first of
    // them.
    if (typeWord.isEmpty())
        return -1;
    const QString word = typeWord.toUpper();
    for (int k = 10; k <= 150; ++k) {
        if (session.ContactTypeNamesFr[k].toUpper() == word)
            return k;
    }
    return -1;
}

bool HasFollowUpRight(const QString& permissions, int slot)
{
    // The range is checked before the character is read, so the -1 that ContactTypeSlot gives for
    // an unknown word means no right.
    if (slot < 10 || slot > core::kPermissionsLength)
        return false;
    return (core::ReadRightsChar(core::PermissionAt(permissions, slot),
                                 core::RightsField::ContactType) &
            core::kContactFollowUps) != 0;
}

QString NoticeSubjectName(const QString& key)
{
    // Cuts by position without testing the stamp, unlike SubjectName; a key of 20 characters or
    // fewer gives an empty name.
    return key.mid(20, 100);
}

} // namespace quorvane::followups::rules
