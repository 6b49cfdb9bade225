/*
 * Describes the time grid column by column and turns an entry's row into the text its cells show.
 * Everything is keyed by position: captions, normal view and display functions all use the index a
 * field has in the listing query. specs() starts from that query's field names, takes captions and
 * widths from the list, then replaces the display text and alignment of chosen columns. The
 * display functions run later and read fields of the row by name, so a cell's text need not come
 * from its own column.
 */
#include "activities/time_tab/time_grid_columns.h"

#include "activities/time_tab/time_listing_query.h"
#include "activities/time_tab/time_totals.h"
#include "core/values/money.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QHash>
#include <map>

namespace quorvane::activities
{

using core::ColumnSpec;
using core::RowReader;

namespace
{

bool french(const QString& lang)
{
    return lang == QLatin1String("FRENCH");
}

// Asked afresh at every call, so display functions built once follow the session's current
// language.
QString language()
{
    return core::Session().UiLanguage;
}

QString yesNo(const RowReader& r, const char* field)
{
    const QString lang = language();
    const core::FieldValue v = r.value(QLatin1String(field));
    // A null or blank field reads as No without the flag being looked at, because && stops at the
    // first test that fails.
    const bool yes = !v.isNull() && !r.text(QLatin1String(field)).trimmed().isEmpty() &&
                     r.flag(QLatin1String(field));
    return yes ? (french(lang) ? QStringLiteral("Oui") : QStringLiteral("Yes"))
               : (french(lang) ? QStringLiteral("Non") : QStringLiteral("No"));
}

// The amount at one of the eight computed positions, from the entry's own exact product.
QString computedAmount(const RowReader& r, TimeAmountField which)
{
    // The enum's numeric value is the index into the row's amounts, so its order must match
    // theirs. Rounding to the cent comes last.
    const EntryAmounts a = TimeTotals::amountsOf(r.recordset(), r.row());
    return TimeGridColumns::amountText(a[size_t(which)].rounded().cents());
}

} // namespace

const QList<TimeGridColumn>& TimeGridColumns::list()
{
    // An entry's place is its column number, so entry n must stand for field n of
    // TimeListingQuery::fieldNames(). Lookups go by place and do not compare the field name: an
    // entry added in the middle would shift the captions, widths and ticks after it.
    static const QList<TimeGridColumn> columns = {
        {"ScheduledTime", {"Travail/Cédule", "Work/Schedule"}, 300, true},
        {"ActivityNumber", {"No d'Activité", "Activity Number"}, 1200, false},
        {"ActivityType", {"Type d'Activité", "Activity Type"}, 1200, false},
        {"ActivityName", {"Nom d'Activité", "Activity Name"}, 1200, false},
        {"PeriodStart", {"Début Période", "Period Start"}, 1200, false},
        {"ActivityDateTime", {"Date et Heure", "Date-Time"}, 1350, true},
        {"eSexe", {"Titre Contact", "Contact Title"}, 1200, false},
        {"eFirstName", {"Prénom Contact", "Contact FirstName"}, 1410, false},
        {"eContactName", {"Nom du Contact", "Contact Name"}, 1350, false},
        {"eEmail", {"Courriel Contact", "Contact eMail"}, 1800, false},
        {"ContactNumber", {"QuorMember", "QuorMember"}, 1350, true},
        {"Description", {"Description", "Description"}, 1200, false},
        {"ActivityDuration", {"Heures", "Hours"}, 750, false},
        {"ActivityMinutes", {"Minutes", "Minutes"}, 750, true},
        {"OvertimeRate", {"Surtemps", "OverTime"}, 810, true},
        {"Amount", {"Dépenses", "Expenses"}, 780, true},
        {"Billable", {"Facturable", "Billable"}, 870, false},
        {"TimeAccounting", {"Forfait", "Fixed $"}, 690, false},
        {"ContactDollar3", {"Contact Taux Payé", "Contact Rate Paid"}, 1560, false},
        {"ContactDollar5", {"Contact Taux Interne", "Contact Internal Rate"}, 1650, false},
        {"ContactDollar6", {"Contact Taux Facturé", "Contact Billing Rate"}, 1650, false},
        {"ContactRegTimeAmount",
         {"Contact Montant Régulier", "Contact Regular Amount"},
         1950,
         false},
        {"ContactOverTimeAmount",
         {"Contact Montant SurTemps", "Contact OverTime Amount"},
         2035,
         false},
        {"ContactInternalAmount",
         {"Contact Montant Interne", "Contact Internal Amount"},
         1950,
         false},
        {"ContactBillableAmount",
         {"Contact Montant Facturé", "Contact Billable Amount"},
         1950,
         false},
        {"TaskPriceBuy", {"Activité Taux Payé", "Activity Rate Paid"}, 1650, false},
        {"TaskPriceInternal", {"Activité Taux Interne", "Activity Internal Rate"}, 1650, false},
        {"TaskPriceSell", {"Activité Taux Facturé", "Activity Billing Rate"}, 1650, false},
        {"TaskRegTimeAmount",
         {"Activité Montant Régulier", "Activity Regular Amount"},
         1950,
         false},
        {"TaskOverTimeAmount",
         {"Activité Montant Surtemps", "Activity OverTime Amount"},
         1950,
         false},
        {"TaskInternalAmount",
         {"Activité Montant Interne", "Activity Internal Amount"},
         1950,
         false},
        {"TaskBillableAmount",
         {"Activité Montant Facturé", "Activity Billable Amount"},
         1950,
         false},
        {"ContactYesNo2", {"Contact Oui/Non2", "Contact Yes/No2"}, 1440, false},
        {"RegTimeAmount", {"Montant Régulier", "Regular Amount"}, 1440, false},
        {"OvertimeAmount", {"Montant Surtemps", "OverTime Amount"}, 1440, false},
        {"ContactYesNo3", {"Contact Oui/Non3", "Contact Yes/No3"}, 1440, false},
        {"InternalAmount", {"Montant Interne", "Internal Amount"}, 1440, false},
        {"BillableAmount", {"Montant Facturé", "Billable Amount"}, 1440, false},
        {"TaskGLAccountExpense", {"GL Dépense", "Expense GL"}, 1200, false},
        {"TaskGLaccountBuy", {"GL Payé", "Paid GL"}, 1200, false},
        {"TaskGLaccountInternal", {"GL Interne", "Internal GL"}, 1200, false},
        {"TaskGLaccountSell", {"GL Facturé", "Billing GL"}, 1200, false},
        {"ClientNumber", {"No Client", "Client Number"}, 2400, false},
        {"BillNumber", {"No Facture", "Invoice No"}, 1140, true},
        {"Signed", {"Signé", "Signed"}, 750, false},
        {"Date_Signed", {"Date Signé", "Date Signed"}, 1020, true},
        {"BillReference", {"No Référence", "Réference No"}, 960, true},
        {"Approved", {"Approuvé", "Approved"}, 1050, false},
        {"Date_Reviewed", {"Date Approuvé", "Date Approved"}, 1050, false},
        {"ReviewedBy", {"Approuvé par", "Approved by"}, 1260, false},
        {"Date_Authorized", {"Date Autorisé", "Date Authorized"}, 1200, false},
        {"AuthorizedBy", {"Autorisé par", "Autorised by"}, 1260, false},
    };
    return columns;
}

QString TimeGridColumns::billingCaption(int column, const QString& lang)
{
    // These take precedence over the list, whose wording may differ: column 48 is "Date Approved"
    // there but "Approved on" here, while column 12 has no entry and takes "Hours" from the list.
    static const QHash<int, core::BilingualText> fixed = {
        {14, {"SurTemps", "OverTime"}},       {45, {"Date Signé", "Date Signed"}},
        {48, {"Approuvé le", "Approved on"}}, {50, {"Autorisé le", "Authorized on"}},
        {43, {"Facture No", "Invoice No"}},   {46, {"Référence", "Reference"}},
        {15, {"Frais $", "Expenses"}},        {13, {"Minutes", "Minutes"}},
        {11, {"Description", "Description"}},
    };
    const auto it = fixed.constFind(column);
    if (it != fixed.constEnd())
        return it->in(lang);
    // Columns 52 to 70 are in the grid but not in the list, so they get an empty caption here.
    if (column < 0 || column >= list().size())
        return QString();
    return list().at(column).caption.in(lang);
}

const QList<FixedTimeColumn>& TimeGridColumns::normalView()
{
    // The sequence does not follow the column numbers: Minutes (13) stands before Description
    // (11). Widths are separate from the list's too, 720 twips for Minutes against 750.
    static const QList<FixedTimeColumn> columns = {
        {0, QStringLiteral("T"), 300},
        {5, QStringLiteral("Date"), 1350},
        {10, QStringLiteral("QuorMember"), 1350},
        {13, QStringLiteral("Minutes"), 720},
        {11, QStringLiteral("Description"), 900},
    };
    return columns;
}

QString TimeGridColumns::memberFooter(const QString& lang)
{
    return french(lang) ? QStringLiteral("Temps Travaillé ") : QStringLiteral("Time Worked ");
}

QString TimeGridColumns::amountText(qint64 cents)
{
    // An amount under half a cent has already been rounded to 0 by computedAmount(), so it shows
    // as blank too.
    if (cents <= 0)
        return QStringLiteral(" ");
    return core::Money::fromCents(cents).toText() + QLatin1Char(' ');
}

QString TimeGridColumns::standardActivityName(const QString& number, const QString& lang)
{
    static const std::map<QString, core::BilingualText> names = {
        {QStringLiteral("A0001"), {"Travail de Bureau", "Office Work"}},
        {QStringLiteral("A0002"), {"Formation Reçue", "Training Received"}},
        {QStringLiteral("A0003"), {"Congé Férié", "Holiday"}},
        {QStringLiteral("A0004"), {"Vacances", "Vacation"}},
        {QStringLiteral("A0005"), {"Maladie", "Sick Time"}},
        {QStringLiteral("A0006"), {"Absent avec solde", "Absent with Pay"}},
        {QStringLiteral("A0007"), {"Absent sans solde", "Absent without Pay"}},
        {QStringLiteral("A0008"), {"Absent - SurTemps Repris", "Absent - OverTime Reclaimed"}},
    };
    // Blanks around the number are ignored but case is not: " A0003 " finds Holiday, "a0003" finds
    // nothing. The empty result tells the ActivityName column to use the stored name.
    const auto it = names.find(number.trimmed());
    return it == names.end() ? QString() : it->second.in(lang);
}

// The first loop must create a spec for every field before any is changed by number; the numbers
// used afterwards are positions in fieldNames() and move if a field is inserted there.
QList<ColumnSpec> TimeGridColumns::specs()
{
    using F = TimeAmountField;
    const QStringList& fields = TimeListingQuery::fieldNames();
    QList<ColumnSpec> specs;
    for (int i = 0; i < fields.size(); ++i) {
        ColumnSpec s;
        s.column = fields.at(i);
        // Fields past the list's end, such as TaskFixedPrice at 52, show their raw name in both
        // languages.
        s.caption = i < list().size() ? list().at(i).caption
                                      : core::BilingualText{fields.at(i), fields.at(i)};
        s.widthTwips = i < list().size() ? list().at(i).widthTwips : 1200;
        s.alignment = Qt::AlignCenter;
        specs << s;
    }
    const QHash<int, F> computed = {
        {21, F::ContactRegTime},  {22, F::ContactOverTime}, {23, F::ContactInternal},
        {24, F::ContactBillable}, {28, F::TaskRegTime},     {29, F::TaskOverTime},
        {30, F::TaskInternal},    {31, F::TaskBillable},
    };
    for (auto it = computed.cbegin(); it != computed.cend(); ++it) {
        // Copied out so that the display function keeps its own value after the iterator is gone.
        const F which = it.value();
        specs[it.key()].cellText = [which](const RowReader& r) { return computedAmount(r, which); };
        specs[it.key()].alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    // The chosen amounts: the person's when its yes/no field is set, else the activity's.
    auto chosen = [](const char* choice, F person, F task) {
        // choice is kept as a bare pointer, which holds because the callers pass string literals
        // that live as long as the program.
        return [choice, person, task](const RowReader& r) {
            return computedAmount(r, r.flag(QLatin1String(choice)) ? person : task);
        };
    };
    // In the listing these four columns carry a copy of the yes/no field, not an amount, so they
    // need a display function to show money. With ContactYesNo2 set, column 33 shows the same
    // amount as column 21, otherwise the same as column 28.
    specs[33].cellText = chosen("ContactYesNo2", F::ContactRegTime, F::TaskRegTime);
    specs[34].cellText = chosen("ContactYesNo2", F::ContactOverTime, F::TaskOverTime);
    specs[36].cellText = chosen("ContactYesNo3", F::ContactInternal, F::TaskInternal);
    specs[37].cellText = chosen("ContactYesNo3", F::ContactBillable, F::TaskBillable);
    for (int i : {33, 34, 36, 37})
        specs[i].alignment = Qt::AlignRight | Qt::AlignVCenter;

    specs[0].cellText = [](const RowReader& r) {
        const bool worked = r.integer(QStringLiteral("ScheduledTime")) == 0;
        if (french(language()))
            return worked ? QStringLiteral("T") : QStringLiteral("C");
        return worked ? QStringLiteral("W") : QStringLiteral("S");
    };
    specs[3].cellText = [](const RowReader& r) {
        // A standard number wins over the name stored in the row: A0004 reads Vacation or Vacances
        // whatever ActivityName holds.
        const QString builtIn =
            standardActivityName(r.trimmed(QStringLiteral("ActivityNumber")), language());
        return builtIn.isEmpty() ? r.text(QStringLiteral("ActivityName")) : builtIn;
    };
    specs[5].cellText = [](const RowReader& r) {
        // A value that gives no valid date and time is shown as its stored text.
        const QDateTime at = r.dateTime(QStringLiteral("ActivityDateTime"));
        return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                            : r.text(QStringLiteral("ActivityDateTime"));
    };
    specs[10].cellText = [](const RowReader& r) {
        // The column's own value is the contact number, but the cell shows the person's name. The
        // outer trim drops the joining blank when either name is empty.
        return (r.trimmed(QStringLiteral("eFirstName")) + QLatin1Char(' ') +
                r.trimmed(QStringLiteral("eContactName")))
            .trimmed();
    };
    specs[11].alignment = Qt::AlignLeft | Qt::AlignVCenter;
    specs[13].cellText = [](const RowReader& r) {
        return QString::number(r.integer(QStringLiteral("ActivityMinutes"))) + QLatin1Char(' ');
    };
    specs[13].alignment = Qt::AlignRight | Qt::AlignVCenter;
    specs[14].cellText = [](const RowReader& r) {
        // Only a flag of exactly 0 reads as No; a blank one falls through to the rate, in line
        // with the listing, which counts a missing flag as overtime. A rate of 1.5 becomes 15000
        // and shows as 1.5, an unreadable one as 0.0.
        if (r.trimmed(QStringLiteral("Overtime")) == QLatin1String("0"))
            return french(language()) ? QStringLiteral("Non") : QStringLiteral("No");
        return QString::number(
            double(TimeAmount::tenThousandths(r.value(QStringLiteral("OvertimeRate")))) / 10000.0,
            'f', 1);
    };
    specs[15].cellText = [](const RowReader& r) {
        return amountText(r.money(QStringLiteral("Amount")).cents());
    };
    specs[15].alignment = Qt::AlignRight | Qt::AlignVCenter;
    for (int i : {16, 17, 32, 35, 44, 47}) {
        // The function keeps its own copy of the bytes: a bare pointer into them would dangle once
        // this pass of the loop ends.
        const QByteArray field = fields.at(i).toLatin1();
        specs[i].cellText = [field](const RowReader& r) { return yesNo(r, field.constData()); };
    }
    for (int i : {45, 48, 50}) {
        const QString field = fields.at(i);
        // Ten characters are the length of a yyyy-MM-dd date, so anything after them is cut off.
        specs[i].cellText = [field](const RowReader& r) { return r.dateText(field).left(10); };
    }
    return specs;
}

} // namespace quorvane::activities
