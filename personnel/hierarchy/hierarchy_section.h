#pragma once

#include "personnel/hierarchy/hierarchy_section_logic.h"

#include <QFrame>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvane::core
{
class RecordsetModel;
class WindowHost;
} // namespace quorvane::core

namespace quorvane::personnel
{

// The personnel file's hierarchy section (FrameBOM): the parents list and the children tree.
// A tree node's children are read at the node's first expansion.
class HierarchySection : public QFrame, private HierarchyScreen
{
    Q_OBJECT
public:
    HierarchySection(core::WindowHost& host, QWidget* parent = nullptr);

    HierarchySectionLogic& logic() { return logic_; }
    // Shows the section for the file's contact, on the parents list read afresh.
    void showFor(const QString& contactNumber, const QString& fullName);

    QRadioButton* OptionWhereUsed = nullptr;
    QRadioButton* OptionBOM = nullptr;
    QTableView* gridWhereUsed = nullptr;
    QTreeWidget* SSTree1 = nullptr;
    QLineEdit* txtWhereUsedType = nullptr;
    QPushButton* cmdResetWhereUsed = nullptr;
    QPushButton* cmdEraseWhereUsed = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showParents(const core::Recordset& rows) override;
    void showTree(const HierarchyNode& top) override;
    void highlightParentRow(int row) override;
    void setEraseEnabled(bool enabled) override;
    void showRelation(const QString& text) override;
    void showRelationRed(bool red) override;
    void setButtonCaption(const QString& caption) override;
    void openContactCard(const QString& contactNumber) override;
    void setBusy(bool busy) override;

    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const HierarchyNode& node);
    void nodeExpanded(QTreeWidgetItem* item);

    core::WindowHost& host_;
    HierarchySectionLogic logic_;
    core::RecordsetModel* model_ = nullptr;
    bool syncing_ = false;
};

} // namespace quorvane::personnel
