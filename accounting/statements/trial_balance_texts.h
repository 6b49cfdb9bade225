/*
 * Holds the message pairs of the statements command, French first and English second, from which
 * the command picks one by the session's interface language. The order matters, because both
 * halves are plain strings and a swap would compile.
 */
#pragma once

#include "core/values/bilingual_text.h"

// The financial statements command's messages, in both languages.
namespace quorvane::accounting::statement_texts
{

inline const core::BilingualText kChooseBranch{
    QStringLiteral("Veuillez choisir une Succursale ou 'Consolidé' puis essayez à nouveau."),
    QStringLiteral("Please select a Branch or 'Consolidated', then please try again.")};
inline const core::BilingualText kStartDatabase{
    QStringLiteral("Voulez-vous démarrer votre base de données Access pour la Comptabilité?"),
    QStringLiteral("Do you want to start your Access database for Accounting?")};
// Shown in place of the pages when either computation run is incomplete.
inline const core::BilingualText kNotComputed{
    QStringLiteral("Les états financiers n'ont pas pu être établis : la base de données n'a pas "
                   "répondu à toutes les demandes."),
    QStringLiteral("The financial statements could not be produced: the database did not answer "
                   "every request.")};
// The command appends a line break and the path after the colon, so the text must read as a
// lead-in.
inline const core::BilingualText kNotWritten{QStringLiteral("Ce fichier n'a pas pu être écrit :"),
                                             QStringLiteral("This file could not be written:")};
// Used for two or more failed files, listed one per line.
inline const core::BilingualText kNotExported{
    QStringLiteral("Ces fichiers n'ont pas pu être écrits :"),
    QStringLiteral("These files could not be written:")};

} // namespace quorvane::accounting::statement_texts
