#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace quorvane::core
{

// Opens the path in the desktop application for its type (".xls", ".doc", ".mdb", ".ppt",
// "html", ".htm", ".gif", ".jpg", compared exactly); an unknown type shows
// "Type de fichier non-disponible.". Returns false when the desktop could not open it; that
// failure has then already been shown to the user, so callers need not report it again.
bool OpenDocument(const QString& fileType, const QString& path);

// Hands a link (mailto:, file:, http:) to the desktop's open service, which picks the
// application; nothing is run by the program itself. False when the desktop refused it.
bool OpenWithDesktop(const QUrl& url);
// Hands a telephone number to the desktop's dialler ("tel:" link). A refusal is shown here:
// "Error: PhoneDialer not installed." when no application takes the call.
void DialNumber(const QString& number, const QString& calledParty);

// The name of the default mail program (the desktop entry that handles "mailto:" links,
// without ".desktop"), or the empty text when the desktop does not say.
QString GetDefaultMailClient();

// Escapes line feed, carriage return, blank, "%", "&", "+" and "@" of the trimmed text.
QString UrlEncode(const QString& text);
// Turns "%26", "%2B" and "%E9" back into "&", "+" and "é"; any other "%" and the two
// characters after it become one blank.
QString UrlDecode(const QString& text);

// The desktop's open service (QDesktopServices::openUrl by default). Tests put their own
// opener here; an empty function restores the desktop's.
using UrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(UrlOpener opener);

// One telephony request, as the dialler receives it.
struct DialRequest {
    QString destination;     // the number as given
    QString applicationName; // "PhoneDialer"
    QString calledParty;
    QString comment; // the date and time of the request, "yyyy-mm-dd - hh:nn"
};
inline constexpr int kDialAccepted = 0;
inline constexpr int kDialNoApplication = -2;
inline constexpr int kDialQueueFull = -3;
// Places the call and answers one of the codes above, or another negative code for any other
// refusal. The default opens the request's tel: link through the UrlOpener.
using Dialler = std::function<int(const DialRequest&)>;
void SetDialler(Dialler dialler);

// The tel: link of a number: blanks dropped, other characters kept (percent-encoded where a
// tel: link does not allow them).
QUrl TelephoneUrl(const QString& number);

} // namespace quorvane::core
