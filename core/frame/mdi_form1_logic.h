#pragma once

#include "core/values/twips.h"

#include <QSize>
#include <QString>

class QSettings;

namespace quorvane::core
{

struct SessionState;

// The main window's rules, apart from its widgets.
namespace main_window
{

// The window's size follows the screen's own twips: fifteen to a logical pixel.
using core::kTwipsPerPixel;
inline constexpr int TwipsToPixels(int twips)
{
    return core::ScreenTwipsToPixels(twips);
}
inline constexpr int PixelsToTwips(int pixels)
{
    return core::ScreenPixelsToTwips(pixels);
}

// The window's size in twips for a screen of that width in twips.
QSize WindowSizeTwips(int screenWidthTwips);

// The per-user settings read at start-up (section "Login").
struct StartupSettings {
    QString serverAddressInfo; // LastServerIP, or the deployment's HostedServerDefault
    QString lastServer;        // "0" when missing
    QString parameters;        // "0" when missing
};
StartupSettings ReadStartupSettings(QSettings& settings);
// The same from the program's own settings (organisation and application "Quorvane").
StartupSettings ReadStartupSettings();

// "FRENCH" only for exactly "FR"; anything else is English.
QString LanguageOfParameters(const QString& parameters);

// The session's starting values: the address and language read from the settings, then
// LogoffConfirmed, CurrentUserID "_Public_", AppTitle, MaxRetries 3 and LoggedIn false.
void ApplyStartingValues(SessionState& s, const StartupSettings& settings);

// True when the last-used server is one of DirectLoginServers (exact comparison): the login
// window then opens at once.
bool IsDirectLoginServer(const QString& lastServer);

// The hint shown on the contact entry before the first login.
QString LoginHint(const QString& uiLanguage);

// The main window's caption once a session is open: "[server] " (left out for a hosted
// server), the team, " - Quorvane ", and "configured for " with the user's name unless the
// name is "NONE".
QString SessionCaption(const SessionState& s, const QString& serverText);

// The page of the knowledge base for the session's team, user and connection.
QString KnowledgeBasePage(const SessionState& s);
QString KnowledgeBaseTitle(const SessionState& s);

} // namespace main_window
} // namespace quorvane::core
