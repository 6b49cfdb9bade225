#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::personnel
{

// The French names (the keys stored in Contacts.ContactType) of the contact types whose links
// the user may see: every slot from 10 to 150 with a display name and a rights character above
// the blank. Empty when the user holds no right on any type.
QStringList VisibleLinkTypes(const core::SessionState& session);

// The statements on Inventory_WhereUsed, one request each through the data road. A row says
// that its Item_Number (the child: a contact or a component) stands under its Item_WhereUsed
// (the parent: a contact or an assembly). Contact links (IsAContact not 0) are read, added,
// changed and retired by the personnel hierarchy; item links are only read, by the inventory's
// bills of materials. Every statement is bound and keeps to the session's team.
class WhereUsedStore
{
public:
    explicit WhereUsedStore(core::SessionState& session) : session_(session) {}

    // ---- Contact links ----

    // Every column of the live links whose child is the contact, each with the ContactName,
    // FirstName, ContactType, Numero and ContactNumber of its parent; only parents that exist
    // and whose type the user may see, in the order the links were made. nullopt when the
    // request failed.
    std::optional<core::Recordset> ReadParentLinks(const QString& contactNumber);
    core::SqlStatement parentLinksQuery(const QString& contactNumber) const;

    // The same for the live links whose parent is the contact, with the child's columns, by the
    // child's contact number.
    std::optional<core::Recordset> ReadChildLinks(const QString& contactNumber);
    core::SqlStatement childLinksQuery(const QString& contactNumber) const;

    // A new live link of the child under the parent; the relation trimmed and cut to 50.
    bool AddParentLink(const QString& child, const QString& parent, const QString& relation);
    core::SqlStatement addParentLinkStatement(const QString& child, const QString& parent,
                                              const QString& relation) const;

    // The relation of the live contact link of that ID, then the contact's parents read again,
    // in one request. nullopt when the request failed or changed no row (a link of another
    // team, an item link, one retired meanwhile), which the parents read then do not list.
    std::optional<core::Recordset> ChangeLinkRelation(qint64 id, const QString& relation,
                                                      const QString& contactNumber);
    core::SqlStatement changeRelationStatement(qint64 id, const QString& relation) const;

    // Marks the live contact link of that ID retired; the row stays. False when the request
    // failed or met no such link.
    bool RetireLink(qint64 id);
    core::SqlStatement retireStatement(qint64 id) const;

    // ---- Item links (bills of materials) ----
    // Neither read tests Deleted or IsAContact.

    // The components of an assembly: every column of the links whose parent is the assembly,
    // with the component's Inventory Description and Category; a link whose component has no
    // Inventory row is left out. By component number.
    std::optional<core::Recordset> ReadComponents(const QString& assemblyItem);
    core::SqlStatement componentsQuery(const QString& assemblyItem) const;

    // The assemblies that use an item: every column of the links whose child is the item, with
    // the item's own Inventory Description (null when it has no row); every such link is kept.
    std::optional<core::Recordset> ReadWhereUsed(const QString& item);
    core::SqlStatement whereUsedQuery(const QString& item) const;

private:
    core::SqlStatement contactLinksQuery(const QString& contactNumber, bool parents) const;
    QString stamp() const;

    core::SessionState& session_;
};

} // namespace quorvane::personnel
