#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::followups
{

// The rules of follow-up rows that every reader and writer shares.
namespace rules
{

// The stored referral to every member, in both languages.
inline constexpr char kEveryone[] = "Tous";
inline constexpr char kEveryoneEnglish[] = "All";
// The key of every row of the document transfer log.
QString TransferLogSubject();
// Topics without a contact.
inline constexpr char kNoContactType[] = "_NA_";
// A due date on or after this day closes the topic.
inline constexpr char kClosedFrom[] = "2050-01-01";
// A save without a due date stores the save time plus this many days.
inline constexpr int kNoDueDateDays = 20000;
inline constexpr int kKeyWidth = 50;
inline constexpr int kTextWidth = 500;
inline constexpr int kCodeWidth = 50;
inline constexpr int kReferralWidth = 50;

// The codes of ticket mode, in the order the pick list offers them.
QStringList TicketStatusCodes();
// Ticket mode is on for the teams the setting TicketModeTeams lists.
bool TicketMode(const QString& team);

// Today and now on the server's clock, so that every computer of the team agrees (the
// computer's own clock until the session has a server time).
QDateTime Now(const core::SessionState& session);
QDate Today(const core::SessionState& session);

// A new topic's key: the time "yyyy-mm-dd hh:nn:ss", a blank and the subject name, trimmed and
// cut to the key's 50 characters.
QString TopicKey(const QDateTime& created, const QString& subjectName);
// The subject name of a key: from its 21st character (at most `length` characters) when its
// first 19 characters read as a date and time; the key itself otherwise.
QString SubjectName(const QString& key, int length = 99);
// The subject name as the window shows it: the transfer log's in English.
QString ShownSubjectName(const QString& key, const QString& contactType, bool english,
                         int length = 99);

// The first 10 characters of a stored due date ("yyyy-mm-dd"), blank for a missing one.
QString DueDay(const QString& stored);
// A missing due date and one on or after 2050-01-01 read as closed.
bool IsClosed(const QString& storedDueDate);
// "Terminé" / "Closed" for a closed due date, else the "yyyy-mm-dd" text.
QString DueDateText(const QString& storedDueDate, bool french);
QString ClosedWord(bool french);

// "All" typed or chosen is stored as "Tous"; the name is cut to its 50 characters.
QString StoredReferral(const QString& shown);
// A stored "Tous" reads "All" in English.
QString ShownReferral(const QString& stored, bool english);

// A typed due date: "yyyy-mm-dd" (with or without a time), the short forms the value routines
// expand, or the day/month/year forms; nullopt for anything else ("31/02" included).
std::optional<QDateTime> ParseDueDate(const QString& typed);

// A contact key "TEAM Client 000123" split after the team code: the type word and the number
// (a number with blanks is kept whole). Both empty when the key has no blank.
struct ContactKeyParts {
    QString typeWord;
    QString number;
};
ContactKeyParts ExtractContactType(const QString& contactNumber);
// The first contact-type slot (10 to 150) whose French name is the word, ignoring case; -1
// when none is.
int ContactTypeSlot(const core::SessionState& session, const QString& typeWord);
// Whether a rights text holds the follow-up right on a slot.
bool HasFollowUpRight(const QString& permissions, int slot);

// The subject name read for the reports and the notices: characters 21 to 120 of the key.
QString NoticeSubjectName(const QString& key);

} // namespace rules

} // namespace quorvane::followups
