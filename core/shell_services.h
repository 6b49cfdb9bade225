#pragma once

#include <QString>

namespace quorvane::core {

// Plays a sound file of the program folder without waiting; a missing file or a refusal of
// the platform is silent.
void PlaySoundFile(const QString& fileName);

// Opens the path in the desktop application for its type (".xls", ".doc", ".mdb", ".ppt",
// "html", ".htm", ".gif", ".jpg", compared exactly); an unknown type shows
// "Type de fichier non-disponible.". Returns false when the desktop could not open it.
bool OpenDocument(const QString& fileType, const QString& path);

// Hands a telephone number to the desktop's dialler ("tel:" link).
void DialNumber(const QString& number, const QString& calledParty);

// The name of the default mail program, or the empty text.
QString GetDefaultMailClient();

QString UrlEncode(const QString& text);
QString UrlDecode(const QString& text);

} // namespace quorvane::core
