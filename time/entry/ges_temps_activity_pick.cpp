/*
 * Turns an activity's row into the state of the entry editor's overtime box and amount. The
 * tooltip is chosen from the lock just worked out, so the two agree.
 */
#include "time/entry/ges_temps_activity_pick.h"

namespace quorvane::timesheets
{

ActivityPick ActivityPick::fromRow(const core::RowReader& activity, bool french)
{
    ActivityPick pick;
    const QString number = activity.trimmed(QStringLiteral("GroupNumber"));
    const bool administration =
        activity.trimmed(QStringLiteral("GroupType")) == QLatin1String("Administration");
    static const QString kNoOvertime = QStringLiteral("A0003 A0004 A0005 A0006 A0007 A0008");
    // The number is looked up as a piece of the list's text, and an empty number would be found in
    // any text, hence the check. An Administration activity "A0005" loses overtime, while "A0002"
    // keeps it.
    pick.overtimeEnabled = !(administration && !number.isEmpty() && kNoOvertime.contains(number));
    pick.amountLocked = activity.trimmed(QStringLiteral("GLAccountExpense")).isEmpty();
    pick.amountTip = amountTipFor(pick.amountLocked, french);
    return pick;
}

// EntryFill::fromRow uses these texts too, so a picked activity and a loaded entry explain the
// amount alike.
QString ActivityPick::amountTipFor(bool locked, bool french)
{
    if (locked)
        return french ? QStringLiteral(" Il n'y a pas de 'PosteGL Dépenses' pour cette Activité. ")
                      : QStringLiteral(" There is no 'GL Expense Account' for this Activity. ");
    return french ? QStringLiteral(" Si vous réclamez un montant pour des frais encourus, "
                                   "veuillez inscrire ce montant ici. ")
                  : QStringLiteral(" If you are claiming an amount for expenses incurred, "
                                   "please enter this amount here. ");
}

} // namespace quorvane::timesheets
