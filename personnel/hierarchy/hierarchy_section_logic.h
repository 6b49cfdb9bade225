#pragma once

#include "core/data/recordset.h"

#include <QList>
#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::personnel
{

// A node of the children tree: its text and the contact it stands for. Expansion and clicks
// use the number it carries, never its text.
struct HierarchyNode {
    QString text;
    QString contactNumber;
};

// What the hierarchy section asks of its widgets.
class HierarchyScreen
{
public:
    virtual ~HierarchyScreen() = default;
    // Hides the tree and shows the parents list with these rows, no row highlighted.
    virtual void showParents(const core::Recordset& rows) = 0;
    // Hides the list and shows the tree with only this node, then expands it.
    virtual void showTree(const HierarchyNode& top) = 0;
    virtual void highlightParentRow(int row) = 0;
    virtual void setEraseEnabled(bool enabled) = 0;
    virtual void showRelation(const QString& text) = 0;
    // Red while the box holds a relation whose change could not be saved.
    virtual void showRelationRed(bool red) = 0;
    virtual void setButtonCaption(const QString& caption) = 0;
    virtual void openContactCard(const QString& contactNumber) = 0;
    virtual void setBusy(bool busy) = 0;
};

// The hierarchy section of the personnel file: the parents of the file's contact as a list,
// its children as a tree read one level at a time, and the adding, changing and retiring of
// parent links through WhereUsedStore.
class HierarchySectionLogic
{
public:
    HierarchySectionLogic(core::SessionState& session, HierarchyScreen& screen);

    // The file's contact, as the window's header boxes hold it.
    void setContact(const QString& contactNumber, const QString& fullName);

    void OptionWhereUsed_Click();
    void OptionBOM_Click();

    // ---- The parents list ----
    void gridClicked() { armed_ = true; }
    void headingClicked();
    // The list's current cell moved (by a click or the keyboard).
    void rowChanged(int row, const QString& column);
    void relationEdited(const QString& text);
    QString buttonTooltip() const;
    void cmdResetWhereUsed_Click();
    void cmdEraseWhereUsed_Click();

    // ---- The children tree ----
    // The children of the node's contact, read at its first expansion; empty when it has none.
    QList<HierarchyNode> expand(const HierarchyNode& node);
    void nodeClicked(const HierarchyNode& node);

    // ---- Texts ----
    // The display name of a stored (French) type, compared without regard to case; empty when
    // no slot holds it.
    QString typeDisplayName(const QString& frenchType) const;
    // A parents-list cell as shown: the type's display name, "first name name".
    QString cellText(int row, const QString& column) const;
    HierarchyNode childNode(const core::Recordset& rows, int row) const;
    HierarchyNode topNode() const;

    // ---- State read by the window and tests ----
    const core::Recordset& parents() const { return parents_; }
    qint64 selectedLinkID() const { return selectedLinkID_; }
    bool changeMode() const { return changeMode_; }
    bool armed() const { return armed_; }
    bool eraseEnabled() const { return eraseEnabled_; }
    const QString& relation() const { return relation_; }

private:
    bool addBlocked() const;
    void setMode();
    void showParents();
    QString displayName(const core::Recordset& rows, int row) const;

    core::SessionState& s_;
    HierarchyScreen& screen_;
    QString contactNumber_;
    QString fullName_;
    core::Recordset parents_;
    qint64 selectedLinkID_ = 0;
    bool armed_ = false;
    bool eraseEnabled_ = false;
    bool changeMode_ = false;
    QString relation_;
    QString savedRelation_;
};

} // namespace quorvane::personnel
