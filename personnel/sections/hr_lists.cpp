/*
 * Holds the fixed lists of the personnel file and the rules that read their texts back. Coded
 * items rest on one rule, that the leading digit equals the index, so a text stored in one
 * language can be shown in the other. Section items carry no code and are recognised by their
 * wording. A team's match picks the section list, whose items then lead to a section and to the
 * item selected on opening.
 */
#include "personnel/sections/hr_lists.h"

namespace quorvane::personnel
{

namespace
{

struct ListItems {
    QStringList french;
    QStringList english;
};

// The lists are built once, on first use, and handed out by reference. Item n must stand at index
// n in both languages, and since one digit is read back, a list can hold ten items at most.
// Renumbering or inserting items would change the meaning of rows already stored.
const ListItems& itemsOf(PickList list)
{
    static const ListItems level{{"0-Choisir", "1-D.E.S.", "2-D.E.C.", "3-Certificat",
                                  QStringLiteral("4-Baccalauréat"), QStringLiteral("5-Maîtrise"),
                                  "6-Doctorat", "7-Post-Doctorat", "8-Cours Individuel", "9-Autre"},
                                 {"0-Select", "1-D.E.S.", "2-D.E.C.", "3-Certificate",
                                  "4-University Degree", "5-Masters", "6-Doctorate",
                                  "7-Post-Doctorate", "8-Individual Course", "9-Other"}};
    static const ListItems status{
        {"0-Choisir", "1-En Projet", "2-En Cours", "3-Pause", QStringLiteral("4-Réussi"),
         QStringLiteral("5-Échoué")},
        {"0-Select", "1-Planned", "2-In Progress", "3-Paused", "4-Passed", "5-Failed"}};
    static const ListItems exitReason{
        {"0-Choisir", QStringLiteral("1-Études"), "2-Mutation", "3-Retraite", "4-Personnel",
         "5-Fermeture", "6-Renvoi", "7-Saisonnier", "8-Fin de Contrat", "9-Autre"},
        {"0-Select", "1-Back to School", "2-Transfer", "3-Retired", "4-Personnal", "5-Job Closing",
         "6-Fired", "7-Seasonal", "8-End of Contract", "9-Other"}};
    static const ListItems category{
        {"0-Choisir", "1-Plein Temps", "2-Temps Partiel", "3-Contractuel"},
        {"0-Select", "1-Full Time", "2-Part Time", "3-Contractor"}};
    static const ListItems jobStatus{
        {"0-Choisir", "1-En Formation", "2-En Probation", "3-Temporaire", "4-Permanent"},
        {"0-Select", "1-In Training", "2-Probation", "3-Temporary", "4-Permanent"}};
    static const ListItems country{
        {"0-Choisir", "1-USA", "2-Canada", "3-France", "4-Angleterre", "5-Italie", "6-Espagne"},
        {"0-Select", "1-USA", "2-Canada", "3-France", "4-UK", "5-Italy", "6-Spain"}};
    switch (list) {
    case PickList::EducationLevel:
        return level;
    case PickList::EducationStatus:
        return status;
    case PickList::JobExitReason:
        return exitReason;
    case PickList::JobCategory:
        return category;
    case PickList::JobStatus:
        return jobStatus;
    case PickList::Country:
        // Country leaves the switch so that the function ends in a return for any value; a list
        // added to the enum without its own case would get the countries.
        break;
    }
    return country;
}

struct SectionLiteral {
    const char* literal;
    HrSection section;
};

// Tested in this order; each holds the French and the English name.
const SectionLiteral kLiterals[] = {
    {"Hiérarchie Hierarchy", HrSection::Hierarchy},
    {"Groupes Groups", HrSection::Groupings},
    {"Équipements Assets Equipment", HrSection::Equipment},
    {"Scolarité Education", HrSection::Education},
    {"Expérience Experience", HrSection::Jobs},
    {"Entourage Entourage", HrSection::Emergency},
    {"Adresses Addresses", HrSection::Address},
    {"Références References", HrSection::Reference},
};

} // namespace

QStringList PickListItems(PickList list, const QString& uiLanguage)
{
    const ListItems& items = itemsOf(list);
    return uiLanguage == QLatin1String("FRENCH") ? items.french : items.english;
}

int StoredPosition(const core::FieldValue& stored)
{
    const QString text = stored.toText();
    // isDigit also accepts the digits of other scripts, which lie above '9' and would give a wrong
    // number in the subtraction below.
    if (text.isEmpty() || !text.at(0).isDigit() || text.at(0).unicode() > '9')
        return 0;
    // Only one character counts: "3-Certificat" gives 3, and "12-X" would give 1.
    return text.at(0).unicode() - '0';
}

QString StoredItemText(PickList list, const core::FieldValue& stored, const QString& uiLanguage)
{
    const int n = StoredPosition(stored);
    const QStringList items = PickListItems(list, uiLanguage);
    // For the education status, "4-Réussi" reads as 4 and shows as "4-Passed" in English. A stored
    // "9-Autre" gives 9, beyond that list's six items, and shows as empty.
    return n > 0 && n < items.size() ? items.at(n) : QString();
}

// Entries are trimmed but the team is not, and case counts. With "AB*" and "ABC" listed, team
// "ABC" is a whole code and team "ABD" a prefix match. A lone "*" matches no team.
TeamListMatch MatchTeamList(const QStringList& entries, const QString& team)
{
    TeamListMatch match = TeamListMatch::None;
    for (const QString& raw : entries) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        if (entry.endsWith(QLatin1Char('*'))) {
            // The loop goes on after a prefix match, because a later entry may still name the
            // whole code.
            const QString prefix = entry.chopped(1);
            // A team code shorter than the prefix never matches it.
            if (!prefix.isEmpty() && team.startsWith(prefix))
                match = TeamListMatch::Prefix;
        } else if (team == entry) {
            // Nothing outranks a whole code, so the search can stop here.
            return TeamListMatch::WholeCode;
        }
    }
    return match;
}

QStringList SectionListItems(const QString& uiLanguage, TeamListMatch match)
{
    const bool french = uiLanguage == QLatin1String("FRENCH");
    // A team that is not listed gets all eight sections; a listed one gets the short list below.
    if (match == TeamListMatch::None)
        return french ? QStringList{QStringLiteral("Hiérarchie"),
                                    "Groupes",
                                    QStringLiteral("Scolarité"),
                                    QStringLiteral("Expérience"),
                                    QStringLiteral("Références"),
                                    "Adresses",
                                    "Entourage",
                                    QStringLiteral("Équipements")}
                      : QStringList{"Hierarchy",  "Groups",    "Education", "Experience",
                                    "References", "Addresses", "Entourage", "Equipment"};
    if (french)
        return {QStringLiteral("Scolarité"), QStringLiteral("Expérience"),
                QStringLiteral("Références")};
    // The two kinds of match differ in English alone: a whole code has no References, while French
    // shows the same three sections for both.
    if (match == TeamListMatch::WholeCode)
        return {"Education", "Experience"};
    return {"Education", "Experience", "References"};
}

// The wording in SectionListItems and in the literals must agree to the letter, or the item
// selects no section.
HrSection SectionOfItem(const QString& item)
{
    // Every string contains the empty one, so without this test an empty item would select the
    // hierarchy.
    if (item.isEmpty())
        return HrSection::None;
    // The search is for a substring, so the order decides when a text fits several literals: "E"
    // alone would give Equipment, the first with a capital E. The accented names need decoding as
    // UTF-8 to compare equal.
    for (const SectionLiteral& l : kLiterals)
        if (QString::fromUtf8(l.literal).contains(item))
            return l.section;
    return HrSection::None;
}

int OpeningItem(const QStringList& items)
{
    // Searching from the end, the full list opens on the equipment at index 7, and the short
    // English list of a whole code on "Experience" at index 1.
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (SectionOfItem(items.at(i)) != HrSection::None)
            return i;
    // Reached when no item has a section: the last item is taken, and an empty list gives 0 - 1 =
    // -1.
    return int(items.size()) - 1;
}

} // namespace quorvane::personnel
