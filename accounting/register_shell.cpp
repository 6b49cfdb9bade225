#include "accounting/register_shell.h"

#include "core/values/rights_string.h"
#include "core/values/session_state.h"

namespace quorvane::accounting
{

const RegisterTraits& Traits(RegisterKind kind)
{
    static const RegisterTraits invoices{
        QStringLiteral("Factures"),
        core::kContactInvoices,
        {QStringLiteral("Annuler cette Facture"), QStringLiteral("Cancel this Invoice")},
        {QStringLiteral("Effacer cette Facture"), QStringLiteral("Erase this Invoice")},
        {QStringLiteral(
             "Avec Quorvane votre profil de sécurité détermine vos droits d'accès aux "
             "'Contacts'. Votre profil actuel vous permet d'entrer des factures pour aucun 'Type "
             "de Contact'. Veuillez contacter votre Administrateur Quorvane pour qu'il puisse "
             "modifier vos droits au besoin. Cette fenêtre va être fermée."),
         QStringLiteral("Quorvane security is applied at the 'Contact Type' level. Your current "
                        "security profile does not allow you to input invoices for any 'Contact "
                        "Type'. Please contact your Quorvane Administrator to review your "
                        "security settings. This window will be closed.")},
        0};
    static const RegisterTraits cheques{
        QStringLiteral("Cheques"),
        core::kContactCheques,
        {QStringLiteral("Annuler ce Chèque"), QStringLiteral("Cancel this Check")},
        {QStringLiteral("Effacer ce Chèque"), QStringLiteral("Erase this Check")},
        {QStringLiteral(
             "Avec Quorvane votre profil de sécurité détermine vos droits d'accès aux "
             "'Contacts'. Votre profil actuel vous permet d'entrer des chèques pour aucun 'Type "
             "de Contact'. Veuillez contacter votre Administrateur Quorvane pour qu'il puisse "
             "modifier vos droits au besoin. Cette fenêtre va être fermée."),
         QStringLiteral("Quorvane security is applied at the 'Contact Type' level. Your current "
                        "security profile does not allow you to input checks for any 'Contact "
                        "Type'. Please contact your Quorvane Administrator to review your "
                        "security settings. This window will be closed.")},
        1};
    return kind == RegisterKind::Invoices ? invoices : cheques;
}

QList<AllowedType> AllowedContactTypes(const core::SessionState& session, RegisterKind kind)
{
    const int bit = Traits(kind).contactTypeRight;
    QList<AllowedType> out;
    for (int slot = 10; slot <= 149; ++slot) {
        const QString& name = session.ContactTypeNames[size_t(slot)];
        if (name.isEmpty())
            continue;
        const int mask = core::PermissionAt(session.UserPermissions, slot).unicode() - 32;
        if (mask < 0 || (mask & bit) == 0)
            continue;
        out.append({QLatin1Char(' ') + name, session.ContactTypeNamesFr[size_t(slot)]});
    }
    return out;
}

QStringList PeriodEntries(const QDate& today, const QString& uiLanguage)
{
    static const char* const french[] = {"Janvier",   "Février", "Mars",     "Avril",
                                         "Mai",       "Juin",    "Juillet",  "Août",
                                         "Septembre", "Octobre", "Novembre", "Décembre"};
    static const char* const english[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    const bool fr = uiLanguage == QLatin1String("FRENCH");
    QStringList out;
    for (int year = 1990; year <= today.year(); ++year) {
        const int last = year == today.year() ? today.month() : 12;
        for (int month = 1; month <= last; ++month)
            out << QStringLiteral("%1-%2  %3")
                       .arg(year)
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(QString::fromUtf8(fr ? french[month - 1] : english[month - 1]));
    }
    return out;
}

BranchList BranchListStart(const core::SessionState& session)
{
    BranchList list;
    if (session.BranchContactType.isEmpty())
        return list;
    list.shown = true;
    if (!session.SessionBranch.isEmpty() && !session.CanViewAllBranches) {
        list.entries << session.SessionBranch;
        list.selected = 0;
        return list;
    }
    list.asksServer = true;
    list.entries << session.tr(QStringLiteral("Toutes"), QStringLiteral("All"));
    list.selected = 0;
    return list;
}

void FillBranches(BranchList& list, const QStringList& numbers, const QString& sessionBranch)
{
    for (const QString& n : numbers)
        if (!n.trimmed().isEmpty())
            list.entries << n.trimmed();
    for (int i = 1; i < list.entries.size(); ++i)
        if (list.entries[i] == sessionBranch)
            list.selected = i;
}

QString BranchCondition(const BranchList& list, int chosen, const QString& sessionBranch)
{
    if (!list.shown || chosen < 0 || chosen >= list.entries.size())
        return QString();
    if (!list.asksServer)
        return list.entries[chosen] == sessionBranch ? sessionBranch : QString();
    return chosen > 0 ? list.entries[chosen] : QString();
}

void AddTypeCondition(core::SqlStatement& st, const QStringList& allowedFrench)
{
    if (allowedFrench.isEmpty()) {
        st.text += QStringLiteral(" AND ContactType = ?");
        st.params << core::FieldValue(QStringLiteral("None Exist"));
        return;
    }
    QStringList parts;
    for (const QString& t : allowedFrench) {
        parts << QStringLiteral("ContactType = ?");
        st.params << core::FieldValue(t.trimmed());
    }
    st.text += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void AddBranchCondition(core::SqlStatement& st, const QString& branch)
{
    if (branch.isEmpty())
        return;
    st.text += QStringLiteral(" AND Succursale = ?");
    st.params << core::FieldValue(branch);
}

} // namespace quorvane::accounting
