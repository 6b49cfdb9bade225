#include "activities/time_tab/time_listing_query.h"

#include "activities/activity_list.h"
#include "core/data/like_pattern.h"

#include <QDate>
#include <QRegularExpression>

namespace quorvane::activities
{

using core::FieldValue;
using core::SqlStatement;

namespace
{

// (1 ^ Overtime) written so that both engines read it alike: 1 for regular time, 0 for overtime.
const QString kRegular = QStringLiteral("(CASE WHEN TimeByDay.Overtime = 0 THEN 1 ELSE 0 END)");

struct Field {
    const char* name;
    QString expression; // empty: the column of that name in the table given
    const char* table;
};

QList<Field> fields()
{
    const QString d = QStringLiteral("TimeByDay.ActivityDuration");
    auto product = [&](const char* rate, const QString& factor) {
        return QStringLiteral("TimeByDay.%1 * %2%3").arg(QLatin1String(rate), d, factor);
    };
    const QString regular = QStringLiteral(" * ") + kRegular;
    const QString overtime = QStringLiteral(" * TimeByDay.Overtime * TimeByDay.OvertimeRate");
    const QString billable = QStringLiteral(" * TimeByDay.TaskBillable");
    return {
        {"ScheduledTime", {}, "TimeByDay"},
        {"ActivityNumber", {}, "TimeByDay"},
        {"ActivityType", {}, "TimeByDay"},
        {"ActivityName", {}, "TimeByDay"},
        {"PeriodStart", {}, "TimeByDay"},
        {"ActivityDateTime", {}, "TimeByDay"},
        {"eSexe", {}, "Employes"},
        {"eFirstName", {}, "Employes"},
        {"eContactName", {}, "Employes"},
        {"eEmail", {}, "Employes"},
        {"ContactNumber", {}, "TimeByDay"},
        {"Description", {}, "TimeByDay"},
        {"ActivityDuration", {}, "TimeByDay"},
        {"ActivityMinutes", {}, "TimeByDay"},
        {"OvertimeRate", {}, "TimeByDay"},
        {"Amount", {}, "TimeByDay"},
        {"Billable", {}, "Groups"},
        {"TimeAccounting", {}, "Groups"},
        {"ContactDollar3", {}, "TimeByDay"},
        {"ContactDollar5", {}, "TimeByDay"},
        {"ContactDollar6", {}, "TimeByDay"},
        {"ContactRegTimeAmount", product("ContactDollar3", regular), nullptr},
        {"ContactOverTimeAmount", product("ContactDollar3", overtime), nullptr},
        {"ContactInternalAmount", product("ContactDollar5", QString()), nullptr},
        {"ContactBillableAmount", product("ContactDollar6", billable), nullptr},
        {"TaskPriceBuy", {}, "TimeByDay"},
        {"TaskPriceInternal", {}, "TimeByDay"},
        {"TaskPriceSell", {}, "TimeByDay"},
        {"TaskRegTimeAmount", product("TaskPriceBuy", regular), nullptr},
        {"TaskOverTimeAmount", product("TaskPriceBuy", overtime), nullptr},
        {"TaskInternalAmount", product("TaskPriceInternal", QString()), nullptr},
        {"TaskBillableAmount", product("TaskPriceSell", billable), nullptr},
        {"ContactYesNo2", {}, "TimeByDay"},
        {"RegTimeAmount", QStringLiteral("TimeByDay.ContactYesNo2"), nullptr},
        {"OvertimeAmount", QStringLiteral("TimeByDay.ContactYesNo2"), nullptr},
        {"ContactYesNo3", {}, "TimeByDay"},
        {"InternalAmount", QStringLiteral("TimeByDay.ContactYesNo3"), nullptr},
        {"BillableAmount", QStringLiteral("TimeByDay.ContactYesNo3"), nullptr},
        {"TaskGLAccountExpense", {}, "TimeByDay"},
        {"TaskGLaccountBuy", {}, "TimeByDay"},
        {"TaskGLaccountInternal", {}, "TimeByDay"},
        {"TaskGLaccountSell", {}, "TimeByDay"},
        {"ClientNumber", {}, "Groups"},
        {"BillNumber", {}, "TimeByDay"},
        {"Signed", {}, "TimeSheets"},
        {"Date_Signed", {}, "TimeSheets"},
        {"BillReference", {}, "TimeByDay"},
        {"Approved", {}, "TimeSheets"},
        {"Date_Reviewed", {}, "TimeSheets"},
        {"ReviewedBy", {}, "TimeSheets"},
        {"Date_Authorized", {}, "TimeSheets"},
        {"AuthorizedBy", {}, "TimeSheets"},
        {"TaskFixedPrice", {}, "TimeByDay"},
        {"TaskBillable", {}, "TimeByDay"},
        {"ContactYesNo1", {}, "TimeByDay"},
        {"ContactDollar1", {}, "TimeByDay"},
        {"ContactDollar2", {}, "TimeByDay"},
        {"ContactDollar4", {}, "TimeByDay"},
        {"LastUpdatedDate", {}, "TimeByDay"},
        {"LastUpdatedBy", {}, "TimeByDay"},
        {"MachineID", {}, "TimeByDay"},
        {"TaskBudgetBuy", {}, "TimeByDay"},
        {"TaskBudgetInternal", {}, "TimeByDay"},
        {"TaskBudgetSell", {}, "TimeByDay"},
        {"Rejected", {}, "TimeSheets"},
        {"Actif", {}, "Employes"},
        {"UserID", {}, "Employes"},
        {"NoOrganisme", {}, "Employes"},
        {"Overtime", {}, "TimeByDay"},
        {"Billed", {}, "TimeByDay"},
        {"RecordID", {}, "TimeByDay"},
    };
}

QString selectList()
{
    QStringList parts;
    for (const Field& f : fields()) {
        const QString name = QLatin1String(f.name);
        const QString expr = f.expression.isEmpty()
                                 ? QLatin1String(f.table) + QLatin1Char('.') + name
                                 : f.expression;
        parts << expr + QStringLiteral(" AS ") + name;
    }
    return parts.join(QStringLiteral(", "));
}

// A typed word as a LIKE pattern that finds it as a whole word, in capitals.
QString wholeWordPattern(const QString& word)
{
    return core::WholeWordPattern(word.toUpper());
}

} // namespace

const QStringList& TimeListingQuery::fieldNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Field& f : fields())
            n << QLatin1String(f.name);
        return n;
    }();
    return names;
}

int TimeListingQuery::field(const QString& name)
{
    const QStringList& names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TimeListingQuery::isSqlDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return form.match(text).hasMatch() &&
           QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

SqlStatement TimeListingQuery::statement(const TimeFilter& f, const QString& team)
{
    static const QString head =
        QStringLiteral("SELECT ") + selectList() +
        QStringLiteral(
            // The joined rows are the team's, named by the team given rather than by each
            // entry's: PostgreSQL then looks each person and week up by them alone, where the
            // team's text in the look-up's key cost a folding of it at every row.
            " FROM TimeByDay"
            " LEFT JOIN Employes ON Employes.NoOrganisme = ?"
            " AND Employes.eContactNumber = TimeByDay.ContactNumber"
            // The week's own sheet row: adjustment rows share its date and would list the
            // week's entries twice.
            " LEFT JOIN TimeSheets ON TimeSheets.NoOrganisme = ?"
            " AND TimeSheets.ContactNumber = TimeByDay.ContactNumber"
            " AND TimeSheets.PeriodStart = TimeByDay.PeriodStart AND TimeSheets.Adjustment = 0"
            " LEFT JOIN Groups ON Groups.NoOrganisme = ?"
            " AND Groups.GroupNumber = TimeByDay.ActivityNumber"
            " WHERE TimeByDay.NoOrganisme = ? AND TimeByDay.Deleted = 0"
            " AND TimeByDay.AgendaItem = 0 AND Groups.IsGrouping = 0");
    QString sql = head;
    QList<FieldValue> params{team, team, team, team};
    auto add = [&](const char* condition, const FieldValue& value) {
        sql += QLatin1String(condition);
        params << value;
    };
    if (!f.showSchedule)
        sql += QStringLiteral(" AND TimeByDay.ScheduledTime = 0");
    if (f.scope == TimeScope::Invoice)
        add(" AND TimeByDay.BillNumber = ?", f.invoiceNumber.trimmed());
    if (f.scope == TimeScope::ActivityType)
        add(" AND TimeByDay.ActivityType = ?", f.activityType.trimmed().left(50));
    if (f.scope == TimeScope::ThisActivity)
        add(" AND TimeByDay.ActivityNumber = ?", f.activityNumber);
    if (f.unbilledSignedOnly)
        sql += QStringLiteral(" AND TimeByDay.Billed = 0 AND TimeSheets.Signed = 1"
                              " AND TimeSheets.Rejected <> 1");
    if (f.scope == TimeScope::AllActivities && !f.keywordSearch &&
        !f.clientName.trimmed().isEmpty())
        add(" AND Groups.ClientNumber = ?", f.clientNumber);
    if (f.scope == TimeScope::AllActivities && f.keywordSearch) {
        const QString text = f.keywords.trimmed();
        const QStringList words = text.isEmpty() ? QStringList()
                                  : text.contains(QLatin1Char(' '))
                                      ? ActivityList::keywordWords(text)
                                      : QStringList{text};
        // The stored list has a leading blank; the blanks added around it let the last word be
        // found whole too, in any case on both engines.
        const QString test =
            QStringLiteral("UPPER(' ' || COALESCE(Groups.Code, '') || ' ') LIKE ? ESCAPE '!'");
        const QString joiner = f.allKeywords ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        QStringList tests;
        for (const QString& w : words) {
            tests << test;
            params << wholeWordPattern(w);
        }
        if (!tests.isEmpty())
            sql += QStringLiteral(" AND (") + tests.join(joiner) + QLatin1Char(')');
    }
    if (isSqlDate(f.dateFrom.trimmed()))
        add(" AND TimeByDay.ActivityDate >= ?", f.dateFrom.trimmed());
    if (isSqlDate(f.dateTo.trimmed()))
        add(" AND TimeByDay.ActivityDate <= ?", f.dateTo.trimmed());
    if (!f.person.isEmpty())
        add(" AND TimeByDay.ContactNumber = ?", f.person);
    sql += QStringLiteral(" ORDER BY TimeByDay.ActivityDate, TimeByDay.ScheduledTime,"
                          " TimeByDay.ContactNumber, TimeByDay.RecordID");
    return SqlStatement(sql, params);
}

} // namespace quorvane::activities
