/*
 * Holds the agenda window's wording as constants, French first and English second in each pair,
 * and builds the one question that depends on a count and a unit. The pairs are built once at
 * program start; picking a language is left to whoever shows them.
 */
#include "agenda/form_agenda_cedule_texts.h"

#include "agenda/agenda_save_rules.h"

namespace quorvane::agenda
{

const core::BilingualText FormAgendaCeduleTexts::kNoComment{
    QStringLiteral("Veuillez entrer un commentaire puis essayez à nouveau."),
    QStringLiteral("Please enter a comment then try again.")};
// Start and end have separate messages, so that the user knows which of the two fields to correct.
const core::BilingualText FormAgendaCeduleTexts::kBadStart{
    QStringLiteral("La date ou l'heure de début est invalide. Veuillez corriger cette erreur puis "
                   "essayez à nouveau."),
    QStringLiteral(
        "The start date or time is invalid. Please correct this error, then try again.")};
const core::BilingualText FormAgendaCeduleTexts::kBadEnd{
    QStringLiteral("La date ou l'heure de fin est invalide. Veuillez corriger cette erreur puis "
                   "essayez à nouveau."),
    QStringLiteral("The end date or time is invalid. Please correct this error, then try again.")};
const core::BilingualText FormAgendaCeduleTexts::kEndBeforeStart{
    QStringLiteral("La date et heure de fin précède celle du début. Veuillez corriger cette erreur "
                   "puis essayez à nouveau."),
    QStringLiteral("The end date and time precedes the start date and time. Please correct this "
                   "error, then try again.")};
const core::BilingualText FormAgendaCeduleTexts::kNoActivity{
    QStringLiteral("Veuillez choisir une activité, puis essayez à nouveau."),
    QStringLiteral("Please select an Activity, then trys again.")};
// The limit is filled in from kMaxRepeatCount when the pair is built, in both languages, so the
// number shown follows the constant if it changes.
const core::BilingualText FormAgendaCeduleTexts::kRepeatTooMany{
    QStringLiteral("Le nombre de répétitions doit être d'au plus %1. Veuillez corriger ce nombre "
                   "puis essayez à nouveau.")
        .arg(kMaxRepeatCount),
    QStringLiteral("The number of repetitions must be at most %1. Please correct it, then try "
                   "again.")
        .arg(kMaxRepeatCount)};
// Promises that the typed data is still on screen, so a caller must not clear the fields before
// showing this after a failed save.
const core::BilingualText FormAgendaCeduleTexts::kSaveFailed{
    QStringLiteral("L'enregistrement n'a pas pu être fait. Vos données sont toujours à l'écran; "
                   "veuillez essayer à nouveau."),
    QStringLiteral("The entry could not be saved. What you typed is still on screen; please try "
                   "again.")};
// In a Qt button caption the ampersand marks the shortcut letter, here Alt+A in both languages.
const core::BilingualText FormAgendaCeduleTexts::kAddMode{QStringLiteral("&Ajouter"),
                                                          QStringLiteral("&Add")};
const core::BilingualText FormAgendaCeduleTexts::kChangeMode{QStringLiteral("&Modifier"),
                                                             QStringLiteral("&Modify")};

// The word order differs, so the two languages cannot share one pattern: 3 and "jours" give "pour
// 3 jours de suite?", 3 and "days" give "for 3 consecutive days?". The unit must come already
// translated and in the right number.
QString FormAgendaCeduleTexts::repeatQuestion(const QString& count, const QString& unit,
                                              bool french)
{
    if (french)
        return QStringLiteral("Voulez-vous vraiment faire cet ajout pour ") + count +
               QLatin1Char(' ') + unit + QStringLiteral(" de suite?");
    return QStringLiteral("Do you really want to make this addition for ") + count +
           QStringLiteral(" consecutive ") + unit + QLatin1Char('?');
}

} // namespace quorvane::agenda
