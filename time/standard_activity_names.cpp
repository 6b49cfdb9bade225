#include "time/standard_activity_names.h"

namespace quorvane::timesheets
{

QString StandardActivityNameEn(const QString& activityNumber)
{
    static const char* const kNames[8] = {"Office Work",
                                          "Training Received",
                                          "Holiday",
                                          "Vacation",
                                          "Sick Time",
                                          "Absent with Pay",
                                          "Absent without Pay",
                                          "Absent-OverTime Reclaimed"};
    const QString number = activityNumber.trimmed();
    if (number.size() != 5 || !number.startsWith(QLatin1String("A000")))
        return QString();
    const int k = number.back().digitValue();
    return k >= 1 && k <= 8 ? QString::fromLatin1(kNames[k - 1]) : QString();
}

} // namespace quorvane::timesheets
