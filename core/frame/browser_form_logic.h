#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quorvane::core::start_page
{

// The start page's rules, apart from its widgets.

inline constexpr int kToolbarButtons = 8;
inline constexpr int kGoToButton = 7;

// The tip of a toolbar button in the page language.
QString ToolbarTip(int index, bool french);
// The tip of the go-to button while an address is typed (this French form in both languages).
QString GoToTip(const QString& typedText);
// The caption of the pop-up box, the same in both languages.
QString NoPopUpsCaption();

// The address list file (Quorvane.ini): one address a line, lines ended by CR LF. Each line
// becomes one entry as it stands, an empty line an empty entry. A missing or unreadable file
// gives no line.
QStringList ReadAddressFile(const QString& path);
// Appends one address as a line, creating the file when missing. False when it cannot write.
bool AppendAddress(const QString& path, const QString& address);

// The product web site's entry of the address list: French pages under "/QuorF". Empty when
// the deployment names no web site.
QString ProductSiteEntry(const QString& productWebSite, bool french);
// The home button's address: the web site's French or English root; without a web site, the
// local start page.
QString HomeAddress(const QString& productWebSite, bool french, const QString& localStartPage);
// The local start page of the program folder (index.htm of WebSiteQuorvane, of its subfolder
// QuorF in French), or empty when that folder does not exist.
QString LocalStartPage(const QString& programFolder, bool french);
// The address list after the first activation: the file's lines, the web site, the local page.
QStringList AddressListEntries(const QStringList& fileLines, const QString& siteEntry,
                               const QString& localStartPage);

// The clock: one blank between date and time at the first activation, two at each tick.
QString ClockText(const QDateTime& now, bool firstShowing);
// Milliseconds until just after the next change of minute.
int NextClockTickMs(int currentSecond);

// The fill of the progress panel in percent, or -1 when the panel is hidden.
int ProgressPercent(qint64 progress, qint64 maximum);

// What a completed download does.
enum class PageLoadedAction { Nothing, SwitchToFrench, SwitchToEnglish, Remember };
// address: the browser's address; boxText: the address box's text; entries: the list.
PageLoadedAction DecidePageLoaded(const QString& address, const QString& boxText,
                                  const QString& markup, const QStringList& entries);

// The links of a page that ask for a window of their own (a target other than the page itself).
QStringList NewWindowLinks(const QString& markup);

// The page shown for an address that cannot be shown; it is not remembered.
QString CannotShowPage(const QString& address);

} // namespace quorvane::core::start_page
