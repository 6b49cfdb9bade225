/*
 * Defines the window's texts as pairs, French first and English second, from which in(language)
 * takes one. The header has to stay included: its extern declarations give these constants
 * external linkage, which a const at namespace scope would otherwise lack. The two warnings at the
 * end close with a colon because finishExport adds a line break and the paths after them.
 */
#include "time/export/form_export_pay_texts.h"

namespace quorvane::timesheets::export_pay
{

const core::BilingualText kCaption{QStringLiteral("Exporter les données de Temps"),
                                   QStringLiteral("Export Time Data")};
// Heading above the calendar; the French is longer than that of kStartField, though the English is
// the same.
const core::BilingualText kStartCalendar{QStringLiteral("Date du début de la période à exporter"),
                                         QStringLiteral("Start Date")};
const core::BilingualText kEndCalendar{QStringLiteral("Date de fin de la période à exporter"),
                                       QStringLiteral("End Date")};
const core::BilingualText kStartField{QStringLiteral("Date Début"), QStringLiteral("Start Date")};
const core::BilingualText kEndField{QStringLiteral("Date Fin"), QStringLiteral("End Date")};
const core::BilingualText kFormat{QStringLiteral("Choisir le format désiré"),
                                  QStringLiteral("Select export format")};
const core::BilingualText kExport{QStringLiteral("Exporter"), QStringLiteral("Export")};
// First entry of the format list, the same in both languages.
const core::BilingualText kFormatAccess{QStringLiteral("Microsoft Access"),
                                        QStringLiteral("Microsoft Access")};
const core::BilingualText kFormatPayroll{QStringLiteral("Paye Ceridian Insync"),
                                         QStringLiteral("Ceridian Insync Payroll")};
// Worded as a question because finishExport shows it with Yes and No buttons.
const core::BilingualText kStartDatabase{
    QStringLiteral("Voulez-vous démarrer votre base de données Access pour la Gestion du Temps?"),
    QStringLiteral("Do you want to start your Access database for Time Management?")};
// Said once at the end of an export that could not write every file.
const core::BilingualText kNotWritten{
    QStringLiteral("Ces fichiers n'ont pas été écrits; leur version précédente est gardée :"),
    QStringLiteral("These files were not written; their previous version is kept:")};
// The payroll file's own place could not take it; its lines went to a stand-in file.
const core::BilingualText kPayrollElsewhere{
    QStringLiteral("Le fichier de paye n'a pu être remplacé; les lignes de la période sont dans :"),
    QStringLiteral("The payroll file could not be replaced; the lines of the period are in:")};

} // namespace quorvane::timesheets::export_pay
