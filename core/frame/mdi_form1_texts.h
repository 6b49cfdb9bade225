#pragma once

#include "core/values/bilingual_text.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane::core
{

// The main window's own texts, French and English side by side: the menu tree, the start-up
// hint and the messages of its handlers.

enum class MenuEntryKind {
    BarMenu,   // a menu on the bar that opens a list of entries
    BarItem,   // an entry on the bar that acts when chosen
    Item,      // an entry inside a menu
    Separator, // a line inside a menu
};

struct MainMenuEntry {
    QString name;   // menuFiches, ...
    QString parent; // empty for the bar
    MenuEntryKind kind = MenuEntryKind::Item;
    QString french;
    QString english; // the same text when the entry keeps one caption in both languages
    bool startVisible = true;
};

// Every entry of the menu bar, in display order.
const QList<MainMenuEntry>& MainMenuEntries();
const MainMenuEntry* FindMainMenuEntry(const QString& name);

// An entry that opens its window by the standard sequence: hide the start page, play the
// sound when it has one, close the login window, show the window, bring it to the front and
// restore it, then press its entry command.
struct StandardOpening {
    QString entry;
    bool sound = false;
    QString window;
    QString command;             // the hidden command pressed after showing; empty for none
    bool letMessagesRun = false; // before the press
    bool restoreAfterPress = false;
};
const QList<StandardOpening>& StandardOpenings();
const StandardOpening* FindStandardOpening(const QString& entry);

// The windows the log-in-again closes, in this order.
const QStringList& LoginCloseOrder();

// Shown in place of the contact entry before the first login; it begins with "<", which is
// how the login entry recognises it.
extern const BilingualText kLoginHint;
// The log-in-again refused while a schedule chart is open.
extern const BilingualText kCloseScheduleFirst;
// The inventory entry's failure.
extern const BilingualText kRedoSetup;
// Title of the knowledge-base viewer, followed by the team code.
extern const BilingualText kKnowledgeBaseTitle;
// In the session caption, before the user's name.
extern const BilingualText kConfiguredFor;

// The caption of the timing item at start-up, and after it is chosen.
inline constexpr char kTimingStartCaption[] = "ms";
inline constexpr char kTimingResetCaption[] = "0 ms";

} // namespace quorvane::core
