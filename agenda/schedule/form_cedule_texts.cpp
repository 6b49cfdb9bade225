/*
 * Defines the texts the schedule window shows, each as a pair with French first and English
 * second. The window picks a side by the session's language when it sets captions or opens a
 * message, so swapping the two strings of a pair would show the wrong language without any error.
 */
#include "agenda/schedule/form_cedule_texts.h"

namespace quorvane::agenda
{

// Seen only until the first range is set; from then on the caption is made from the range.
const core::BilingualText FormCeduleTexts::kTitle{QStringLiteral("Cédule"),
                                                  QStringLiteral("Cédule")};
const core::BilingualText FormCeduleTexts::kShow{QStringLiteral("Montrer"), QStringLiteral("Show")};
const core::BilingualText FormCeduleTexts::kPlanned{QStringLiteral("Cédule"),
                                                    QStringLiteral("Schedule")};
const core::BilingualText FormCeduleTexts::kWorked{QStringLiteral("Feuilles de Temps"),
                                                   QStringLiteral("Time Sheets")};
const core::BilingualText FormCeduleTexts::kByPerson{QStringLiteral("par Personne"),
                                                     QStringLiteral("by Person")};
const core::BilingualText FormCeduleTexts::kByActivity{QStringLiteral("par Activité"),
                                                       QStringLiteral("by Activity")};
// Serves twice, as the caption of the check box and, in French, as its tooltip.
const core::BilingualText FormCeduleTexts::kIncludeObsolete{
    QStringLiteral("Inlure les Activités qui sont terminées"),
    QStringLiteral("Include Activities that are finished")};
const core::BilingualText FormCeduleTexts::kRefresh{QStringLiteral("Rafraichir"),
                                                    QStringLiteral("Refresh")};
const core::BilingualText FormCeduleTexts::kStartDate{QStringLiteral("à compter du"),
                                                      QStringLiteral("start date")};
// Shown with Yes and No as the only answers, so both languages must stay a yes-or-no question.
const core::BilingualText FormCeduleTexts::kSaveChanges{
    QStringLiteral("Voulez-vous mémoriser vos changements à la Cédule?"),
    QStringLiteral("Do you want to save your changes to the Shedule?")};
// Shown when the chart is arranged by person, where the rows that take entries are activities; the
// participant version below belongs to the arrangement by activity.
const core::BilingualText FormCeduleTexts::kAddHintActivity{
    QStringLiteral("Pour ajouter à la Cédule, veuillez ouvrir l'arborescence au besoin, puis "
                   "faites un double clic sur l'Activité de votre choix."),
    QStringLiteral("To add to the Schedule, open the tree view as needed, then double clic on the "
                   "Activity of your choice.")};
const core::BilingualText FormCeduleTexts::kAddHintParticipant{
    QStringLiteral("Pour ajouter à la Cédule, veuillez ouvrir l'arborescence au besoin, puis "
                   "faites un double clic sur le Participant de votre choix."),
    QStringLiteral("To add to the Schedule, open the tree view as needed, then double clic on the "
                   "Participant of your choice.")};
// Split in the same way as the adding hints, for a bar dropped where it cannot go.
const core::BilingualText FormCeduleTexts::kMoveHintActivity{
    QStringLiteral("Pour modifier la Cédule, veuillez ouvrir l'arborescence au besoin, puis "
                   "déplacez l'item choisi sur l'Activité de votre choix."),
    QStringLiteral("To modify the Schedule, open the tree view as needed, the drag the selected "
                   "task to the Activity of your choice.")};
const core::BilingualText FormCeduleTexts::kMoveHintParticipant{
    QStringLiteral("Pour modifier la Cédule, veuillez ouvrir l'arborescence au besoin, puis "
                   "déplacez l'item choisi sur le Participant de votre choix."),
    QStringLiteral("To modify the Schedule, open the tree view as needed, the drag the selected "
                   "task to the Participant of your choice.")};
// First piece of a sentence put together in code: this text, the row's caption, the joiner, then
// the long date. With a row called Martin the English reads up to "for Martin on" and the date
// follows. The blanks at the ends of both pieces are the only separators, so they must stay.
const core::BilingualText FormCeduleTexts::kConflict{
    QStringLiteral("Conflit d'agenda détecté pour "),
    QStringLiteral("Agenda conflit detected for ")};
const core::BilingualText FormCeduleTexts::kConflictJoiner{QStringLiteral(" le "),
                                                           QStringLiteral(" on ")};

} // namespace quorvane::agenda
