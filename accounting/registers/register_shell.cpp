/*
 * Supplies what the invoice and cheque windows share, with Traits holding the few values in which
 * they differ. The user's rights become a list of contact types, which fills the type combo,
 * decides whether the window may stay open, and narrows queries through AddTypeCondition. Branches
 * follow a similar path: BranchListStart settles what the session alone can tell, ReadBranchList
 * completes it from the server, ShowBranches displays it, and BranchCondition turns the chosen row
 * back into a value for AddBranchCondition. The last two functions decide whether a search may
 * replace a document that still has edits.
 */
#include "accounting/registers/register_shell.h"

#include "accounting/registers/invoice_document.h"
#include "core/data/server_call.h"
#include "core/ui/module_window.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

namespace quorvane::accounting
{

// Both sets are function-local statics, built on the first call and kept until the program ends,
// so callers may hold the returned reference. The values are given by position and must follow the
// field order of RegisterTraits; the closing number is periodOffset, 0 for invoices and 1 for
// cheques.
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

// One slot number indexes the French names, the display names and the permission string alike, so
// the three must stay aligned. Slots without a name are skipped, and the result keeps slot order.
QList<AllowedType> AllowedContactTypes(const core::SessionState& session, RegisterKind kind)
{
    const int bit = Traits(kind).contactTypeRight;
    QList<AllowedType> out;
    for (int slot = 10; slot <= 149; ++slot) {
        const QString& name = session.ContactTypeNames[size_t(slot)];
        if (name.isEmpty())
            continue;
        // Each permission is one character whose code less 32 is a set of bits: a blank gives 0
        // and admits nothing, '#' (35) gives 3, the bits 1 and 2. A code below 32 gives a negative
        // number whose high bits are all set, which could match by accident, hence the test for
        // it.
        const int mask = core::PermissionAt(session.UserPermissions, slot).unicode() - 32;
        if (mask < 0 || (mask & bit) == 0)
            continue;
        out.append({QLatin1Char(' ') + name, session.ContactTypeNamesFr[size_t(slot)]});
    }
    return out;
}

// The first seven characters are the sortable month key, and MonthEndEntries cuts the entry there,
// so the layout may not change alone. For 2024-03-15 the list has 34 full years and three months,
// 411 entries, the last being March 2024. A date before 1990 gives an empty list.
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

// Steps to the next month's first day and back one, which leaves month lengths and leap years to
// QDate: "2024-02" becomes 2024-02-01, then 2024-03-01, then 2024-02-29. The text from position 7
// on, blanks included, is carried over unchanged.
QStringList MonthEndEntries(const QDate& today, const QString& uiLanguage)
{
    QStringList out;
    for (const QString& period : PeriodEntries(today, uiLanguage)) {
        const QDate first =
            QDate::fromString(period.left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        out << first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) +
                   period.mid(7);
    }
    return out;
}

// A user with a branch who may view all of them still gets the full list; FillBranches then
// preselects that branch. A user without a branch gets the full list too, whatever the viewing
// right.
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

// The search for the user's branch starts at 1 because entry 0 is the "all" entry. Without a match
// the selection stays as BranchListStart set it, and if a number occurs twice the last one is
// selected.
void FillBranches(BranchList& list, const QStringList& numbers, const QString& sessionBranch)
{
    for (const QString& n : numbers)
        if (!n.trimmed().isEmpty())
            list.entries << n.trimmed();
    for (int i = 1; i < list.entries.size(); ++i)
        if (list.entries[i] == sessionBranch)
            list.selected = i;
}

BranchList ReadBranchList(core::SessionState& session)
{
    BranchList list = BranchListStart(session);
    // A hidden list or a single fixed branch is already complete, so no server call is spent on
    // it.
    if (!list.asksServer)
        return list;
    core::ServerCallRetry call(session, QStringLiteral("Get Succursales"));
    if (const auto rs =
            call.ReturnRs(invoice_sql::Branches(session.CurrentTeam, session.BranchContactType))) {
        QStringList numbers;
        for (int r = 0; r < rs->rowCount(); ++r)
            numbers << core::NullToEmptyTrim(rs->value(r, QStringLiteral("Numero")));
        FillBranches(list, numbers, session.SessionBranch);
    }
    return list;
}

// Row 0 means "all" only in a list completed from the server; in the single-branch list it is the
// branch itself, and asksServer tells the two apart. No selection (-1) or an index past the end
// gives an empty string, which AddBranchCondition turns into no condition.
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
    // The types are compared by their keys, which the register's index holds after the list's
    // order: each entry's type is read from it, not folded on both sides of a case-insensitive
    // comparison. One type is a condition of that index; several stay a test of its entries,
    // so that the index's order still serves the list.
    if (allowedFrench.isEmpty()) {
        // Leaving the condition out here would list the documents of every contact type to a user
        // who is allowed none.
        st.text += QStringLiteral(" AND quor_key(ContactType) = quor_key(?)");
        st.params << core::FieldValue(QStringLiteral("None Exist"));
        return;
    }
    QStringList parts;
    // Placeholders are matched by position, so each type adds its text and its parameter together,
    // and this must run at the point where the condition belongs in the statement.
    for (const QString& t : allowedFrench) {
        parts << QStringLiteral("quor_key(ContactType) = quor_key(?)");
        st.params << core::FieldValue(t.trimmed());
    }
    // The parentheses are needed because AND binds tighter than OR: without them, a row of the
    // second type would pass whatever the earlier conditions say, the team's included.
    st.text += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void AddBranchCondition(core::SqlStatement& st, const QString& branch)
{
    if (branch.isEmpty())
        return;
    st.text += QStringLiteral(" AND Succursale = ?");
    st.params << core::FieldValue(branch);
}

// Without branches the Succursale column is only made invisible, so the positions of the columns
// are the same for every team.
QList<core::ColumnSpec> ContactColumns(const core::SessionState& session,
                                       const core::BilingualText& numberCaption)
{
    auto own = [](const core::RowReader& r) {
        return ContactOwnNumber(r.text(QStringLiteral("ContactNumber")));
    };
    return {{.column = "ContactNumber",
             .caption = numberCaption,
             .widthTwips = 1200,
             .alignment = Qt::AlignCenter,
             .cellText = own},
            {.column = "Succursale",
             .caption = {"Succursale", "Branch"},
             .widthTwips = 990,
             .alignment = Qt::AlignCenter,
             .visible = !session.BranchContactType.isEmpty()},
            {.column = "ContactName",
             .caption = {"Nom du Contact", "Contact Name"},
             .widthTwips = 900}};
}

void LayOutRegisterGrid(core::RecordsetModel& model, QTableView& view,
                        QList<core::ColumnSpec> specs)
{
    model.setColumnSpecs(std::move(specs));
    model.setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    model.applyTo(view);
}

// Clearing and filling a combo can emit its index signal, so connected handlers may run before the
// final selection is set. The default selected value of -1 leaves nothing chosen.
void ShowBranches(QComboBox& list, QLabel& label, const BranchList& branches)
{
    list.clear();
    list.addItems(branches.entries);
    list.setCurrentIndex(branches.selected);
    list.setVisible(branches.shown);
    label.setVisible(branches.shown);
}

// Rows are added in the order of `types`, so the combo's current index is also an index into that
// list, which is how the French name can be found again.
void ShowAllowedTypes(QComboBox& list, const QList<AllowedType>& types)
{
    list.clear();
    for (const AllowedType& t : types)
        list.addItem(t.display);
    if (list.count() > 0)
        list.setCurrentIndex(0);
}

// Judges by the combo's content rather than by the rights, so ShowAllowedTypes must have filled it
// first; a combo not yet filled would close the window.
void RefuseWithoutTypes(core::ModuleWindow& window, const QComboBox& types, RegisterKind kind)
{
    if (types.count() > 0)
        return;
    // These windows' own message boxes play no sound.
    core::ShowMessage(Traits(kind).noRightMessage.in(core::Session().UiLanguage),
                      core::MsgIcon::Warning);
    window.host().CloseChildWindow(&window);
}

// The cheap tests come first, since headerChanged may have to compare the whole header. A document
// without that callback counts as changed through its marked lines alone.
bool CountsAsChanged(const ShownDocument& d)
{
    if (!Within(d.statusCaption(), QStringLiteral(" Incomplete À Émettre ToBeIssued")) ||
        d.lineCount <= 0)
        return false;
    return d.anyLineMarked || (d.headerChanged && d.headerChanged());
}

// Any answer but Yes lets the search go on and drops the edits. statusCaption and save are called
// without a test, so the caller must set both; headerChanged and stillUnsaved may be left empty.
bool GoesOnAfterSaveQuestion(const ShownDocument& d, bool activated, const QString& uiLanguage)
{
    if (!activated || !CountsAsChanged(d))
        return true;
    static const core::BilingualText question{
        QStringLiteral("Voulez-vous mémoriser vos changements ?"),
        QStringLiteral("Do you want to save your changes ?")};
    if (core::ShowMessage(question.in(uiLanguage), core::MsgIcon::Information,
                          core::MsgButtons::YesNo) != core::MsgAnswer::Yes)
        return true;
    d.save();
    // The caption is read anew because saving can change it. If " Incomplete" has become " À
    // Émettre" the search goes on, provided stillUnsaved does not report the document as unstored.
    return !Within(d.statusCaption(), QStringLiteral(" Incomplete")) &&
           !(d.stillUnsaved && d.stillUnsaved());
}

} // namespace quorvane::accounting
