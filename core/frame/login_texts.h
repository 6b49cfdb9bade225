#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::core
{

struct SessionState;

// Every French and English text of the login window and of the login it runs, in one table.
enum class LoginText {
    // Window captions
    WindowCaption, // %1: the computer's name
    TeamCaption,
    UserIdCaption,
    PasswordCaption,
    ServerCaption,
    VpnCaption,
    CopyrightCaption,
    DemoVersionCaption,
    AcceptCaption,
    FrenchOption,
    EnglishOption,
    TermsPage,
    // Shared session messages
    OutOfMemory,
    ReinstallRequired,
    InvalidDate,
    // Input checks
    ServerMissing,
    ServerPortInvalid,
    TeamMissing,
    UserIdMissing,
    PasswordMissing,
    TeamBadCharacters,
    UserIdBadCharacters,
    PasswordBadCharacters,
    BadCharactersEnding,
    PleaseWait,
    ReservedTeam,
    ServerNameUnusable,
    ServerNotAnswering,
    // Local data file
    StatusChecking,
    StatusAttaching,
    StatusSecurity,
    OneMomentPlease,
    LocalEngineMissing,
    DatabaseNotFound,
    DatabaseNotAttached,
    FindDataFileTitle,
    DataFileFilter,
    OfferNewDataFile,
    DataFileNotCopied,
    // The user's row found
    ComputerRefused,
    TeamRowUnavailable,
    // No user row
    ConnectionTested,
    TeamExistsInvalidLogin,
    DemoHint,           // %1: demonstration team, %2: its password
    AskCreateTeam,      // %1: team code
    AskCreateTeamAgain, // %1: team code
    ChooseAnotherTeam,
    CreatingTeam,
    CreatingTeamCaption, // %1: team code
    TeamNotCreated,
    WelcomeTitle,
    Welcome, // %1: team code, %2: user ID
};

// The text in its two languages (empty for an unknown id).
const BilingualText& LoginTextOf(LoginText id);
// The text in the language given (French when `french`).
QString LoginTextIn(LoginText id, bool french);
// The text in the session's language (UiLanguage).
QString LoginTextFor(const SessionState& session, LoginText id);

// The twelve month labels of the session's language ("-01   Janvier" ...), index 1 to 12.
QString MonthLabel(int month, bool french);

} // namespace quorvane::core
