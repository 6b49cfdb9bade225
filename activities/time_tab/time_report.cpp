/*
 * Builds the two heading lines from a person's text, a filter and a language, without touching the
 * screen or the database. The scope picks the phrase that follows the person's name. The period is
 * put together separately, so that either date may be missing.
 */
#include "activities/time_tab/time_report.h"

namespace quorvane::activities
{

// In English, "Ann" with ThisActivity and number "A12" gives "Time of Ann for Activity 'A12'".
TimeReportTitle TimeReportTitle::of(const QString& person, const TimeFilter& f, const QString& lang)
{
    const bool fr = lang == QLatin1String("FRENCH");
    auto t = [fr](const char* french, const char* english) {
        return fr ? QString::fromUtf8(french) : QString::fromUtf8(english);
    };
    const QString quote = QStringLiteral("'");
    TimeReportTitle r;
    r.title = t("Temps de ", "Time of ") + person;
    switch (f.scope) {
    case TimeScope::ThisActivity:
        r.title += t(" pour l'Activité '", " for Activity '") + f.activityNumber + quote;
        break;
    case TimeScope::ActivityType:
        r.title += t(" pour les Activités de Type '", " for Activities of Type '") +
                   f.activityType + quote;
        break;
    case TimeScope::Invoice:
        r.title += t(" associé à la facture '", " on invoice '") + f.invoiceNumber + quote;
        break;
    case TimeScope::AllActivities:
        // A keyword search hides the client name. The keywords are trimmed before the test for a
        // space, so "north " stays singular and "north south" becomes plural.
        if (f.keywordSearch) {
            const bool several = f.keywords.trimmed().contains(QLatin1Char(' '));
            r.title += (several ? t(" pour les groupes '", " for groups '")
                                : t(" pour le groupe '", " for group '")) +
                       f.keywords + quote;
        } else if (f.clientName.trimmed().isEmpty()) {
            r.title += t(" pour toutes les Activités", " for all Activities");
        } else {
            r.title += t(" pour le client '", " for client '") + f.clientName + quote;
        }
        break;
    }
    if (!f.dateFrom.isEmpty())
        r.period = t(" du ", " from ") + f.dateFrom;
    if (!f.dateTo.isEmpty())
        r.period += t(" au ", " to ") + f.dateTo;
    // The lead-in is added last, and only to a bound already written, so two blank dates leave the
    // period empty.
    if (!r.period.isEmpty())
        r.period = t(" pour la période", " for the period") + r.period;
    return r;
}

} // namespace quorvane::activities
