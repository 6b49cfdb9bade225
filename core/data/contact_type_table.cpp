/*
 * Builds the table of contact kinds inside the session and answers lookups on it. A list of named
 * types, the computed document types, the placeholder triplets and a closing run of placeholders
 * together give slots 10 to 149 their codes and names. The display names are a separate layer,
 * copied from one language and then overwritten with the team's texts, so the build comes first,
 * the copy next and the team's names last. Lookups by name scan the slots upwards and stop at the
 * first match.
 */
#include "core/data/contact_type_table.h"

#include "core/data/recordset.h"
#include "core/values/session_state.h"

namespace quorvane::core
{

namespace
{

struct BuiltInCategory {
    const char* fr;
    const char* en;
};

// The position is the category number, and category c owns slots 10 + 10c to 19 + 10c: "Documents"
// at 7 covers slots 80 to 89. Moving an entry would put its name over another group of types.
constexpr BuiltInCategory kCategories[kContactCategoryCount] = {
    {"Standard", "Standard"}, {"Clientèle", "Clients"},   {"Fournisseurs", "Suppliers"},
    {"Société", "Society"},   {"Éducation", "Education"}, {"Entreprise", "Business"},
    {"Services", "Services"}, {"Documents", "Documents"}, {"Autres1", "Others1"},
    {"Autres2", "Others2"},   {"Autres3", "Others3"},     {"Autres4", "Others4"},
    {"Autres5", "Others5"},   {"Autres6", "Others6"},
};

// Each entry carries its own slot, so the list may leave gaps; the document types and the
// placeholders fill them.
struct NamedType {
    int slot;
    const char* code;
    const char* fr;
    const char* en;
};

// The types with a meaning of their own; the document types and the placeholders follow
// rules and are built in code.
constexpr NamedType kNamedTypes[] = {
    {10, "CT", "Client", "Client"},
    {11, "FS", "Fournisseur", "Supplier"},
    {12, "EM", "Employé", "Employee"},
    {13, "MB", "Membre", "Member"},
    {14, "CM", "Consommateur", "Consumer"},
    {15, "VS", "Visiteur", "Visitor"},
    {16, "QM", "QuorMember", "QuorMember"},
    {20, "SB", "Abonné", "Subscriber"},
    {21, "BN", "Bénéficiaire", "Beneficiary"},
    {22, "PT", "Patient", "Patient"},
    {23, "LC", "Locataire", "Tenant"},
    {24, "US", "Utilisateur", "User"},
    {25, "BY", "Acheteur", "Buyer"},
    {26, "RS", "Revendeur", "Reseller"},
    {30, "CR", "Contracteur", "Contractor"},
    {31, "EP", "Entrepreneur", "Entrepreneur"},
    {32, "WK", "Travailleur", "Worker"},
    {33, "SE", "Pigiste", "SelfEmployed"},
    {34, "VL", "Bénévole", "Volunteer"},
    {35, "HP", "Aide", "Help"},
    {36, "AG", "Agent", "Agent"},
    {40, "PR", "Participant", "Participant"},
    {41, "CA", "Candidat", "Candidate"},
    {42, "VT", "Voteur", "Voter"},
    {43, "AR", "Artiste", "Artist"},
    {44, "NS", "Infirmière", "Nurse"},
    {45, "CL", "Clinique", "Clinic"},
    {46, "HP", "Hôpital", "Hospital"},
    {50, "PF", "Professeur", "Professor"},
    {51, "EN", "Enseignant", "Teacher"},
    {52, "ET", "Étudiant", "Student"},
    {53, "SL", "École", "School"},
    {54, "CG", "Collège", "College"},
    {55, "UN", "Université", "University"},
    {56, "IN", "Institut", "Institute"},
    {60, "SH", "Actionnaire", "Shareholder"},
    {61, "PR", "Propriétaire", "Owner"},
    {62, "PT", "Associé", "Partner"},
    {63, "MG", "Cadre", "Management"},
    {64, "PS", "Président", "President"},
    {65, "SC", "Secrétaire", "Secretary"},
    {66, "TR", "Trésorier", "Treasurer"},
    {70, "LW", "Avocat", "Lawyer"},
    {71, "AR", "Architecte", "Architect"},
    {72, "AC", "Comptable", "Accountant"},
    {73, "CS", "Consultant", "Consultant"},
    {74, "MD", "Médecin", "Physician"},
    {75, "EN", "Ingénieur", "Engineer"},
    {76, "BR", "Courtier", "Broker"},
    {90, "SP", "Commanditaire", "Sponsor"},
    {91, "PP", "Prospect", "Prospect"},
    {92, "CN", "Connaissance", "Acquaintance"},
    {93, "FM", "Famille", "Family"},
    {94, "KD", "Enfants", "Kids"},
    {95, "MN", "Entretien", "Maintenance"},
    {96, "EQ", "Équipement", "Equipment"},
};

// Three placeholder slots at the end of each of the first categories: codes letter + digit
// in slot order, and the number k of "SansNom"k / "NoName"k is the slot plus an offset.
struct PlaceholderTriplet {
    int firstSlot;
    char letter;
    int firstDigit;
    int numberOffset;
};

// With the offset -2, slots 77 to 79 get C1 to C3 and SansNom75 to SansNom77; with -19, slots 97
// to 99 get C4 to C6 and SansNom78 to SansNom80, so the numbers run on across the document slots.
constexpr PlaceholderTriplet kPlaceholderTriplets[] = {
    {17, 'A', 1, 0}, {27, 'A', 4, 0}, {37, 'A', 7, 0},  {47, 'B', 1, 0},
    {57, 'B', 4, 0}, {67, 'B', 7, 0}, {77, 'C', 1, -2}, {97, 'C', 4, -19},
};

// The slot indexes the three arrays without a check; the callers here pass 10 to 149.
void setSlot(SessionState& s, int slot, const QString& code, const QString& fr, const QString& en)
{
    s.ContactTypeCodes[slot] = code;
    s.ContactTypeNamesFr[slot] = fr;
    s.ContactTypeNamesEn[slot] = en;
}

void setPlaceholder(SessionState& s, int slot, const QString& code, int number)
{
    setSlot(s, slot, code, QStringLiteral("SansNom") + QString::number(number),
            QStringLiteral("NoName") + QString::number(number));
}

} // namespace

void BuildContactTypeTable(SessionState& s)
{
    for (int c = 0; c < kContactCategoryCount; ++c) {
        s.CategoryNamesFr[c] = QString::fromUtf8(kCategories[c].fr);
        s.CategoryNamesEn[c] = QString::fromUtf8(kCategories[c].en);
    }
    for (QString& name : s.ContactTypeNames)
        name.clear();

    for (const NamedType& t : kNamedTypes) {
        setSlot(s, t.slot, QString::fromLatin1(t.code), QString::fromUtf8(t.fr),
                QString::fromUtf8(t.en));
    }
    // Slot 80 gets the code "A-" and the name "DocumentsA", slot 89 "J-" and "DocumentsJ". Both
    // languages share the name, whose beginning is what IsDocumentType looks for.
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("Documents") + QChar(u'A' + i);
        setSlot(s, kFirstDocumentSlot + i, QString(QChar(u'A' + i)) + QLatin1Char('-'), name, name);
    }
    for (const PlaceholderTriplet& p : kPlaceholderTriplets) {
        for (int i = 0; i < 3; ++i) {
            const int slot = p.firstSlot + i;
            setPlaceholder(s, slot,
                           QString(QLatin1Char(p.letter)) + QString::number(p.firstDigit + i),
                           slot + p.numberOffset);
        }
    }
    // The letter moves on every ten slots and the digit is the slot's last one: slot 100 gives D0
    // and SansNom81, slot 149 gives H9 and SansNom130. The offset -19 continues the numbering of
    // slots 97 to 99.
    for (int slot = 100; slot <= kLastContactTypeSlot; ++slot) {
        const QChar letter = QLatin1Char(char('D' + (slot - 100) / 10));
        setPlaceholder(s, slot, QString(letter) + QString::number(slot % 10), slot - 19);
    }
    // Two English placeholders have never followed their French numbers; kept as they are.
    s.ContactTypeNamesEn[136] = QStringLiteral("NoName136");
    // Both assignments have to follow the loop, which writes NoName117 to slot 136 and NoName118
    // to slot 137; the French names stay SansNom117 and SansNom118.
    s.ContactTypeNamesEn[137] = QStringLiteral("NoName117");
}

void FillTypeDisplayNames(SessionState& s, bool french)
{
    // The bound takes in slot 150 too, to which BuildContactTypeTable gives no name.
    for (int slot = kFirstContactTypeSlot; slot < kContactTypeSlotCount; ++slot)
        s.ContactTypeNames[slot] = french ? s.ContactTypeNamesFr[slot] : s.ContactTypeNamesEn[slot];
}

void SetContactTypeNames(SessionState& s, bool french)
{
    FillTypeDisplayNames(s, french);
    for (int c = 0; c < kContactCategoryCount; ++c)
        s.CategoryNames[c] = french ? s.CategoryNamesFr[c] : s.CategoryNamesEn[c];
}

void ApplyTeamContactNames(SessionState& s, const Recordset& teamRow, int row)
{
    if (row < 0 || row >= teamRow.rowCount())
        return;
    for (int c = 0; c < kContactCategoryCount; ++c) {
        const int column = teamRow.columnIndex(TeamCategoryColumn(c));
        if (column < 0)
            continue;
        const FieldValue& v = teamRow.value(row, column);
        if (v.isNull() || v.isEmpty())
            continue;
        s.CategoryNames[c] = v.toText();
    }
    for (int slot = kFirstContactTypeSlot; slot <= kLastContactTypeSlot; ++slot) {
        const int column = teamRow.columnIndex(TeamContactTypeColumn(slot));
        if (column < 0)
            continue;
        // Only blanks are trimmed, as the names were typed; null reads as empty text.
        QString name = teamRow.value(row, column).toText();
        // QString::trimmed would also strip tabs and other white space. For "  Client A " (11
        // characters) first stops at 2 and last at 10, which leaves "Client A"; for blanks alone
        // first reaches last, the second loop does not run and the result is empty.
        qsizetype first = 0;
        qsizetype last = name.size();
        while (first < last && name.at(first) == QLatin1Char(' '))
            ++first;
        while (last > first && name.at(last - 1) == QLatin1Char(' '))
            --last;
        name = name.mid(first, last - first);
        if (!name.isEmpty())
            s.ContactTypeNames[slot] = name;
    }
}

QString TeamContactTypeColumn(int slot)
{
    // Pads to at least two digits and never cuts: 10 gives "ContactType10" and 149 gives
    // "ContactType149".
    return QStringLiteral("ContactType") + QString::number(slot).rightJustified(2, u'0');
}

QString TeamCategoryColumn(int category)
{
    return QStringLiteral("ContactCat") + QString::number(category);
}

int ContactCategoryOfSlot(int slot)
{
    // The upper check matters for slot 150, which the division would put in a category 14 that
    // does not exist. Within the range, 10 gives 0 and 149 gives 13.
    if (slot < kFirstContactTypeSlot || slot > kLastContactTypeSlot)
        return -1;
    return slot / 10 - 1;
}

int SlotOfFrenchName(const SessionState& s, const QString& frenchName)
{
    if (frenchName.isEmpty())
        return -1;
    // Searches the built-in names, which ApplyTeamContactNames leaves alone, so a stored key is
    // still found after a team renames the type.
    for (int slot = kFirstContactTypeSlot; slot <= kLastContactTypeSlot; ++slot) {
        if (s.ContactTypeNamesFr[slot] == frenchName)
            return slot;
    }
    return -1;
}

int SlotOfDisplayName(const SessionState& s, const QString& displayName)
{
    // Display names are empty until they are filled, so without this test an empty name would
    // match slot 10.
    if (displayName.isEmpty())
        return -1;
    // A team may give two types the same name; the lower slot then answers for both.
    for (int slot = kFirstContactTypeSlot; slot <= kLastContactTypeSlot; ++slot) {
        if (s.ContactTypeNames[slot] == displayName)
            return slot;
    }
    return -1;
}

QString NumberingCodeOfDisplayName(const SessionState& s, const QString& displayName)
{
    const int slot = SlotOfDisplayName(s, displayName);
    // A code does not identify a slot: "HP" belongs to both 35 and 46, so it cannot be turned back
    // into a type.
    return slot < 0 ? QStringLiteral("ZZ") : s.ContactTypeCodes[slot];
}

bool IsDocumentType(const QString& frenchName)
{
    // Case counts, and the argument must be the French name, since a team can change the displayed
    // one.
    return frenchName.startsWith(QLatin1String("Document"));
}

} // namespace quorvane::core
