/*
 * Holds the agenda window's wording in French and English: messages, captions, tooltips and the
 * pieces of its title. Each pair gives the French first and the English second, and the window
 * picks one with in() and the session's language when it needs the text. Some texts are whole
 * sentences, while others are fragments that the caller completes with a name, so their outer
 * spaces and open quotes matter. Two functions supply the repeat units and the question asked
 * before a repeated addition. The pairs are built at program start, so static initialisers in
 * other sources must not rely on them.
 */
#include "agenda/agenda/form_agenda_cedule_texts.h"

#include "agenda/agenda/agenda_save_rules.h"

namespace quorvane::agenda
{

const core::BilingualText FormAgendaCeduleTexts::kNoComment{
    QStringLiteral("Veuillez entrer un commentaire puis essayez à nouveau."),
    QStringLiteral("Please enter a comment then try again.")};
// One message covers both the date and the time, so it does not tell the user which of the two is
// wrong.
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
// The limit is put in when the pair is built, so the text follows kMaxRepeatCount and the caller
// has nothing left to fill in. Each language needs its own arg call; without it "%1" would reach
// the screen. "At most" includes the limit itself.
const core::BilingualText FormAgendaCeduleTexts::kRepeatTooMany{
    QStringLiteral("Le nombre de répétitions doit être d'au plus %1. Veuillez corriger ce nombre "
                   "puis essayez à nouveau.")
        .arg(kMaxRepeatCount),
    QStringLiteral("The number of repetitions must be at most %1. Please correct it, then try "
                   "again.")
        .arg(kMaxRepeatCount)};
// Also used for the sticky note, so the wording has to suit both. Its promise holds because both
// callers leave the fields as typed when a save fails.
const core::BilingualText FormAgendaCeduleTexts::kSaveFailed{
    QStringLiteral("L'enregistrement n'a pas pu être fait. Vos données sont toujours à l'écran; "
                   "veuillez essayer à nouveau."),
    QStringLiteral("The entry could not be saved. What you typed is still on screen; please try "
                   "again.")};
// Caption of cmdSave while a new entry is being typed; cmdReset_Click sets it. The ampersand marks
// the Alt key, here Alt+A in both languages, and is not displayed.
const core::BilingualText FormAgendaCeduleTexts::kAddMode{QStringLiteral("&Ajouter"),
                                                          QStringLiteral("&Add")};
// Replaces kAddMode on the same button once an entry is loaded or saved, and so tells the user
// that the next click changes that entry. The key becomes Alt+M.
const core::BilingualText FormAgendaCeduleTexts::kChangeMode{QStringLiteral("&Modifier"),
                                                             QStringLiteral("&Modify")};
// Shown while the entry is still in the list, since cmdErase_Click removes it only after the store
// has succeeded.
const core::BilingualText FormAgendaCeduleTexts::kEraseFailed{
    QStringLiteral("L'entrée n'a pas pu être effacée. Veuillez essayer à nouveau."),
    QStringLiteral("The entry could not be erased. Please try again.")};
// Both ends belong to the range: midnight is hour 0, and 24 lies outside.
const core::BilingualText FormAgendaCeduleTexts::kBadHour{
    QStringLiteral("L'heure doit être comprise entre 0 et 23. Veuillez corriger cette erreur puis "
                   "essayez à nouveau."),
    QStringLiteral("The hour must be between 0 et 23. Please correct this error then try again.")};
// Here too the ends count, so 59 is the last minute and 60 lies outside.
const core::BilingualText FormAgendaCeduleTexts::kBadMinutes{
    QStringLiteral("La valeur des minutes doit être comprise entre 0 et 59. Veuillez corriger "
                   "cette erreur puis essayez à nouveau."),
    QStringLiteral("The value for minutes must be between 0 et 59. Please correct this error then "
                   "try again.")};
const core::BilingualText FormAgendaCeduleTexts::kShowAgenda{QStringLiteral("Montrer mon Agenda"),
                                                             QStringLiteral("Show my Agenda")};
const core::BilingualText FormAgendaCeduleTexts::kShowMySchedule{
    QStringLiteral("Montrer ma Cédule"), QStringLiteral("Show my Schedule")};
// Ends on "of" without a space because no name is joined to it. The choice of person sits in the
// row just below the box.
const core::BilingualText FormAgendaCeduleTexts::kShowScheduleOf{
    QStringLiteral("Montrer la Cédule de"), QStringLiteral("Show the Schedule of")};
const core::BilingualText FormAgendaCeduleTexts::kCard{QStringLiteral("Fiche"),
                                                       QStringLiteral("Card")};
// The spaces at both ends are part of the text and keep the words off the edges of the coloured
// label.
const core::BilingualText FormAgendaCeduleTexts::kWait{QStringLiteral(" Un instant SVP "),
                                                       QStringLiteral(" Please wait ")};
// This caption and the next state how the two calendars differ: the first is for both dates, the
// second for the end date alone. They have to stay in step with the two DateClick handlers.
const core::BilingualText FormAgendaCeduleTexts::kCalendarStart{
    QStringLiteral("Date Début et Date Fin"), QStringLiteral("Start Date and End Date")};
const core::BilingualText FormAgendaCeduleTexts::kCalendarEnd{QStringLiteral("Date Fin seulement"),
                                                              QStringLiteral("End Date only")};
const core::BilingualText FormAgendaCeduleTexts::kAboutOnly{
    QStringLiteral("montrer liste pour ce contact seulement"),
    QStringLiteral("list about this contact only")};
const core::BilingualText FormAgendaCeduleTexts::kStartDate{QStringLiteral("Date Début"),
                                                            QStringLiteral("Start Date")};
const core::BilingualText FormAgendaCeduleTexts::kEndDate{QStringLiteral("Date Fin"),
                                                          QStringLiteral("End Date")};
const core::BilingualText FormAgendaCeduleTexts::kHour{QStringLiteral("Heure"),
                                                       QStringLiteral("Hour")};
const core::BilingualText FormAgendaCeduleTexts::kOvertime{QStringLiteral("SurTemps"),
                                                           QStringLiteral("OverTime")};
const core::BilingualText FormAgendaCeduleTexts::kRate{QStringLiteral("Taux"),
                                                       QStringLiteral("Rate")};
const core::BilingualText FormAgendaCeduleTexts::kReuse{QStringLiteral("Réutiliser"),
                                                        QStringLiteral("Reuse")};
// Worded to read on into the count and unit boxes, as in "Reuse for 3 weeks".
const core::BilingualText FormAgendaCeduleTexts::kFor{QStringLiteral("pour"),
                                                      QStringLiteral("for")};
// Alt+E here and Alt+R for the reset stay clear of the A and M used by the save button. A new
// caption in this window needs a letter that is still free in both languages.
const core::BilingualText FormAgendaCeduleTexts::kErase{QStringLiteral("&Effacer"),
                                                        QStringLiteral("&Erase")};
const core::BilingualText FormAgendaCeduleTexts::kReset{QStringLiteral("&Rétablir"),
                                                        QStringLiteral("&Reset")};
const core::BilingualText FormAgendaCeduleTexts::kSaveSticker{
    QStringLiteral("Mémoriser mon Collant Jaune"), QStringLiteral("Save my Yellow Sticker")};
// Explains why an entry's activity may be missing from the picker. In that case loadCurrentRow
// finds no row and takes the marker off.
const core::BilingualText FormAgendaCeduleTexts::kPickerTip{
    QStringLiteral(" Cette liste n'inclut pas les Activités terminées. "),
    QStringLiteral(" This list does not include Activities that are finished. ")};
const core::BilingualText FormAgendaCeduleTexts::kEraseName{
    QStringLiteral(" Efface le nom du contact. "), QStringLiteral(" Erases the contact name. ")};
// Ends with an open quote. cmdSetUnsetContactName_Click adds the name, the closing quote and a
// space, giving " Resets the contact name to 'Name' ".
const core::BilingualText FormAgendaCeduleTexts::kRestoreName{
    QStringLiteral(" Remet le nom du contact, soit '"),
    QStringLiteral(" Resets the contact name to '")};
const core::BilingualText FormAgendaCeduleTexts::kListDateTime{QStringLiteral("Date et Heure"),
                                                               QStringLiteral("Date and Time")};
const core::BilingualText FormAgendaCeduleTexts::kListDuration{QStringLiteral("Durée"),
                                                               QStringLiteral("Duration")};
const core::BilingualText FormAgendaCeduleTexts::kActivityType{QStringLiteral("Type d'Activité"),
                                                               QStringLiteral("Activity Type")};
const core::BilingualText FormAgendaCeduleTexts::kActivityName{QStringLiteral("Nom de l'Activité"),
                                                               QStringLiteral("Activity Name")};
// The space at the end separates the text from the name that follows; the next two texts do the
// same.
const core::BilingualText FormAgendaCeduleTexts::kAgendaOf{QStringLiteral("Agenda de "),
                                                           QStringLiteral("Agenda of ")};
const core::BilingualText FormAgendaCeduleTexts::kAgendaAndScheduleOf{
    QStringLiteral("Agenda et Cédule de "), QStringLiteral("Agenda and Schedule of ")};
const core::BilingualText FormAgendaCeduleTexts::kScheduleOf{QStringLiteral("Cédule de "),
                                                             QStringLiteral("Schedule of ")};
// With the three texts above, this covers the four states of the two boxes: agenda, both, schedule
// and, here, neither.
const core::BilingualText FormAgendaCeduleTexts::kChooseBox{
    QStringLiteral("Cochez Agenda ou Cédule pour continuer ..."),
    QStringLiteral("Select Agenda or Schedule to continue ...")};
// Starts with a space because it continues a title, and leaves a quote open that the caller has to
// close after the name.
const core::BilingualText FormAgendaCeduleTexts::kAboutContact{
    QStringLiteral(" à propos du contact '"), QStringLiteral(" about contact '")};

// Both languages list the units in the same order, so position 1 is weeks in either. cmdSave_Click
// passes the chosen word and not its position, so a word changed here must also be known where
// that text is interpreted.
QStringList FormAgendaCeduleTexts::repeatUnits(bool french)
{
    if (french)
        return {QStringLiteral("jours"), QStringLiteral("semaines"), QStringLiteral("mois")};
    return {QStringLiteral("days"), QStringLiteral("weeks"), QStringLiteral("months")};
}

// Puts the count and unit into the question just as they were entered, without checking them. The
// sentence is built separately for each language because the word order differs: "3" and "weeks"
// give "for 3 consecutive weeks?", while "3" and "semaines" give "pour 3 semaines de suite?".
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
