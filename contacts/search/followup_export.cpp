/*
 * Builds the follow-up export in two steps: a parameterised SELECT limited to the contact types
 * the user may export, then one CSV line per row read. The session supplies the team, the type
 * names and the rights, and is only read. Reading the rows and storing the file are left to the
 * caller, which writes header() first and then calls addRow for each row.
 */
#include "contacts/search/followup_export.h"

#include "contacts/contact_type_lookup.h"
#include "contacts/search/contact_search.h"
#include "core/data/row_reader.h"
#include "core/values/csv_writer.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::contacts
{

namespace
{
// Both ends are included: the loops in query() look at slots 10 to 150 of the session's type
// arrays.
constexpr int kFirstSlot = 10;
constexpr int kLastSlot = 150;
} // namespace

// The titles stand in the order in which addRow adds its fields, twelve of each, so a change to
// one must be made in the other. They are file titles, not column names: FollowUpBy, for instance,
// heads the LastUpdatedBy column.
const QStringList& FollowUpExport::header()
{
    static const QStringList names{"QuorNumber",      "ContactType",     "ContactNumber",
                                   "LastFollowUp",    "SeenByReferedTo", "FollowUpDate",
                                   "LastUpdatedDate", "FollowUpBy",      "ReferedToName",
                                   "FollowUpSubject", "FollowUpCode",    "FollowUpText"};
    return names;
}

// Both bits must be set in the slot's mask. With view as 1 and follow-ups as 8, a mask of 9 passes
// while 8 alone or 7 does not.
bool FollowUpExport::mayExport(int slot) const
{
    const int mask = core::ReadRightsChar(core::PermissionAt(s_.UserPermissions, slot),
                                          core::RightsField::ContactType);
    return (mask & core::kContactFollowUps) && (mask & core::kContactView);
}

// Falls back on the stored key when the lookup finds no display name, so the type column still
// tells what the row holds.
QString FollowUpExport::displayType(const QString& stored) const
{
    const QString display = ContactTypeLookup(s_).displayOfStoredType(stored);
    return display.isEmpty() ? stored : display;
}

// The parameters follow the question marks in the text: team, excluded subject, then one key per
// type.
core::SqlStatement FollowUpExport::query(const QString& comboText, const QString& typeText) const
{
    core::SqlStatement st(
        QStringLiteral("SELECT ContactType, ContactNumber, LastFollowUp, SeenByReferredTo, "
                       "FollowUpDate, LastUpdatedDate, LastUpdatedBy, ReferredToName, "
                       "FollowUpSubject, Status, FollowUpText FROM FollowUps WHERE "
                       "NoOrganisme = ? AND FollowUpSubject <> ?"),
        {s_.CurrentTeam, QStringLiteral("2002-01-01 12:00:00 Téléchargements")});
    QStringList keys;
    const QString combo = comboText.trimmed();
    // A blank choice counts as all types. Slots without a display name are passed over, and the
    // keys added are the French names, which is what the ContactType column is compared with.
    if (combo.isEmpty() || ContactSearch::isAllTypes(combo)) {
        for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
            if (!s_.ContactTypeNames[slot].isEmpty() && mayExport(slot))
                keys << s_.ContactTypeNamesFr[slot];
    } else {
        for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
            // The emptiness test keeps an empty typeText from matching an unused slot.
            if (s_.ContactTypeNames[slot].compare(typeText, Qt::CaseInsensitive) != 0 ||
                s_.ContactTypeNames[slot].isEmpty())
                continue;
            if (mayExport(slot))
                keys << s_.ContactTypeNamesFr[slot];
            // The first slot of that name decides, even when its rights refuse the export; keys
            // then stays empty.
            break;
        }
    }
    // Without this condition, a user with no exportable type would get the follow-ups of every
    // type in the team. The statement stays valid and returns no rows.
    if (keys.isEmpty()) {
        st.text += QStringLiteral(" AND 1 = 0");
    } else {
        QStringList parts;
        for (const QString& k : keys) {
            parts << QStringLiteral("ContactType = ?");
            st.params << core::FieldValue(k);
        }
        // The parentheses are needed because AND binds tighter than OR: without them, the second
        // type onwards would escape the team and subject conditions.
        st.text += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // RecordID settles the order among the follow-ups of one contact.
    st.text += QStringLiteral(" ORDER BY ContactNumber, RecordID");
    return st;
}

QString FollowUpExport::SingleLine(const QString& text)
{
    QString t = text;
    // Goes first, while CR and LF are still a pair; the loop below would turn them into two
    // blanks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" < "));
    // Trimming comes before the control characters are replaced, so a tab at the end survives it
    // and becomes a blank: "end\t" gives "end ".
    t = core::TrimBlanks(t);
    for (QChar& c : t)
        if (c.unicode() < 32 || c == QLatin1Char('"'))
            c = QLatin1Char(' ');
    return t;
}

void FollowUpExport::addRow(const core::RowReader& row, core::CsvWriter& f) const
{
    f.add(s_.CurrentTeam);
    f.add(displayType(row.text(QStringLiteral("ContactType"))));
    f.add(row.text(QStringLiteral("ContactNumber")));
    f.add(QString::number(row.integer(QStringLiteral("LastFollowUp"))));
    f.add(QString::number(row.integer(QStringLiteral("SeenByReferredTo"))));
    f.add(core::FormatDateSql(row.value(QStringLiteral("FollowUpDate"))));
    f.add(core::FormatDateSql(row.value(QStringLiteral("LastUpdatedDate"))));
    f.add(row.text(QStringLiteral("LastUpdatedBy")));
    f.add(row.text(QStringLiteral("ReferredToName")));
    // Drops the 20 characters of the leading stamp, 19 for date and time and one blank:
    // "2006-03-14 16:05:09 Budget" gives "Budget". A subject that is nothing but its stamp gives
    // an empty field.
    f.add(row.text(QStringLiteral("FollowUpSubject")).mid(20, 999));
    f.add(row.text(QStringLiteral("Status")));
    f.add(SingleLine(row.text(QStringLiteral("FollowUpText"))));
    f.endLine();
}

} // namespace quorvane::contacts
