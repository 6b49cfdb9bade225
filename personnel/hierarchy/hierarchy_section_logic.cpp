/*
 * Decides what the hierarchy section shows and which links it writes, for the contact given by
 * setContact. The parents list is kept in parents_; picking a row there remembers the link's ID
 * and relation, and setMode derives from these whether the one button adds a parent or changes the
 * picked link. Writes go through WhereUsedStore and are followed by a list read afresh, except
 * that a failed change leaves the list and the typing alone. The children tree keeps no state
 * here: each node is answered from its own contact number.
 */
#include "personnel/hierarchy/hierarchy_section_logic.h"

#include "contacts/contacts_session.h"
#include "core/data/contact_type_table.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "personnel/further_sections_texts.h"
#include "personnel/hierarchy/where_used_store.h"

namespace quorvane::personnel
{

namespace
{
const QString kReadOnlyUser = QStringLiteral("READONLY");
} // namespace

HierarchySectionLogic::HierarchySectionLogic(core::SessionState& session, HierarchyScreen& screen)
    : s_(session), screen_(screen)
{
}

void HierarchySectionLogic::setContact(const QString& contactNumber, const QString& fullName)
{
    contactNumber_ = contactNumber;
    fullName_ = fullName;
}

// ---- Texts ----

QString HierarchySectionLogic::typeDisplayName(const QString& frenchType) const
{
    // The French name is the key and the name in the same slot is the answer; the first match
    // wins. Unused slots are skipped, so an empty type matches nothing. An empty result means
    // unknown: cellText then falls back on the stored type, while the tree texts go without one.
    for (int slot = core::kFirstContactTypeSlot; slot <= 150; ++slot)
        if (!s_.ContactTypeNamesFr[slot].isEmpty() &&
            s_.ContactTypeNamesFr[slot].compare(frenchType, Qt::CaseInsensitive) == 0)
            return s_.ContactTypeNames[slot];
    return QString();
}

QString HierarchySectionLogic::displayName(const core::Recordset& rows, int row) const
{
    const QString first = core::NullToEmptyTrim(rows.value(row, QStringLiteral("FirstName")));
    const QString name = core::NullToEmptyTrim(rows.value(row, QStringLiteral("ContactName")));
    return first.isEmpty() ? name : first + QLatin1Char(' ') + name;
}

QString HierarchySectionLogic::cellText(int row, const QString& column) const
{
    const QString stored = core::NullToEmpty(parents_.value(row, column)).toText();
    if (column.compare(QLatin1String("ContactType"), Qt::CaseInsensitive) == 0) {
        const QString display = typeDisplayName(stored);
        return display.isEmpty() ? stored : display;
    }
    // Without a first name the stored name goes out as it is, untrimmed.
    if (column.compare(QLatin1String("ContactName"), Qt::CaseInsensitive) == 0 &&
        !core::NullToEmptyTrim(parents_.value(row, QStringLiteral("FirstName"))).isEmpty())
        return displayName(parents_, row);
    return stored;
}

HierarchyNode HierarchySectionLogic::childNode(const core::Recordset& rows, int row) const
{
    const QString type =
        typeDisplayName(core::NullToEmpty(rows.value(row, QStringLiteral("ContactType"))).toText());
    const QString numero = core::NullToEmpty(rows.value(row, QStringLiteral("Numero"))).toText();
    const QString relation =
        core::NullToEmpty(rows.value(row, QStringLiteral("Item_WhereUsedType"))).toText();
    // With type "Client", number "12" and name "Ann Lee", a relation "Partner" gives "Client 12
    // [Partner]  Ann Lee", and an empty one gives "Client 12 - Ann Lee".
    const QString middle = relation.isEmpty()
                               ? QStringLiteral(" - ")
                               : QStringLiteral("  [") + relation + QStringLiteral("]  ");
    // In a link row Item_Number is the child and Item_WhereUsed the parent, so the node carries
    // the child's number, from which expand reads the next level.
    return {type + QLatin1Char(' ') + numero + middle + displayName(rows, row),
            rows.value(row, QStringLiteral("Item_Number")).toText()};
}

HierarchyNode HierarchySectionLogic::topNode() const
{
    // The number after the team code and its blank: the French type, a blank, the number.
    const QString rest = contactNumber_.mid(s_.CurrentTeam.size() + 1, 99);
    // With team "T1" and contact "T1 Client 12" the rest is "Client 12", which splits into type
    // "Client" and number "12". Without a blank all of it is taken as the type and the number
    // stays empty.
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    const QString type = (blank < 0 ? rest : rest.left(blank)).trimmed().left(99);
    const QString number = (blank < 0 ? QString() : rest.mid(blank + 1)).trimmed().left(99);
    return {typeDisplayName(type) + QLatin1Char(' ') + number + QStringLiteral(" - ") + fullName_,
            contactNumber_};
}

// ---- The parents list ----

void HierarchySectionLogic::showParents()
{
    // The pick is dropped before the read, because the remembered link belongs to the list being
    // replaced. selectedLinkID_ keeps its old value, but with eraseEnabled_ false neither erase
    // nor change mode can use it.
    screen_.highlightParentRow(-1);
    eraseEnabled_ = false;
    screen_.setEraseEnabled(false);
    relation_.clear();
    savedRelation_.clear();
    screen_.showRelation(QString());
    screen_.showRelationRed(false);
    // Must follow the resets above: with no link picked it puts the button back to adding.
    setMode();
    screen_.setBusy(true);
    WhereUsedStore store(s_);
    // A failed read shows an empty list, as for a contact without parents.
    parents_ = store.ReadParentLinks(contactNumber_).value_or(core::Recordset());
    screen_.setBusy(false);
    screen_.showParents(parents_);
}

void HierarchySectionLogic::OptionWhereUsed_Click()
{
    showParents();
}

void HierarchySectionLogic::headingClicked()
{
    // The rows may move after a heading click without anyone having picked one. Disarmed,
    // rowChanged ignores such moves until the list is armed again.
    armed_ = false;
    screen_.highlightParentRow(-1);
}

void HierarchySectionLogic::rowChanged(int row, const QString& column)
{
    if (!armed_ || row < 0 || row >= parents_.rowCount())
        return;
    // One arming is good for one pick; later row moves are ignored until the next.
    armed_ = false;
    eraseEnabled_ = true;
    screen_.setEraseEnabled(true);
    screen_.highlightParentRow(row);
    // The link is remembered by its ID and not by its row, so a later change or erase does not
    // depend on where the row then stands.
    selectedLinkID_ = parents_.value(row, QStringLiteral("ID")).toInteger();
    savedRelation_ =
        core::NullToEmpty(parents_.value(row, QStringLiteral("Item_WhereUsedType"))).toText();
    relation_ = savedRelation_;
    screen_.showRelation(relation_);
    screen_.showRelationRed(false);
    setMode();
    // The card is opened last, when the pick is complete; a click in another column just picks the
    // row.
    if (column.compare(QLatin1String("Numero"), Qt::CaseInsensitive) == 0) {
        screen_.setBusy(true);
        screen_.openContactCard(parents_.value(row, QStringLiteral("ContactNumber")).toText());
        screen_.setBusy(false);
    }
}

void HierarchySectionLogic::setMode()
{
    // Change mode needs a picked link and a text that differs once trimmed. With "Partner" saved,
    // "Partner " still means adding, "Owner" means changing, and typing "Partner" again goes back
    // to adding. With nothing picked, the text is the relation for a new parent.
    changeMode_ = eraseEnabled_ && core::TrimBlanks(relation_) != savedRelation_;
    screen_.setButtonCaption(
        (changeMode_ ? texts::kModifyRelationship : texts::kAddParent).in(s_.UiLanguage));
}

void HierarchySectionLogic::relationEdited(const QString& text)
{
    relation_ = text;
    setMode();
}

bool HierarchySectionLogic::addBlocked() const
{
    // The parent to add is the contact last shown elsewhere. Adding is blocked when there is none,
    // or when it is this very contact, which would become its own parent.
    const QString& last = s_.moduleState<contacts::ContactsSession>().LastContactNumber;
    return last.isEmpty() || last.compare(contactNumber_, Qt::CaseInsensitive) == 0;
}

QString HierarchySectionLogic::buttonTooltip() const
{
    if (addBlocked())
        return texts::kShowParentCardTip.in(s_.UiLanguage);
    return texts::kAddParentTip.in(s_.UiLanguage) +
           s_.moduleState<contacts::ContactsSession>().LastContactName + QStringLiteral("' ");
}

void HierarchySectionLogic::cmdResetWhereUsed_Click()
{
    // Tested ahead of both branches, so this user can neither change a link nor add one.
    if (s_.CurrentUserID == kReadOnlyUser) {
        core::ShowReadOnlyNotice();
        return;
    }
    WhereUsedStore store(s_);
    if (changeMode_) {
        const QString typed = core::TrimBlanks(relation_);
        screen_.setBusy(true);
        const auto rows = store.ChangeLinkRelation(selectedLinkID_, relation_, contactNumber_);
        screen_.setBusy(false);
        // savedRelation_ is left alone too, so the text still differs and another click tries the
        // same change again.
        if (!rows) {
            // What was typed stays, red, in change mode.
            screen_.showRelationRed(true);
            core::ShowMessage(texts::kLinkWriteFailed.in(s_.UiLanguage), core::MsgIcon::Critical);
            return;
        }
        parents_ = *rows;
        screen_.showParents(parents_);
        // Once the saved text equals the typed one, setMode returns the button to adding. The link
        // stays picked, so its relation can be edited again.
        savedRelation_ = typed;
        screen_.showRelationRed(false);
        setMode();
        return;
    }
    // Asked again at the click, because the button stays enabled when adding is blocked and the
    // tooltip merely says so.
    if (addBlocked()) {
        core::ShowMessage(texts::kShowParentCard.in(s_.UiLanguage), core::MsgIcon::Warning);
        return;
    }
    const contacts::ContactsSession& hand = s_.moduleState<contacts::ContactsSession>();
    if (core::ShowMessage(texts::kAddParentQuestion.in(s_.UiLanguage) + hand.LastContactName +
                              QStringLiteral("'"),
                          core::MsgIcon::Information,
                          core::MsgButtons::YesNo) != core::MsgAnswer::Yes)
        return;
    // Looks through the rows already loaded, without a server call. The relation plays no part:
    // the same parent is refused even under another relation.
    for (int r = 0; r < parents_.rowCount(); ++r)
        if (parents_.value(r, QStringLiteral("Item_WhereUsed")).toText() ==
                hand.LastContactNumber &&
            parents_.value(r, QStringLiteral("Item_Number")).toText() == contactNumber_) {
            core::ShowMessage(texts::kParentExists.in(s_.UiLanguage), core::MsgIcon::Critical);
            return;
        }
    // The pick is reset by hand here, since showParents would also clear relation_, which
    // AddParentLink still needs.
    eraseEnabled_ = false;
    screen_.setEraseEnabled(false);
    screen_.highlightParentRow(-1);
    screen_.setBusy(true);
    const bool added =
        store.AddParentLink(contactNumber_, hand.LastContactNumber, core::TrimBlanks(relation_));
    screen_.setBusy(false);
    // The list is read again whether or not the write succeeded, so it already shows the stored
    // links when the failure message appears.
    showParents();
    if (!added)
        core::ShowMessage(texts::kLinkWriteFailed.in(s_.UiLanguage), core::MsgIcon::Critical);
}

void HierarchySectionLogic::cmdEraseWhereUsed_Click()
{
    if (s_.CurrentUserID == kReadOnlyUser) {
        core::ShowReadOnlyNotice();
        return;
    }
    // Without a picked link selectedLinkID_ may be left over from an earlier list, so nothing is
    // written.
    if (!eraseEnabled_)
        return;
    screen_.setBusy(true);
    const bool retired = WhereUsedStore(s_).RetireLink(selectedLinkID_);
    screen_.setBusy(false);
    showParents();
    if (!retired)
        core::ShowMessage(texts::kLinkWriteFailed.in(s_.UiLanguage), core::MsgIcon::Critical);
}

// ---- The children tree ----

void HierarchySectionLogic::OptionBOM_Click()
{
    // Nothing is read here: the top node is made from the contact already held, and its children
    // come through expand when the screen opens it.
    screen_.showTree(topNode());
}

QList<HierarchyNode> HierarchySectionLogic::expand(const HierarchyNode& node)
{
    QList<HierarchyNode> children;
    // Without a contact number there is nothing to look up, so the server is not asked.
    if (node.contactNumber.isEmpty())
        return children;
    screen_.setBusy(true);
    const auto rows = WhereUsedStore(s_).ReadChildLinks(node.contactNumber);
    screen_.setBusy(false);
    // The test of rows makes a failed read end as an empty list, the same answer as for a contact
    // without children.
    for (int r = 0; rows && r < rows->rowCount(); ++r)
        children.append(childNode(*rows, r));
    return children;
}

void HierarchySectionLogic::nodeClicked(const HierarchyNode& node)
{
    // A node without a number has no card to open, so the click does nothing.
    if (!node.contactNumber.isEmpty())
        screen_.openContactCard(node.contactNumber);
}

} // namespace quorvane::personnel
