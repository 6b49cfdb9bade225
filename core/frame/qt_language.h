#pragma once

#include <QString>

namespace quorvane::core
{

// Qt's own words (the standard buttons of a question, its file and print dialogs, a text box's
// menu) follow the interface language: French loads Qt's French translations, anything else
// leaves Qt's English. Called whenever the program's own captions change language; calling it
// again for the language in force does nothing. A machine without Qt's translation files stays
// in English for those words, quietly.
void FollowInterfaceLanguage(const QString& uiLanguage);

// Whether Qt's French words are in force (false where the translation files are missing).
bool QtFrenchInForce();

} // namespace quorvane::core
